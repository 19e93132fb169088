#pragma once
// Where the client's files live on each platform kind, and the static file
// operations over them. Reads follow one rule: the local data folder
// ("ombrelclient" under the persistent data path on the devices) first, the
// content packaged with the application second. Paths are rebuilt from the
// engine's facts on every call.
//
// Failures: reads that find nothing log and give std::nullopt (or ""), the
// write, copy and delete operations raise engine::IOException.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OmbrelClient::Utils {

class Q7QFileUtil {
 public:
  using Bytes = std::vector<uint8_t>;

  // One file found by the listing operations.
  struct FileEntry {
    std::string FullName;   // absolute path, '/' separators
    std::string Name;       // file name with extension
    std::string Extension;  // ".ext" as the file system gives it, or ""
  };

  // The application data path + "!assets/assetbundles/", fixed on the current
  // client's first use of the class; scripts may read and overwrite it.
  static std::string BUNDLE_URL_CLIENT_INSIDE();
  static void set_BUNDLE_URL_CLIENT_INSIDE(std::string value);

  // The local data folder and its bundle folder ("assetbundles/").
  static std::string DataPath();
  static std::string BundleDataPathNew();
  // The packaged content root, and its bundle folder.
  static std::string AppContentPath();
  static std::string BundleContentPathNew();
  static std::string StorePath();
  // The forms the engine's web loader accepts.
  static std::string WWWContentPath();
  static std::string WWWBundleContentPathNew();
  static std::string WWWDataPath();
  static std::string WWWBundleDataPathNew();

  // Every '\' replaced with '/'.
  static std::string NormalizePath(const std::string& path);

  // folder + name when the name stays below the folder: read with '\' as a
  // separator too, it is not absolute, holds no NUL, and no ".." climbs above
  // its start ("a/../b" stays). Otherwise logs an error naming both and gives
  // nullopt. The one join for names that come from data files or a server
  // (resource table, manifests, the Lua bundle index).
  static std::optional<std::string> JoinBelow(const std::string& folder, const std::string& name);

  // The whole file DataPath + path, or nullopt (logged at Error).
  static std::optional<Bytes> ReadFileFromPersistantDataPath(const std::string& path);
  // The whole packaged file (a member of the package on Android), or nullopt.
  static std::optional<Bytes> ReadFileFromStreamingAssetPath(const std::string& path);
  // Data folder first, packaged content second.
  static std::optional<Bytes> ReadBytesFromAssetsPath(const std::string& path);
  // ReadBytesFromAssetsPath as UTF-8 text; "" (logged) when nothing is found.
  static std::string ReadStringFromAssetsPath(const std::string& path);
  // Reads an existing file whole; true when every byte was read. A missing
  // file raises engine::IOException.
  static bool readFile(const std::string& path, Bytes& bytes);

  // Replace the file with the text, UTF-8 without a byte-order mark.
  static void WriteStringInStreammingAssetsPath(const std::string& path, const std::string& text);
  static void WriteStringInPersistantDataPath(const std::string& path, const std::string& text);
  // Replaces the file, creating its folder when missing.
  static void write2File(const std::string& path, const Bytes& bytes);
  static void copy2File(const std::string& source, const std::string& target);
  // Copies a folder tree, skipping version-control and metadata entries; see
  // the .cpp for the "x/*" form and the filter.
  static void copy2Directory(const std::string& source, const std::string& target, const std::string& filter);
  // Copies the file's bytes to newPath (whose folder must exist); false
  // (logged) when oldPath cannot be read.
  static bool CopyFile(const std::string& oldPath, const std::string& newPath);
  static void DeleteFile(const std::string& path);
  static void CreateDirectory(const std::string& path);
  // Creates every missing folder along the path; the last piece is the file.
  static void CreateDirectoryForFilePath(const std::string& path);

  // The path without its extension (cut at the last '.', even inside a
  // folder name); the path itself when it holds no '.'.
  static std::string GetFileNameFromPath(const std::string& path);
  // The path up to its last '/' (excluded); the path itself without one.
  static std::string GetDirectoryNameFromPath(const std::string& path);
  // The file name with every occurrence of its extension removed.
  static std::string GetFileNameWithOutExt(const std::string& path);

  static bool GetFileExistInStreamingAssetsPath(const std::string& path);
  static bool GetFileExistInPersistantDataPath(const std::string& path);
  // "Assets" + the path with the application data path taken out.
  static std::string GetPathRelativeAssets(const std::string& path);

  // Files below a folder, breadth first, not entering linked folders; nullopt
  // (logged) for a missing folder. With exts, only files whose extension is listed and that are not
  // ".meta" files; without, every file.
  static std::optional<std::vector<FileEntry>> GetFileInfosByExts(const std::string& folder,
                                                                 const std::optional<std::vector<std::string>>& exts,
                                                                 bool recursive);
  // Files whose lower-cased name contains the lower-cased name part (".meta"
  // files left out).
  static std::optional<std::vector<FileEntry>> GetFileInfosByName(const std::string& folder, const std::string& name,
                                                                 bool recursive);
};

}  // namespace OmbrelClient::Utils
