#include "core/text/XMLParser.h"

#include <pugixml.hpp>

namespace OmbrelClient::Utils {
namespace {

std::string TextOf(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
  return text;
}

void Fill(XMLNode& node, const pugi::xml_node& source) {
  for (pugi::xml_node c = source.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const std::string name = c.name();
    if (name == "_text" || name == "_name")
      throw XmlException("XML element named \"" + name + "\" at offset " +
                         std::to_string(c.offset_debug()) + " clashes with the entry of that name");
    auto child = std::make_shared<XMLNode>();
    child->entries["_name"] = name;
    child->entries["_text"] = TextOf(c);
    for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
      child->entries[std::string("@") + a.name()] = std::string(a.value());
    Fill(*child, c);
    XMLValue& slot = node.entries[name];
    if (!std::holds_alternative<std::shared_ptr<XMLNodeList>>(slot)) slot = std::make_shared<XMLNodeList>();
    std::get<std::shared_ptr<XMLNodeList>>(slot)->Push(std::move(child));
  }
}

}  // namespace

std::shared_ptr<XMLNode> XMLParser::Parse(const std::string& content) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r =
      doc.load_buffer(content.data(), content.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!r) throw XmlException(std::string("XML is not well-formed: ") + r.description() + " at offset " +
                             std::to_string(r.offset));
  auto root = std::make_shared<XMLNode>();
  root->entries["_text"] = std::string();
  Fill(*root, doc);
  return root;
}

}  // namespace OmbrelClient::Utils
