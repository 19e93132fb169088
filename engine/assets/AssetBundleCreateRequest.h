#pragma once
// The asynchronous open of an asset bundle (AssetBundle::LoadFromFileAsync).
// The file is read when the frame loop polls the request in the update phase
// of a later frame than the one that started it; then the request is done and
// `assetBundle` holds the bundle, or null (with an error entry) when it could
// not be loaded. A routine that yields the request resumes in that phase.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/runtime/AsyncOperation.h"

namespace engine {

class AssetBundle;

class AssetBundleCreateRequest : public AsyncOperation {
 public:
  // Started by AssetBundle::LoadFromFileAsync.
  explicit AssetBundleCreateRequest(std::string path);

  const std::string& path() const { return path_; }
  const Ref<AssetBundle>& assetBundle() const { return assetBundle_; }

  bool Poll() override;

 private:
  void Finish();

  std::string path_;
  int64_t startFrame_ = 0;
  Ref<AssetBundle> assetBundle_;
};

}  // namespace engine
