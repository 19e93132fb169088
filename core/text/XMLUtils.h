#pragma once
// XMLUtils: record files in XML. The document element "root" holds one "item"
// element per record; each child of an item named like a field of the record
// class gives that field its text (the first such child counts), and the
// child "unikey" gives the record's key. Records come back keyed by it, in
// document order. Any thread.
//
// Failures: a missing file throws engine::IOException, malformed XML
// XmlException, a file without "root>0>item" engine::NullReferenceException,
// a record class that cannot be made engine::NullReferenceException
// "type:<name> cannot be found!" (logged "type null:<name>"), a repeated or
// missing "unikey" engine::ArgumentException; each ends the call and nothing
// is returned. A field whose text does not parse is logged at Error and left
// at its default; the other fields are read.
#include <string>

#include "core/text/RecordFields.h"

namespace OmbrelClient::Utils {

class XMLUtils {
 public:
  static RecordMap ReadXMLToObject(const std::string& file, const engine::TypeInfo& type);
  template <class T>
  static RecordMap ReadXMLToObject(const std::string& file) {
    return ReadXMLToObject(file, Require(typeid(T)));
  }
  // Does nothing.
  static void writeData2XML(const std::string& path, const RecordMap& datas);

  // The registered type; engine::ArgumentException when it is not registered.
  static const engine::TypeInfo& Require(const std::type_info& t);
};

}  // namespace OmbrelClient::Utils
