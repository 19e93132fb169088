#pragma once
// The asynchronous load of one asset or of all assets of a bundle
// (AssetBundle::LoadAssetAsync, LoadAllAssetsAsync). The asset is loaded when
// the frame loop polls the request in the update phase of a later frame than
// the one that started it; then the request is done. `asset` is the asset (the
// first one for a load of all), null when there is none of that name and type
// or the bundle was unloaded meanwhile; `allAssets` every asset loaded.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/runtime/AsyncOperation.h"

namespace engine {

class AssetBundle;

class AssetBundleRequest : public AsyncOperation {
 public:
  // Started by AssetBundle. `all`: every asset of the type; otherwise the one named.
  AssetBundleRequest(Ref<AssetBundle> bundle, std::string name, const std::type_info& type, bool all);

  const Ref<Object>& asset() const { return asset_; }
  const std::vector<Ref<Object>>& allAssets() const { return allAssets_; }

  bool Poll() override;

 private:
  void Finish();

  Ref<AssetBundle> bundle_;
  std::string name_;
  const std::type_info* type_;
  bool all_;
  int64_t startFrame_ = 0;
  Ref<Object> asset_;
  std::vector<Ref<Object>> allAssets_;
};

}  // namespace engine
