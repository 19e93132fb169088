#pragma once
// XMLNode: one element of a parsed XML text (XMLParser) as a table: "_name"
// the element name, "_text" its character data, "@" + name each attribute,
// and under each child element name the XMLNodeList of those children in
// document order. The document node has no "_name". Path queries such as
// "root>0>item>1>_text" walk it: a name selects an entry, a number an item of
// the list just selected. Any thread; a node is not shared between threads
// while it changes.
//
// Failures of a query: an index that is not a number throws
// engine::FormatException, one outside its list engine::ArgumentOutOfRangeException;
// a name that is absent gives null (std::monostate).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace OmbrelClient::Utils {

class XMLNode;
class XMLNodeList;

// A text, a flag (kept for tables that hold one), a node or a list; monostate for nothing.
using XMLValue = std::variant<std::monostate, std::string, bool, std::shared_ptr<XMLNode>, std::shared_ptr<XMLNodeList>>;

class XMLNode : public std::enable_shared_from_this<XMLNode> {
 public:
  XMLNode() = default;

  std::map<std::string, XMLValue> entries;

  // The entry under the key; null when absent.
  const XMLValue* Find(const std::string& key) const;

  XMLValue GetObject(const std::string& path) const;
  std::shared_ptr<XMLNode> GetNode(const std::string& path) const;
  std::shared_ptr<XMLNodeList> GetNodeList(const std::string& path) const;
  // The result when it is a text; nullopt otherwise.
  std::optional<std::string> GetValue(const std::string& path) const;
};

class XMLNodeList {
 public:
  std::vector<std::shared_ptr<XMLNode>> items;

  void Push(std::shared_ptr<XMLNode> node) { items.push_back(std::move(node)); }
  // Removes and returns the last node; an empty list throws engine::ArgumentOutOfRangeException.
  std::shared_ptr<XMLNode> Pop();
  size_t Count() const { return items.size(); }
};

}  // namespace OmbrelClient::Utils
