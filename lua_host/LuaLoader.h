#pragma once
// LuaLoader: where the Lua state reads its files. In bundle mode (the shipped
// configuration) files come from the Lua asset bundles, each Lua file a text
// asset named after its file name in lower case with ".bytes" appended; in
// source mode from a folder of .lua files, found by path or through the module
// index of the source folders. The binding manager makes a new loader at every
// load and gives its ReadFile to the new state as the file reader.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "lua_host/LuaBundleFile.h"

namespace engine {
class AssetBundle;
}

namespace OmbrelScript {

class LuaLoader {
 public:
  using BundleDes = OmbrelClient::Resource::LuaBundleDes;

  // The bundle loader's two Lua bundle operations that bundle mode runs:
  // reading the "bundlepath" index (ResourceManager::LoadLuaBundleRef, null
  // when the index is missing or unreadable) and opening every Lua bundle of
  // it with the registration of its files in the loader's zipMap
  // (ResourceManager::LoadLuaBundle). Empty functions: no index.
  struct BundleSource {
    std::function<std::shared_ptr<BundleDes>()> LoadLuaBundleRef;
    std::function<void(LuaLoader& loader, const std::shared_ptr<BundleDes>& bundleDes)> LoadLuaBundle;
  };
  // One per client, starting from the registered operations.
  static BundleSource& bundleSource();
  // The operations every client starts with, given once for the process by
  // the client's registration (the resources folder provides them).
  static void RegisterBundleSource(BundleSource source);

  // Source mode for development builds and tests: when set, loaders read this
  // folder (it stands for FrameworkRoot + "/Lua") instead of the bundles.
  static std::optional<std::string>& sourceFolder();
  // The folder of the Lua sources: sourceFolder, else FrameworkRoot + "/Lua".
  static std::string SourceRoot();

  // Source mode's module index: module name (file name without extension) to
  // the file's full path with "/" separators.
  static std::unordered_map<std::string, std::string>& modulePath();
  // Indexes every file under the folder whose path contains the filter (".meta"
  // files skipped), sub-folders after the folder's own files. A module name met
  // again is logged as an error and ends this call (the first entry stays).
  // A missing folder raises IOException.
  static void RecordDirectory(const std::string& folder, const std::string& filter);
  // Appends the folder's matching files, then for each sub-folder its path
  // and, depth first, its own files and folders ("\" turned into "/").
  static void RecursiveDirectory(const std::string& folder, const std::string& filter,
                                 std::vector<std::string>& folders, std::vector<std::string>& files);

  LuaLoader();
  LuaLoader(const LuaLoader&) = delete;
  LuaLoader& operator=(const LuaLoader&) = delete;

  bool beZip = true;  // bundle mode
  // Lua file name to the bundle holding it (filled by LoadLuaBundle; a null
  // bundle stands for one that could not be opened).
  std::unordered_map<std::string, engine::Ref<engine::AssetBundle>> zipMap;
  // The Lua bundle index of the latest LoadLua; null when it is missing.
  std::shared_ptr<BundleDes> bundleDes;

  // Bundle mode: reads the index and loads every Lua bundle. In either mode
  // (and also without an index) then runs finishCallback; all inside the call.
  void LoadLua(const std::function<void()>& finishCallback);
  // The bytes of a Lua file, or none.
  std::optional<std::string> ReadFile(const std::string& fileName);
  // From the bundle registered for the file: the first asset whose file name
  // is the lower-cased file name + ".bytes" (the plain name when none is);
  // read anew on every call, the text asset released at once.
  std::optional<std::string> ReadZipFile(const std::string& fileName);
  // The text after the last "/"; the whole text when it holds none or its only
  // "/" is the first character.
  static std::string GetFileName(const std::string& filePath);

 private:
  std::optional<std::string> ReadSourceFile(const std::string& fileName) const;
};

}  // namespace OmbrelScript
