#include "net/CommonSDKManager.h"

#include "engine/base/Parse.h"
#include "engine/platform/AndroidBridge.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

namespace {
// The channel number of a build without a channel SDK.
constexpr int kChannelNumber = 0;
}  // namespace

void CommonSDKManager::Init(std::function<void()> cb) {
  finish_ = std::move(cb);
  // The SDK answers through the activity bridge with "<type>|<values>".
  engine::AndroidBridge::SetReceiver([](const std::string& message) {
    auto bar = message.find('|');
    int32_t type = 0;
    if (!engine::TryParseInt32(message.substr(0, bar), type)) return;
    OnCallBack(type, bar == std::string::npos ? std::string() : message.substr(bar + 1));
  });
  engine::AndroidBridge::CallStatic(engine::AndroidBridge::kSdkClass, engine::AndroidBridge::kSdkInit);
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
