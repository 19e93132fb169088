/*
 * Packs a source folder into asset bundles: each visible sub-folder becomes one bundle, and a main
 * bundle carries the manifest of their names and dependencies. Pack drives the work: it collects
 * the folders, has ReadDependencies check the dependency file, and lets PackFolder classify, check
 * and add the files. Bundles are completed in memory before the first write. Then changed files
 * are written, and bundles that only the earlier manifest lists are removed. Problems in the input
 * are thrown as exceptions that name the file or folder.
 */
#include "tools/packer/BundlePacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/MaterialFile.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TextCase.h"
#include "engine/data/JsonConvert.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/ZipArchive.h"

namespace engine::packer {

namespace fs = std::filesystem;

namespace {

// Compares case exactly, so Classify passes the path in lower case.
bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool Hidden(const fs::path& p) {
  std::string n = p.filename().string();
  return !n.empty() && n.front() == '.';
}

std::vector<uint8_t> ReadFile(const fs::path& p) { return FileSystem::ReadAllBytes(p.generic_string()); }

nlohmann::json ParseJson(const std::vector<uint8_t>& bytes, const std::string& where) {
  return ParseJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), where);
}

// Checks an asset file as the engine will read it.
void Check(BundleAssetKind kind, const std::vector<uint8_t>& bytes, const std::string& where) {
  // A view into bytes, not a copy.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  switch (kind) {
    case BundleAssetKind::Template:
      if (!ParseJson(bytes, where).is_object()) throw FormatException(where + ": a template must be one JSON object");
      break;
    case BundleAssetKind::Scene: {
      auto j = ParseJson(bytes, where);
      if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw FormatException(where + ": a scene must be an object with an \"objects\" array");
      break;
    }
    case BundleAssetKind::Texture2D:
      // Only the header is read, so damage further into the image does not show here. Audio below
      // is checked the same way.
      if (!Texture2D::ReadHeader(bytes)) throw FormatException(where + ": not a PNG or JPEG image");
      break;
    case BundleAssetKind::AudioClip:
      if (!AudioClip::ReadHeader(bytes)) throw FormatException(where + ": not a WAV, Ogg or MP3 audio file");
      break;
    case BundleAssetKind::Shader:
      // Parsed only for the exception a bad file raises; the result is dropped. The same holds for
      // materials.
      Shader::Parse(text, where, "shader");
      break;
    case BundleAssetKind::Material:
      MaterialFile::Parse(text, where, "material");
      break;
    case BundleAssetKind::TextAsset:
    // Text is packed as it is, so a plain .json file is not checked for valid JSON. Classify does
    // not return Manifest; Pack adds that asset itself.
    case BundleAssetKind::Manifest:
      break;
  }
}

// Bundle name to its direct dependencies, in order, checked against the bundles.
std::map<std::string, std::vector<std::string>> ReadDependencies(const std::string& file,
                                                                 const std::set<std::string>& bundles) {
  std::map<std::string, std::vector<std::string>> deps;
  // Without a file, no bundle depends on another.
  if (file.empty()) return deps;
  auto j = ParseJson(ReadFile(file), file);
  // Returns the exception instead of throwing it, so each throw stays visible where it happens.
  auto bad = [&](const std::string& what) { return FormatException(file + ": " + what); };
  if (!j.is_object()) throw bad("dependencies must be an object of bundle names to arrays of bundle names");
  for (auto& [key, list] : j.items()) {
    std::string name = ToLowerAscii(key);
    if (!bundles.count(name)) throw bad("\"" + key + "\" is not a bundle folder");
    if (!list.is_array()) throw bad("the dependencies of \"" + key + "\" must be an array of bundle names");
    // Keys that differ only in case reach the same list, and their dependencies are joined.
    auto& out = deps[name];
    for (auto& d : list) {
      if (!d.is_string()) throw bad("the dependencies of \"" + key + "\" must be an array of bundle names");
      std::string dep = ToLowerAscii(d.get<std::string>());
      if (!bundles.count(dep))
        throw bad("\"" + key + "\" depends on \"" + d.get<std::string>() + "\", which is not a bundle folder");
      if (dep == name) throw bad("\"" + key + "\" depends on itself");
      // A repeated name is dropped and the first position kept, so the list stays in the order of
      // the file.
      if (std::find(out.begin(), out.end(), dep) == out.end()) out.push_back(dep);
    }
  }
  // A cycle would make a bundle wait for itself when opened with its dependencies.
  std::map<std::string, int> state;  // 1: on the current path, 2: done
  std::vector<std::string> path;
  // Depth-first search; path holds the bundles from the start to the current one. It is a
  // std::function so that the lambda can call itself.
  std::function<void(const std::string&)> visit = [&](const std::string& b) {
    state[b] = 1;
    path.push_back(b);
    // deps[b] adds an empty list for a bundle the file does not mention. The recursion may do this
    // while the loop runs, which is fine because inserting into a std::map leaves references to
    // other entries valid.
    for (auto& d : deps[b]) {
      if (state[d] == 1) {
        std::string cycle;
        // The cycle starts where d stands on the path. For a -> b -> c -> a the path is a, b, c
        // and d is a, which gives "a -> b -> c -> a"; bundles that merely lead into the cycle are
        // left out.
        for (auto it = std::find(path.begin(), path.end(), d); it != path.end(); ++it) cycle += *it + " -> ";
        throw bad("the dependencies form a cycle: " + cycle + d);
      }
      if (state[d] == 0) visit(d);
    }
    // A finished bundle leaves the path, so reaching it again by another way is no cycle. With a
    // -> b, a -> c, b -> d and c -> d, the second visit to d finds state 2.
    path.pop_back();
    state[b] = 2;
  };
  // Starts from each bundle not yet reached, since a cycle need not be connected to the first one.
  for (auto& b : bundles)
    if (state[b] == 0) visit(b);
  return deps;
}

