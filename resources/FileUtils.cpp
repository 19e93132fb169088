#include "resources/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Utf16.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"
#include "lua_host/LuaLoader.h"

namespace OmbrelClient::Utils {
namespace {

using engine::FileSystem;
namespace fs = std::filesystem;

std::string Join(const std::string& folder, const std::string& name) { return folder + "//" + name; }

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

std::string Slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The text with `start` UTF-16 units dropped from its front and `cut` from its end.
std::string Trimmed(const std::string& s, size_t start, int32_t cut) {
  const size_t length = engine::Utf16Length(s);
  if (cut < 0 || start > length || static_cast<size_t>(cut) > length - start)
    throw engine::ArgumentOutOfRangeException("cannot cut " + std::to_string(cut) + " characters from " + s);
  return engine::Utf16Substring(s, start, length - start - static_cast<size_t>(cut));
}

// A folder's entries (files and folders together) in name order.
std::vector<fs::directory_entry> Entries(const std::string& folder) {
  std::vector<fs::directory_entry> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    out.push_back(*it);
  if (ec) throw engine::IOException("Could not list " + folder + ": " + ec.message());
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.path().filename().string() < b.path().filename().string(); });
  return out;
}

std::optional<FileUtils::List> Search(const std::string& folder, const std::string& filter) {
  if (!FileSystem::DirectoryExists(folder)) {
    ClientLogger::Info("查找文件：目录不存在! path = " + folder);
    return std::nullopt;
  }
  FileUtils::List out;
  for (const std::string& file : FileSystem::GetFiles(folder)) {
    if (filter.empty()) {
      out.push_back(file);
      continue;
    }
    const size_t dot = file.rfind('.');
    if ((dot == std::string::npos ? file : file.substr(dot + 1)) == filter) out.push_back(file);
  }
  for (const std::string& sub : FileSystem::GetDirectories(folder))
    if (auto found = Search(sub, filter)) out.insert(out.end(), found->begin(), found->end());
  return out;
}

}  // namespace

std::unordered_map<std::string, std::string>& FileUtils::modulePath() { return OmbrelScript::LuaLoader::modulePath(); }

void FileUtils::set_modulePath(std::unordered_map<std::string, std::string> value) {
  OmbrelScript::LuaLoader::modulePath() = std::move(value);
}

std::string FileUtils::outPath() {
  const std::string path = engine::Application::persistentDataPath() + "/ombrelClient";
  if (!FileSystem::DirectoryExists(path)) FileSystem::CreateDirectory(path);
  return path;
}

std::string FileUtils::projectName() {
  for (const std::string& arg : engine::CommandLine::GetCommandLineArgs()) {
    if (arg.rfind("project", 0) != 0) continue;
    const size_t dash = arg.find('-');
    if (dash == std::string::npos) return "";
    return arg.substr(dash + 1, arg.find('-', dash + 1) - dash - 1);
  }
  return "";
}

void FileUtils::CreateFile(const std::string& folder, const std::string& name, const std::string& line) {
  FileSystem::AppendAllText(Join(folder, name), line + "\n");
}

void FileUtils::CreateModelFile(const std::string& folder, const std::string& name, const Bytes& bytes,
                                int32_t length) {
  const std::string path = Join(folder, name);
  if (FileSystem::Exists(path)) return;
  if (length < 0 || static_cast<size_t>(length) > bytes.size())
    throw engine::ArgumentOutOfRangeException("length " + std::to_string(length) + " is outside the " +
                                              std::to_string(bytes.size()) + " bytes");
  FileSystem::WriteAllBytes(path, bytes.data(), static_cast<size_t>(length));
}

void FileUtils::DeleteFile(const std::string& folder, const std::string& name) { FileSystem::Delete(Join(folder, name)); }

