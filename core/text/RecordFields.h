#pragma once
// How the record readers (XML records, JSON records, the serialised forms)
// fill a registered record from texts: the record class's fields come from
// the engine's type registry (the field descriptors shared with templates and
// the Lua binding), in the order the class declares them. Any thread, once
// registration is done.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/TypeRegistry.h"

namespace OmbrelClient::Utils {

// Records by key, in reading order; a key appears once.
using RecordMap = std::vector<std::pair<std::string, std::shared_ptr<void>>>;

enum class RecordFieldKind { Text, Int32, Int64, Bool, UInt32, Float, Double, Other };

class RecordFields {
 public:
  static RecordFieldKind KindOf(const engine::FieldDescriptor& f);
  // A new default record of the type; null when the type is no constructible record.
  static std::shared_ptr<void> New(const engine::TypeInfo& type);
  // Sets a text field to the text ("" for none), or a number or flag field to
  // the text parsed by its kind (invariant culture; flags "true"/"false" in any
  // letter case) when there is a text. False for a kind that is not filled
  // from text (Other, and Double unless withDouble), which is left alone.
  // Parse failures throw engine::FormatException or engine::OverflowException.
  static bool SetFromText(const engine::FieldDescriptor& f, void* record, const std::optional<std::string>& text,
                          bool withDouble = false);
  // Adds under the key; a key already present throws engine::ArgumentException.
  static void Add(RecordMap& map, const std::string& key, std::shared_ptr<void> record);
  // The record of the key, or null.
  static std::shared_ptr<void> Get(const RecordMap& map, const std::string& key);
};

}  // namespace OmbrelClient::Utils
