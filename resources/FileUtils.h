#pragma once
// FileUtils: file and folder operations for Lua scripts and developer tools,
// and the Lua module index of source mode (the Lua loader's, shared: the
// host builds it with RecordDirectory and clears it on reload). Many
// operations join a folder and a name as folder + "//" + name. Text files are
// UTF-8 without a byte-order mark. Main thread only.
//
// Failures: missing folders make FindFiles, GetAllFiles and the listing
// GetFiles give nullopt with an Info line and DeleteFolder do nothing; the
// other folder walks, and every write, copy and delete failure, throw
// engine::IOException. Read failures: LoadFile gives nullopt silently,
// LoadFileByArray logs at Warn, LoadFileByLine gives "error" for a missing
// file. The Lua binding lets every path reach only the client's data and
// content folders (LuaPathGuard).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace OmbrelClient::Utils {

class FileUtils {
 public:
  enum class SearchOption : int32_t { TopDirectoryOnly = 0, AllDirectories = 1 };
  using Bytes = std::vector<uint8_t>;
  using List = std::vector<std::string>;

  // Module name (file name without extension) to its full path with "/".
  static std::unordered_map<std::string, std::string>& modulePath();
  static void set_modulePath(std::unordered_map<std::string, std::string> value);
  // The persistent data path + "/ombrelClient", created when missing.
  static std::string outPath();
  // The second "-" piece of the first command-line argument that begins with
  // "project"; "" when there is none.
  static std::string projectName();

  // Appends the line and a line feed, creating the file when missing.
  static void CreateFile(const std::string& folder, const std::string& name, const std::string& line);
  // Creates the file with the first `length` bytes unless it exists already;
  // a length outside the bytes throws engine::ArgumentOutOfRangeException.
  static void CreateModelFile(const std::string& folder, const std::string& name, const Bytes& bytes, int32_t length);
  static void DeleteFile(const std::string& folder, const std::string& name);
  static std::optional<std::string> LoadFile(const std::string& folder, const std::string& name);
  static std::optional<List> LoadFileByArray(const std::string& folder, const std::string& name);
  // The first line (nullopt for an empty file), or "error" without a file.
  static std::optional<std::string> LoadFileByLine(const std::string& folder, const std::string& name);
  static bool isFileExist(const std::string& path);
  // Trimmed; "assets/" + it on an Android device.
  static std::string GetWWWFilePath(const std::string& address);

  // Recursive: this folder's files (all, or those whose text after the last
  // "." equals the filter), then each sub-folder's results; logged at Info.
  static std::optional<List> FindFiles(const std::string& folder, const std::string& filter);
  // The folder's file names past the folder text, less their last `cut`
  // characters, ".meta" ones left out, joined with ", ".
  static std::string GetArtFileNames(const std::string& folder, int32_t cut);
  // The same names past the separator too, each quoted and followed by ", ".
  static std::string GetFiles(const std::string& folder, int32_t cut);
  // Every file of the folder (and its sub-folders for AllDirectories) whose
  // path holds no ".meta"; nullopt for a missing folder.
  static std::optional<List> GetFiles(const std::string& folder, SearchOption option);
  // Bundle files (".assetbundle" or ".orvane3d" in the name, no ".meta") of a tree.
  static std::optional<List> GetAllFiles(const std::string& folder);
  // Empties the folder (read-only files included); the folder itself stays.
  static void DeleteFolder(const std::string& folder);
  // Copies a tree into the target, creating it when missing (never deleting
  // it first), skipping names with ".svn" or ".meta"; files whose path holds
  // the filter (all for "") are copied over what is there. A source ending
  // "/*" copies each of its sub-folders unfiltered.
  static void CopyDirectory(const std::string& source, const std::string& target, const std::string& filter);
  // Copies to the target folder text directly followed by the file's name.
  static void CopyFileToFolder(const std::string& source, const std::string& target, const std::string& filter);
  static void RecordDirectory(const std::string& folder, const std::string& filter);
  static void RecursiveDirectory(const std::string& folder, const std::string& filter, List& folders, List& files);
};

}  // namespace OmbrelClient::Utils
