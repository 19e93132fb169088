#pragma once
// LuaPathGuard: the one check for file paths that Lua scripts hand to the
// file tools and the enciphered text files. A path is accepted when, made
// absolute and normalised (".." resolved, links of existing parts followed),
// it lies inside one of the client's folders: the data folder
// (Q7QFileUtil::DataPath), the file tools' output folder (persistent data +
// "/ombrelClient") or the packaged content (streaming assets). Anything else
// throws engine::UnauthorizedAccessException naming the operation and the
// path, before any file is touched. Main thread.
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace OmbrelClient::Utils {

class UnauthorizedAccessException : public engine::IOException {
 public:
  using engine::IOException::IOException;
};

class LuaPathGuard {
 public:
  // The path itself when allowed; throws otherwise.
  static const std::string& Require(const std::string& path, const char* operation);
  static bool IsAllowed(const std::string& path);
  // The allowed folders, normalised, for the error text and the tests.
  static std::vector<std::string> Roots();
};

}  // namespace OmbrelClient::Utils
