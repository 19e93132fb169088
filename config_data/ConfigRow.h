#pragma once
// ConfigRow: one row of a Lua-held configuration table ("Sys" + name + "Vo"),
// read by field name, as the record parsers and table queries read it. An
// absent field reads as 0, 0.0 or ""; a text counts as absent when
// StringUtils::CheckValid rejects it.
//
// A row text that cannot be read (a malformed number, a value the reader needs
// but the text lacks) raises ConfigException naming the table, the row key
// and the field, which propagates to whoever asked for the record or query.
// Main thread only (the row is a Lua table of the running state).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Variant.h"

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Core::Model {

// A list read from a configuration text: none (std::nullopt) for an absent
// text, never an empty list in its place.
using TextList = std::optional<std::vector<std::string>>;
using FloatList = std::optional<std::vector<float>>;
using IntList = std::optional<std::vector<int32_t>>;

// A configuration text that does not read as the parser needs it.
class ConfigException : public engine::Exception {
 public:
  ConfigException(std::string table, std::string row, std::string field, const std::string& cause);
  const std::string& table() const { return table_; }
  const std::string& row() const { return row_; }
  const std::string& field() const { return field_; }

 private:
  std::string table_, row_, field_;
};

class ConfigRow {
 public:
  ConfigRow() = default;
  ConfigRow(std::string table, std::string key, std::shared_ptr<engine::lua::LuaTable> row);
  // The row through Model_configData::Get_configData_byId; an empty ConfigRow
  // (false) when the key is absent or the row is missing.
  static ConfigRow Find(const std::string& table, std::string_view key);

  explicit operator bool() const { return row_ != nullptr; }
  const std::string& table() const { return table_; }
  const std::string& key() const { return key_; }
  const std::shared_ptr<engine::lua::LuaTable>& lua() const { return row_; }

  // The raw value of a field.
  engine::Variant Get(std::string_view field) const;
  // Lua value conversions (Util::LuaInt, LuaFloat, LuaString).
  int32_t Int(std::string_view field) const;
  float Float(std::string_view field) const;
  std::string Text(std::string_view field) const;
  // The field's text passes StringUtils::CheckValid.
  bool Valid(std::string_view field) const;
  // A Lua array of numbers copied in order (Util::LuaIntArray); a field that
  // is not a Lua table is a configuration error.
  std::vector<int32_t> IntArray(std::string_view field) const;
  // The field split at `separator` with blanks removed; none when invalid.
  TextList List(std::string_view field, char separator = ',') const;
  // Numbers separated by `separator`; none when invalid.
  FloatList Floats(std::string_view field, char separator) const;

  // Runs read(text) on the field's text and turns a failure to read it
  // (engine format, overflow and index errors) into ConfigException.
  template <class F>
  auto Read(std::string_view field, F&& read) const -> decltype(read(std::string())) {
    std::string text = Text(field);
    try {
      return read(text);
    } catch (const ConfigException&) {
      throw;
    } catch (const engine::FormatException& e) {
      Fail(field, e.what());
    } catch (const engine::OverflowException& e) {
      Fail(field, e.what());
    } catch (const engine::ArgumentException& e) {
      Fail(field, e.what());
    } catch (const engine::NullReferenceException& e) {
      Fail(field, e.what());
    }
  }

  [[noreturn]] void Fail(std::string_view field, const std::string& cause) const;

 private:
  std::string table_;
  std::string key_;
  std::shared_ptr<engine::lua::LuaTable> row_;
};

// Readers of the pieces of a split configuration text. Each raises an engine
// failure that ConfigRow::Read turns into the configuration error.
namespace ConfigText {
// The piece at `index`; a missing piece throws ArgumentOutOfRangeException.
const std::string& At(const std::vector<std::string>& parts, size_t index);
int32_t Int(std::string_view text);    // decimal integer
float Float(std::string_view text);    // invariant number
// The number truncated toward zero (a type or count written as "2.7").
int32_t Truncated(std::string_view text);
// The text cut at every `separator`, empty pieces kept: "" gives one empty
// piece, "a|" gives "a" and "".
std::vector<std::string> Cut(std::string_view text, char separator);
}  // namespace ConfigText

}  // namespace OmbrelClient::Core::Model
