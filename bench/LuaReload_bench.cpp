// Memory over 50 scripts-only reloads of the Lua host: the resident set's
// growth when every earlier state is let go (the host as it is), beside the
// same reloads with every earlier state held (as a host that keeps its
// retired states would). Each reload runs a frame with a Lua coroutine and
// the looper live, and each state carries 1 MiB of Lua data, so a kept state
// shows as about 1 MiB per reload. Counters: rss_growth_kib (after the 50
// reloads, minus before) and per_reload_kib.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "lua_api/LuaPanel.h"
#include "lua_host/LuaBindingManager.h"
#include "lua_host/LuaLoader.h"
#include "lua_host/LuaManager.h"
#include "registration/ClientRegistration.h"

namespace {

using OmbrelScript::LuaLoader;
using OmbrelScript::LuaManager;

constexpr int kReloads = 50;

constexpr char kLobby[] = R"(
function Main(manager) lobby = {} end
function CallView() end
function CallControl() end
function Update() end
ballast = {}
for i = 1, 1024 do ballast[i] = string.rep(string.char(65 + i % 26), 1024 - 24) .. i end
)";

// VmRSS of this process, in KiB.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void Reloads(benchmark::State& state, bool keepEarlier) {
  engine::test::World world;
  engine::TempFolder folder{"lua-reload-bench"};
  OmbrelClient::RegisterClient();
  ClientLogger::Level() = ClientLogger::LogLevel::Error;
  LuaLoader::sourceFolder() = folder.path();
  std::ofstream(folder / "Lobby.lua") << kLobby;
  engine::GameObject::Create("GlobalObject");
  engine::GameObject::Create("LuaPanels")->AddComponent<OmbrelClient::Framework::LuaPanelManager>();
  auto lua = OmbrelClient::Framework::AppFacade::Instance().AddManager<LuaManager>();
  lua->StartLua([] {});
  const char* loop = "Coroutine.Start(function() while true do Coroutine.Step() end end)";
  std::vector<std::shared_ptr<engine::lua::LuaState>> kept;
  for (auto _ : state) {
    auto& lbm = *lua->lbm;
    lua->DoString(loop);
    world.RunFrames(1);
    const long before = ResidentKiB();
    for (int i = 0; i < kReloads; ++i) {
      if (keepEarlier) kept.push_back(lbm.m_l);
      lbm.reload();
      lua->DoString(loop);
      world.RunFrames(1);
    }
    const long growth = ResidentKiB() - before;
    state.counters["rss_growth_kib"] = static_cast<double>(growth);
    state.counters["per_reload_kib"] = static_cast<double>(growth) / kReloads;
  }
  lua->Close();
  kept.clear();
  OmbrelClient::Framework::AppFacade::Instance().RemoveManager<LuaManager>();
  LuaLoader::sourceFolder().reset();
}

void BM_Reload_EarlierStatesLetGo(benchmark::State& state) { Reloads(state, false); }
BENCHMARK(BM_Reload_EarlierStatesLetGo)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Reload_EarlierStatesKeptBaseline(benchmark::State& state) { Reloads(state, true); }
BENCHMARK(BM_Reload_EarlierStatesKeptBaseline)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
