/*
 * Answers what kind a resource id is, which bundle holds it and where its files are. Resolve reads
 * the table row once into a ResRecord, and the overloads taking an id resolve it and pass the
 * record on, so a caller with several questions can resolve once and reuse it. Facts about a kind
 * come from kRules, and bundle folders come from Q7QFileUtil. Resolve itself does not log a
 * missing row; the lookups on the record do.
 */
#include "resources/GameResTool.h"

#include <cstring>

#include "config_data/Model_configData.h"
#include "engine/base/TextCase.h"
#include "resources/ResTableFields.h"
#include "core/log/ClientLogger.h"
#include "engine/assets/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Format.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "resources/Q7QFileUtil.h"

namespace OmbrelClient::Core::Model {

namespace {

using OmbrelClient::Resource::ResTableInt;
using OmbrelClient::Resource::ResRowText;
using OmbrelClient::Utils::Q7QFileUtil;
using Kind = OmbrelClient::Resource::ResourcesType;

// What the client knows of each kind.
struct KindRule {
  // Also a folder name: GetPath and the "_UIRes/" roots are built from it, so changing it moves
  // paths.
  const char* name;
  bool loadsById;
  const std::type_info* objectType;  // null: none
  // Alternatives are separated by "|", the form that GetExtFilter splits.
  const char* extensions;
  bool underUiRes;   // root folder "_UIRes/" + name + "/"
  // Null in the rows that set underUiRes. GetRootDirectory must test that flag first, because a
  // std::string cannot be built from a null pointer.
  const char* root;  // otherwise this root folder
};

// The position of a row is the numeric value of its kind, so 4 picks "Sound". A new row must keep
// the table in step with ResourcesType.
const KindRule kRules[] = {
    {"None", false, nullptr, "", false, ""},
    {"Actor", true, &typeid(engine::GameObject), ".prefab", true, nullptr},
    {"Effect", true, &typeid(engine::GameObject), ".prefab", true, nullptr},
    {"UI", true, &typeid(engine::GameObject), ".prefab", true, nullptr},
    {"Sound", true, &typeid(engine::AudioClip), ".mp3|.wav|.ogg", false, "_Sounds/"},
    {"Scene", true, &typeid(engine::GameObject), ".prefab", true, nullptr},
    {"Texture", true, &typeid(engine::Texture), ".png|.asset", true, nullptr},
    {"Atlas", true, &typeid(engine::GameObject), ".prefab", true, nullptr},
    {"Fonts", true, &typeid(engine::GameObject), ".prefab", true, nullptr},
    {"Shaders", false, &typeid(engine::Shader), ".prefab", false, "Shaders/"},
    {"Materials", false, &typeid(engine::Material), ".mat", true, nullptr},
    {"Lua", false, &typeid(engine::TextAsset), ".lua", false, ""},
    {"OrvaneScene", false, &typeid(engine::GameObject), ".orvane", false, "_Scenes/"},
    {"Data", true, &typeid(engine::TextAsset), ".txt", true, nullptr},
    {"Lightmap", true, &typeid(engine::Texture2D), ".asset", true, nullptr},
    {"Share", false, nullptr, "", true, nullptr},
};

// The number may come straight from the resource table and need not name a kind. With sixteen
// rows, -1 and 16 both give null, which callers have to handle.
const KindRule* Rule(Kind k) {
  const auto v = static_cast<int32_t>(k);
  if (v < 0 || v >= static_cast<int32_t>(std::size(kRules))) return nullptr;
  return &kRules[v];
}

// Goes through GetResType, so asking for the kind of an id without a row logs an error. The cast
// checks nothing; Rule does the range check.
Kind KindOf(const GameResTool::ResRecord& res) { return static_cast<Kind>(GameResTool::GetResType(res)); }
Kind KindOf(const std::string& id) { return KindOf(GameResTool::Resolve(id)); }

void LogNoRow(const std::string& id) { ClientLogger::Error("资源没找到，别再反复问程序了，谢谢，资源名 :" + id); }

// A bundle name joined to one bundle folder; "" (logged) for a name that
// would leave it. Bundle names come from the resource table, the manifest and
// the Lua bundle index, so none is trusted to stay below the folder.
std::string InFolder(const std::string& folder, const std::string& name) {
  return Q7QFileUtil::JoinBelow(folder, name).value_or(std::string());
}

// Algorithm for a name below the bundle folders: the data copy when the plain
// data file exists, else the packaged one.
std::string BundleFile(const std::string& name, bool isWWW) {
  // The plain path is used even when the WWW form is wanted, because the file system check below
  // needs it.
  const std::string data = InFolder(Q7QFileUtil::BundleDataPathNew(), name);
  // A refused name must stop here: the returns below append the name to other folders without
  // checking it again.
  if (data.empty()) return data;
  if (engine::FileSystem::Exists(data))
    return isWWW ? Q7QFileUtil::WWWBundleDataPathNew() + name : data;
  // The packaged path is returned without looking for the file, so a result does not prove that
  // the bundle exists.
  return (isWWW ? Q7QFileUtil::WWWBundleContentPathNew() : Q7QFileUtil::BundleContentPathNew()) + name;
}

}  // namespace

// Members missing from the row leave the text fields as the record was created and set the numbers
// to 0. The pointers collected below refer into the row, which therefore has to stay alive until
// the last conversion.
GameResTool::ResRecord GameResTool::Resolve(const std::string& id) {
  ResRecord res;
  res.resId = id;
  auto row = Model_configData::GetResDataById(id);
  if (!row) return res;
  res.found = true;
  // One pass finds each member's first value (the one ResRowInt/ResRowText
  // read); the members convert in the order type, bundle_type, bundle,
  // parent_dir, so a failing read is the same one as reading them one by one.
  const engine::Variant* type = nullptr;
  const engine::Variant* bundleType = nullptr;
  const engine::Variant* bundle = nullptr;
  const engine::Variant* parentDir = nullptr;
  // By length first: a row has about ten members, most of them none of these.
  for (const auto& [name, value] : *row) {
    const engine::Variant** slot = nullptr;
    // Each memcmp relies on its case label for the length. A further member needs a case with its
    // exact length, and one sharing a length with these four must be tested in the same case.
    switch (name.size()) {
      case 4: slot = std::memcmp(name.data(), "type", 4) == 0 ? &type : nullptr; break;
      case 6: slot = std::memcmp(name.data(), "bundle", 6) == 0 ? &bundle : nullptr; break;
      case 10: slot = std::memcmp(name.data(), "parent_dir", 10) == 0 ? &parentDir : nullptr; break;
      case 11: slot = std::memcmp(name.data(), "bundle_type", 11) == 0 ? &bundleType : nullptr; break;
      default: break;
    }
    // A slot already filled is left alone, so a repeated member keeps its first value.
    if (slot && !*slot) *slot = &value;
  }
  // The row's key names the row in a failing read's message only.
  const auto readInt = [&row, &id](const engine::Variant* value, const char* key) -> int32_t {
    if (!value) return 0;
    // Numbers convert directly, and the lower-cased id is built only for values that are not
    // numbers.
    if (value->isNumber()) return engine::ToInt32(value->ToDouble());
    return ResTableInt(*row, key, engine::ToLowerAscii(id));
  };
  res.type = readInt(type, "type");
  res.bundleType = readInt(bundleType, "bundle_type");
  if (bundle) res.bundle = bundle->ToString();
  if (parentDir) res.parentDir = parentDir->ToString();
  return res;
}

int32_t GameResTool::GetResType(const std::string& id) { return GetResType(Resolve(id)); }

int32_t GameResTool::GetResType(const ResRecord& res) {
  // Logged on each call, so asking one unresolved record twice gives two lines.
  if (!res.found) LogNoRow(res.resId);
  return res.type;
}

int32_t GameResTool::GetBundleType(const std::string& id) { return GetBundleType(Resolve(id)); }

int32_t GameResTool::GetBundleType(const ResRecord& res) {
  if (!res.found) LogNoRow(res.resId);
  return res.bundleType;
}

std::optional<std::string> GameResTool::GetBundleName(const std::string& id) { return GetBundleName(Resolve(id)); }

// Nullopt means that there is no row. A row without a "bundle" member still gives a value, the
// record's own text.
std::optional<std::string> GameResTool::GetBundleName(const ResRecord& res) {
  if (!res.found) {
    ClientLogger::Error("GetBundleName Error :" + res.resId);
    return std::nullopt;
  }
  return res.bundle;
}

std::optional<std::string> GameResTool::GetParentDir(const std::string& id) { return GetParentDir(Resolve(id)); }

std::optional<std::string> GameResTool::GetParentDir(const ResRecord& res) {
  if (!res.found) {
    // The same text as GetBundleName's.
    ClientLogger::Error("GetBundleName Error :" + res.resId);
    return std::nullopt;
  }
  return res.parentDir;
}

bool GameResTool::CanResourceLoad(const std::string& id) { return CanResourceLoad(Resolve(id)); }

bool GameResTool::CanResourceLoad(const ResRecord& res) {
  const KindRule* rule = Rule(KindOf(res));
  return rule && rule->loadsById;
}

// Null for a number outside the table and also for None and Share, which have no object type.
const std::type_info* GameResTool::GetObjectType(ResourcesType resType) {
  const KindRule* rule = Rule(resType);
  return rule ? rule->objectType : nullptr;
}

const std::type_info* GameResTool::GetObjectType(const std::string& id) { return GetObjectType(KindOf(id)); }

// The kind plays no part, and the file is not looked for. A name that would leave the folder gives
// "".
std::string GameResTool::GetBundleDataPath(ResourcesType, const std::string& bundle, bool isWWW) {
  return InFolder(isWWW ? Q7QFileUtil::WWWBundleDataPathNew() : Q7QFileUtil::BundleDataPathNew(), bundle);
}

std::string GameResTool::GetBundleContentPath(ResourcesType, const std::string& bundle, bool isWWW) {
  return InFolder(isWWW ? Q7QFileUtil::WWWBundleContentPathNew() : Q7QFileUtil::BundleContentPathNew(), bundle);
}

std::string GameResTool::GetBundlePath(ResourcesType, const std::string& bundleName, bool isWWW) {
  return BundleFile(bundleName, isWWW);
}

std::string GameResTool::GetBundlePath(const std::string& resId, bool isWWW) {
  return GetBundlePath(Resolve(resId), isWWW);
}

std::string GameResTool::GetBundlePath(const ResRecord& res, bool isWWW) {
  // The result is dropped on purpose, as the call is made for its log line. An id without a row
  // thus logs two errors, this one and then GetBundleName's.
  KindOf(res);  // the kind first: an id without a row is logged as by both lookups
  return BundleFile(GetBundleName(res).value_or(std::string()), isWWW);
}

std::string GameResTool::GetBundleFilePath(const std::string& fileName, bool isWWW) {
  return BundleFile(fileName, isWWW);
}

std::string GameResTool::GetBundlePath(ResourcesType, bool isWWW) {
  // The choice is made for the folder as a whole: once the data folder exists it is returned, even
  // if a particular bundle is only in the packaged one. BundleFile decides file by file instead.
  if (engine::FileSystem::DirectoryExists(Q7QFileUtil::BundleDataPathNew()))
    return isWWW ? Q7QFileUtil::WWWBundleDataPathNew() : Q7QFileUtil::BundleDataPathNew();
  return isWWW ? Q7QFileUtil::WWWBundleContentPathNew() : Q7QFileUtil::BundleContentPathNew();
}

std::string GameResTool::GetBundleDataPath(ResourcesType, bool isWWW) {
  return isWWW ? Q7QFileUtil::WWWBundleDataPathNew() : Q7QFileUtil::BundleDataPathNew();
}

std::string GameResTool::GetBundleContentPath(ResourcesType, bool isWWW) {
  return isWWW ? Q7QFileUtil::WWWBundleContentPathNew() : Q7QFileUtil::BundleContentPathNew();
}

std::string GameResTool::GetExtName(ResourcesType type) {
  const KindRule* rule = Rule(type);
  return rule ? rule->extensions : "";
}

std::string GameResTool::GetExtName(const std::string& id) { return GetExtName(KindOf(id)); }

// Turns ".mp3|.wav|.ogg" into "*.mp3", "*.wav", "*.ogg". The text before the first bar is always
// added, so an empty input gives the single pattern "*", which matches everything.
std::vector<std::string> GameResTool::GetExtFilter(const std::string& extendName) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t bar = extendName.find('|', start);
    out.push_back("*" + extendName.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    // After a bar at the very end, start equals the length. substr accepts that position and gives
    // an empty piece, so the list then ends with "*".
    start = bar + 1;
  }
  return out;
}

