/*
 * Collects members in a list and turns them into a zip archive in memory through libzip. AddText
 * and AddFile convert their input and end in Add, which keeps names unique. ToBytes builds the
 * whole archive in a buffer source and reads it back, and Save writes those bytes to a file.
 * Neither changes the list, so a writer can be saved, extended and saved again.
 */
#include "engine/platform/ZipWriter.h"

#include <zip.h>

#include "engine/base/Exceptions.h"
#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

// Member time of every entry: 2000-01-01, so builds are reproducible.
constexpr time_t kMemberTime = 946684800;

// An archive without members: the end-of-central-directory record alone.
const std::vector<uint8_t> kEmptyArchive = {0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0,
                                            0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0};

[[noreturn]] void Fail(const std::string& what, const std::string& reason) {
  throw IOException("Cannot build zip archive: " + what + ": " + reason);
}

}  // namespace

// Replacing an entry in place keeps its position. The search is linear in the number of members.
void ZipWriter::Add(std::string member, std::vector<uint8_t> bytes, bool compress) {
  if (member.empty()) throw ArgumentException("A zip member needs a name");
  for (auto& e : entries_) {
    if (e.name == member) {
      e.bytes = std::move(bytes);
      e.compress = compress;
      return;
    }
  }
  entries_.push_back({std::move(member), std::move(bytes), compress});
}

void ZipWriter::AddText(std::string member, std::string_view text, bool compress) {
  Add(std::move(member), std::vector<uint8_t>(text.begin(), text.end()), compress);
}

void ZipWriter::AddFile(std::string member, const std::string& sourcePath, bool compress) {
  Add(std::move(member), FileSystem::ReadAllBytes(sourcePath), compress);
}

std::vector<uint8_t> ZipWriter::ToBytes() const {
  // libzip writes no archive when there are no members, so this case is answered directly.
  if (entries_.empty()) return kEmptyArchive;
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!out) Fail("output buffer", zip_error_strerror(&err));
  zip_source_keep(out);  // survives zip_close, which writes into it
  zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
  if (!za) {
    std::string reason = zip_error_strerror(&err);
    // Two references are held here, one from creating out and one from zip_source_keep, and the
    // failed open took neither.
    zip_source_free(out);
    zip_source_free(out);
    zip_error_fini(&err);
    Fail("output archive", reason);
  }
  zip_error_fini(&err);
  // The reason is copied first because it belongs to za. Discarding za drops its reference to out,
  // and the free drops ours.
  auto abandon = [&](const std::string& what) {
    std::string reason = zip_strerror(za);
    zip_discard(za);
    zip_source_free(out);
    Fail(what, reason);
  };
  for (const auto& e : entries_) {
    // The bytes are not copied; libzip reads them during zip_close, so entries_ must stay
    // unchanged until then.
    zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
    if (!src) abandon(e.name);
    zip_int64_t i = zip_file_add(za, e.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (i < 0) {
      // src passes to the archive only when the add succeeds.
      zip_source_free(src);
      abandon(e.name);
    }
    auto idx = static_cast<zip_uint64_t>(i);
    if (zip_set_file_compression(za, idx, e.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0 ||
        zip_file_set_mtime(za, idx, kMemberTime, 0) != 0)
      abandon(e.name);
  }
  // Compression and writing happen here. On success za is gone, and out stays alive through the
  // kept reference.
  if (zip_close(za) != 0) abandon("writing");
  std::vector<uint8_t> bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(out, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(out) != 0) {
    zip_source_free(out);
    Fail("reading the result", "buffer unavailable");
  }
  bytes.resize(st.size);
  zip_int64_t n = zip_source_read(out, bytes.data(), bytes.size());
  zip_source_close(out);
  zip_source_free(out);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) Fail("reading the result", "short read");
  return bytes;
}

// The archive is complete before the file is touched, so a failed build leaves the path as it was.
void ZipWriter::Save(const std::string& path) const { FileSystem::WriteAllBytes(path, ToBytes()); }

}  // namespace engine
