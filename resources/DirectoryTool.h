#pragma once
// Path text splitting for asset paths ('/' separators).
#include <string>

class DirectoryTool {
 public:
  // The text after the last "/" (the whole path without one).
  static std::string extractFileFromPath(const std::string& path);
  // The text before the last "/", or "" when that "/" is the first character
  // or there is none.
  static std::string extractPath(const std::string& path);
  // The path below "Assets/Resources/" without its extension: from character
  // 17 to just before the last "." (one character before the end without a
  // "."). A path without the marker logs an error and gives ""; a path whose
  // last "." lies before character 17 raises engine::ArgumentOutOfRangeException.
  static std::string extractResPathFromAssetPath(const std::string& assetPath);
};
