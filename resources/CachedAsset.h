#pragma once
// CachedAsset: one entry of a bundle's asset cache, its asset description,
// the loaded object and when the entry was made and last asked for (binary
// UTC stamps, TimeUtils::BinaryStamp).
#include <cstdint>
#include <memory>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "resources/Asset.h"

namespace OmbrelClient::Resource {

class CachedAsset {
 public:
  CachedAsset();  // both stamps: now
  CachedAsset(std::shared_ptr<Asset> asset, engine::Ref<engine::Object> assetObject);

  std::shared_ptr<Asset> m_asset;
  engine::Ref<engine::Object> m_assetObject;
  int64_t CreatedTimestamp = 0;
  int64_t LastRequestTimestamp = 0;

  const std::shared_ptr<Asset>& GetAsset() const { return m_asset; }
  void SetAsset(std::shared_ptr<Asset> asset) { m_asset = std::move(asset); }
  const engine::Ref<engine::Object>& GetAssetObject() const { return m_assetObject; }
  void SetAssetObject(engine::Ref<engine::Object> obj) { m_assetObject = std::move(obj); }
  // Drops the reference; the engine object itself is not destroyed.
  void UnloadAssetObject() { m_assetObject.reset(); }

  // The asset's switch; false without an asset.
  bool Persistent() const { return m_asset && m_asset->Persistent; }
};

}  // namespace OmbrelClient::Resource
