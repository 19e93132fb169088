#include "lua_host/LuaLoader.h"

#include <algorithm>

#include "core/context/ClientContext.h"
#include "core/startup/Main.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Log.h"
#include "engine/base/TextCase.h"
#include "engine/platform/FileSystem.h"
#include "lua_host/AppConst.h"

namespace OmbrelScript {

namespace {

std::string Slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string LastSegment(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& name) {
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool IsMetaFile(const std::string& path) {
  return path.size() >= 5 && path.compare(path.size() - 5, 5, ".meta") == 0;
}

std::optional<std::string> ReadWhole(const std::string& path) {
  if (!engine::FileSystem::Exists(path)) return std::nullopt;
  auto bytes = engine::FileSystem::ReadAllBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string LuaLoader::SourceRoot() {
  return sourceFolder() ? *sourceFolder() : OmbrelClient::Utils::AppConst::FrameworkRoot() + "/Lua";
}

void LuaLoader::RecordDirectory(const std::string& folder, const std::string& filter) {
  for (const std::string& file : engine::FileSystem::GetFiles(folder)) {
    if (file.find(filter) == std::string::npos || IsMetaFile(file)) continue;
    std::string path = Slashes(file);
    std::string name = WithoutExtension(LastSegment(path));
    if (modulePath().count(name)) {
      engine::Debug::LogError("lua文件名重复:" + name + " 路径:" + path);
      return;
    }
    modulePath().emplace(std::move(name), std::move(path));
  }
  for (const std::string& sub : engine::FileSystem::GetDirectories(folder)) RecordDirectory(sub, ".lua");
}

void LuaLoader::RecursiveDirectory(const std::string& folder, const std::string& filter,
                                   std::vector<std::string>& folders, std::vector<std::string>& files) {
  for (const std::string& file : engine::FileSystem::GetFiles(folder))
    if (file.find(filter) != std::string::npos && !IsMetaFile(file)) files.push_back(Slashes(file));
  for (const std::string& sub : engine::FileSystem::GetDirectories(folder)) {
    folders.push_back(Slashes(sub));
    RecursiveDirectory(sub, ".lua", folders, files);
  }
}

LuaLoader::LuaLoader() : beZip(sourceFolder() ? false : OmbrelClient::Framework::Main::useBundle()) {}

void LuaLoader::LoadLua(const std::function<void()>& finishCallback) {
  if (beZip) {
    bundleDes = bundleSource().LoadLuaBundleRef ? bundleSource().LoadLuaBundleRef() : nullptr;
    if (bundleDes && bundleSource().LoadLuaBundle) bundleSource().LoadLuaBundle(*this, bundleDes);
  }
  if (finishCallback) finishCallback();
}

std::optional<std::string> LuaLoader::ReadFile(const std::string& fileName) {
  return beZip ? ReadZipFile(fileName) : ReadSourceFile(fileName);
}

std::optional<std::string> LuaLoader::ReadSourceFile(const std::string& fileName) const {
  // The path as given, then below the source root, then the module index by
  // the name before its first ".".
  if (auto bytes = ReadWhole(fileName)) return bytes;
  if (auto bytes = ReadWhole(SourceRoot() + "/" + fileName)) return bytes;
  auto it = modulePath().find(fileName.substr(0, fileName.find('.')));
  if (it != modulePath().end()) return ReadWhole(it->second);
  return std::nullopt;
}

std::optional<std::string> LuaLoader::ReadZipFile(const std::string& fileName) {
  auto it = zipMap.find(fileName);
  std::string plain = GetFileName(fileName);
  if (it == zipMap.end() || !it->second) return std::nullopt;
  engine::Ref<engine::AssetBundle> bundle = it->second;
  const std::string wanted = engine::ToLowerAscii(plain) + ".bytes";
  std::string assetName = plain;
  for (const std::string& name : bundle->GetAllAssetNames())
    if (GetFileName(name) == wanted) {
      assetName = name;
      break;
    }
  auto text = bundle->LoadAsset<engine::TextAsset>(assetName);
  if (!text) return std::nullopt;
  std::string bytes = text->text();
  engine::AssetBundle::UnloadAsset(engine::Ref<engine::Object>(text));
  return bytes;
}

std::string LuaLoader::GetFileName(const std::string& filePath) {
  size_t slash = filePath.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return filePath;
  return filePath.substr(slash + 1);
}

namespace {
LuaLoader::BundleSource& RegisteredBundleSource() {
  static LuaLoader::BundleSource source;  // set once for the process, at registration
  return source;
}

// LuaLoader's class-wide fields, one set per client.
struct LuaLoaderStatics : OmbrelClient::ClientContext::Part {
  LuaLoader::BundleSource bundleSource = RegisteredBundleSource();
  std::optional<std::string> sourceFolder;
  std::unordered_map<std::string, std::string> modulePath;
};
LuaLoaderStatics& LuaLoaderStaticsOf() { return OmbrelClient::ClientContext::Of<LuaLoaderStatics>(); }
}  // namespace

LuaLoader::BundleSource& LuaLoader::bundleSource() { return LuaLoaderStaticsOf().bundleSource; }
void LuaLoader::RegisterBundleSource(BundleSource source) { RegisteredBundleSource() = std::move(source); }
std::optional<std::string>& LuaLoader::sourceFolder() { return LuaLoaderStaticsOf().sourceFolder; }
std::unordered_map<std::string, std::string>& LuaLoader::modulePath() { return LuaLoaderStaticsOf().modulePath; }

}  // namespace OmbrelScript
