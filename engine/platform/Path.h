#pragma once
// Path text operations with the runtime's rules on its Unix targets: '/' is the
// only separator, a path starting with '/' is rooted, and the extension is the
// part from the last '.' of the file name on. Nothing here touches the disk.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Path {
 public:
  static constexpr char DirectorySeparatorChar = '/';

  // a + "/" + b; b alone when it is rooted; no separator is added after a
  // trailing '/'. Empty parts are skipped.
  static std::string Combine(std::string_view a, std::string_view b);
  static std::string Combine(std::initializer_list<std::string_view> parts);

  // Everything after the last '/' ("" for a path ending in '/').
  static std::string GetFileName(std::string_view path);
  static std::string GetFileNameWithoutExtension(std::string_view path);
  // ".ext" with its dot, or "" (no dot in the file name, or a trailing dot).
  static std::string GetExtension(std::string_view path);
  static bool HasExtension(std::string_view path);
  // The folder part with repeated separators collapsed; "" for a bare file
  // name and for the root (where the runtime answers null). An empty or
  // blank path is an ArgumentException.
  static std::string GetDirectoryName(std::string_view path);
  // Replaces the extension; std::nullopt removes it, "" leaves a bare dot.
  static std::string ChangeExtension(std::string_view path, std::optional<std::string_view> extension);
  static bool IsPathRooted(std::string_view path);
  // Every '\' turned into '/'.
  static std::string Normalize(std::string_view path);
};

}  // namespace engine
