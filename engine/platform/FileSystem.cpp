/*
 * Implements file and folder operations that check the path first, then call the system, and turn
 * failures into an IOException carrying the path as the caller wrote it. Whole-file writes and
 * copies share one route: check the target, fill a uniquely named sibling, rename it over the
 * target, and remove the sibling on failure. Appending works on the file in place. Listings gather
 * and sort one folder at a time before going deeper. Apart from the counter behind the temporary
 * names, no state is kept between calls.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Utf16.h"
#include "engine/platform/Path.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Rejects texts that the system calls would misread: they stop at a NUL, so "a\0b" would act on
// "a". These are ArgumentExceptions, unlike the IOExceptions for failures on disk.
fs::path ToPath(std::string_view path) {
  if (path.empty()) throw ArgumentException("Empty path name is not legal.");
  if (path.find('\0') != std::string_view::npos) throw ArgumentException("Illegal characters in path.");
  return fs::path(std::string(path));
}

[[noreturn]] void Fail(std::string_view what, std::string_view path, const std::string& reason) {
  std::string msg(what);
  msg += " \"";
  msg += path;
  msg += "\": ";
  msg += reason;
  throw IOException(msg);
}

[[noreturn]] void FailErrno(std::string_view what, std::string_view path, int err) {
  Fail(what, path, std::strerror(err));
}

// With an error code instead of exceptions, a path that is missing or can't be reached simply
// counts as false. A link to a folder counts as a folder.
bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// A file beside the target that no other writer of this process or another
// one picks at the same time.
fs::path TempSibling(const fs::path& target) {
  // The process id keeps processes apart, and the atomic counter keeps threads and repeated calls
  // apart.
  static std::atomic<uint64_t> counter{0};
  fs::path tmp = target;
  tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
  return tmp;
}

// Must run before a rename over the target: a rename needs write access to the folder, not to the
// file it replaces, so without this check a read-only file would be replaced.
void CheckWritableTarget(const fs::path& p, std::string_view path) {
  std::error_code ec;
  auto st = fs::status(p, ec);
  if (ec || !fs::exists(st)) {
    fs::path parent = p.parent_path();
    // A bare name such as "f.txt" has an empty parent and lies in the working directory, so there
    // is no folder to check.
    if (!parent.empty() && !IsDir(parent)) Fail("Could not find a part of the path", path, "no such folder");
    return;
  }
  if (fs::is_directory(st)) Fail("Cannot write", path, "the path is a folder");
  if ((st.permissions() & fs::perms::owner_write) == fs::perms::none)
    Fail("Access to the path is denied", path, "the file is read-only");
}

// Writes the parts to a temporary sibling and renames it over the target.
void WriteAtomically(std::string_view path, std::initializer_list<std::pair<const void*, size_t>> parts) {
  fs::path target = ToPath(path);
  CheckWritableTarget(target, path);
  fs::path tmp = TempSibling(target);
  {
    FilePtr f(std::fopen(tmp.c_str(), "wb"));
    if (!f) FailErrno("Cannot write", path, errno);
    for (auto [data, size] : parts) {
      // Empty parts are skipped, so their data pointer may be null.
      if (size && std::fwrite(data, 1, size, f.get()) != size) {
        // Closing and removing the temporary file can change errno, so the cause is saved first.
        int err = errno;
        f.reset();
        std::error_code ec;
        fs::remove(tmp, ec);
        FailErrno("Cannot write", path, err);
      }
    }
    // Buffered bytes may fail to reach the disk only here, so both results count. release() keeps
    // FilePtr from closing the file a second time; if the flush fails, fclose is not reached and
    // FilePtr still closes it while the exception unwinds.
    if (std::fflush(f.get()) != 0 || std::fclose(f.release()) != 0) {
      int err = errno;
      std::error_code ec;
      fs::remove(tmp, ec);
      FailErrno("Cannot write", path, err);
    }
  }
  std::error_code ec;
  // The file is closed and complete by now, and the rename swaps it in as one step. If it fails,
  // the old target is still untouched.
  fs::rename(tmp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    Fail("Cannot write", path, ec.message());
  }
}

// Picks the encoding from the byte-order mark alone. Without a mark the bytes are returned as they
// are, with no check that they are valid UTF-8.
std::string DecodeText(const std::vector<uint8_t>& b) {
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    return std::string(reinterpret_cast<const char*>(b.data()) + 3, b.size() - 3);
  bool le = b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE;
  bool be = b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF;
  if (le || be) {
    std::u16string units;
    units.reserve((b.size() - 2) / 2);
    // Starts after the two mark bytes and drops an odd byte at the end. Little-endian E9 00 and
    // big-endian 00 E9 both give the unit 0x00E9.
    for (size_t i = 2; i + 1 < b.size(); i += 2)
      units.push_back(le ? static_cast<char16_t>(b[i] | (b[i + 1] << 8)) : static_cast<char16_t>((b[i] << 8) | b[i + 1]));
    return FromUtf16(units);
  }
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

enum class Kind { Files, Directories };

// Appends one folder's matches to out, then calls itself for the sub-folders. The system gives
// entries in no fixed order, hence the sorting. The pattern filters what is reported, not which
// sub-folders are entered: "*.lua" still goes into "s".
void List(const std::string& folder, std::string_view pattern, bool recursive, Kind kind,
          std::vector<std::string>& out) {
  std::vector<std::string> files, dirs;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder), ec), end;
  if (ec) Fail("Cannot list", folder, ec.message());
  for (; it != end; it.increment(ec)) {
    if (ec) Fail("Cannot list", folder, ec.message());
    std::string name = it->path().filename().string();
    // An entry whose type can't be read, for example because it has just been deleted, is left out
    // instead of ending the listing.
    std::error_code sec;
    if (it->is_directory(sec))
      dirs.push_back(std::move(name));
    else if (it->is_regular_file(sec))
      files.push_back(std::move(name));
  }
  // A failed increment leaves the end iterator, so the loop stops without reaching its own check.
  // This one reports the error instead of returning a shortened list.
  if (ec) Fail("Cannot list", folder, ec.message());
  std::sort(files.begin(), files.end());
  std::sort(dirs.begin(), dirs.end());
  for (const auto& name : kind == Kind::Files ? files : dirs)
    if (FileSystem::MatchesPattern(name, pattern)) out.push_back(Path::Combine(folder, name));
  if (!recursive) return;
  for (const auto& name : dirs) {
    std::string sub = Path::Combine(folder, name);
    std::error_code lec;
    if (fs::is_symlink(fs::path(sub), lec)) continue;  // never loop through links
    List(sub, pattern, true, kind, out);
  }
}

// Results start with the folder text as passed in, so a relative folder gives relative results.
std::vector<std::string> ListChecked(std::string_view folder, std::string_view pattern, bool recursive, Kind kind) {
  fs::path p = ToPath(folder);
  if (!IsDir(p)) Fail("Could not find a part of the path", folder, "no such folder");
  std::vector<std::string> out;
  List(std::string(folder), pattern, recursive, kind, out);
  return out;
}

}  // namespace

std::string FileSystem::CreateTempSibling(std::string_view path) {
  const fs::path target = ToPath(path);
  for (;;) {
    const fs::path tmp = TempSibling(target);
    // O_EXCL makes the call fail if the name is taken, so choosing and claiming the name is one
    // step. On EEXIST the loop tries again with the next counter value.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return tmp.string();
    }
    if (errno != EEXIST) FailErrno("Cannot write", path, errno);
  }
}

// A path that can't name a file is answered with false here, where the other operations throw.
bool FileSystem::Exists(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  return IsFile(fs::path(std::string(path)));
}

bool FileSystem::DirectoryExists(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  return IsDir(fs::path(std::string(path)));
}

std::vector<uint8_t> FileSystem::ReadAllBytes(std::string_view path) {
  fs::path p = ToPath(path);
  // Linux lets a folder be opened for reading and fails only at the first read, so it is refused
  // up front with a clear reason.
  if (IsDir(p)) Fail("Cannot read", path, "the path is a folder");
  FilePtr f(std::fopen(p.c_str(), "rb"));
  if (!f) {
    if (errno == ENOENT) Fail("Could not find file", path, "no such file");
    FailErrno("Cannot read", path, errno);
  }
  std::vector<uint8_t> out;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  if (std::ferror(f.get())) FailErrno("Cannot read", path, errno);
  return out;
}

std::string FileSystem::ReadAllText(std::string_view path) { return DecodeText(ReadAllBytes(path)); }

std::vector<std::string> FileSystem::ReadAllLines(std::string_view path) {
  std::string text = ReadAllText(path);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the second half of "\r\n", so "a\r\nb" gives "a" and "b" with no empty line
    // between them.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // After a final line break start equals the size and nothing is added, so "d\n" is one line and
  // an empty file has none.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void FileSystem::WriteAllBytes(std::string_view path, const void* data, size_t size) {
  WriteAtomically(path, {{data, size}});
}

void FileSystem::WriteAllBytes(std::string_view path, const std::vector<uint8_t>& bytes) {
  WriteAtomically(path, {{bytes.data(), bytes.size()}});
}

void FileSystem::WriteAllText(std::string_view path, std::string_view text, bool byteOrderMark) {
  static const uint8_t bom[3] = {0xEF, 0xBB, 0xBF};
  // Without the mark the first part has length 0 and is skipped.
  WriteAtomically(path, {{bom, byteOrderMark ? 3u : 0u}, {text.data(), text.size()}});
}

void FileSystem::AppendAllText(std::string_view path, std::string_view text) {
  fs::path p = ToPath(path);
  CheckWritableTarget(p, path);
  FilePtr f(std::fopen(p.c_str(), "ab"));
  if (!f) FailErrno("Cannot write", path, errno);
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f.get()) != text.size())
    FailErrno("Cannot write", path, errno);
  // The last buffered bytes are written on closing, so a full disk may show up only here.
  if (std::fclose(f.release()) != 0) FailErrno("Cannot write", path, errno);
}

void FileSystem::Copy(std::string_view source, std::string_view target, bool overwrite) {
  fs::path s = ToPath(source), t = ToPath(target);
  if (!IsFile(s)) Fail("Could not find file", source, "no such file");
  std::error_code ec;
  if (fs::exists(t, ec)) {
    if (!overwrite) Fail("Cannot copy to", target, "the file exists");
  }
  CheckWritableTarget(t, target);
  // Copying to a sibling first means that a copy failing halfway leaves an existing target as it
  // was.
  fs::path tmp = TempSibling(t);
  fs::copy_file(s, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(tmp, t, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    Fail("Cannot copy to", target, ec.message());
  }
}

void FileSystem::Move(std::string_view source, std::string_view target) {
  fs::path s = ToPath(source), t = ToPath(target);
  if (!IsFile(s)) Fail("Could not find file", source, "no such file");
  std::error_code ec;
  // A rename would silently replace an existing file, so the target is checked first. There is no
  // fallback to copying: a move to another file system fails.
  if (fs::exists(t, ec)) Fail("Cannot move to", target, "the file exists");
  fs::rename(s, t, ec);
  if (ec) Fail("Cannot move to", target, ec.message());
}

void FileSystem::Delete(std::string_view path) {
  fs::path p = ToPath(path);
  if (IsDir(p)) Fail("Cannot delete", path, "the path is a folder");
  fs::path parent = p.parent_path();
  // Removing a missing file reports no error, and neither would a missing folder, so the folder is
  // checked separately.
  if (!parent.empty() && !IsDir(parent)) Fail("Could not find a part of the path", path, "no such folder");
  std::error_code ec;
  fs::remove(p, ec);
  if (ec) Fail("Cannot delete", path, ec.message());
}

uint64_t FileSystem::GetLength(std::string_view path) {
  fs::path p = ToPath(path);
  std::error_code ec;
  if (!IsFile(p)) Fail("Could not find file", path, "no such file");
  auto n = fs::file_size(p, ec);
  if (ec) Fail("Cannot read", path, ec.message());
  return n;
}

bool FileSystem::IsReadOnly(std::string_view path) {
  fs::path p = ToPath(path);
  std::error_code ec;
  auto st = fs::status(p, ec);
  if (ec || !fs::exists(st)) Fail("Could not find file", path, "no such file");
  // Looks at the owner's write bit, not at what the current user may really do.
  return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void FileSystem::SetReadOnly(std::string_view path, bool readOnly) {
  fs::path p = ToPath(path);
  std::error_code ec;
  if (!fs::exists(p, ec)) Fail("Could not find file", path, "no such file");
  // The two directions differ: setting clears write for everyone, clearing gives it back to the
  // owner alone. Mode 0666 becomes 0444 and then 0644.
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(p, readOnly ? write : fs::perms::owner_write,
                  readOnly ? fs::perm_options::remove : fs::perm_options::add, ec);
  if (ec) Fail("Cannot change the attributes of", path, ec.message());
}

void FileSystem::CreateDirectory(std::string_view path) {
  fs::path p = ToPath(path);
  if (IsDir(p)) return;
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec || !IsDir(p)) Fail("Cannot create the folder", path, ec ? ec.message() : "a file is in the way");
}

void FileSystem::DeleteDirectory(std::string_view path, bool recursive) {
  fs::path p = ToPath(path);
  std::error_code ec;
  // Comes before the folder check, which follows links. The link itself is removed and the folder
  // it points to keeps its contents, even with recursive set.
  if (fs::is_symlink(p, ec)) {
    fs::remove(p, ec);
    if (ec) Fail("Cannot delete", path, ec.message());
    return;
  }
  if (!IsDir(p)) Fail("Could not find a part of the path", path, "no such folder");
  if (!recursive && !fs::is_empty(p, ec)) Fail("Cannot delete", path, "the folder is not empty");
  if (recursive)
    fs::remove_all(p, ec);
  else
    fs::remove(p, ec);
  if (ec) Fail("Cannot delete", path, ec.message());
}

std::vector<std::string> FileSystem::GetFiles(std::string_view folder, std::string_view pattern, bool recursive) {
  return ListChecked(folder, pattern, recursive, Kind::Files);
}

std::vector<std::string> FileSystem::GetDirectories(std::string_view folder, std::string_view pattern,
                                                    bool recursive) {
  return ListChecked(folder, pattern, recursive, Kind::Directories);
}

bool FileSystem::MatchesPattern(std::string_view name, std::string_view pattern) {
  // "*.*" needs its own case, as the matcher below would demand a dot and refuse "noext".
  if (pattern == "*" || pattern == "*.*") return true;
  // Greedy wildcard match with one back-track point for the last '*'.
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for nothing; star and mark remember where to resume if that turns
      // out too short.
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // Lets the last star take one more character and retries. For "abcabd" and "*abd" the first
      // try fails at 'c'; the star grows until it covers "abc" and "abd" matches.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace engine
