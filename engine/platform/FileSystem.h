#pragma once
// File and folder operations over std::filesystem with the runtime's rules.
// Paths are texts with '/' separators; failures are IOException naming the path.
// Whole-file writes go to a temporary file beside the target and are renamed
// over it, so a reader never sees a half-written file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
 public:
  // True for an existing regular file (false for a folder).
  static bool Exists(std::string_view path);
  static bool DirectoryExists(std::string_view path);

  static std::vector<uint8_t> ReadAllBytes(std::string_view path);
  // The file as UTF-8 text: a UTF-8 byte-order mark is dropped, UTF-16 text
  // with a byte-order mark is converted.
  static std::string ReadAllText(std::string_view path);
  // Lines split at "\n", "\r" or "\r\n"; a final line break ends the last line.
  static std::vector<std::string> ReadAllLines(std::string_view path);

  // Replaces the file; the containing folder must exist.
  static void WriteAllBytes(std::string_view path, const void* data, size_t size);
  static void WriteAllBytes(std::string_view path, const std::vector<uint8_t>& bytes);
  // UTF-8, without a byte-order mark unless asked for.
  static void WriteAllText(std::string_view path, std::string_view text, bool byteOrderMark = false);
  // Creates a new empty file beside `path` ("<path>.tmp<pid>_<n>") that no
  // other writer of this or another process has, and gives its path: for a
  // writer that renames it over `path` once the content is complete.
  static std::string CreateTempSibling(std::string_view path);
  // Appends, creating the file when missing.
  static void AppendAllText(std::string_view path, std::string_view text);

  // Copies a file; an existing target is an error unless overwrite is set.
  static void Copy(std::string_view source, std::string_view target, bool overwrite = false);
  static void Move(std::string_view source, std::string_view target);
  // Deletes a file; a missing file is not an error, a missing folder is.
  static void Delete(std::string_view path);
  static uint64_t GetLength(std::string_view path);
  static bool IsReadOnly(std::string_view path);
  static void SetReadOnly(std::string_view path, bool readOnly);

  // Creates the folder and its parents; an existing folder is fine.
  static void CreateDirectory(std::string_view path);
  // A missing folder is an error; a non-empty one needs recursive.
  static void DeleteDirectory(std::string_view path, bool recursive = false);

  // Files (or folders) whose names match the pattern ('*' any run, '?' one
  // character; "*.*" and "*" match all), as folder + "/" + name. Names are
  // listed in ordinal order; with recursion a folder's own entries come
  // before those of its sub-folders, which follow in order, depth first.
  static std::vector<std::string> GetFiles(std::string_view folder, std::string_view pattern = "*",
                                           bool recursive = false);
  static std::vector<std::string> GetDirectories(std::string_view folder, std::string_view pattern = "*",
                                                 bool recursive = false);

  // The pattern match used by the listings.
  static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace engine
