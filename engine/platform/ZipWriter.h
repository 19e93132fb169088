#pragma once
// Builds a zip archive from members given in memory or read from files, then
// writes it to a file (atomically) or returns its bytes. Members keep the
// order they were first added in; adding a name again replaces its content.
// Member times are fixed, so the same members always give the same bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ZipWriter {
 public:
  void Add(std::string member, std::vector<uint8_t> bytes, bool compress = true);
  void AddText(std::string member, std::string_view text, bool compress = true);
  // Reads the file now; a missing file is an IOException.
  void AddFile(std::string member, const std::string& sourcePath, bool compress = true);
  size_t count() const { return entries_.size(); }

  std::vector<uint8_t> ToBytes() const;
  void Save(const std::string& path) const;

 private:
  struct Entry {
    std::string name;
    std::vector<uint8_t> bytes;
    bool compress;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
