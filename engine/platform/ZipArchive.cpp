/*
 * Opens a zip archive read-only through libzip, from a file or from bytes it keeps, and gives out
 * member names, sizes and data. Open and FromBytes either build a filled Impl or throw; the member
 * queries then take its mutex, look the name up and go through the one zip handle. Read and
 * TryRead share ReadIndex, which checks the size limit, inflates in chunks and compares the result
 * with the announced size. Impl::Fail turns failures into IOExceptions that carry the archive's
 * name.
 */
#include "engine/platform/ZipArchive.h"

#include <algorithm>
#include <mutex>

#include <zip.h>

#include "engine/base/Exceptions.h"

namespace engine {

struct ZipArchive::Impl {
  std::string name;
  // libzip reads from this buffer without copying it, so it must stay unchanged while zip is open.
  std::vector<uint8_t> bytes;  // the archive's data when opened from memory
  zip_t* zip = nullptr;
  mutable std::mutex mutex;  // a zip_t is not safe for concurrent use

  // The body runs before the members are destroyed, so bytes still exists while zip is discarded.
  // zip is null when opening failed.
  ~Impl() {
    if (zip) zip_discard(zip);
  }

  // Builds, for instance: Damaged member "a.bin" in zip archive "x.zip": reason. With an empty
  // member the quoted name and "in" are left out. It needs only name, so it also works before zip
  // is open.
  [[noreturn]] void Fail(std::string_view what, std::string_view member, const std::string& reason) const {
    std::string msg(what);
    if (!member.empty()) {
      msg += " \"";
      msg += member;
      msg += "\" in";
    }
    msg += " zip archive \"" + name + "\": " + reason;
    throw IOException(msg);
  }

  // Index of a member, or -1.
  zip_int64_t Locate(std::string_view member) const {
    // The view need not end in a NUL, so a string is made for the C call. Flags 0 ask for an
    // exact, case-sensitive match.
    return zip_name_locate(zip, std::string(member).c_str(), 0);
  }

  zip_int64_t Require(std::string_view member) const {
    zip_int64_t i = Locate(member);
    if (i < 0) Fail("No member", member, "not found");
    return i;
  }

  // The caller holds mutex and passes an index from Locate or Require; member serves only the
  // error messages.
  std::vector<uint8_t> ReadIndex(zip_int64_t index, std::string_view member, uint64_t maxBytes) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
      Fail("Cannot read member", member, zip_strerror(zip));
    // Checked before inflating; the loop below never reads past the announced size.
    if (st.size > maxBytes)
      Fail("Member too large", member,
           "it announces " + std::to_string(st.size) + " bytes, more than the limit of " + std::to_string(maxBytes));
    zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) Fail("Cannot read member", member, zip_strerror(zip));
    std::vector<uint8_t> out;
    // The stated size may be damaged: reserve within reason and grow as read.
    out.reserve(static_cast<size_t>(std::min<zip_uint64_t>(st.size, 64u << 20)));
    uint8_t buf[65536];
    for (;;) {
      zip_int64_t n = zip_fread(f, buf, sizeof buf);
      if (n < 0) {
        // The text belongs to f, so it is copied before the close.
        std::string reason = zip_file_strerror(f);
        zip_fclose(f);
        Fail("Damaged member", member, reason);
      }
      if (n == 0) break;
      out.insert(out.end(), buf, buf + n);
      // Greater, not equal: a member of exactly the announced size gets one more read, and at that
      // end-of-data read libzip compares the checksum. Stopping at equality would skip the
      // comparison.
      if (out.size() > st.size) break;
    }
    int rc = zip_fclose(f);
    // Tested before rc, so a wrong length is what gets reported when both are bad.
    if (out.size() != st.size)
      Fail("Damaged member", member,
           "read " + std::to_string(out.size()) + " bytes of " + std::to_string(st.size));
    if (rc != 0) {
      zip_error_t e;
      zip_error_init_with_code(&e, rc);
      std::string reason = zip_error_strerror(&e);
      zip_error_fini(&e);
      Fail("Damaged member", member, reason);
    }
    return out;
  }
};

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Access goes through here so that using a moved-from archive throws instead of dereferencing
// null.
const ZipArchive::Impl& ZipArchive::impl() const {
  if (!impl_) throw InvalidOperationException("The zip archive was moved from");
  return *impl_;
}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

