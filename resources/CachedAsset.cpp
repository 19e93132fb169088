/*
 * Builds cache entries whose two time stamps start out equal.
 */
#include "resources/CachedAsset.h"

#include "core/settings/TimeUtils.h"

namespace OmbrelClient::Resource {

CachedAsset::CachedAsset() : CachedAsset(nullptr, engine::Ref<engine::Object>()) {}

CachedAsset::CachedAsset(std::shared_ptr<Asset> asset, engine::Ref<engine::Object> assetObject)
    : m_asset(std::move(asset)), m_assetObject(std::move(assetObject)) {
  // One clock reading serves both stamps; a second reading could make a new entry look already
  // requested.
  CreatedTimestamp = OmbrelClient::Utils::TimeUtils::BinaryStamp();
  LastRequestTimestamp = CreatedTimestamp;
}

}  // namespace OmbrelClient::Resource