// Writes the bytes unless the file already holds exactly them; true when written.
bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // Sizes are compared first, so a file of another length is not read. An error while looking at
  // the file leads to writing it.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == bytes.size() && !ec && ReadFile(path) == bytes)
    return false;
  FileSystem::WriteAllBytes(path, bytes);
  return true;
}

// The bundles that the manifest of an earlier packing into the output folder
// lists; none when no readable main bundle is there.
std::vector<std::string> PackedBefore(const std::string& mainFile) {
  std::error_code ec;
  if (!fs::is_regular_file(mainFile, ec)) return {};
  try {
    auto zip = ZipArchive::Open(mainFile);
    auto index = BundleIndex::Parse(zip.ReadText(BundleIndex::kMember), mainFile);
    for (auto& a : index.assets)
      if (a.kind == BundleAssetKind::Manifest)
        return AssetBundleManifest::Parse(zip.ReadText(a.file), mainFile)->GetAllAssetBundles();
  } catch (const std::exception&) {
  }
  // Reached when the archive cannot be read or has no manifest asset. An empty list means that
  // Pack removes nothing.
  return {};
}

// A bundle name that is one plain file name, so that removing it stays in the folder.
bool PlainFileName(const std::string& name) {
  // Both separators are refused on every platform, whichever one the platform uses.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

// Decides the kind by the ending, ignoring case. The asset name is in lower case, while the member
// path inside the bundle keeps the case of the file.
std::optional<BundlePacker::AssetFile> BundlePacker::Classify(const std::string& relativePath) {
  const std::string lower = ToLowerAscii(relativePath);
  auto endsWithAny = [&](std::initializer_list<std::string_view> ends) {
    return std::any_of(ends.begin(), ends.end(), [&](std::string_view e) { return EndsWith(lower, e); });
  };
  const std::string member = "assets/" + relativePath;
  // The two double endings must be tested before the plain .json below, or templates and scenes
  // would be packed as text. Taking off 5 characters removes ".json": Units/Orc.prefab.json gets
  // the name units/orc.prefab and the member assets/Units/Orc.prefab.json.
  if (EndsWith(lower, ".prefab.json"))
    return AssetFile{BundleAssetKind::Template, lower.substr(0, lower.size() - 5), member};
  if (EndsWith(lower, ".scene.json"))
    return AssetFile{BundleAssetKind::Scene, lower.substr(0, lower.size() - 5), member};
  if (endsWithAny({".png", ".jpg", ".jpeg"})) return AssetFile{BundleAssetKind::Texture2D, lower, member};
  if (endsWithAny({".wav", ".ogg", ".mp3"})) return AssetFile{BundleAssetKind::AudioClip, lower, member};
  if (EndsWith(lower, ".shader")) return AssetFile{BundleAssetKind::Shader, lower, member};
  if (EndsWith(lower, ".mat")) return AssetFile{BundleAssetKind::Material, lower, member};
  // Scripts gain ".bytes" in both name and member: ai/Step.lua becomes ai/step.lua.bytes in
  // assets/ai/Step.lua.bytes.
  if (EndsWith(lower, ".lua")) return AssetFile{BundleAssetKind::TextAsset, lower + ".bytes", member + ".bytes"};
  if (endsWithAny({".txt", ".bytes", ".json", ".xml", ".csv", ".html", ".htm", ".yaml", ".fnt"}))
    return AssetFile{BundleAssetKind::TextAsset, lower, member};
  return std::nullopt;
}

// Builds one bundle from the files below folder and returns it unwritten. One file of an unknown
// kind, or one that fails its check, stops the whole folder.
BundleWriter BundlePacker::PackFolder(const std::string& folder, const std::string& bundleName) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw IOException("bundle folder not found: " + folder);
  // Files in byte order of their relative paths, so that the index is the same on every machine.
  std::vector<std::string> files;
  // With an error code the iterator does not throw; an error ends the loop and is reported after
  // it.
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (Hidden(it->path())) {
      // Skipping the entry alone would not be enough: the iterator would still go down into the
      // hidden folder.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).generic_string());
  }
  if (ec) throw IOException("cannot read the bundle folder " + folder + ": " + ec.message());
  std::sort(files.begin(), files.end());
  BundleWriter writer(bundleName);
  for (auto& rel : files) {
    const std::string where = (fs::path(folder) / rel).generic_string();
    auto asset = Classify(rel);
    if (!asset) throw FormatException(where + ": files of this kind cannot be packed");
    auto bytes = ReadFile(fs::path(folder) / rel);
    // Must come before Add, which is given the bytes by move.
    Check(asset->kind, bytes, where);
    try {
      writer.Add(asset->name, asset->kind, asset->member, std::move(bytes));
    } catch (const ArgumentException& e) {
      // Adds the path of the source file, which the writer is not given.
      throw ArgumentException(where + ": " + e.what());
    }
  }
  return writer;
}

