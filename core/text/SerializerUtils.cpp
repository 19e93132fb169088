/*
 * Converts registered records to and from JSON, XML and a binary layout by walking a type's field
 * descriptors. RecordFields creates a record, classifies its fields and sets them from text, while
 * the local helpers turn a Variant into text or a number of the right width. JSON and XML input
 * reaches a field as text; the binary form carries typed values, tagged with the kind byte from
 * BinaryKind. A bad field is treated differently by path: dict2class hands out the partly filled
 * record, xmlDeserialize and binaryDeserialize drop it.
 */
#include "core/text/SerializerUtils.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

#include "core/log/ClientLogger.h"
#include "core/text/SByteBuffer.h"
#include "core/text/StringUtils.h"
#include "core/text/UBinder.h"
#include "core/text/XMLUtils.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/TypeName.h"
#include "engine/base/Utf16.h"
#include "engine/data/JsonVariant.h"
#include "engine/platform/FileSystem.h"

namespace OmbrelClient::Utils {
namespace {

using engine::Variant;

// The runtime's text form of a parsed JSON value: numbers in decimal,
// booleans "True"/"False", texts unchanged.
std::string TextForm(const Variant& v) {
  switch (v.kind()) {
    // A JSON null counts as a failure of its field: dict2class catches this, logs it and stops
    // filling there.
    case Variant::Kind::Null: throw engine::NullReferenceException("the value is null");
    case Variant::Kind::String: return v.str();
    case Variant::Kind::Array:
    case Variant::Kind::Map: return engine::ToJson(v);
    default: return v.ToString();
  }
}

// Field kinds of the binary form; 0: not written.
uint8_t BinaryKind(RecordFieldKind k) {
  // These numbers are stored in written files, so changing one makes existing files unreadable or
  // misread. The switches in binarySerialize and binaryDeserialize must stay in step with them.
  // xmlSerialize uses a nonzero result as its test for a field to write.
  switch (k) {
    case RecordFieldKind::Text: return 1;
    case RecordFieldKind::Int32: return 2;
    case RecordFieldKind::Int64: return 3;
    case RecordFieldKind::Bool: return 4;
    case RecordFieldKind::UInt32: return 5;
    case RecordFieldKind::Float: return 6;
    case RecordFieldKind::Double: return 7;
    default: return 0;
  }
}

// Int and Long are taken directly because a double holds whole numbers exactly just up to 2^53.
// Other kinds go through double and lose their fraction: 3.9 gives 3.
int64_t Integer(const Variant& v) {
  if (v.kind() == Variant::Kind::Long) return v.as<int64_t>();
  if (v.kind() == Variant::Kind::Int) return v.as<int32_t>();
  return static_cast<int64_t>(v.ToDouble());
}

// Accepts both carriers of an unsigned value: Int -1 gives 4294967295, and Long 4000000000 stays
// 4000000000. A Long beyond 32 bits keeps its low 32 bits.
uint32_t Unsigned(const Variant& v) {
  // Unsigned fields read as the Int of their 32-bit pattern.
  if (v.kind() == Variant::Kind::Int) return static_cast<uint32_t>(v.as<int32_t>());
  return static_cast<uint32_t>(Integer(v));
}

// std::to_chars ignores the locale and gives the shortest digits that read back to the same value
// of type F. F therefore matters: 0.1f prints as 0.1, but widened to double first it would print
// 0.10000000149011612. The buffer is larger than the longest such text.
template <class F>
std::string Shortest(F value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// The invariant text of a field's value in the XML form.
std::string FieldText(RecordFieldKind kind, const Variant& v) {
  switch (kind) {
    case RecordFieldKind::Text: return v.kind() == Variant::Kind::String ? v.str() : v.ToString();
    case RecordFieldKind::Int32:
    case RecordFieldKind::Int64: return std::to_string(Integer(v));
    case RecordFieldKind::UInt32: return std::to_string(Unsigned(v));
    case RecordFieldKind::Bool: return v.as<bool>() ? "True" : "False";
    case RecordFieldKind::Float: return Shortest(static_cast<float>(v.ToDouble()));
    case RecordFieldKind::Double: return Shortest(v.ToDouble());
    default: return {};
  }
}

// Collects the output of pugixml, which may hand over a document in several chunks, so write must
// append.
struct XmlText : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

const engine::TypeInfo& SerializerUtils::RequireType(const std::type_info& t) { return XMLUtils::Require(t); }

std::optional<RecordMap> SerializerUtils::json2class(const std::optional<std::string>& fileData,
                                                     const engine::TypeInfo& type) {
  if (!fileData) return std::nullopt;
  return jsonDeserialize(fileData, type);
}

std::optional<RecordMap> SerializerUtils::jsonDeserialize(const std::optional<std::string>& fileData,
                                                          const engine::TypeInfo& type) {
  // Without text this keeps its default, which is no Map, so the kind check below returns the
  // empty map.
  Variant parsed;
  if (fileData) {
    // Covers parsing alone; an exception from building a record further down reaches the caller.
    try {
      parsed = engine::ParseJson(*fileData);
    } catch (const std::exception& e) {
      ClientLogger::Error(std::string("json2class Deserialize Error  : ex = ") + e.what());
      return std::nullopt;
    }
  }
  RecordMap result;
  if (parsed.kind() != Variant::Kind::Map) return result;
  for (const auto& [name, value] : parsed.map()) {
    // Tested before the value is looked at, so a member named "null" whose value is 3 is logged
    // and skipped instead of throwing.
    if (!StringUtils::CheckValid(name)) {
      ClientLogger::Error("jsonDeserialize Error :  " + name + " is error in " + type.fullName);
      continue;
    }
    auto record = dict2class(value, type);
    // Throwing discards the records already gathered: one member that is no object costs the whole
    // map.
    if (!record) throw engine::NullReferenceException("type:" + type.fullName + " cannot be found!");
    RecordFields::Add(result, name, std::move(record));
  }
  return result;
}

std::shared_ptr<void> SerializerUtils::dict2class(const Variant& tempNode, const engine::TypeInfo& type) {
  if (tempNode.kind() != Variant::Kind::Map) return nullptr;
  auto record = RecordFields::New(type);
  if (!record) throw engine::NullReferenceException("type:" + type.fullName + " cannot be found!");
  const auto& members = tempNode.map();
  // The walk follows the type's fields, not the JSON members. Unknown members are thus ignored,
  // and the field order decides what is already set when a field fails.
  for (const engine::FieldDescriptor* f : type.AllFields()) {
    auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == f->name; });
    if (it == members.end()) continue;
    // Double fields keep their default here, although the binary and XML forms do carry them.
    if (RecordFields::KindOf(*f) == RecordFieldKind::Other || RecordFields::KindOf(*f) == RecordFieldKind::Double)
      continue;
    try {
      // Going through text lets both 7 and "7" fill an Int32 field, while 3.5 fails for it.
      RecordFields::SetFromText(*f, record.get(), TextForm(it->second));
    } catch (const std::exception& e) {
      ClientLogger::Error("dict2class Error : " + f->name + "出错! error=" + e.what());
      return record;
    }
  }
  return record;
}

RecordMap SerializerUtils::xml2class(const std::string& filepath, const engine::TypeInfo& type) {
  return XMLUtils::ReadXMLToObject(filepath, type);
}

void SerializerUtils::binarySerialize(const std::string& path, const engine::TypeInfo& type, const void* data) {
  try {
    if (!data) throw engine::ArgumentException("no record to write");
    SByteBuffer out;
    out.WriteString(type.fullName);
    // The fields are gathered first because their count stands ahead of them in the output.
    std::vector<std::pair<const engine::FieldDescriptor*, uint8_t>> fields;
    for (const engine::FieldDescriptor* f : type.AllFields())
      if (uint8_t k = BinaryKind(RecordFields::KindOf(*f))) fields.emplace_back(f, k);
    out.WriteShort(static_cast<uint16_t>(fields.size()));
    for (auto [f, kind] : fields) {
      const Variant v = f->get(data);
      out.WriteString(f->name);
      out.WriteByte(kind);
      switch (kind) {
        case 1: out.WriteString(v.kind() == Variant::Kind::String ? v.str() : v.ToString()); break;
        case 2: out.WriteInt(static_cast<int32_t>(Integer(v))); break;
        case 3: out.WriteLong(Integer(v)); break;
        case 4: out.WriteBool(v.as<bool>()); break;
        // Stored as the signed value with the same bits: 4000000000 is written as -294967296, and
        // the reader turns it back.
        case 5: out.WriteInt(static_cast<int32_t>(Unsigned(v))); break;
        case 6: out.WriteFloat(static_cast<float>(v.ToDouble())); break;
        case 7: out.WriteDouble(v.ToDouble()); break;
      }
    }
    // The file is touched after the whole buffer is built, so a getter that throws leaves an
    // existing file as it was.
    engine::FileSystem::WriteAllBytes(path, out.ToBytes());
  } catch (const std::exception& e) {
    ClientLogger::Error(std::string("binarySerialize Error : ") + e.what());
  }
}

std::optional<SerializerUtils::BinaryRecord> SerializerUtils::binaryDeserialize(const std::vector<uint8_t>& bytes) {
  try {
    SByteBuffer in(bytes);
    const std::string typeName = in.ReadString();
    const engine::TypeInfo* type = UBinder::BindToType("", typeName);
    if (!type) throw engine::InvalidCastException("the binary record names the unknown class \"" + typeName + "\"");
    auto record = RecordFields::New(*type);
    const uint16_t count = in.ReadShort();
    for (uint16_t i = 0; i < count; ++i) {
      const std::string name = in.ReadString();
      const uint8_t kind = in.ReadByte();
      Variant v;
      // The value is read before the field is looked up, since its bytes must be consumed to reach
      // the next name. An unknown kind has no known width, so reading cannot go on past it.
      switch (kind) {
        case 1: v = Variant(in.ReadString()); break;
        case 2: v = Variant(in.ReadInt()); break;
        case 3: v = Variant(in.ReadInt64()); break;
        case 4: v = Variant(in.ReadByte() != 0); break;
        // The cast to uint32_t comes before widening; otherwise -294967296 would stay negative
        // instead of becoming 4000000000.
        case 5: v = Variant(static_cast<int64_t>(static_cast<uint32_t>(in.ReadInt()))); break;
        case 6: v = Variant(in.ReadFloat()); break;
        case 7: v = Variant(in.ReadDouble()); break;
        default: throw engine::FormatException("unknown field kind " + std::to_string(kind) + " of " + name);
      }
      const engine::FieldDescriptor* f = type->FindField(name);
      // A field the class no longer has, or has with another kind, is passed over and reading
      // continues.
      if (f && BinaryKind(RecordFields::KindOf(*f)) == kind) f->set(record.get(), v);
    }
    return BinaryRecord{type, std::move(record)};
  } catch (const std::exception& e) {
    ClientLogger::Error(std::string("binaryDeserialize Error : ") + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> SerializerUtils::xmlSerialize(const void* pObject, const engine::TypeInfo& type) {
  try {
    if (!pObject) throw engine::ArgumentException("no record to write");
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(type.shortName.c_str());
    if (!root) throw engine::ArgumentException("the class name " + type.shortName + " is no XML name");
    for (const engine::FieldDescriptor* f : type.AllFields()) {
      const RecordFieldKind kind = RecordFields::KindOf(*f);
      if (!BinaryKind(kind)) continue;
      root.append_child(f->name.c_str()).text().set(FieldText(kind, f->get(pObject)).c_str());
    }
    XmlText w;
    // Raw format adds no indentation or line breaks, and without a declaration the text begins
    // with the root element.
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return w.out;
  } catch (const std::exception& e) {
    ClientLogger::Error(std::string("warn\n") + e.what());
    return std::nullopt;
  }
}

std::shared_ptr<void> SerializerUtils::xmlDeserialize(const engine::TypeInfo& type,
                                                      const std::optional<std::string>& text) {
  if (!text) return nullptr;
  try {
    pugi::xml_document doc;
    const auto r = doc.load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) throw engine::FormatException(std::string("not well-formed XML: ") + r.description() + " at offset " +
                                          std::to_string(r.offset));
    pugi::xml_node root = doc.document_element();
    if (type.shortName != root.name())
      throw engine::FormatException("the element <" + std::string(root.name()) + "> is no " + type.shortName);
    auto record = RecordFields::New(type);
    if (!record) throw engine::NullReferenceException("type:" + type.fullName + " cannot be found!");
    for (const engine::FieldDescriptor* f : type.AllFields()) {
      pugi::xml_node e = root.child(f->name.c_str());
      // A missing element leaves the default. A value that does not convert throws to the catch
      // below, so the whole record is dropped, unlike in dict2class.
      if (e) RecordFields::SetFromText(*f, record.get(), std::string(e.text().get()), true);
    }
    return record;
  } catch (const std::exception& e) {
    ClientLogger::Error("warn : text = " + *text + " error=" + e.what());
    return nullptr;
  }
}

std::string SerializerUtils::UTF8ByteArrayToString(const std::vector<uint8_t>& characters) {
  const std::string bytes(characters.begin(), characters.end());
  // Valid UTF-8 comes back byte for byte; anything else passes through UTF-16 and back, so the
  // result can differ from the input.
  return engine::IsValidUtf8(bytes) ? bytes : engine::FromUtf16(engine::ToUtf16(bytes));
}

std::vector<uint8_t> SerializerUtils::StringToUTF8ByteArray(const std::string& pXmlString) {
  return std::vector<uint8_t>(pXmlString.begin(), pXmlString.end());
}

}  // namespace OmbrelClient::Utils
