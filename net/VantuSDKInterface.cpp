/*
 * Creates the SDK object on demand in the client context and prepares the scene object through
 * which the SDK answers. Init puts the receiver in place before StartSdk, so an early answer finds
 * its target.
 */
#include "net/VantuSDKInterface.h"

#include "core/context/ClientContext.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "net/SDKInterfaceAndroid.h"
#include "net/VantuSDKCallback.h"

namespace {
struct VantuSDKInterfaceStatics : OmbrelClient::ClientContext::Part {
  std::unique_ptr<VantuSDKInterface> sdk;
};
}  // namespace

VantuSDKInterface& VantuSDKInterface::Instance() {
  auto& sdk = OmbrelClient::ClientContext::Of<VantuSDKInterfaceStatics>().sdk;
  if (!sdk) sdk = std::make_unique<SDKInterfaceAndroid>();
  return *sdk;
}

void VantuSDKInterface::Init() {
  auto receiver = engine::GameObject::Find(engine::AndroidBridge::kSdkReceiver);
  if (!receiver) {
    receiver = engine::GameObject::Create(engine::AndroidBridge::kSdkReceiver);
    engine::DontDestroyOnLoad(receiver);
  }
  // An object that was found may lack the component; the test also keeps repeated Init calls from
  // adding a second one.
  if (!receiver->GetComponent<VantuSDKCallback>()) receiver->AddComponent<VantuSDKCallback>();
  StartSdk();
}
