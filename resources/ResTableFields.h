#pragma once
// The integer members of a row of the resource table "game_res.txt", read as
// ResRowInt reads them (Lua value conversions), for the readers that know the
// row's id: a member whose text is no number is an engine::FormatException
// that names the table, the row and the member with its text, so that the
// error points at the line to mend. Any thread; no state.
#include <cstdint>
#include <string>
#include <string_view>

#include "config_data/ResRowFields.h"
#include "engine/base/Exceptions.h"

namespace OmbrelClient::Resource {

inline int32_t ResTableInt(const engine::VariantMap& row, std::string_view key, std::string_view id) {
  try {
    return ResRowInt(row, key);
  } catch (const engine::FormatException& e) {
    throw engine::FormatException("game_res.txt: the row \"" + std::string(id) + "\" has the \"" + std::string(key) +
                                  "\" \"" + ResRowText(row, key) + "\", which is no number: " + e.what());
  }
}

}  // namespace OmbrelClient::Resource
