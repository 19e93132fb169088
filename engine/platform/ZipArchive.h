#pragma once
// Read access to a zip archive (a file or bytes in memory): member names,
// existence, sizes and exact member bytes. A missing, corrupt or truncated
// archive, or a member whose data fails its checks, is an IOException naming
// the archive. Reads of one archive may come from several threads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ZipArchive {
 public:
  static ZipArchive Open(const std::string& path);
  // `name` stands for the archive in error messages.
  static ZipArchive FromBytes(std::vector<uint8_t> bytes, std::string name = "<memory>");

  ZipArchive(ZipArchive&&) noexcept;
  ZipArchive& operator=(ZipArchive&&) noexcept;
  ~ZipArchive();

  const std::string& name() const;
  // File members in archive order (folder entries, ending in '/', left out).
  std::vector<std::string> Entries() const;
  bool Contains(std::string_view member) const;
  // Uncompressed size; a missing member is an IOException.
  uint64_t Size(std::string_view member) const;
  // A member that announces more than maxBytes is an IOException before any of
  // it is inflated; inflating stops at the announced size (more data is a
  // damaged member).
  std::vector<uint8_t> Read(std::string_view member, uint64_t maxBytes = UINT64_MAX) const;
  std::string ReadText(std::string_view member) const;
  // std::nullopt for a missing member; damaged data still throws.
  std::optional<std::vector<uint8_t>> TryRead(std::string_view member, uint64_t maxBytes = UINT64_MAX) const;

  // "jar:file://<archive>!/<member>" (or "!<member>") split into the archive
  // path and the member name; std::nullopt for any other text.
  static std::optional<std::pair<std::string, std::string>> SplitJarUrl(std::string_view url);

 private:
  struct Impl;
  explicit ZipArchive(std::unique_ptr<Impl> impl);
  const Impl& impl() const;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
