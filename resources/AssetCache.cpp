/*
 * Stores loaded assets by name and counts the opens in progress per bundle. The asset map belongs
 * to each AssetCache object, while the counters live in the client context and are shared by its
 * caches. The selective clears collect names first and then remove them through ClearItem.
 */
#include "resources/AssetCache.h"

#include "core/context/ClientContext.h"

namespace OmbrelClient::Resource {

namespace {

struct AssetCacheStatics : ClientContext::Part {
  std::unordered_map<std::string, int32_t> bundleLoading;
};

}  // namespace

std::unordered_map<std::string, int32_t>& AssetCache::bundleLoading() {
  return ClientContext::Of<AssetCacheStatics>().bundleLoading;
}

void AssetCache::AddItem(const std::string& key, std::shared_ptr<CachedAsset> item) {
  auto it = m_assetMap.find(key);
  if (it == m_assetMap.end()) {
    m_assetMap.emplace(key, std::move(item));
  } else if (!it->second || !it->second->GetAssetObject()) {
    it->second = std::move(item);
  }
}

// Null can mean an absent key or a stored null entry; HasItem looks only at the key and tells them
// apart.
std::shared_ptr<CachedAsset> AssetCache::GetItem(const std::string& key) const {
  auto it = m_assetMap.find(key);
  return it == m_assetMap.end() ? nullptr : it->second;
}

bool AssetCache::HasItem(const std::string& key) const { return m_assetMap.count(key) > 0; }

bool AssetCache::ClearItem(const std::string& key) {
  auto it = m_assetMap.find(key);
  if (it == m_assetMap.end()) return false;
  // Erasing alone would not be enough: a holder of the shared_ptr from GetItem keeps the entry
  // alive, and with it the object reference.
  if (it->second) it->second->UnloadAssetObject();
  m_assetMap.erase(it);
  return true;
}

void AssetCache::ClearItems(const std::vector<std::string>& keys) {
  for (const auto& key : keys) ClearItem(key);
}

void AssetCache::Clear(bool clearPersistent) {
  // Names are gathered first because ClearItem erases from the map, which would invalidate the
  // iterator of a loop running over it.
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_assetMap)
    if (clearPersistent || !entry || !entry->Persistent()) names.push_back(name);
  ClearItems(names);
}

void AssetCache::ForceClear() {
  for (auto& [name, entry] : m_assetMap)
    if (entry) entry->UnloadAssetObject();
  m_assetMap.clear();
}

void AssetCache::ClearItemsBetween(int64_t startTimestamp, int64_t endTimestamp) {
  if (endTimestamp < startTimestamp) return;
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_assetMap) {
    // A null entry has no timestamp to compare and stays, whereas Clear removes it.
    if (!entry || entry->Persistent()) continue;
    const int64_t t = entry->LastRequestTimestamp;
    // Both ends are inclusive: for 100 to 200, entries stamped 100 and 200 go and 201 stays.
    if (t >= startTimestamp && t <= endTimestamp) names.push_back(name);
  }
  ClearItems(names);
}

void AssetCache::StartLoading(const std::string& bundleName) { ++bundleLoading()[bundleName]; }

void AssetCache::StopLoading(const std::string& bundleName) {
  auto& loading = bundleLoading();
  auto it = loading.find(bundleName);
  if (it == loading.end()) return;
  // Two starts give 2; the first stop leaves 1, the second leaves an entry at 0, and only a
  // further stop erases it.
  if (it->second <= 0)
    loading.erase(it);
  else
    --it->second;
}

bool AssetCache::CanLoadBundle(const std::string& bundleName) {
  const auto& loading = bundleLoading();
  auto it = loading.find(bundleName);
  // An entry left at 0 answers false just like an absent one, so StartLoading has to come before
  // this test.
  return it != loading.end() && it->second == 1;
}

}  // namespace OmbrelClient::Resource
