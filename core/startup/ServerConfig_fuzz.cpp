// libFuzzer target for the server-configuration reply and the server list it
// carries: a reply either reads or fails with the reader's documented errors
// (FormatException, or OverflowException for a "hotUpdate" out of range); the
// server list it gives is then looked up as the log-in does, where a malformed
// list or entry is a FormatException or InvalidCastException.
#include <cstdint>
#include <string>

#include "core/startup/AppInitManager.h"
#include "core/startup/Main.h"
#include "engine/base/Exceptions.h"
#include "engine/test/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::test::World world;
  using OmbrelClient::Framework::AppInitManager;
  using OmbrelClient::Framework::Main;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<AppInitManager::ServerConfig> config;
  try {
    config = AppInitManager::ReadServerConfig(text, "http://127.0.0.1/gameapi/openserver/getServerAll");
  } catch (const engine::FormatException&) {
  } catch (const engine::OverflowException&) {
  }
  if (!config) return 0;
  Main::SetServerlist(config->serverlist);
  for (const char* id : {"1", "", "a"}) {
    try {
      Main::GetServerHostAndPort(id);
    } catch (const engine::FormatException&) {
    } catch (const engine::InvalidCastException&) {
    }
  }
  return 0;
}
