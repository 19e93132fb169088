#pragma once
// LuaCallResult: how the host's typed calls into Lua read the first result of
// a call (the result list of Util.CallMethod; an empty list is no result).
// Each kind has its default for no result: none for tables, false for flags,
// 1 for numbers. Main thread; StrictFlag throws ArgumentException for a
// first result that is not a boolean.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Variant.h"

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Framework {

struct LuaCallResult {
  using Results = std::vector<engine::Variant>;
  // The first result when it is a Lua table, else none.
  static std::shared_ptr<engine::lua::LuaTable> Table(const Results& results);
  // Every key and value of the table, in the binding's dictionary form; none when not a table.
  static std::shared_ptr<engine::VariantMap> HashTable(const Results& results);
  // The table's keys; none when not a table.
  static std::shared_ptr<std::vector<engine::Variant>> KeyList(const Results& results);
  // A boolean as it is, a number true when not 0, nil or no result false.
  static bool Flag(const Results& results);
  // The first result, which must be a boolean; false for no result.
  static bool StrictFlag(const Results& results);
  // 1 for no result, 0 for a nil result, else the number narrowed to float.
  static float Float(const Results& results);
  // 1 for no result, else the number as a 32-bit integer.
  static int32_t Integer(const Results& results);
};

}  // namespace OmbrelClient::Framework