namespace {

std::string ErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string s = zip_error_strerror(&e);
  zip_error_fini(&e);
  return s;
}

std::string ErrorText(zip_error_t* e) { return zip_error_strerror(e); }

}  // namespace

ZipArchive ZipArchive::Open(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  impl->name = path;
  if (path.empty()) impl->Fail("Cannot open", {}, "empty path");
  int err = 0;
  impl->zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!impl->zip) impl->Fail("Cannot open", {}, ErrorText(err));
  return ZipArchive(std::move(impl));
}

ZipArchive ZipArchive::FromBytes(std::vector<uint8_t> bytes, std::string name) {
  auto impl = std::make_unique<Impl>();
  impl->name = std::move(name);
  impl->bytes = std::move(bytes);
  zip_error_t err;
  zip_error_init(&err);
  // The 0 leaves the buffer's ownership with Impl. Impl sits on the heap, so moving the ZipArchive
  // does not move the data.
  zip_source_t* src = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &err);
  if (!src) {
    std::string reason = ErrorText(&err);
    zip_error_fini(&err);
    impl->Fail("Cannot open", {}, reason);
  }
  impl->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!impl->zip) {
    // A failed open leaves src with the caller; after a successful one the archive owns it.
    zip_source_free(src);
    std::string reason = ErrorText(&err);
    zip_error_fini(&err);
    impl->Fail("Cannot open", {}, reason);
  }
  zip_error_fini(&err);
  return ZipArchive(std::move(impl));
}

const std::string& ZipArchive::name() const { return impl().name; }

std::vector<std::string> ZipArchive::Entries() const {
  std::lock_guard lock(impl().mutex);
  std::vector<std::string> out;
  zip_int64_t n = zip_get_num_entries(impl().zip, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* s = zip_get_name(impl().zip, static_cast<zip_uint64_t>(i), 0);
    if (!s) continue;
    std::string name(s);
    if (!name.empty() && name.back() == '/') continue;
    out.push_back(std::move(name));
  }
  return out;
}

bool ZipArchive::Contains(std::string_view member) const {
  std::lock_guard lock(impl().mutex);
  return impl().Locate(member) >= 0;
}

uint64_t ZipArchive::Size(std::string_view member) const {
  std::lock_guard lock(impl().mutex);
  zip_int64_t i = impl().Require(member);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(impl().zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    impl().Fail("Cannot read member", member, zip_strerror(impl().zip));
  return st.size;
}

std::vector<uint8_t> ZipArchive::Read(std::string_view member, uint64_t maxBytes) const {
  std::lock_guard lock(impl().mutex);
  return impl().ReadIndex(impl().Require(member), member, maxBytes);
}

std::string ZipArchive::ReadText(std::string_view member) const {
  // No lock is taken here: Read locks the mutex, which is not recursive.
  auto b = Read(member);
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::optional<std::vector<uint8_t>> ZipArchive::TryRead(std::string_view member, uint64_t maxBytes) const {
  std::lock_guard lock(impl().mutex);
  zip_int64_t i = impl().Locate(member);
  if (i < 0) return std::nullopt;
  return impl().ReadIndex(i, member, maxBytes);
}

std::optional<std::pair<std::string, std::string>> ZipArchive::SplitJarUrl(std::string_view url) {
  constexpr std::string_view prefix = "jar:file://";
  if (url.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = url.substr(prefix.size());
  size_t bang = rest.find('!');
  if (bang == std::string_view::npos || bang == 0) return std::nullopt;
  std::string_view member = rest.substr(bang + 1);
  while (!member.empty() && member.front() == '/') member.remove_prefix(1);
  return std::make_pair(std::string(rest.substr(0, bang)), std::string(member));
}

}  // namespace engine
