#include "resources/Registration.h"

#include <tuple>

#include "engine/lua/Registry.h"
#include "lua_host/LuaBundleFile.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "lua_host/LuaLoader.h"
#include "resources/Q7QFileUtil.h"
#include "resources/ResourceManager.h"

namespace OmbrelClient::Resource {

void RegisterResourcesLuaTypes(engine::lua::Registry& r) {
  using OmbrelClient::Utils::Q7QFileUtil;
  using Entry = Q7QFileUtil::FileEntry;
  r.Class<Entry>("OmbrelClient.Utils.Q7QFileUtil.FileEntry")
      .Field("FullName", &Entry::FullName)
      .Field("Name", &Entry::Name)
      .Field("Extension", &Entry::Extension);
  r.Class<Q7QFileUtil>("OmbrelClient.Utils.Q7QFileUtil")
      .StaticProperty("BUNDLE_URL_CLIENT_INSIDE", &Q7QFileUtil::BUNDLE_URL_CLIENT_INSIDE,
                      &Q7QFileUtil::set_BUNDLE_URL_CLIENT_INSIDE)
      .StaticProperty("DataPath", &Q7QFileUtil::DataPath)
      .StaticProperty("BundleDataPathNew", &Q7QFileUtil::BundleDataPathNew)
      .StaticProperty("AppContentPath", &Q7QFileUtil::AppContentPath)
      .StaticProperty("BundleContentPathNew", &Q7QFileUtil::BundleContentPathNew)
      .StaticProperty("StorePath", &Q7QFileUtil::StorePath)
      .StaticProperty("WWWContentPath", &Q7QFileUtil::WWWContentPath)
      .StaticProperty("WWWBundleContentPathNew", &Q7QFileUtil::WWWBundleContentPathNew)
      .StaticProperty("WWWDataPath", &Q7QFileUtil::WWWDataPath)
      .StaticProperty("WWWBundleDataPathNew", &Q7QFileUtil::WWWBundleDataPathNew)
      .StaticMethod("NormalizePath", &Q7QFileUtil::NormalizePath)
      .StaticMethod("ReadFileFromPersistantDataPath", &Q7QFileUtil::ReadFileFromPersistantDataPath)
      .StaticMethod("ReadFileFromStreamingAssetPath", &Q7QFileUtil::ReadFileFromStreamingAssetPath)
      .StaticMethod("ReadBytesFromAssetsPath", &Q7QFileUtil::ReadBytesFromAssetsPath)
      .StaticMethod("ReadStringFromAssetsPath", &Q7QFileUtil::ReadStringFromAssetsPath)
      .StaticMethod("readFile",
                    [](const std::string& path) {
                      Q7QFileUtil::Bytes bytes;
                      bool ok = Q7QFileUtil::readFile(path, bytes);
                      return std::make_tuple(ok, bytes);
                    })
      .StaticMethod("WriteStringInStreammingAssetsPath", &Q7QFileUtil::WriteStringInStreammingAssetsPath)
      .StaticMethod("WriteStringInPersistantDataPath", &Q7QFileUtil::WriteStringInPersistantDataPath)
      .StaticMethod("write2File", &Q7QFileUtil::write2File)
      .StaticMethod("copy2File", &Q7QFileUtil::copy2File)
      .StaticMethod("copy2Directory", &Q7QFileUtil::copy2Directory)
      .StaticMethod("CopyFile", &Q7QFileUtil::CopyFile)
      .StaticMethod("DeleteFile", &Q7QFileUtil::DeleteFile)
      .StaticMethod("CreateDirectory", &Q7QFileUtil::CreateDirectory)
      .StaticMethod("CreateDirectoryForFilePath", &Q7QFileUtil::CreateDirectoryForFilePath)
      .StaticMethod("GetFileNameFromPath", &Q7QFileUtil::GetFileNameFromPath)
      .StaticMethod("GetDirectoryNameFromPath", &Q7QFileUtil::GetDirectoryNameFromPath)
      .StaticMethod("GetFileNameWithOutExt", &Q7QFileUtil::GetFileNameWithOutExt)
      .StaticMethod("GetFileExistInStreamingAssetsPath", &Q7QFileUtil::GetFileExistInStreamingAssetsPath)
      .StaticMethod("GetFileExistInPersistantDataPath", &Q7QFileUtil::GetFileExistInPersistantDataPath)
      .StaticMethod("GetPathRelativeAssets", &Q7QFileUtil::GetPathRelativeAssets)
      .StaticMethod("GetFileInfosByExts", &Q7QFileUtil::GetFileInfosByExts)
      .StaticMethod("GetFileInfosByName", &Q7QFileUtil::GetFileInfosByName);

  r.Class<ResourceManager>("OmbrelClient.Resource.ResourceManager")
      .Base<engine::Component>()
      .StaticMethod("GetInstance", &ResourceManager::GetInstance)
      .StaticMethod("CreateMainAssetBundle", &ResourceManager::CreateMainAssetBundle)
      .StaticMethod("LoadShared", &ResourceManager::LoadShared)
      .StaticMethod("LoadPrefab", &ResourceManager::LoadPrefab)
      .StaticMethod("LoadScene", &ResourceManager::LoadScene)
      .StaticMethod("LoadObject", &ResourceManager::LoadObject)
      .StaticMethod("LoadText", &ResourceManager::LoadText)
      .StaticMethod("LoadTexture", &ResourceManager::LoadTexture)
      .StaticMethod("LoadLuaBundleRef", &ResourceManager::LoadLuaBundleRef)
      .StaticMethod("LoadLuaBundle", &ResourceManager::LoadLuaBundle)
      .StaticMethod("AddObject", &ResourceManager::AddObject)
      .StaticMethod("UnLoad", &ResourceManager::UnLoad)
      .StaticMethod("UnLoadBundle", &ResourceManager::UnLoadBundle)
      .StaticMethod("UnLoadAll", &ResourceManager::UnLoadAll);
}

}  // namespace OmbrelClient::Resource
