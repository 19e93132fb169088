/*
 * Cuts asset paths by character position, without touching the file system.
 */
#include "resources/DirectoryTool.h"

#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"

std::string DirectoryTool::extractFileFromPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryTool::extractPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  // Both "/a.txt" and "a.txt" give an empty folder.
  if (slash == std::string::npos || slash == 0) return std::string();
  return path.substr(0, slash);
}

std::string DirectoryTool::extractResPathFromAssetPath(const std::string& assetPath) {
  static constexpr std::string_view kMarker = "Assets/Resources/";
  if (assetPath.find(kMarker) == std::string::npos) {
    ClientLogger::Error("asset is not in Resources folder! inappropriate call ");
    return std::string();
  }
  // The cut starts at the marker's length from the start of the path, wherever the marker stands.
  const size_t start = kMarker.size();
  // For "Assets/Resources/Cfg/a.txt" the start is 17 and the last dot is at 22, which leaves
  // "Cfg/a".
  const size_t dot = assetPath.rfind('.');
  const size_t end = dot == std::string::npos ? assetPath.size() - 1 : dot;
  // The subtraction below is unsigned and would wrap to a huge length. The bare marker
  // "Assets/Resources/" also ends here: it has no dot, so end is 16.
  if (end < start)
    throw engine::ArgumentOutOfRangeException("extractResPathFromAssetPath: the extension of \"" + assetPath +
                                              "\" starts before its resource path");
  return assetPath.substr(start, end - start);
}
