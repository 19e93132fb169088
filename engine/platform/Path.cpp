#include "engine/platform/Path.h"

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

void CheckChars(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) throw ArgumentException("Illegal characters in path.");
}

// Index of the extension's dot, or npos when the file name has none.
size_t FindExtension(std::string_view path) {
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return dot;
  size_t sep = path.rfind('/');
  if (sep != std::string_view::npos && sep > dot) return std::string_view::npos;
  return dot;
}

}  // namespace

std::string Path::Combine(std::string_view a, std::string_view b) {
  CheckChars(a);
  CheckChars(b);
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  if (IsPathRooted(b)) return std::string(b);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

std::string Path::Combine(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out = Combine(out, p);
  return out;
}

std::string Path::GetFileName(std::string_view path) {
  CheckChars(path);
  size_t sep = path.rfind('/');
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
  return ChangeExtension(GetFileName(path), std::nullopt);
}

std::string Path::GetExtension(std::string_view path) {
  CheckChars(path);
  size_t dot = FindExtension(path);
  if (dot == std::string_view::npos || dot + 1 >= path.size()) return {};
  return std::string(path.substr(dot));
}

bool Path::HasExtension(std::string_view path) { return !GetExtension(path).empty(); }

std::string Path::GetDirectoryName(std::string_view path) {
  if (path.empty()) throw ArgumentException("Invalid path: the path is empty.");
  if (path.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos)
    throw ArgumentException("Invalid path: the path consists of white space only.");
  CheckChars(path);
  if (path == "/") return {};
  size_t sep = path.rfind('/');
  if (sep == std::string_view::npos) return {};
  if (sep == 0) sep = 1;
  std::string_view head = path.substr(0, sep);
  std::string out;
  out.reserve(head.size());
  for (char c : head) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string Path::ChangeExtension(std::string_view path, std::optional<std::string_view> extension) {
  CheckChars(path);
  size_t dot = FindExtension(path);
  bool hasDot = dot != std::string_view::npos;
  if (!extension) return std::string(hasDot ? path.substr(0, dot) : path);
  if (extension->empty()) return hasDot ? std::string(path.substr(0, dot + 1)) : std::string(path) + '.';
  if (path.empty()) return {};
  std::string ext(*extension);
  if (ext.front() != '.') ext.insert(ext.begin(), '.');
  return std::string(hasDot ? path.substr(0, dot) : path) + ext;
}

bool Path::IsPathRooted(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string Path::Normalize(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

}  // namespace engine
