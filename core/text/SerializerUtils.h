#pragma once
// SerializerUtils: registered records (engine::TypeRegistry with their field
// descriptors) from and to files and texts: JSON objects of records keyed by
// text, XML record files (XMLUtils), and the client's own binary and XML
// forms of one record. Stateless; any thread once registration is done.
//
// The binary form (SByteBuffer encoding): the class's full name as a text, a
// 16-bit field count, then per field its name, a kind byte (1 text, 2 int32,
// 3 int64, 4 bool, 5 uint32, 6 float, 7 double) and the value. The XML form:
// an element named after the class's short name holding one element per
// field with the value's invariant text. Fields of other kinds are not
// written and are left at their defaults when read.
//
// Failures follow each function's comment; the logged ones write at Error
// through ClientLogger and give null (nullopt), with nothing half-written:
// files are replaced whole, records are handed out only complete.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/RecordFields.h"

namespace OmbrelClient::Utils {

class SerializerUtils {
 public:
  struct BinaryRecord {
    const engine::TypeInfo* type = nullptr;
    std::shared_ptr<void> record;
  };

  // nullopt for no text, otherwise jsonDeserialize.
  static std::optional<RecordMap> json2class(const std::optional<std::string>& fileData, const engine::TypeInfo& type);
  // Each member of the JSON object is a record under its name. Malformed JSON
  // is logged and gives nullopt; no text or a value that is no object gives an
  // empty map; a member name that is not a valid text is logged and skipped; a
  // member that gives no record (its value is no object) throws
  // engine::NullReferenceException "type:<name> cannot be found!".
  static std::optional<RecordMap> jsonDeserialize(const std::optional<std::string>& fileData,
                                                  const engine::TypeInfo& type);
  // One record from one parsed JSON object (a Map); null for anything else.
  // A field that fails is logged and ends the filling: the record keeps what
  // it has so far.
  static std::shared_ptr<void> dict2class(const engine::Variant& tempNode, const engine::TypeInfo& type);
  static RecordMap xml2class(const std::string& filepath, const engine::TypeInfo& type);

  // Replaces the file with the record's binary form; failures are logged.
  static void binarySerialize(const std::string& path, const engine::TypeInfo& type, const void* data);
  // The record of the binary form; malformed or truncated bytes, or a class
  // the program does not register (UBinder), are logged and give nullopt.
  static std::optional<BinaryRecord> binaryDeserialize(const std::vector<uint8_t>& bytes);
  // The record's XML form; a failure is logged ("warn\n" + message) and gives nullopt.
  static std::optional<std::string> xmlSerialize(const void* pObject, const engine::TypeInfo& type);
  // A record of the type from its XML form; no text gives null, a text that
  // is not that form is logged and gives null.
  static std::shared_ptr<void> xmlDeserialize(const engine::TypeInfo& type, const std::optional<std::string>& text);

  static std::string UTF8ByteArrayToString(const std::vector<uint8_t>& characters);
  static std::vector<uint8_t> StringToUTF8ByteArray(const std::string& pXmlString);

  template <class T>
  static const engine::TypeInfo& TypeOf() {
    return RequireType(typeid(T));
  }

 private:
  static const engine::TypeInfo& RequireType(const std::type_info& t);
};

}  // namespace OmbrelClient::Utils
