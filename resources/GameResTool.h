#pragma once
// The rules that turn a resource id into what the loaders need: the row's
// kind, bundle, bundle kind and folder from the resource table, whether the
// kind loads by id, the object type a bundle is asked for, and where a bundle
// file lies (the data bundle folder first, the packaged bundle folder second).
// Ids without a row are logged by each lookup and answer 0 or null.
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "resources/ResourcesType.h"

namespace OmbrelClient::Core::Model {

class GameResTool {
 public:
  using ResourcesType = OmbrelClient::Resource::ResourcesType;

  // Row members; a missing row logs an error and answers 0 or null.
  static int32_t GetResType(const std::string& id);
  static int32_t GetBundleType(const std::string& id);
  static std::optional<std::string> GetBundleName(const std::string& id);
  static std::optional<std::string> GetParentDir(const std::string& id);

  // True for the kinds 1 to 8, 13 and 14.
  static bool CanResourceLoad(const std::string& id);
  // The engine asset class a bundle is asked for (typeid(engine::GameObject)
  // for templates, engine::AudioClip, engine::Texture, ...); null for none.
  static const std::type_info* GetObjectType(ResourcesType resType);
  static const std::type_info* GetObjectType(const std::string& id);

  // The bundle under the data or the packaged bundle folder (web forms when
  // isWWW). The kind arguments of the path operations are not used.
  static std::string GetBundleDataPath(ResourcesType resType, const std::string& bundle, bool isWWW);
  static std::string GetBundleContentPath(ResourcesType resType, const std::string& bundle, bool isWWW);
  // The data form when the plain data file exists, else the packaged form
  // (answered without looking at the package).
  static std::string GetBundlePath(ResourcesType resType, const std::string& bundleName, bool isWWW);
  static std::string GetBundlePath(const std::string& resId, bool isWWW);
  static std::string GetBundleFilePath(const std::string& fileName, bool isWWW);
  // The data bundle folder when it exists, else the packaged one.
  static std::string GetBundlePath(ResourcesType resType, bool isWWW);
  static std::string GetBundleDataPath(ResourcesType resType, bool isWWW);
  static std::string GetBundleContentPath(ResourcesType resType, bool isWWW);

  // The kind's source file extensions ("|" between alternatives).
  static std::string GetExtName(ResourcesType type);
  static std::string GetExtName(const std::string& id);
  // Each alternative of the text prefixed with "*".
  static std::vector<std::string> GetExtFilter(const std::string& extendName);
  // The kind's member name + "/" (the decimal value for a value without one).
  static std::string GetPath(ResourcesType resType);
  // The kind's source folder, with "Assets/" in front when isfull.
  static std::string GetRootDirectory(ResourcesType resType, bool isfull);
  static std::string GetRootDirectory(const std::string& id);
  // The source path of the id's asset; null for kinds without one.
  static std::optional<std::string> GetResLoadPath(const std::string& id);
  static std::string GetAppContentDirectory(ResourcesType resType);
  static std::string GetAppContentDirectory(const std::string& id);
};

}  // namespace OmbrelClient::Core::Model
