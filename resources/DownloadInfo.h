#pragma once
// One file to download: its path relative to the data bundle folder (key), its
// MD5 text and size as the file list gives them, the source address and the
// absolute local path. DownloadList keeps them by key in the order each key
// was first set; setting a key again replaces its entry in place.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace OmbrelClient::Framework {

class DownloadInfo {
 public:
  DownloadInfo() = default;
  DownloadInfo(std::string key, std::string md5, int64_t size, std::string remote_path, std::string local_path)
      : key(std::move(key)), md5(std::move(md5)), size(size), remote_path(std::move(remote_path)),
        local_path(std::move(local_path)) {}

  std::string key;
  std::string md5;
  int64_t size = 0;
  std::string remote_path;
  std::string local_path;

  std::string ToString() const { return remote_path + " : " + local_path; }
};

// A file-list record that nothing fills or reads.
class DataFileInfo {
 public:
  explicit DataFileInfo(std::string filePath, bool iscompress = true)
      : filePath(std::move(filePath)), iscompress(iscompress) {}
  std::string filePath;
  bool iscompress = true;
};

class DownloadList {
 public:
  using Entry = std::pair<std::string, DownloadInfo>;

  void Set(const std::string& key, DownloadInfo info) {
    for (auto& e : entries_)
      if (e.first == key) {
        e.second = std::move(info);
        return;
      }
    entries_.emplace_back(key, std::move(info));
  }
  const DownloadInfo* Find(const std::string& key) const {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace OmbrelClient::Framework
