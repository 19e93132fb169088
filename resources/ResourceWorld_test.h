#pragma once
// Test fixture for the loaders: an engine on the simulated clock, an editor
// platform whose packaged bundle folder and data bundle folder lie in a
// temporary folder, bundles packed from a source tree there, a resource table
// and a resource manager on "GlobalObject".
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "config_data/Model_configData.h"
#include "core/log/ClientLogger.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "resources/AssetLoader.h"
#include "resources/Q7QFileUtil.h"
#include "resources/ResourceManager.h"
#include "skills/Registration.h"
#include "testsupport/ClientWorld.h"
#include "tools/packer/BundlePacker.h"

namespace OmbrelClient::Resource::test {

class ResourceWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ApplicationConfig c;
    c.platform = engine::RuntimePlatform::LinuxEditor;
    c.dataPath = tmp / "proj/Assets";
    c.persistentDataPath = tmp / "persistent";
    engine::Application::Configure(c);
    OmbrelClient::RegisterSkillsTypes();
    ClientLogger::Level() = ClientLogger::LogLevel::Info;
  }

  // A file of the bundle source tree (<bundle folder>/<path>).
  void Source(const std::string& path, const std::string& text) { Write(tmp / ("src/" + path), text); }
  void Source(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(tmp / ("src/" + path)).parent_path());
    engine::FileSystem::WriteAllBytes(tmp / ("src/" + path), bytes);
  }
  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    engine::FileSystem::WriteAllText(path, text);
  }
  // Packs the source tree into the packaged bundle folder (or another).
  void Pack(std::string output = {}) {
    engine::packer::PackOptions o;
    o.source = tmp / "src";
    o.output = output.empty() ? Packaged("") : output;
    engine::packer::BundlePacker::Pack(o);
  }
  static std::string Packaged(const std::string& name) {
    return OmbrelClient::Utils::Q7QFileUtil::BundleContentPathNew() + name;
  }
  static std::string Data(const std::string& name) {
    return OmbrelClient::Utils::Q7QFileUtil::BundleDataPathNew() + name;
  }

  void Table(const std::string& json) {
    Model_configData::set_resData(Model_configData::ParseResTable(json, "test table"));
    ASSERT_TRUE(Model_configData::GetResData()) << log().Dump();
  }
  // The manager component on an active "GlobalObject": Instance once it woke.
  engine::Ref<ResourceManager> StartManager() {
    auto go = engine::GameObject::Create("GlobalObject");
    return go->AddComponent<ResourceManager>();
  }

  engine::LogCapture& log() { return world.log(); }
  size_t Errors(std::string_view text) { return log().Count(text, static_cast<int>(engine::LogType::Error)); }
  size_t Infos(std::string_view text) { return log().Count(text, static_cast<int>(engine::LogType::Log)); }
  // Names of the bundles the engine holds open, in the order they were opened.
  static std::vector<std::string> OpenBundles() {
    std::vector<std::string> out;
    for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles()) out.push_back(b->name());
    return out;
  }
  static AssetLoader& Loader() { return *AssetLoader::Instance(); }
  static std::shared_ptr<AssetCache> CacheOf(const std::string& bundle) {
    auto it = AssetLoader::cacheTable().find(bundle);
    return it == AssetLoader::cacheTable().end() ? nullptr : it->second;
  }

  OmbrelClient::test::ClientWorld world;  // the client's statics start and end fresh
  engine::TempFolder tmp{"resource-world"};
};

}  // namespace OmbrelClient::Resource::test
