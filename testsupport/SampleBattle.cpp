/*
 * Brings up a working client on the sample content inside a test world and offers helpers to drive
 * it through Lua. The constructor works in a fixed order: platform paths, packed bundles and
 * resource table, the managers, then Lua, each stage relying on the ones before. It stops at the
 * first stage that fails and sets the ok flag only at the very end, so a caller has to check ok()
 * before using anything else. The destructor closes Lua and removes the temporary folder.
 */
#include "testsupport/SampleBattle.h"

#include <cstdlib>
#include <filesystem>

#include "battle/BattleManager.h"
#include "battle/MapPoints.h"
#include "config_data/Model_configData.h"
#include "core/bus/MobaMessageManager.h"
#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/TaskManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "lua_api/LuaPanel.h"
#include "lua_host/LuaLoader.h"
#include "lua_host/LuaManager.h"
#include "resources/Q7QFileUtil.h"
#include "resources/ResourceManager.h"
#include "tools/packer/BundlePacker.h"

namespace OmbrelClient::test {

namespace fs = std::filesystem;

SampleBattle::SampleBattle(ClientWorld& world) : world_(world), dir_(engine::test::World::TempDir("samplebattle")) {
  const fs::path sample = fs::path(engine::test::World::SourceDir()) / "sample";
  const fs::path root(dir_);

  // The editor platform with its folders here, the sample's bundles packed
  // into the packaged bundle folder and its resource table read.
  engine::ApplicationConfig config;
  config.platform = engine::RuntimePlatform::LinuxEditor;
  config.dataPath = (root / "proj/Assets").string();
  config.persistentDataPath = (root / "persistent").string();
  // Comes before the packing, which asks for the bundle folder, so the temporary paths are already
  // in force by then.
  engine::Application::Configure(config);
  ClientLogger::Level() = ClientLogger::LogLevel::Info;
  engine::packer::PackOptions pack;
  pack.source = (sample / "bundles").string();
  pack.output = Utils::Q7QFileUtil::BundleContentPathNew();
  engine::packer::BundlePacker::Pack(pack);
  Model_configData::set_resData(Model_configData::ParseResTable(
      engine::FileSystem::ReadAllText((sample / "StreamingAssets/assetbundles/game_res.txt").string()),
      "sample game_res.txt"));
  // Without a resource table the later stages are skipped and the world's log is left as it is, so
  // a test can print the reason.
  if (!Model_configData::GetResData()) return;
  Resource::ResourceManager::CreateMainAssetBundle();

  // The managers on "GlobalObject", kept across scene loads, and the task runner.
  auto global = engine::GameObject::Create("GlobalObject");
  engine::DontDestroyOnLoad(global);
  global->AddComponent<Resource::ResourceManager>();
  auto tasks = engine::GameObject::Create("TaskManager");
  engine::DontDestroyOnLoad(tasks);
  tasks->AddComponent<Tasks::TaskManager>();
  if (!Resource::ResourceManager::Instance()) return;

  // Lua on the sample's scripts, in source mode from a copy.
  const fs::path scripts = root / "lua";
  // Creates both the script folder and its Model subfolder; fs::copy does not create missing
  // parent folders.
  fs::create_directories(scripts / "Model");
  for (auto& e : fs::directory_iterator(sample / "bundles/lua.assetbundle"))
    fs::copy(e.path(), scripts / e.path().filename());
  for (auto& e : fs::directory_iterator(sample / "bundles/model.assetbundle"))
    fs::copy(e.path(), scripts / "Model" / e.path().filename());
  OmbrelScript::LuaLoader::sourceFolder() = scripts.string();
  auto panels = engine::GameObject::Create("LuaPanels");
  engine::DontDestroyOnLoad(panels);
  panels->AddComponent<Framework::LuaPanelManager>();
  lua_ = Framework::AppFacade::Instance().AddManager<OmbrelScript::LuaManager>();
  bool started = false;
  // The callback has to run before StartLua returns, because the flag is checked right after it; a
  // later start counts as a failure.
  if (lua_) lua_->StartLua([&] { started = true; });
  if (!started) return;
  global->AddComponent<Message::MobaMessageManager>();

  ok_ = true;
  // Drops the start-up messages, so a test sees only what is logged from here on. The early
  // returns do not reach this line and keep them.
  world_.log().Clear();
}

// Lua is closed while its manager is still registered, and only then is the manager removed.
SampleBattle::~SampleBattle() {
  if (lua_) lua_->Close();
  Framework::AppFacade::Instance().RemoveManager<OmbrelScript::LuaManager>();
  OmbrelScript::LuaLoader::sourceFolder().reset();
  // The overload with an error code reports a failed removal instead of throwing; an exception
  // leaving a destructor would end the test program.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

// Answers an empty list when Lua never came up, which Get in turn passes on as a null value.
std::vector<engine::Variant> SampleBattle::Lua(const std::string& code) {
  return lua_ ? lua_->DoString(code) : std::vector<engine::Variant>();
}

// The added return turns an expression into a chunk with a result: "1 + 1" runs as "return 1 + 1".
// Of several results only the first is kept.
engine::Variant SampleBattle::Get(const std::string& expression) {
  auto results = Lua("return " + expression);
  return results.empty() ? engine::Variant() : results.front();
}

// Reads a list from the Lua table BattleManager by field name and gives one text per entry: a
// passed entry with the text "abc" becomes "true,abc". A field that is not a table gives an empty
// list, but each entry inside must itself be a table.
std::vector<std::string> SampleBattle::BattleResults(const std::string& list) {
  std::vector<std::string> out;
  const engine::Variant calls = Get("BattleManager." + list);
  if (!calls.is<std::shared_ptr<engine::lua::LuaTable>>()) return out;
  auto t = calls.as<std::shared_ptr<engine::lua::LuaTable>>();
  // Lua lists start at 1, so the last index is the length itself.
  for (int i = 1; i <= t->Length(); ++i) {
    auto call = t->Get(i).as<std::shared_ptr<engine::lua::LuaTable>>();
    out.push_back(std::string(call->Get("isPass").ToString() == "True" ? "true" : "false") + "," +
                  call->Get("text").ToString());
  }
  return out;
}

// The options are Lua source pasted between the parentheses: "{}" calls StartTable({}), and an
// empty text calls it without arguments. Any result other than a table becomes null.
std::shared_ptr<engine::lua::LuaTable> SampleBattle::StartTable(const std::string& options) {
  const engine::Variant table = Get("SampleBattle.StartTable(" + options + ")");
  return table.is<std::shared_ptr<engine::lua::LuaTable>>() ? table.as<std::shared_ptr<engine::lua::LuaTable>>()
                                                            : nullptr;
}

bool SampleBattle::InitBattleInfo(const std::string& options) {
  return Battle::BattleManager::Instance()->InitBattleInfo(StartTable(options));
}

// The resource manager has to load the scene first; its content is then placed into the active
// scene. If either step fails the answer is null, so callers can test the returned reference.
engine::Ref<Battle::MapPoints> SampleBattle::LoadScene() {
  if (!Resource::ResourceManager::LoadScene(kScene)) return engine::Ref<Battle::MapPoints>();
  if (!engine::AssetBundle::LoadScene(kScene, engine::SceneManager::GetActiveScene()))
    return engine::Ref<Battle::MapPoints>();
  return Battle::MapPoints::Instance();
}

}  // namespace OmbrelClient::test
