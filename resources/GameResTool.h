#pragma once
// The rules that turn a resource id into what the loaders need: the row's
// kind, bundle, bundle kind and folder from the resource table, whether the
// kind loads by id, the object type a bundle is asked for, and where a bundle
// file lies (the data bundle folder first, the packaged bundle folder second).
// Ids without a row are logged by each lookup and answer 0 or null.
// Operations by id resolve the id once (Resolve); callers that need several
// members of one id resolve it themselves and use the record forms, which log
// exactly as the forms by id do.
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "resources/ResRecord.h"
#include "resources/ResourcesType.h"

namespace OmbrelClient::Core::Model {

class GameResTool {
 public:
  using ResourcesType = OmbrelClient::Resource::ResourcesType;
  using ResRecord = OmbrelClient::Resource::ResRecord;

  // One lookup of the id's row (lower-cased), its members read; nothing is
  // logged. A member whose value does not convert throws as ResRowFields.h.
  static ResRecord Resolve(const std::string& id);

  // Row members; a missing row logs an error and answers 0 or null.
  static int32_t GetResType(const std::string& id);
  static int32_t GetResType(const ResRecord& res);
  static int32_t GetBundleType(const std::string& id);
  static int32_t GetBundleType(const ResRecord& res);
  static std::optional<std::string> GetBundleName(const std::string& id);
  static std::optional<std::string> GetBundleName(const ResRecord& res);
  static std::optional<std::string> GetParentDir(const std::string& id);
  static std::optional<std::string> GetParentDir(const ResRecord& res);

  // True for the kinds 1 to 8, 13 and 14.
  static bool CanResourceLoad(const std::string& id);
  static bool CanResourceLoad(const ResRecord& res);
  // The engine asset class a bundle is asked for (typeid(engine::GameObject)
  // for templates, engine::AudioClip, engine::Texture, ...); null for none.
  static const std::type_info* GetObjectType(ResourcesType resType);
  static const std::type_info* GetObjectType(const std::string& id);

  // The bundle under the data or the packaged bundle folder (web forms when
  // isWWW). The kind arguments of the path operations are not used. A bundle
  // name that would leave the bundle folder gives "" (logged; see
  // Q7QFileUtil::JoinBelow), which opens nothing.
  static std::string GetBundleDataPath(ResourcesType resType, const std::string& bundle, bool isWWW);
  static std::string GetBundleContentPath(ResourcesType resType, const std::string& bundle, bool isWWW);
  // The data form when the plain data file exists, else the packaged form
  // (answered without looking at the package).
  static std::string GetBundlePath(ResourcesType resType, const std::string& bundleName, bool isWWW);
  static std::string GetBundlePath(const std::string& resId, bool isWWW);
  static std::string GetBundlePath(const ResRecord& res, bool isWWW);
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
