#include "net/VantuSDKInterface.h"

#include "engine/platform/AndroidBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "net/SDKInterfaceAndroid.h"
#include "net/VantuSDKCallback.h"

namespace {
std::unique_ptr<VantuSDKInterface>& Held() {
  static std::unique_ptr<VantuSDKInterface> sdk;
  return sdk;
}
}  // namespace

VantuSDKInterface& VantuSDKInterface::Instance() {
  auto& sdk = Held();
  if (!sdk) sdk = std::make_unique<SDKInterfaceAndroid>();
  return *sdk;
}

void VantuSDKInterface::Reset() { Held().reset(); }

void VantuSDKInterface::Init() {
  auto receiver = engine::GameObject::Find(engine::AndroidBridge::kSdkReceiver);
  if (!receiver) {
    receiver = engine::GameObject::Create(engine::AndroidBridge::kSdkReceiver);
    engine::DontDestroyOnLoad(receiver);
  }
  if (!receiver->GetComponent<VantuSDKCallback>()) receiver->AddComponent<VantuSDKCallback>();
  StartSdk();
}
