#include "net/CommonSDKManager.h"

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

namespace {
// The channel number of a build without a channel SDK.
constexpr int kChannelNumber = 0;
}  // namespace

void CommonSDKManager::Init(std::function<void()> cb) {
  finish_ = std::move(cb);
  // No channel SDK on this platform: its ready report arrives as the SDK's
  // callback would, through the main-thread queue.
  if (auto* loop = engine::FrameLoop::Current()) {
    loop->mainThread().Post([] { OnCallBack(1, ""); });
  } else {
    OnCallBack(1, "");
  }
}

void CommonSDKManager::logout() {
  isSDKLogin = false;
  OnCallBack(8, "");
}

void CommonSDKManager::OnCallBack(int32_t backType, const std::string& values) {
  if (backType == 1) {
    isSDKInit = true;
    auto finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) finish();
    return;
  }
  OmbrelScript::Util::CallMethod("PlatformWrapper", "onBackCall", {engine::Variant(backType), engine::Variant(values)});
}

std::string CommonSDKManager::GetChannelID() { return "ombrel_" + std::to_string(kChannelNumber); }

}  // namespace OmbrelClient::Framework
