#pragma once
// The network folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread:
// RegisterNetTypes gives the engine's type registry the SDK's callback
// receiver (found by its named messages); RegisterNetLuaTypes declares what
// Lua sees of the game socket ("OmbrelClient.Net.LuaSocket"), the relayed
// reply ("OmbrelClient.Protocol.OperationResponse") and the channel SDK
// ("CommonSDKManager").
namespace engine::lua {
class Registry;
}

namespace OmbrelClient::Net {

void RegisterNetTypes();
void RegisterNetLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient::Net