std::optional<std::string> FileUtils::LoadFile(const std::string& folder, const std::string& name) {
  try {
    return FileSystem::ReadAllText(Join(folder, name));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<FileUtils::List> FileUtils::LoadFileByArray(const std::string& folder, const std::string& name) {
  try {
    return FileSystem::ReadAllLines(Join(folder, name));
  } catch (const std::exception& e) {
    ClientLogger::Warn(std::string("warn\n") + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> FileUtils::LoadFileByLine(const std::string& folder, const std::string& name) {
  const std::string path = Join(folder, name);
  if (!FileSystem::Exists(path)) return std::string("error");
  const List lines = FileSystem::ReadAllLines(path);
  if (lines.empty()) return std::nullopt;
  return lines.front();
}

bool FileUtils::isFileExist(const std::string& path) { return FileSystem::Exists(path); }

std::string FileUtils::GetWWWFilePath(const std::string& address) {
  const char* blanks = " \t\n\v\f\r";
  const size_t first = address.find_first_not_of(blanks);
  const std::string trimmed =
      first == std::string::npos ? std::string() : address.substr(first, address.find_last_not_of(blanks) - first + 1);
  using engine::Application;
  if (Application::platform() == engine::RuntimePlatform::Android && !Application::isEditor())
    return "assets/" + trimmed;
  return trimmed;
}

std::optional<FileUtils::List> FileUtils::FindFiles(const std::string& folder, const std::string& filter) {
  auto found = Search(folder, filter);
  if (!found) {
    ClientLogger::Info("查找文件： 文件不存在! path = " + folder);
    return std::nullopt;
  }
  ClientLogger::Info("查找文件： path = " + folder);
  for (size_t i = 0; i < found->size(); ++i) ClientLogger::Info("files[" + std::to_string(i) + "]：" + (*found)[i]);
  return found;
}

std::string FileUtils::GetArtFileNames(const std::string& folder, int32_t cut) {
  ClientLogger::Info("GetArtFileNames : assetPath = " + folder + ", trimOff = " + std::to_string(cut));
  const List files = FileSystem::GetFiles(folder);
  if (files.empty()) {
    ClientLogger::Info("No files in path");
    return "";
  }
  const size_t start = engine::Utf16Length(folder);
  std::string out;
  bool first = true;
  for (const std::string& file : files) {
    const std::string rest = Trimmed(file, start, 0);
    if (Contains(rest, ".meta")) continue;
    if (!first) out += ", ";
    out += Trimmed(rest, 0, cut);
    first = false;
  }
  return out;
}

std::string FileUtils::GetFiles(const std::string& folder, int32_t cut) {
  ClientLogger::Info("GetFiles : assetPath = " + folder + ", trimOff = " + std::to_string(cut));
  const size_t start = engine::Utf16Length(folder) + 1;
  std::string out;
  for (const std::string& file : FileSystem::GetFiles(folder)) {
    const std::string rest = Trimmed(file, start, 0);
    if (Contains(rest, ".meta")) continue;
    out += "\"" + Trimmed(rest, 0, cut) + "\", ";
  }
  return out;
}

std::optional<FileUtils::List> FileUtils::GetFiles(const std::string& folder, SearchOption option) {
  if (!FileSystem::DirectoryExists(folder)) return std::nullopt;
  List out;
  for (const std::string& file : FileSystem::GetFiles(folder, "*.*", option == SearchOption::AllDirectories))
    if (!Contains(file, ".meta")) out.push_back(file);
  return out;
}

std::optional<FileUtils::List> FileUtils::GetAllFiles(const std::string& folder) {
  if (!FileSystem::DirectoryExists(folder)) {
    ClientLogger::Info("GetFiles : 目录不存在!");
    return std::nullopt;
  }
  List out;
  for (const std::string& file : FileSystem::GetFiles(folder)) {
    const std::string name = engine::Path::GetFileName(file);
    if (!Contains(name, ".meta") && (Contains(name, ".assetbundle") || Contains(name, ".orvane3d"))) out.push_back(file);
  }
  for (const std::string& sub : FileSystem::GetDirectories(folder))
    if (auto found = GetAllFiles(sub)) out.insert(out.end(), found->begin(), found->end());
  return out;
}

void FileUtils::DeleteFolder(const std::string& folder) {
  if (!FileSystem::DirectoryExists(folder)) return;
  for (const auto& e : Entries(folder)) {
    const std::string path = Slashes(e.path().generic_string());
    if (e.is_directory() && !e.is_symlink()) {
      DeleteFolder(path);
      FileSystem::DeleteDirectory(path);
    } else {
      if (FileSystem::IsReadOnly(path)) FileSystem::SetReadOnly(path, false);
      FileSystem::Delete(path);
    }
  }
}

void FileUtils::CopyDirectory(const std::string& source, const std::string& target, const std::string& filter) {
  if (source.size() >= 2 && source.compare(source.size() - 2, 2, "/*") == 0) {
    for (const std::string& sub : FileSystem::GetDirectories(source.substr(0, source.size() - 2)))
      CopyDirectory(sub, engine::Path::Combine(target, engine::Path::GetFileName(sub)), "");
    return;
  }
  std::string from = source;
  if (!from.empty() && from.back() == '/') from.pop_back();
  ClientLogger::Info("==> CopyDirectory : sourcePath = " + from + ",destinationPath = " + target);
  if (!FileSystem::DirectoryExists(target)) FileSystem::CreateDirectory(target);
  for (const auto& e : Entries(from)) {
    const std::string name = e.path().filename().string();
    if (Contains(name, ".svn") || Contains(name, ".meta")) continue;
    const std::string path = Slashes(e.path().generic_string());
    const std::string to = engine::Path::Combine(target, name);
    if (e.is_symlink()) continue;  // links are not followed out of the tree
    if (e.is_directory()) {
      FileSystem::CreateDirectory(to);
      CopyDirectory(path, to, "");
    } else if (filter.empty() || Contains(path, filter)) {
      FileSystem::Copy(path, to, true);
    }
  }
}

void FileUtils::CopyFileToFolder(const std::string& source, const std::string& target, const std::string& filter) {
  if (!FileSystem::DirectoryExists(target)) FileSystem::CreateDirectory(target);
  if (filter.empty() || Contains(source, filter))
    FileSystem::Copy(source, target + engine::Path::GetFileName(source), true);
}

void FileUtils::RecordDirectory(const std::string& folder, const std::string& filter) {
  OmbrelScript::LuaLoader::RecordDirectory(folder, filter);
}

void FileUtils::RecursiveDirectory(const std::string& folder, const std::string& filter, List& folders, List& files) {
  OmbrelScript::LuaLoader::RecursiveDirectory(folder, filter, folders, files);
}

}  // namespace OmbrelClient::Utils
