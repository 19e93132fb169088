/*
 * Reads single fields of a configuration row and turns conversion failures into a ConfigException
 * that carries table, key and field. Find obtains the row, Get fetches the raw value, and the
 * typed readers convert it and go through Fail when the conversion throws. List and Floats ask
 * Valid first, so a rejected text becomes nullopt rather than an error. The ConfigText helpers
 * know no row; their exceptions gain that context when they run inside ConfigRow::Read.
 */
#include "config_data/ConfigRow.h"

#include "config_data/Model_configData.h"
#include "core/text/StringUtils.h"
#include "engine/base/Convert.h"
#include "engine/base/Parse.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;
using OmbrelScript::Util;

// The base class is initialised first, so the message is built while the three strings still hold
// their text; the moves come after.
ConfigException::ConfigException(std::string table, std::string row, std::string field, const std::string& cause)
    : engine::Exception("configuration error in " + table + " row \"" + row + "\" field \"" + field + "\": " + cause),
      table_(std::move(table)),
      row_(std::move(row)),
      field_(std::move(field)) {}

ConfigRow::ConfigRow(std::string table, std::string key, std::shared_ptr<engine::lua::LuaTable> row)
    : table_(std::move(table)), key_(std::move(key)), row_(std::move(row)) {}

ConfigRow ConfigRow::Find(const std::string& table, std::string_view key) {
  auto row = Model_configData::Get_configData_byId(table, key);
  if (!row) return {};
  return ConfigRow(table, std::string(key), std::move(row));
}

engine::Variant ConfigRow::Get(std::string_view field) const {
  // Covers both a default-built row and a held table that is itself null, which operator bool does
  // not detect.
  if (!row_ || row_->IsNull()) return {};
  return row_->Get(field);
}

int32_t ConfigRow::Int(std::string_view field) const {
  const engine::Variant v = Get(field);
  try {
    return Util::LuaInt(v);
  } catch (const engine::Exception& e) {
    // Fail is [[noreturn]], so no return has to follow the catch.
    Fail(field, e.what());
  }
}

float ConfigRow::Float(std::string_view field) const {
  const engine::Variant v = Get(field);
  try {
    return Util::LuaFloat(v);
  } catch (const engine::Exception& e) {
    Fail(field, e.what());
  }
}

std::string ConfigRow::Text(std::string_view field) const {
  const engine::Variant v = Get(field);
  if (v.kind() == engine::Variant::Kind::Null) return {};
  try {
    return Util::LuaString(v);
  } catch (const engine::Exception& e) {
    Fail(field, e.what());
  }
}

bool ConfigRow::Valid(std::string_view field) const {
  const engine::Variant v = Get(field);
  if (v.kind() == engine::Variant::Kind::Null) return false;
  // A string is checked as it is; other kinds, such as a number, are converted by Text first and
  // can therefore raise ConfigException here.
  if (v.kind() == engine::Variant::Kind::String) return StringUtils::CheckValid(v.str());
  return StringUtils::CheckValid(Text(field));
}

std::vector<int32_t> ConfigRow::IntArray(std::string_view field) const {
  const engine::Variant v = Get(field);
  std::optional<std::vector<int32_t>> values;
  try {
    values = Util::LuaIntArray(v);
  } catch (const engine::Exception& e) {
    Fail(field, e.what());
  }
  // Stands outside the try because ConfigException is an engine::Exception too and would be caught
  // and wrapped a second time.
  if (!values) Fail(field, "not a Lua array of numbers");
  return std::move(*values);
}

TextList ConfigRow::List(std::string_view field, char separator) const {
  if (!Valid(field)) return std::nullopt;
  return StringUtils::GetStringValue(Text(field), separator);
}

FloatList ConfigRow::Floats(std::string_view field, char separator) const {
  if (!Valid(field)) return std::nullopt;
  return Read(field, [separator](const std::string& text) {
    std::vector<float> out;
    for (const auto& piece : StringUtils::Split(text, separator)) out.push_back(ConfigText::Float(piece));
    return out;
  });
}

void ConfigRow::Fail(std::string_view field, const std::string& cause) const {
  throw ConfigException(table_, key_, std::string(field), cause);
}

namespace ConfigText {

const std::string& At(const std::vector<std::string>& parts, size_t index) {
  if (index >= parts.size()) throw engine::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
  return parts[index];
}

int32_t Int(std::string_view text) { return engine::ParseInt32(text); }

float Float(std::string_view text) { return engine::ParseFloat(text); }

int32_t Truncated(std::string_view text) { return engine::ToInt32(static_cast<double>(engine::ParseFloat(text))); }

std::vector<std::string> Cut(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Runs one step past the last character so that the end of the text closes the final piece: for
  // "a|", i = 1 stores "a" and i = 2 stores "".
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      pieces.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

}  // namespace ConfigText

}  // namespace OmbrelClient::Core::Model
