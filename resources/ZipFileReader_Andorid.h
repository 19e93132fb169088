#pragma once
// Reads the packaged content on Android, where it lies in the application
// package (a zip archive) as the members "assets/" + path. The package is
// opened on first need and kept open; a package that cannot be opened is
// tried again on the next call.
#include <cstdint>
#include <string>
#include <vector>

class ZipFileReader_Andorid {
 public:
  // Whether the package holds "assets/" + path (logged at Error when not).
  static bool FileExist(const std::string& path);
  // The member's exact bytes; false (logged at Error) when the package or the
  // member is missing. A damaged member raises engine::IOException.
  static bool Read(const std::string& path, std::vector<uint8_t>& bytes);
};
