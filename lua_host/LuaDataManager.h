#pragma once
// LuaDataManager: configuration rows and tables read from the Lua module
// "DataManager" as native dictionaries. A key or table name that is not a
// valid configuration text (none, "", "[]", "Null", "null") answers none
// without calling Lua; so does a missing state, function or table result.
// Main thread.
#include <memory>
#include <vector>

#include "core/text/NullableText.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::Framework {

class LuaDataManager {
 public:
  // "GetItem"(table, unikey): every key and value of the row.
  static std::shared_ptr<engine::VariantMap> GetDataById(Utils::NullableText table, Utils::NullableText unikey);
  // "GetTable"(table): the table's keys.
  static std::shared_ptr<std::vector<engine::Variant>> GetDicByType(Utils::NullableText table);
};

}  // namespace OmbrelClient::Framework