PackResult BundlePacker::Pack(const PackOptions& options) {
  std::error_code ec;
  if (options.source.empty() || !fs::is_directory(options.source, ec))
    throw IOException("source folder not found: " + options.source);
  if (options.output.empty()) throw ArgumentException("no output folder given");
  const std::string mainBundle = ToLowerAscii(options.mainBundle);
  if (mainBundle.empty() || mainBundle.find('/') != std::string::npos)
    throw ArgumentException("\"" + options.mainBundle + "\" cannot name the main bundle");

  std::string depsFile = options.dependencies;
  if (depsFile.empty()) {
    // The default file is optional, while a dependency file named in the options must exist.
    fs::path dflt = fs::path(options.source) / "dependencies.json";
    if (fs::is_regular_file(dflt, ec)) depsFile = dflt.generic_string();
  } else if (!fs::is_regular_file(depsFile, ec)) {
    throw IOException("dependency file not found: " + depsFile);
  }

  // Bundle folders by bundle name.
  std::map<std::string, fs::path> folders;
  for (auto& entry : fs::directory_iterator(options.source, ec)) {
    // Files beside the folders, such as dependencies.json, are passed over.
    if (!entry.is_directory() || Hidden(entry.path())) continue;
    std::string folderName = entry.path().filename().string();
    std::string name = ToLowerAscii(folderName);
    // Both bundles would be written to the same output file.
    if (name == mainBundle)
      throw ArgumentException("the bundle folder \"" + folderName + "\" has the main bundle's name");
    // Possible where file names are case-sensitive: Units and units would both become the bundle
    // units.
    if (!folders.emplace(name, entry.path()).second)
      throw ArgumentException("two bundle folders are named \"" + name + "\" in lower case");
  }
  if (ec) throw IOException("cannot read the source folder " + options.source + ": " + ec.message());
  std::set<std::string> names;
  for (auto& [n, p] : folders) names.insert(n);
  auto deps = ReadDependencies(depsFile, names);

  // Everything is built in memory first, so that an error writes nothing.
  PackResult result;
  // Follows the sorted folder map, with the main bundle added last. If writing one of the others
  // fails, the earlier main bundle is still in place.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> outputs;
  std::vector<AssetBundleManifest::Bundle> manifest;
  for (auto& [name, folder] : folders) {
    BundleWriter writer = PackFolder(folder.generic_string(), name);
    // Counts assets from the folders only; the manifest is not included.
    result.assets += writer.index().assets.size();
    result.bundles.push_back(name);
    outputs.emplace_back(name, writer.ToBytes());
    // ReadDependencies has checked these names; a bundle without an entry gets an empty list.
    manifest.push_back({name, deps[name]});
  }
  BundleWriter main(mainBundle);
  main.AddText("assetbundlemanifest", BundleAssetKind::Manifest, "assets/AssetBundleManifest.json",
               AssetBundleManifest(std::move(manifest)).ToJson());
  outputs.emplace_back(mainBundle, main.ToBytes());

  // Has to be read before the loop below writes the new main bundle over the old one.
  const std::vector<std::string> before = PackedBefore((fs::path(options.output) / mainBundle).generic_string());
  FileSystem::CreateDirectory(options.output);
  for (auto& [name, bytes] : outputs) {
    std::string path = (fs::path(options.output) / name).generic_string();
    // written counts the files that changed, while files lists all outputs, unchanged ones too.
    if (WriteIfChanged(path, bytes)) ++result.written;
    result.files.push_back(path);
  }
  // Bundles of the earlier packing whose folders are gone.
  for (const std::string& name : before) {
    // If the earlier manifest lists a, b and c and the source now has a and b, only c gets past
    // this line.
    if (!PlainFileName(name) || name == mainBundle || folders.count(name)) continue;
    const fs::path stale = fs::path(options.output) / name;
    // Only a regular file is removed. A removal that fails is not an error; the file is just left
    // out of the result.
    if (fs::is_regular_file(stale, ec) && fs::remove(stale, ec)) result.removed.push_back(stale.generic_string());
  }
  return result;
}

}  // namespace engine::packer