std::string GameResTool::GetPath(ResourcesType resType) {
  const KindRule* rule = Rule(resType);
  // A number without a rule becomes the folder itself, for example 42 gives "42/".
  return (rule ? std::string(rule->name) : engine::ToString(static_cast<int32_t>(resType))) + "/";
}

std::string GameResTool::GetRootDirectory(ResourcesType resType, bool isfull) {
  const KindRule* rule = Rule(resType);
  std::string root;
  // Texture gives "_UIRes/Texture/" and Sound gives "_Sounds/". Lua has an empty root and an
  // unknown kind has none, so with isfull both come out as "Assets/".
  if (rule) root = rule->underUiRes ? std::string("_UIRes/") + rule->name + "/" : std::string(rule->root);
  return isfull ? "Assets/" + root : root;
}

std::string GameResTool::GetRootDirectory(const std::string& id) { return GetRootDirectory(KindOf(id), true); }

// An Actor "h01" with parent_dir "hero" gives "Assets/_UIRes/Actor/hero/h01"; no extension is
// added. An id without a row is logged twice, by KindOf and by GetParentDir.
std::optional<std::string> GameResTool::GetResLoadPath(const std::string& id) {
  const ResRecord res = Resolve(id);
  const Kind kind = KindOf(res);
  const std::string root = GetRootDirectory(kind, true);
  const std::string parent = GetParentDir(res).value_or(std::string());
  // The ten kinds handled here are the ones with loadsById set in kRules. The switch does not read
  // that flag, so a change to one needs the same change in the other.
  switch (kind) {
    case Kind::Actor:
    case Kind::Effect:
    case Kind::UI:
    case Kind::Sound:
    case Kind::Texture:
    case Kind::Atlas:
    case Kind::Fonts:
    case Kind::Lightmap:
      return root + parent + "/" + id;
    case Kind::Scene:
    case Kind::Data:
      // Scene and Data files are directly below the root, so parent_dir is read but not used for
      // them.
      return root + id;
    default:
      return std::nullopt;
  }
}

std::string GameResTool::GetAppContentDirectory(ResourcesType) {
  return Q7QFileUtil::AppContentPath() + "assetbundles/";
}

// The id is not looked up, so an unknown one gives the same folder and logs nothing.
std::string GameResTool::GetAppContentDirectory(const std::string&) {
  return Q7QFileUtil::AppContentPath() + "assetbundles/";
}

}  // namespace OmbrelClient::Core::Model
