#pragma once
// XMLParser: XML text (pugixml) into the XMLNode tables of its elements. Each
// element's "_text" is its character data and CDATA sections directly inside
// it, concatenated in document order with white space kept; entity references
// are decoded; comments, processing instructions and the document type are
// skipped; text outside the elements is dropped. Any thread.
//
// Failures throw XmlException naming the problem and its byte offset: text
// that is not well-formed XML (no element at all included), or an element
// named like a reserved entry ("_text", "_name"). Nothing is returned then.
#include <memory>
#include <string>

#include "core/text/XMLNode.h"
#include "engine/base/Exceptions.h"

namespace OmbrelClient::Utils {

class XmlException : public engine::FormatException {
 public:
  using engine::FormatException::FormatException;
};

class XMLParser {
 public:
  // The document node; its lists hold the top-level elements.
  static std::shared_ptr<XMLNode> Parse(const std::string& content);
};

}  // namespace OmbrelClient::Utils
