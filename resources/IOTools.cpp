/*
 * Reads and writes small text files, plain or enciphered, and builds parameter tables from
 * argument lists. Both readers go through ReadStringFromFile, which gives them the same error for
 * a missing file and strips the byte-order mark before Decrypt sees the text.
 */
#include "resources/IOTools.h"

#include <algorithm>

#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/data/JsonVariant.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SystemInfo.h"
#include "resources/MyEncrypt.h"

namespace OmbrelClient::Net {
namespace {

constexpr const char kBom[] = "\xEF\xBB\xBF";

}  // namespace

void IOTools::WriteStringToFile(const std::string& path, const std::string& text) {
  // The flag asks for the byte-order mark; without text it is off, so the file has length 0
  // instead of 3.
  engine::FileSystem::WriteAllText(path, text, !text.empty());
}

std::string IOTools::ReadStringFromFile(const std::string& path) {
  if (!engine::FileSystem::Exists(path)) throw engine::IOException("File not exists!");
  return engine::FileSystem::ReadAllText(path);
}

void IOTools::WriteEncryptStringToFile(const std::string& path, const std::string& text) {
  // Enciphered first: a failure leaves the old file as it was.
  const std::string content = kBom + MyEncrypt::Encrypt(text);
  // Written as raw bytes, because content already begins with the mark.
  engine::FileSystem::WriteAllBytes(path, content.data(), content.size());
}

std::string IOTools::ReadDecryptStringFromFile(const std::string& path) {
  return MyEncrypt::Decrypt(ReadStringFromFile(path));
}

std::optional<engine::VariantMap> IOTools::CreateHash(const std::vector<engine::Variant>& args) {
  if (args.empty()) return engine::VariantMap();
  if (args.size() == 1) {
    // Passing the address selects the overload that copies a dictionary.
    if (isDict(args[0])) return CreateHash(&args[0].map());
    return std::nullopt;
  }
  if (args.size() % 2 != 0) {
    ClientLogger::Error("CreateHash Error : 传入参数错误 count = " + std::to_string(args.size()));
    return std::nullopt;
  }
  engine::VariantMap table;
  for (size_t i = 0; i < args.size(); i += 2) {
    const engine::Variant& key = args[i];
    const engine::Variant& value = args[i + 1];
    // The position counts from 1 and names the key of the pair, even when the value is the null
    // one.
    if (key.isNull() || value.isNull())
      throw engine::ArgumentException("CreateHash: a null key or value at argument " + std::to_string(i + 1));
    std::string name = key.ToString();
    // Keys are compared by their text form, and a linear search does, as the table is a list of
    // pairs in argument order.
    if (std::any_of(table.begin(), table.end(), [&](const auto& e) { return e.first == name; }))
      throw engine::ArgumentException("CreateHash: the key \"" + name + "\" is given twice");
    const auto kind = value.kind();
    // A nested array such as 1, 2 is stored as the string [1,2].
    if (kind == engine::Variant::Kind::Array || kind == engine::Variant::Kind::Map)
      table.emplace_back(std::move(name), engine::Variant(engine::ToJson(value)));
    else
      table.emplace_back(std::move(name), value);
  }
  return table;
}

engine::VariantMap IOTools::CreateHash(const engine::VariantMap* dict) { return dict ? *dict : engine::VariantMap(); }

bool IOTools::isDict(const engine::Variant& value) { return value.kind() == engine::Variant::Kind::Map; }

std::string IOTools::GetDeviceID() { return engine::SystemInfo::deviceUniqueIdentifier(); }

}  // namespace OmbrelClient::Net
