#pragma once
// IOTools: the Lua scripts' plain and enciphered local text files, their
// parameter tables and the device identifier. Paths arrive complete from the
// caller. Main thread (Lua calls); no state between calls.
//
// Files are written whole or not at all (a temporary file renamed over the
// target). A missing file in either reader throws engine::IOException "File
// not exists!"; other file-system failures pass through as IOException;
// Decrypt failures as in MyEncrypt. The Lua binding lets the four file
// operations reach only the client's data and content folders (LuaPathGuard).
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace OmbrelClient::Net {

class IOTools {
 public:
  // The byte-order mark and the UTF-8 text; an empty text gives an empty file.
  static void WriteStringToFile(const std::string& path, const std::string& text);
  // The whole file as UTF-8 text, a leading byte-order mark dropped.
  static std::string ReadStringFromFile(const std::string& path);
  // The byte-order mark and MyEncrypt::Encrypt of the text.
  static void WriteEncryptStringToFile(const std::string& path, const std::string& text);
  static std::string ReadDecryptStringFromFile(const std::string& path);

  // A parameter table from key/value pairs: no arguments give an empty table,
  // one dictionary (a Map) a copy of it, one other value null without a log;
  // an even count pairs keys (their text form) with values, arrays and
  // dictionaries stored as their JSON text; an odd count above one is logged
  // at Error and gives null. A repeated key, or a null key or value, throws
  // engine::ArgumentException.
  static std::optional<engine::VariantMap> CreateHash(const std::vector<engine::Variant>& args);
  // A copy of the dictionary's entries (an empty table for null).
  static engine::VariantMap CreateHash(const engine::VariantMap* dict);
  // Whether the value is a dictionary (a Map).
  static bool isDict(const engine::Variant& value);

  static std::string GetDeviceID();
};

}  // namespace OmbrelClient::Net
