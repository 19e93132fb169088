#pragma once
// AssetCache: the cache of one bundle's loaded assets, by asset name (exact
// text). Absence is answered by null, false or no action; nothing is logged.
//
// It also carries the loader's per-bundle loading counters (opens in
// progress), which keep two asynchronous opens of one bundle from reading the
// same file at once. Every open raises its bundle's counter and lowers it
// again when the open has finished or been refused, so a closed bundle can
// always be opened again.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "resources/CachedAsset.h"

namespace OmbrelClient::Resource {

class AssetCache {
 public:
  std::unordered_map<std::string, std::shared_ptr<CachedAsset>> m_assetMap;

  // Adds the entry unless the key holds one whose object is still there: the
  // first live entry of a key stays. An entry whose object was destroyed or
  // dropped is replaced, so that a reload is not shadowed by a dead entry.
  void AddItem(const std::string& key, std::shared_ptr<CachedAsset> item);
  std::shared_ptr<CachedAsset> GetItem(const std::string& key) const;
  bool HasItem(const std::string& key) const;
  // False when absent; otherwise drops the entry's object reference and the entry.
  bool ClearItem(const std::string& key);
  void ClearItems(const std::vector<std::string>& keys);
  void ClearAllItems() {}
  // Removes the entries that are not persistent, or every entry when clearPersistent.
  void Clear(bool clearPersistent);
  // Drops every entry's object reference, then empties the map.
  void ForceClear();
  // Removes the entries that are not persistent and were last asked for
  // within [startTimestamp, endTimestamp]; nothing when the range is reversed.
  void ClearItemsBetween(int64_t startTimestamp, int64_t endTimestamp);

  // The current client's loading counters: bundle name to opens in progress.
  static std::unordered_map<std::string, int32_t>& bundleLoading();
  // Creates the entry at 0 when absent, then adds one.
  static void StartLoading(const std::string& bundleName);
  // Removes the entry when it is 0 or below, else subtracts one. Only the
  // bundle's own entry: every open raises and lowers its own counter (see
  // AssetLoader), so lowering the manifest dependencies here as well would
  // take back counts that their own opens hold.
  static void StopLoading(const std::string& bundleName);
  // True only while exactly one open of the bundle is in progress.
  static bool CanLoadBundle(const std::string& bundleName);
};

}  // namespace OmbrelClient::Resource
