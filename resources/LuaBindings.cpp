/*
 * Registers the file helpers, the resource manager and the version manager as Lua classes. File
 * operations are wrapped in lambdas that pass their paths through LuaPathGuard before calling the
 * C++ function; a refused path throws, so the wrapped function is never entered. Other wrappers
 * adapt values: Lua tables become arrays or dictionaries, output parameters become several
 * results, and Lua functions become C++ callbacks. RegisterResourcesLuaTypes is the entry point
 * and calls the two Register helpers for IOTools and FileUtils.
 */
#include "resources/Registration.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Convert.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/Path.h"
#include "engine/lua/Registry.h"
#include "lua_host/LuaBundleFile.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "lua_host/LuaLoader.h"
#include "resources/FileUtils.h"
#include "resources/IOTools.h"
#include "resources/LuaPathGuard.h"
#include "resources/Q7QFileUtil.h"
#include "resources/ResourceManager.h"
#include "resources/VersionManager.h"

namespace OmbrelClient::Resource {
namespace {

// A Lua value as CreateHash takes it: a table as the array (it has a length)
// or dictionary it stands for, and whole numbers inside tables as integers,
// so that their JSON text reads 1, not 1.0.
engine::Variant FromLua(const engine::Variant& v, bool nested = false) {
  // Just numbers inside a table are converted, since those end up in JSON text: {1, 2} has to read
  // [1,2]. A number passed directly as an argument keeps its kind.
  if (nested && v.kind() == engine::Variant::Kind::Double) {
    const double d = v.as<double>();
    if (d == static_cast<double>(static_cast<int64_t>(d)) && d >= -9.0e15 && d <= 9.0e15)
      return engine::Variant(static_cast<int64_t>(d));
    // A number with a fraction, such as 2.5, stays a double.
    return v;
  }
  // Strings, booleans, null and numbers at the top level pass through unchanged.
  if (!v.is<std::shared_ptr<engine::lua::LuaTable>>()) return v;
  auto t = v.as<std::shared_ptr<engine::lua::LuaTable>>();
  // The length decides between the two forms, so an empty Lua table counts as a dictionary.
  // CreateHash({}) from Lua therefore takes the path for a single dictionary and gives an empty
  // table.
  if (t->Length() > 0) {
    engine::VariantArray a = t->ToArray();
    // Elements are converted with nested set, so the recursion reaches tables within tables: {{1}}
    // becomes an array holding an array with the integer 1. The recursion goes as deep as the
    // tables do.
    for (auto& e : a) e = FromLua(e, true);
    return engine::Variant(std::move(a));
  }
  engine::VariantMap m = t->ToMap();
  // Just the values are converted; the keys stay as ToMap gives them.
  for (auto& e : m) e.second = FromLua(e.second, true);
  return engine::Variant(std::move(m));
}

// Ignores its index and names the same type each time. It lets a pack of indices be expanded into
// that many Variant parameters.
template <size_t I>
using VariantArg = engine::Variant;

// CreateHash with as many arguments as I has entries.
template <size_t... I>
void CreateHashArity(engine::lua::ClassBuilder<Net::IOTools>& c, std::index_sequence<I...>) {
  // For the indices 0 and 1 this registers a function with two Variant parameters, for an empty
  // pack one without parameters. Lua thus sees CreateHash as a set of overloads under one name,
  // although the C++ function takes a vector.
  c.StaticMethod("CreateHash", [](VariantArg<I>... args) {
    // Braces evaluate the pack from left to right, which keeps keys and values in the order the
    // script gave them.
    std::vector<engine::Variant> list{FromLua(args)...};
    auto table = Net::IOTools::CreateHash(list);
    // No table becomes a null Variant, so a script can tell a refused argument list from an empty
    // table.
    return table ? engine::Variant(std::move(*table)) : engine::Variant();
  });
}

template <size_t... N>
void CreateHashOverloads(engine::lua::ClassBuilder<Net::IOTools>& c, std::index_sequence<N...>) {
  (CreateHashArity(c, std::make_index_sequence<N>{}), ...);
}

// The four file operations get wrappers because IOTools itself takes a path as it comes;
// GetDeviceID takes none and is bound directly.
void RegisterIOTools(engine::lua::Registry& r) {
  using Net::IOTools;
  using Utils::LuaPathGuard;
  auto c = r.Class<IOTools>("IOTools");
  c.StaticMethod("WriteStringToFile",
                 [](const std::string& path, const std::string& text) {
                   // The path that Require returns is the one handed on, and the operation name
                   // passed with it identifies the caller to the guard. Require throws for a path
                   // outside the client folders, so no file is created or changed then.
                   IOTools::WriteStringToFile(LuaPathGuard::Require(path, "WriteStringToFile"), text);
                 })
      .StaticMethod("ReadStringFromFile",
                    [](const std::string& path) {
                      return IOTools::ReadStringFromFile(LuaPathGuard::Require(path, "ReadStringFromFile"));
                    })
      .StaticMethod("WriteEncryptStringToFile",
                    [](const std::string& path, const std::string& text) {
                      IOTools::WriteEncryptStringToFile(LuaPathGuard::Require(path, "WriteEncryptStringToFile"),
                                                        text);
                    })
      .StaticMethod("ReadDecryptStringFromFile",
                    [](const std::string& path) {
                      // The check runs before the file is looked for, so a script gets the refusal
                      // and not a missing-file error for a path outside.
                      return IOTools::ReadDecryptStringFromFile(
                          LuaPathGuard::Require(path, "ReadDecryptStringFromFile"));
                    })
      .StaticMethod("GetDeviceID", &IOTools::GetDeviceID);
  // The sequence runs from 0 to 12, which registers thirteen overloads, from no argument up to six
  // key and value pairs. A longer list needs a larger number here, or a single dictionary as the
  // argument.
  CreateHashOverloads(c, std::make_index_sequence<13>{});
}

// The search option of the listing GetFiles, a value of its own in Lua so
// that it cannot be taken for a cut count.
struct SearchOptionValue {
  // The enum value is wrapped in a class so that GetFiles can recognise it by its type.
  Utils::FileUtils::SearchOption value;
};

// Hands out one of two shared objects, made at first use, so reading the property again creates
// nothing new. A value other than AllDirectories gives the object for the top folder.
std::shared_ptr<SearchOptionValue> Option(Utils::FileUtils::SearchOption o) {
  static const auto top = std::make_shared<SearchOptionValue>(SearchOptionValue{Utils::FileUtils::SearchOption::TopDirectoryOnly});
  static const auto all = std::make_shared<SearchOptionValue>(SearchOptionValue{Utils::FileUtils::SearchOption::AllDirectories});
  return o == Utils::FileUtils::SearchOption::AllDirectories ? all : top;
}

void Append(const std::shared_ptr<engine::lua::LuaTable>& table, const std::vector<std::string>& from, size_t start) {
  // A script may leave out a table it does not want filled.
  if (!table) return;
  // Lua arrays start at 1, so Length() + 1 is the next free slot. Existing entries stay: a table
  // with 2 entries gets the first new one at 3.
  for (size_t i = start; i < from.size(); ++i) table->Set(table->Length() + 1, engine::Variant(from[i]));
}

void RegisterFileUtils(engine::lua::Registry& r) {
  using Utils::FileUtils;
  using Guard = Utils::LuaPathGuard;
  // Checks a folder and a file name as one joined path, so dot segments in the name count as well
  // as those in the folder. The returned path is dropped, because the FileUtils functions take the
  // two parts separately; the call matters for its exception.
  auto in = [](const std::string& folder, const std::string& name, const char* op) {
    Guard::Require(folder + "//" + name, op);
  };
  r.Class<SearchOptionValue>("OmbrelClient.Utils.FileUtils.SearchOption")
      .StaticProperty("TopDirectoryOnly", [] { return Option(FileUtils::SearchOption::TopDirectoryOnly); })
      .StaticProperty("AllDirectories", [] { return Option(FileUtils::SearchOption::AllDirectories); });
  r.Class<FileUtils>("OmbrelClient.Utils.FileUtils")
      .Constructor<>()
      .StaticProperty(
          "modulePath",
          [] {
            engine::VariantMap m;
            for (auto& [k, v] : FileUtils::modulePath()) m.emplace_back(k, engine::Variant(v));
            // The index is an unordered map, whose walking order is not fixed; sorting by key
            // gives scripts the same order each time.
            std::sort(m.begin(), m.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            return m;
          },
          [](const engine::VariantMap& m) {
            // Assigning from Lua replaces the whole index instead of merging into it. Values are
            // stored in their text form, and a key that occurs twice keeps its last value.
            std::unordered_map<std::string, std::string> index;
            for (auto& [k, v] : m) index[k] = v.ToString();
            FileUtils::set_modulePath(std::move(index));
          })
      .StaticProperty("outPath", [] { return Guard::Require(FileUtils::outPath(), "outPath"); })
      .StaticProperty("projectName", &FileUtils::projectName)
      .StaticMethod("CreateFile",
                    [in](const std::string& folder, const std::string& name, const std::string& line) {
                      in(folder, name, "CreateFile");
                      FileUtils::CreateFile(folder, name, line);
                    })
      .StaticMethod("CreateModelFile",
                    [in](const std::string& folder, const std::string& name, const engine::Variant::Bytes& bytes,
                         int32_t length) {
                      // Checked before the bytes are handed on, so a refused name leaves no partly
                      // written file.
                      in(folder, name, "CreateModelFile");
                      FileUtils::CreateModelFile(folder, name, bytes, length);
                    })
      .StaticMethod("DeleteFile",
                    [in](const std::string& folder, const std::string& name) {
                      in(folder, name, "DeleteFile");
                      FileUtils::DeleteFile(folder, name);
                    })
      .StaticMethod("LoadFile",
                    [in](const std::string& folder, const std::string& name) {
                      in(folder, name, "LoadFile");
                      return FileUtils::LoadFile(folder, name);
                    })
      .StaticMethod("LoadFileByArray",
                    [in](const std::string& folder, const std::string& name) {
                      in(folder, name, "LoadFileByArray");
                      return FileUtils::LoadFileByArray(folder, name);
                    })
      .StaticMethod("LoadFileByLine",
                    [in](const std::string& folder, const std::string& name) {
                      in(folder, name, "LoadFileByLine");
                      return FileUtils::LoadFileByLine(folder, name);
                    })
      .StaticMethod("isFileExist",
                    [](const std::string& path) { return FileUtils::isFileExist(Guard::Require(path, "isFileExist")); })
      .StaticMethod("GetWWWFilePath", &FileUtils::GetWWWFilePath)
      .StaticMethod("FindFiles",
                    [](const std::string& folder, const std::string& filter) {
                      return FileUtils::FindFiles(Guard::Require(folder, "FindFiles"), filter);
                    })
      .StaticMethod("GetArtFileNames",
                    [](const std::string& folder, int32_t cut) {
                      return FileUtils::GetArtFileNames(Guard::Require(folder, "GetArtFileNames"), cut);
                    })
      .StaticMethod("GetFiles",
                    [](const std::string& folder, const engine::Variant& second) -> engine::Variant {
                      Guard::Require(folder, "GetFiles");
                      // One binding serves two C++ overloads, and the kind of the second argument
                      // picks between them: a wrapped search option lists files by that option, a
                      // number is taken as the cut count.
                      if (second.is<std::shared_ptr<SearchOptionValue>>()) {
                        auto list = FileUtils::GetFiles(folder, second.as<std::shared_ptr<SearchOptionValue>>()->value);
                        // A missing list stays null for the script and so differs from an array
                        // without entries.
                        if (!list) return engine::Variant();
                        engine::VariantArray a;
                        for (auto& p : *list) a.emplace_back(p);
                        return engine::Variant(std::move(a));
                      }
                      // A number may arrive as a double or as an integer; both go through one
                      // checked conversion to 32 bits.
                      const auto k = second.kind();
                      if (k == engine::Variant::Kind::Double || k == engine::Variant::Kind::Int)
                        return engine::Variant(FileUtils::GetFiles(folder, engine::CheckedToInteger<int32_t>(second.ToDouble())));
                      // Other kinds, null among them, are refused here instead of being read as a
                      // count of zero.
                      throw engine::ArgumentException("GetFiles: invalid arguments (a search option or a cut count)");
                    })
      .StaticMethod("GetAllFiles",
                    [](const std::string& folder) { return FileUtils::GetAllFiles(Guard::Require(folder, "GetAllFiles")); })
      .StaticMethod("DeleteFolder",
                    [](const std::string& folder) { FileUtils::DeleteFolder(Guard::Require(folder, "DeleteFolder")); })
      .StaticMethod("CopyDirectory",
                    [](const std::string& source, const std::string& target, const std::string& filter) {
                      const bool each = source.size() >= 2 && source.compare(source.size() - 2, 2, "/*") == 0;
                      Guard::Require(each ? source.substr(0, source.size() - 2) : source, "CopyDirectory");
                      // CopyDirectory still gets the source with its suffix, since the stripped
                      // form exists just for the check.
                      FileUtils::CopyDirectory(source, Guard::Require(target, "CopyDirectory"), filter);
                    })
      .StaticMethod("CopyFileToFolder",
                    [](const std::string& source, const std::string& target, const std::string& filter) {
                      Guard::Require(source, "CopyFileToFolder");
                      // Besides the two arguments the resulting file is checked. The parts are
                      // joined without a separator, so a target of /data/out/ and a source of
                      // /data/in/a.txt give /data/out/a.txt.
                      Guard::Require(target + engine::Path::GetFileName(source), "CopyFileToFolder");
                      FileUtils::CopyFileToFolder(source, Guard::Require(target, "CopyFileToFolder"), filter);
                    })
      .StaticMethod("RecordDirectory",
                    [](const std::string& folder, const std::string& filter) {
                      FileUtils::RecordDirectory(Guard::Require(folder, "RecordDirectory"), filter);
                    })
      .StaticMethod("RecursiveDirectory",
                    [](const std::string& folder, const std::string& filter,
                       const std::shared_ptr<engine::lua::LuaTable>& folders,
                       const std::shared_ptr<engine::lua::LuaTable>& files) {
                      // Results are collected in local lists first and copied over at the end; if
                      // the walk throws, the script's tables are left as they were.
                      FileUtils::List f, l;
                      FileUtils::RecursiveDirectory(Guard::Require(folder, "RecursiveDirectory"), filter, f, l);
                      Append(folders, f, 0);
                      Append(files, l, 0);
                    });
}

// A name below the data folder or the packaged content, as the Q7QFileUtil
// members that take one join it.
void InData(const std::string& name, const char* op) {
  using Utils::Q7QFileUtil;
  // The name is normalised and joined before the check, so that the guard judges a full path and
  // not a bare name. Nothing is returned: the functions behind these bindings take the name, and a
  // refusal arrives as an exception.
  Utils::LuaPathGuard::Require(Q7QFileUtil::DataPath() + Q7QFileUtil::NormalizePath(name), op);
}

void InContent(const std::string& name, const char* op) {
  using Utils::Q7QFileUtil;
  // The counterpart of InData for the packaged content folder; it differs just in the root that is
  // put in front.
  Utils::LuaPathGuard::Require(Q7QFileUtil::AppContentPath() + Q7QFileUtil::NormalizePath(name), op);
}

}  // namespace

void RegisterResourcesLuaTypes(engine::lua::Registry& r) {
  using OmbrelClient::Utils::Q7QFileUtil;
  using Guard = Utils::LuaPathGuard;
  using Entry = Q7QFileUtil::FileEntry;
  // Registers the entry type whose three fields scripts can read from a file listing.
  r.Class<Entry>("OmbrelClient.Utils.Q7QFileUtil.FileEntry")
      .Field("FullName", &Entry::FullName)
      .Field("Name", &Entry::Name)
      .Field("Extension", &Entry::Extension);
  // BUNDLE_URL_CLIENT_INSIDE is the one property of this class that gets a setter; the others have
  // a getter alone.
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
      // Every path Lua hands over, absolute or below a client folder, is
      // checked before a file is touched (LuaPathGuard).
      .StaticMethod("ReadFileFromPersistantDataPath",
                    [](const std::string& p) {
                      // The check uses the full path, while the call below passes the name as
                      // given. A binding for a new function that takes a name needs the same pair
                      // of steps, with the root that matches the function.
                      InData(p, "ReadFileFromPersistantDataPath");
                      return Q7QFileUtil::ReadFileFromPersistantDataPath(p);
                    })
      .StaticMethod("ReadFileFromStreamingAssetPath",
                    [](const std::string& p) {
                      InContent(p, "ReadFileFromStreamingAssetPath");
                      return Q7QFileUtil::ReadFileFromStreamingAssetPath(p);
                    })
      .StaticMethod("ReadBytesFromAssetsPath",
                    [](const std::string& p) {
                      // The name has to pass under both roots, the data folder here and the
                      // packaged content next. A name refused under either one stops the call
                      // before a read.
                      InData(p, "ReadBytesFromAssetsPath");
                      InContent(p, "ReadBytesFromAssetsPath");
                      return Q7QFileUtil::ReadBytesFromAssetsPath(p);
                    })
      .StaticMethod("ReadStringFromAssetsPath",
                    [](const std::string& p) {
                      InData(p, "ReadStringFromAssetsPath");
                      InContent(p, "ReadStringFromAssetsPath");
                      return Q7QFileUtil::ReadStringFromAssetsPath(p);
                    })
      .StaticMethod("readFile",
                    [](const std::string& path) {
                      // The C++ function fills an output parameter, which Lua lacks. The tuple
                      // gives the script two results instead, the success flag first and the bytes
                      // second.
                      Q7QFileUtil::Bytes bytes;
                      bool ok = Q7QFileUtil::readFile(Guard::Require(path, "readFile"), bytes);
                      return std::make_tuple(ok, bytes);
                    })
      .StaticMethod("WriteStringInStreammingAssetsPath",
                    [](const std::string& p, const std::string& text) {
                      InContent(p, "WriteStringInStreammingAssetsPath");
                      Q7QFileUtil::WriteStringInStreammingAssetsPath(p, text);
                    })
      .StaticMethod("WriteStringInPersistantDataPath",
                    [](const std::string& p, const std::string& text) {
                      InData(p, "WriteStringInPersistantDataPath");
                      Q7QFileUtil::WriteStringInPersistantDataPath(p, text);
                    })
      .StaticMethod("write2File",
                    [](const std::string& p, const Q7QFileUtil::Bytes& bytes) {
                      Q7QFileUtil::write2File(Guard::Require(p, "write2File"), bytes);
                    })
      .StaticMethod("copy2File",
                    [](const std::string& from, const std::string& to) {
                      // Both paths are checked while the arguments are evaluated, so a refused
                      // target stops the copy before the source is opened. The order of the two
                      // checks is not fixed, which shows just in the error text when both are
                      // refused.
                      Q7QFileUtil::copy2File(Guard::Require(from, "copy2File"), Guard::Require(to, "copy2File"));
                    })
      .StaticMethod("copy2Directory",
                    [](const std::string& from, const std::string& to, const std::string& filter) {
                      Q7QFileUtil::copy2Directory(Guard::Require(from, "copy2Directory"),
                                                  Guard::Require(to, "copy2Directory"), filter);
                    })
      .StaticMethod("CopyFile",
                    [](const std::string& from, const std::string& to) {
                      return Q7QFileUtil::CopyFile(Guard::Require(from, "CopyFile"), Guard::Require(to, "CopyFile"));
                    })
      .StaticMethod("DeleteFile",
                    [](const std::string& p) { Q7QFileUtil::DeleteFile(Guard::Require(p, "DeleteFile")); })
      .StaticMethod("CreateDirectory",
                    [](const std::string& p) { Q7QFileUtil::CreateDirectory(Guard::Require(p, "CreateDirectory")); })
      .StaticMethod("CreateDirectoryForFilePath",
                    [](const std::string& p) {
                      Q7QFileUtil::CreateDirectoryForFilePath(Guard::Require(p, "CreateDirectoryForFilePath"));
                    })
      .StaticMethod("GetFileNameFromPath", &Q7QFileUtil::GetFileNameFromPath)
      .StaticMethod("GetDirectoryNameFromPath", &Q7QFileUtil::GetDirectoryNameFromPath)
      .StaticMethod("GetFileNameWithOutExt", &Q7QFileUtil::GetFileNameWithOutExt)
      .StaticMethod("GetFileExistInStreamingAssetsPath",
                    [](const std::string& p) {
                      InContent(p, "GetFileExistInStreamingAssetsPath");
                      return Q7QFileUtil::GetFileExistInStreamingAssetsPath(p);
                    })
      .StaticMethod("GetFileExistInPersistantDataPath",
                    [](const std::string& p) {
                      InData(p, "GetFileExistInPersistantDataPath");
                      return Q7QFileUtil::GetFileExistInPersistantDataPath(p);
                    })
      .StaticMethod("GetPathRelativeAssets", &Q7QFileUtil::GetPathRelativeAssets)
      .StaticMethod("GetFileInfosByExts",
                    [](const std::string& folder, const std::optional<std::vector<std::string>>& exts, bool recursive) {
                      // The extension list is optional, so a script may pass nil for it; the value
                      // is handed on as it is, and just the folder is checked.
                      return Q7QFileUtil::GetFileInfosByExts(Guard::Require(folder, "GetFileInfosByExts"), exts,
                                                             recursive);
                    })
      .StaticMethod("GetFileInfosByName", [](const std::string& folder, const std::string& name, bool recursive) {
        return Q7QFileUtil::GetFileInfosByName(Guard::Require(folder, "GetFileInfosByName"), name, recursive);
      });

  RegisterIOTools(r);
  RegisterFileUtils(r);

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

  using Framework::VersionManager;
  // A Lua callback of the version read gets the client and the data version.
  auto versionCallback = [](std::shared_ptr<engine::lua::LuaFunction> cb) {
    // The lambda holds the Lua function through a shared pointer of its own, so the function
    // object outlives the binding call if the version read reports back later.
    return [cb](const std::string& client, const std::string& data) {
      // A script may pass no function; the version read then runs all the same and its result is
      // not reported. Both versions arrive as strings, the client version first.
      if (cb && !cb->IsNull()) cb->Call({engine::Variant(client), engine::Variant(data)});
    };
  };
  r.Class<VersionManager>("OmbrelClient.Framework.VersionManager")
      .Base<engine::Component>()
      .StaticField("Instance", &VersionManager::Instance)
      .StaticMethod("ReadVersion",
                    [versionCallback](std::shared_ptr<engine::lua::LuaFunction> cb) {
                      // The adapter turns the Lua function into the two-string callback that
                      // ReadVersion takes. Moving the pointer passes on the hold on the function
                      // without a further copy.
                      VersionManager::ReadVersion(versionCallback(std::move(cb)));
                    })
      .Method("LoadVersion",
              [versionCallback](VersionManager& m, std::shared_ptr<engine::lua::LuaFunction> cb) {
                // An instance method: the object it is called on arrives as the first parameter,
                // and the same adapter serves it as serves the static read.
                m.LoadVersion(versionCallback(std::move(cb)));
              })
      .StaticMethod("GetClientVersion", &VersionManager::GetClientVersion)
      .StaticMethod("GetDataVersion", &VersionManager::GetDataVersion)
      .StaticMethod("GetVersionString", &VersionManager::GetVersionString)
      .StaticMethod("SaveDataToOutFile", &VersionManager::SaveDataToOutFile)
      .StaticMethod("SaveDataVersion", &VersionManager::SaveDataVersion)
      .StaticMethod("SavaBundleFiles", &VersionManager::SavaBundleFiles);
}

}  // namespace OmbrelClient::Resource
