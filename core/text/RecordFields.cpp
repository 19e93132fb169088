/*
 * Turns texts into typed values and stores them in records through the registry's field
 * descriptors. New makes a record, SetFromText fills one field at a time, asking KindOf how to
 * parse, and Add files the finished record under its key. Records travel as void pointers, so a
 * descriptor must belong to the type of the record it is applied to. Nothing is kept between
 * calls.
 */
#include "core/text/RecordFields.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Parse.h"

namespace OmbrelClient::Utils {

RecordFieldKind RecordFields::KindOf(const engine::FieldDescriptor& f) {
  // A field without a setter could not be filled, so it counts as Other even when its type is
  // known.
  if (!f.valueType || !f.set) return RecordFieldKind::Other;
  const std::type_info& t = *f.valueType;
  if (t == typeid(std::string)) return RecordFieldKind::Text;
  if (t == typeid(int32_t)) return RecordFieldKind::Int32;
  if (t == typeid(int64_t)) return RecordFieldKind::Int64;
  if (t == typeid(bool)) return RecordFieldKind::Bool;
  if (t == typeid(uint32_t)) return RecordFieldKind::UInt32;
  if (t == typeid(float)) return RecordFieldKind::Float;
  if (t == typeid(double)) return RecordFieldKind::Double;
  return RecordFieldKind::Other;
}

std::shared_ptr<void> RecordFields::New(const engine::TypeInfo& type) {
  if (!type.isRecord || !type.recordFactory) return nullptr;
  return type.recordFactory();
}

bool RecordFields::SetFromText(const engine::FieldDescriptor& f, void* record, const std::optional<std::string>& text,
                               bool withDouble) {
  const RecordFieldKind kind = KindOf(f);
  if (kind == RecordFieldKind::Text) {
    // Handled before the missing-text test below, so a missing text empties the field instead of
    // leaving its old value.
    f.set(record, engine::Variant(text.value_or(std::string())));
    return true;
  }
  if (kind == RecordFieldKind::Other || (kind == RecordFieldKind::Double && !withDouble)) return false;
  // A missing number or flag counts as handled, and the field keeps the value it had.
  if (!text) return true;
  switch (kind) {
    case RecordFieldKind::Int32: f.set(record, engine::Variant(engine::ParseInt32(*text))); break;
    case RecordFieldKind::Int64: f.set(record, engine::Variant(engine::ParseInt64(*text))); break;
    case RecordFieldKind::Bool: f.set(record, engine::Variant(engine::ParseBool(*text))); break;
    case RecordFieldKind::Float: f.set(record, engine::Variant(engine::ParseFloat(*text))); break;
    case RecordFieldKind::Double: f.set(record, engine::Variant(engine::ParseDouble(*text))); break;
    case RecordFieldKind::UInt32: {
      // Parsed in 64 bits so that the range can be checked here: 4294967295 is stored, while
      // 4294967296 and -1 throw before the field is touched.
      const int64_t v = engine::ParseInt64(*text);
      if (v < 0 || v > 0xFFFFFFFFll)
        throw engine::OverflowException("Value was either too large or too small for a UInt32.");
      f.set(record, engine::Variant(v));
      break;
    }
    default: break;
  }
  return true;
}

void RecordFields::Add(RecordMap& map, const std::string& key, std::shared_ptr<void> record) {
  if (Get(map, key)) throw engine::ArgumentException("An item with the same key has already been added. Key: " + key);
  map.emplace_back(key, std::move(record));
}

std::shared_ptr<void> RecordFields::Get(const RecordMap& map, const std::string& key) {
  // A linear scan, because the map is a vector in reading order. Add runs it too, so its cost
  // grows with the number of records.
  auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == key; });
  return it == map.end() ? nullptr : it->second;
}

}  // namespace OmbrelClient::Utils
