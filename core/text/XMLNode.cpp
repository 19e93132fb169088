#include "core/text/XMLNode.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Parse.h"

namespace OmbrelClient::Utils {

const XMLValue* XMLNode::Find(const std::string& key) const {
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : &it->second;
}

XMLValue XMLNode::GetObject(const std::string& path) const {
  std::shared_ptr<const XMLNode> current = shared_from_this();
  std::shared_ptr<XMLNodeList> held;
  size_t start = 0;
  while (true) {
    const size_t end = path.find('>', start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (held) {
      const int32_t index = engine::ParseInt32(part);
      if (index < 0 || static_cast<size_t>(index) >= held->items.size())
        throw engine::ArgumentOutOfRangeException("index " + part + " is outside the list of " +
                                                  std::to_string(held->items.size()) + " in \"" + path + "\"");
      current = held->items[static_cast<size_t>(index)];
      held.reset();
    } else {
      const XMLValue* v = current->Find(part);
      if (!v || std::holds_alternative<std::monostate>(*v)) return std::monostate{};
      if (auto* list = std::get_if<std::shared_ptr<XMLNodeList>>(v)) held = *list;
      else if (auto* node = std::get_if<std::shared_ptr<XMLNode>>(v)) current = *node;
      else return *v;  // a text or flag ends the walk, whatever follows
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (held) return held;
  return std::const_pointer_cast<XMLNode>(current);
}

std::shared_ptr<XMLNode> XMLNode::GetNode(const std::string& path) const {
  XMLValue v = GetObject(path);
  auto* n = std::get_if<std::shared_ptr<XMLNode>>(&v);
  return n ? *n : nullptr;
}

std::shared_ptr<XMLNodeList> XMLNode::GetNodeList(const std::string& path) const {
  XMLValue v = GetObject(path);
  auto* l = std::get_if<std::shared_ptr<XMLNodeList>>(&v);
  return l ? *l : nullptr;
}

std::optional<std::string> XMLNode::GetValue(const std::string& path) const {
  XMLValue v = GetObject(path);
  auto* s = std::get_if<std::string>(&v);
  return s ? std::optional<std::string>(*s) : std::nullopt;
}

std::shared_ptr<XMLNode> XMLNodeList::Pop() {
  if (items.empty()) throw engine::ArgumentOutOfRangeException("Pop of an empty node list");
  auto last = std::move(items.back());
  items.pop_back();
  return last;
}

}  // namespace OmbrelClient::Utils
