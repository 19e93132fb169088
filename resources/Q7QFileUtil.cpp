/*
 * Builds the client's folder paths from the platform kind and runs reads, writes, copies and
 * listings over them. A relative name is brought to '/' separators, put behind the data folder or
 * the packaged content root and handed to the engine's file system; on Android, reads of packaged
 * content go to the zip reader instead. Reads report a miss as an empty optional, while a failing
 * write raises to the caller. The only shared state is one bundle URL held in the client context,
 * filled in on first use and guarded by its own mutex.
 */
#include "resources/Q7QFileUtil.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Log.h"
#include "engine/base/TextCase.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"
#include "resources/ZipFileReader_Andorid.h"

namespace OmbrelClient::Utils {

namespace {

using engine::Application;
using engine::FileSystem;
using engine::RuntimePlatform;

constexpr const char* kDataFolder = "ombrelclient";  // already lower case
constexpr const char* kBundleFolder = "assetbundles/";

bool IsAndroid() { return Application::platform() == RuntimePlatform::Android; }
bool IsIos() { return Application::platform() == RuntimePlatform::IPhonePlayer; }

bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The class's one piece of state, fixed when the current client first uses
// the class.
struct Q7QFileUtilStatics : OmbrelClient::ClientContext::Part {
  // Not recursive: TheState locks and releases it, and the getter and setter lock it again
  // afterwards. Calling TheState with the mutex held would lock it twice on one thread.
  std::mutex mutex;
  // Empty until TheState fills it and never emptied again, which is why the getter may dereference
  // it without a check.
  std::optional<std::string> bundleUrlClientInside;
};

// Fetches the current client's state and fills the URL if it has none yet. The lock ends on
// return, so the reference alone gives no right to read or write the string.
Q7QFileUtilStatics& TheState() {
  Q7QFileUtilStatics& state = OmbrelClient::ClientContext::Of<Q7QFileUtilStatics>();
  std::lock_guard lock(state.mutex);
  if (!state.bundleUrlClientInside)
    state.bundleUrlClientInside = Application::dataPath() + "!assets/assetbundles/";
  return state;
}

// Every public member touches the state first, so that BUNDLE_URL_CLIENT_INSIDE
// holds the data path of the class's first use.
void Touch() { TheState(); }

std::string ToText(const Q7QFileUtil::Bytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Whether the path is a symbolic link: walks over folders do not enter linked
// folders, which may lead back into the tree and loop.
bool IsLink(const std::string& path) {
  // With the error code passed in, a path that cannot be examined counts as no link instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_symlink(std::filesystem::path(path), ec);
}

// Files and sub-folders of a folder in one name-ordered listing.
struct Entry {
  std::string name;
  std::string path;
  bool folder;
};

std::vector<Entry> ListEntries(const std::string& folder) {
  std::vector<Entry> out;
  for (auto& f : FileSystem::GetFiles(folder)) out.push_back({engine::Path::GetFileName(f), f, false});
  for (auto& d : FileSystem::GetDirectories(folder)) out.push_back({engine::Path::GetFileName(d), d, true});
  // The order is by byte value, so upper-case names come before lower-case ones. It makes a copy
  // visit its entries in the same order whatever order the file system lists them in.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return out;
}

// The folder of a file path, made when missing. A bare file name lies in the
// current folder: nothing is made for it (its own name is no folder).
void CreateContainingFolder(const std::string& path) {
  const std::string p = engine::Path::Normalize(path);
  const size_t slash = p.rfind('/');
  // "a\b\c.txt" becomes "a/b/c.txt" and yields "a/b". A slash at position 0 means the file lies
  // directly in the root, which needs no creating.
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = p.substr(0, slash);
  if (!FileSystem::DirectoryExists(folder)) FileSystem::CreateDirectory(folder);
}

// Matches anywhere in the name and with case: "b.txt.meta" is skipped, and so is ".gitignore"
// because it contains ".git".
bool SkippedByCopy(const std::string& name) {
  return Contains(name, ".svn") || Contains(name, ".git") || Contains(name, ".meta") || Contains(name, ".DS_Stroe");
}

// Walks the tree with a first-in, first-out queue. For a folder holding "s", "s/t" and "u", the
// queue runs s, u, s/t, so files in "u" come out before those in "s/t". The keep predicate decides
// per file; a missing start folder gives nullopt, while a folder without matches gives an empty
// list.
template <class Keep>
std::optional<std::vector<Q7QFileUtil::FileEntry>> ListFiles(const std::string& folder, bool recursive, Keep keep) {
  const std::string root = Q7QFileUtil::NormalizePath(folder);
  if (!FileSystem::DirectoryExists(root)) {
    // Both public listings report a missing folder with this same text.
    engine::Debug::LogError("Q7QFileUtil GetFileInfosByExts fullPath is invaild:" + root);
    return std::nullopt;
  }
  std::vector<Q7QFileUtil::FileEntry> out;
  std::deque<std::string> folders{root};
  while (!folders.empty()) {
    // Moved out before the pop, because the loop still needs the path after the queue has dropped
    // its element.
    std::string current = std::move(folders.front());
    folders.pop_front();
    for (const auto& file : FileSystem::GetFiles(current)) {
      Q7QFileUtil::FileEntry e;
      e.Name = engine::Path::GetFileName(file);
      e.Extension = engine::Path::GetExtension(e.Name);
      // The predicate sees only Name and Extension; FullName is still empty here and is worked out
      // just for the files that stay.
      if (!keep(e)) continue;
      // The normalising is done on the text alone, so a linked file keeps the path of the link and
      // not that of its destination.
      e.FullName = std::filesystem::absolute(std::filesystem::path(file)).lexically_normal().generic_string();
      out.push_back(std::move(e));
    }
    if (recursive)
      for (auto& sub : FileSystem::GetDirectories(current))
        if (!IsLink(sub)) folders.push_back(std::move(sub));
  }
  return out;
}

}  // namespace

std::string Q7QFileUtil::BUNDLE_URL_CLIENT_INSIDE() {
  Q7QFileUtilStatics& s = TheState();
  // Held while the string is copied for the return value, so a setter on another thread cannot
  // change it midway.
  std::lock_guard lock(s.mutex);
  return *s.bundleUrlClientInside;
}

void Q7QFileUtil::set_BUNDLE_URL_CLIENT_INSIDE(std::string value) {
  // TheState fills in the default first and the line below replaces it. As the optional then holds
  // a value, later calls leave the override alone.
  Q7QFileUtilStatics& s = TheState();
  std::lock_guard lock(s.mutex);
  s.bundleUrlClientInside = std::move(value);
}

// ---- paths ----

std::string Q7QFileUtil::DataPath() {
  Touch();
  if (Application::isMobilePlatform()) return Application::persistentDataPath() + "/" + kDataFolder + "/";
  if (Application::platform() == RuntimePlatform::WindowsPlayer) return Application::streamingAssetsPath() + "/";
  if (Application::isEditor()) {
    // The folder beside the project's asset folder.
    const std::string d = Application::dataPath();
    // "/proj/Assets" is cut to "/proj/" and gives "/proj/ombrelclient/". A data path without a
    // slash gives the relative "ombrelclient/".
    const size_t slash = d.rfind('/');
    return (slash == std::string::npos ? std::string() : d.substr(0, slash + 1)) + kDataFolder + "/";
  }
  // Remaining players end here. Where drive letters mean nothing, this is a relative path that
  // depends on the current directory.
  return std::string("c:/") + kDataFolder + "/";
}

std::string Q7QFileUtil::BundleDataPathNew() { return DataPath() + kBundleFolder; }

std::string Q7QFileUtil::AppContentPath() {
  Touch();
  const std::string d = Application::dataPath();
  // This is a URL into the package and not a path the file system can open, so packaged reads and
  // existence checks branch to the zip reader on Android.
  if (IsAndroid()) return "jar:file://" + d + "!/assets/";
  if (IsIos()) return d + "/Raw/";
  return d + "/StreamingAssets/";
}

std::string Q7QFileUtil::BundleContentPathNew() {
  Touch();
  return Application::streamingAssetsPath() + "/" + kBundleFolder;
}

std::string Q7QFileUtil::StorePath() {
  Touch();
  return "jar:file://" + Application::dataPath() + "!/assets//";
}

std::string Q7QFileUtil::WWWContentPath() {
  Touch();
  // The Android form already carries its scheme, and the iOS form goes out as a plain path.
  if (IsAndroid() || IsIos()) return AppContentPath();
  return "file://" + Application::dataPath() + "/StreamingAssets/";
}

std::string Q7QFileUtil::WWWBundleContentPathNew() { return WWWContentPath() + kBundleFolder; }

std::string Q7QFileUtil::WWWDataPath() { return "file://" + DataPath(); }

std::string Q7QFileUtil::WWWBundleDataPathNew() { return WWWDataPath() + kBundleFolder; }

// ---- reading ----

std::string Q7QFileUtil::NormalizePath(const std::string& path) {
  Touch();
  return engine::Path::Normalize(path);
}

// Judges the name by its text alone, without touching the disk. No separator is inserted, so the
// folder has to end in '/'.
std::optional<std::string> Q7QFileUtil::JoinBelow(const std::string& folder, const std::string& name) {
  const std::string parts = engine::Path::Normalize(name);
  bool below = parts.find('\0') == std::string::npos && (parts.empty() || parts.front() != '/');
  int depth = 0;  // folders below the start at this point of the name
  // Running up to and including the size lets the last piece be handled: its end is the size, and
  // start then moves one past it and ends the loop.
  for (size_t start = 0; below && start <= parts.size();) {
    size_t end = parts.find('/', start);
    if (end == std::string::npos) end = parts.size();
    const std::string_view part(parts.data() + start, end - start);
    // "a/../b" takes the depth through 1, 0, 1 and passes. "a/../../secret" goes 1, 0, -1, which
    // clears the flag and stops the loop, so a later piece cannot climb back into favour.
    if (part == "..") below = --depth >= 0;
    else if (!part.empty() && part != ".") ++depth;
    start = end + 1;
  }
  // The name is joined as it was given; the normalised copy served only the check, so backslashes
  // are still in the result.
  if (below) return folder + name;
  ClientLogger::Error("refused a name that leaves its folder " + folder + ": " + name);
  return std::nullopt;
}

std::optional<Q7QFileUtil::Bytes> Q7QFileUtil::ReadFileFromPersistantDataPath(const std::string& path) {
  const std::string full = DataPath() + NormalizePath(path);
  ClientLogger::Info("strAssetPath: " + full);
  // Asking first turns a missing file into nullopt; readFile, which does not ask, raises for it.
  if (FileSystem::Exists(full)) return FileSystem::ReadAllBytes(full);
  ClientLogger::Error("Can't find assetbundle in persistentDataPath: " + full);
  return std::nullopt;
}

std::optional<Q7QFileUtil::Bytes> Q7QFileUtil::ReadFileFromStreamingAssetPath(const std::string& path) {
  const std::string relative = NormalizePath(path);
  if (IsAndroid()) {
    Bytes bytes;
    // Both calls must succeed. A damaged member raises out of Read and does not end as nullopt.
    if (ZipFileReader_Andorid::FileExist(relative) && ZipFileReader_Andorid::Read(relative, bytes)) return bytes;
    ClientLogger::Error("Can't find assetbundle in streamingAssetsPath: " + Application::dataPath() + "/assets/" +
                        relative);
    return std::nullopt;
  }
  const std::string full = AppContentPath() + relative;
  if (FileSystem::Exists(full)) return FileSystem::ReadAllBytes(full);
  ClientLogger::Error("Can't find assetbundle in streamingAssetsPath: " + full);
  return std::nullopt;
}

std::optional<Q7QFileUtil::Bytes> Q7QFileUtil::ReadBytesFromAssetsPath(const std::string& path) {
  // Both readers normalise again, which changes nothing once no backslash is left.
  const std::string relative = NormalizePath(path);
  // A packaged-only file has its data-folder miss logged first; that is expected.
  if (auto bytes = ReadFileFromPersistantDataPath(relative)) return bytes;
  return ReadFileFromStreamingAssetPath(relative);
}

std::string Q7QFileUtil::ReadStringFromAssetsPath(const std::string& path) {
  // An empty file also gives "", but without the error below; the return value alone does not tell
  // the two apart.
  if (auto bytes = ReadBytesFromAssetsPath(path)) return ToText(*bytes);
  ClientLogger::Error("Can't ReadStringFromAssetsPath:" + path);
  return std::string();
}

bool Q7QFileUtil::readFile(const std::string& path, Bytes& bytes) {
  Touch();
  // Taken before the read, so a file whose size changes in between is reported as false.
  const uint64_t length = FileSystem::GetLength(path);  // a missing file raises here
  bytes = FileSystem::ReadAllBytes(path);
  return bytes.size() == length;
}

// ---- writing, copying, deleting ----

void Q7QFileUtil::WriteStringInStreammingAssetsPath(const std::string& path, const std::string& text) {
  FileSystem::WriteAllText(AppContentPath() + NormalizePath(path), text);
}

void Q7QFileUtil::WriteStringInPersistantDataPath(const std::string& path, const std::string& text) {
  FileSystem::WriteAllText(DataPath() + NormalizePath(path), text);
}

void Q7QFileUtil::write2File(const std::string& path, const Bytes& bytes) {
  Touch();
  engine::Debug::Log("write2File : " + path);
  if (FileSystem::Exists(path)) FileSystem::Delete(path);
  // Has to come before the write, since WriteAllBytes raises when the folder is missing.
  CreateContainingFolder(path);
  FileSystem::WriteAllBytes(path, bytes);
}

void Q7QFileUtil::copy2File(const std::string& source, const std::string& target) {
  Touch();
  if (FileSystem::Exists(target)) FileSystem::Delete(target);
  CreateContainingFolder(target);
  FileSystem::Copy(source, target, true);
}

// "x/*" copies every sub-folder of x into the target, unfiltered, and none of
// x's own files. Otherwise the target is cleared first (deleted when it
// exists, else created) and the entries re-create the folders they need, so an
// empty source leaves no target folder behind. Folders are copied unfiltered;
// a file is copied when the filter is empty or its full path contains it.
void Q7QFileUtil::copy2Directory(const std::string& source, const std::string& target, const std::string& filter) {
  Touch();
  // The size test keeps the unsigned subtraction from wrapping on a source shorter than two
  // characters.
  if (source.size() >= 2 && source.compare(source.size() - 2, 2, "/*") == 0) {
    const std::string parent = source.substr(0, source.size() - 2);
    // These names do not pass SkippedByCopy, so a ".git" directly below x is copied here, while
    // one deeper down is skipped by the recursive call.
    for (const auto& sub : FileSystem::GetDirectories(parent))
      copy2Directory(sub, engine::Path::Combine(target, engine::Path::GetFileName(sub)), "");
    return;
  }
  std::string from = source;
  if (!from.empty() && from.back() == '/') from.pop_back();
  ClientLogger::Info("==> CopyDirectory : sourcePath = " + from + ",destinationPath = " + target);
  if (FileSystem::DirectoryExists(target))
    FileSystem::DeleteDirectory(target, true);
  else
    FileSystem::CreateDirectory(target);
  for (const auto& e : ListEntries(from)) {
    if (SkippedByCopy(e.name)) continue;
    const std::string to = engine::Path::Combine(target, e.name);
    if (e.folder) {
      if (IsLink(e.path)) continue;
      // The recursive call finds this folder present and deletes it, so a sub-folder with nothing
      // to copy is missing from the target. Otherwise copy2File makes it again.
      FileSystem::CreateDirectory(to);
      copy2Directory(e.path, to, "");
    } else if (filter.empty() || Contains(e.path, filter)) {
      copy2File(e.path, to);
    }
  }
}

bool Q7QFileUtil::CopyFile(const std::string& oldPath, const std::string& newPath) {
  const std::string from = NormalizePath(oldPath);
  const std::string to = NormalizePath(newPath);
  Bytes bytes;
  bool read = false;
  if (FileSystem::Exists(from)) {
    // The file can vanish or fail between the check and the read. The exception is turned into the
    // same logged false as a missing file.
    try {
      read = readFile(from, bytes);
    } catch (const engine::IOException&) {
      read = false;
    }
  }
  if (!read) {
    ClientLogger::Error("Q7QFileUtil CopyFile Error, oldPath is error:" + oldPath);
    return false;
  }
  // Outside the try block: a failing write, such as one into a missing folder, raises to the
  // caller and does not return false.
  FileSystem::WriteAllBytes(to, bytes);
  return true;
}

void Q7QFileUtil::DeleteFile(const std::string& path) { FileSystem::Delete(NormalizePath(path)); }

void Q7QFileUtil::CreateDirectory(const std::string& path) {
  const std::string folder = NormalizePath(path);
  if (!FileSystem::DirectoryExists(folder)) FileSystem::CreateDirectory(folder);
}

void Q7QFileUtil::CreateDirectoryForFilePath(const std::string& path) {
  const std::string p = NormalizePath(path);
  // Each '/' ends one prefix: "a/b/c.txt" gives "a" and then "a/b", parents first, and the file's
  // own name is never reached. A leading '/' gives an empty prefix, which is skipped.
  for (size_t slash = p.find('/'); slash != std::string::npos; slash = p.find('/', slash + 1)) {
    const std::string folder = p.substr(0, slash);
    if (folder.empty() || FileSystem::DirectoryExists(folder)) continue;
    ClientLogger::Info("Create SubDirectory: " + folder);
    FileSystem::CreateDirectory(folder);
  }
}

// ---- path texts ----

std::string Q7QFileUtil::GetFileNameFromPath(const std::string& path) {
  const std::string p = NormalizePath(path);
  const size_t dot = p.rfind('.');
  return dot == std::string::npos ? p : p.substr(0, dot);
}

std::string Q7QFileUtil::GetDirectoryNameFromPath(const std::string& path) {
  const std::string p = NormalizePath(path);
  const size_t slash = p.rfind('/');
  // For a file directly in the root, such as "/x", the result is empty.
  return slash == std::string::npos ? p : p.substr(0, slash);
}

std::string Q7QFileUtil::GetFileNameWithOutExt(const std::string& path) {
  std::string name = engine::Path::GetFileName(NormalizePath(path));
  // The replacement is not limited to the end: "v.txt1.txt" has the extension ".txt" and becomes
  // "v1".
  name = Utils::StringUtils::ReplaceAll(name, engine::Path::GetExtension(name), "");
  return name;
}

bool Q7QFileUtil::GetFileExistInStreamingAssetsPath(const std::string& path) {
  const std::string relative = NormalizePath(path);
  if (IsAndroid()) return ZipFileReader_Andorid::FileExist(relative);
  return FileSystem::Exists(AppContentPath() + relative);
}

bool Q7QFileUtil::GetFileExistInPersistantDataPath(const std::string& path) {
  return FileSystem::Exists(DataPath() + path);
}

std::string Q7QFileUtil::GetPathRelativeAssets(const std::string& path) {
  std::string rest = path;
  // "/proj/Assets/UI/x.prefab" loses "/proj/Assets" and keeps its slash, giving
  // "Assets/UI/x.prefab". A path that does not contain the data path is kept whole behind
  // "Assets".
  rest = Utils::StringUtils::ReplaceAll(rest, NormalizePath(Application::dataPath()), "");
  return "Assets" + rest;
}

// ---- listings ----

std::optional<std::vector<Q7QFileUtil::FileEntry>> Q7QFileUtil::GetFileInfosByExts(
    const std::string& folder, const std::optional<std::vector<std::string>>& exts, bool recursive) {
  Touch();
  return ListFiles(folder, recursive, [&exts](const FileEntry& e) {
    // No list and an empty list differ: without a list each file is kept, with an empty one none
    // is.
    if (!exts) return true;
    // Tested before the list, so naming ".meta" among the extensions still yields no such file.
    if (Contains(engine::ToLowerAscii(e.Name), ".meta")) return false;
    return std::find(exts->begin(), exts->end(), e.Extension) != exts->end();
  });
}

std::optional<std::vector<Q7QFileUtil::FileEntry>> Q7QFileUtil::GetFileInfosByName(const std::string& folder,
                                                                                 const std::string& name,
                                                                                 bool recursive) {
  Touch();
  const std::string part = engine::ToLowerAscii(name);
  return ListFiles(folder, recursive, [&part](const FileEntry& e) {
    const std::string lower = engine::ToLowerAscii(e.Name);
    // An empty name part is found in any name and so lists all files but the ".meta" ones.
    return !Contains(lower, ".meta") && Contains(lower, part);
  });
}

}  // namespace OmbrelClient::Utils
