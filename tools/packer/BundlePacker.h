#pragma once
// The bundle packer: builds asset bundles from folders.
//
// Input: a source folder with one sub-folder per bundle; the sub-folder's name
// in lower case is the bundle's name and its file name ("ui.assetbundle").
// Every file below it (hidden files and folders, whose names begin with '.',
// left out) becomes one asset, by its ending (ignoring case):
//   .prefab.json                    GameObject (a template)
//   .scene.json                     Scene
//   .png .jpg .jpeg                 Texture2D
//   .wav .ogg .mp3                  AudioClip
//   .shader                         Shader (JSON, engine/assets/Shader.h)
//   .mat                            Material (JSON, engine/assets/MaterialFile.h)
//   .lua                            TextAsset named "<path>.lua.bytes"
//   .txt .bytes .json .xml .csv .html .htm .yaml .fnt   TextAsset
// Any other file is an error. The asset's lookup name is its path below the
// bundle folder in lower case ("Model/Lobby.lua" gives "model/lobby.lua.bytes",
// "UI/Main.prefab.json" gives "ui/main.prefab"); its zip member is "assets/" +
// the path as written (+ ".bytes" for Lua files). Files are checked as they are
// packed: malformed JSON, or an image or sound whose header does not read, is
// an error naming the file.
//
// Dependencies: an optional JSON file (by default "dependencies.json" in the
// source folder, which is then not a bundle) mapping a bundle to the bundles it
// directly depends on, in order:
//   { "ui.assetbundle": ["common.assetbundle", "fonts.assetbundle"] }
// Names are matched in lower case; an unknown bundle, a bundle depending on
// itself or a cycle is an error.
//
// Output: the output folder (created when missing) receives one file per
// bundle and the main bundle ("assetbundles" unless named otherwise), whose
// one asset is the AssetBundleManifest "AssetBundleManifest" listing every
// bundle (sorted by name) with its direct dependencies. The output depends only
// on the input: the same folders give the same bytes, and a file whose bytes
// would not change is not rewritten. A bundle file that the manifest of an
// earlier packing there lists, and whose folder is gone, is removed; other
// files in the output folder are left alone. Errors throw IOException,
// FormatException or ArgumentException and write nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/BundleIndex.h"
#include "engine/assets/BundleWriter.h"

namespace engine::packer {

struct PackOptions {
  std::string source;
  std::string output;
  std::string dependencies;  // empty: <source>/dependencies.json when it exists
  std::string mainBundle = "assetbundles";
};

struct PackResult {
  std::vector<std::string> bundles;  // bundle names, sorted; the main bundle left out
  std::vector<std::string> files;    // every output file, the main bundle last
  size_t assets = 0;                 // assets packed into the bundles
  size_t written = 0;                // files whose bytes changed
  std::vector<std::string> removed;  // bundle files of an earlier packing whose folders are gone
};

class BundlePacker {
 public:
  static PackResult Pack(const PackOptions& options);

  // One bundle from one folder, in memory.
  static BundleWriter PackFolder(const std::string& folder, const std::string& bundleName);

  struct AssetFile {
    BundleAssetKind kind;
    std::string name;    // lookup name
    std::string member;  // zip member
  };
  // How a file (its path below the bundle folder, '/'-separated) is packed;
  // std::nullopt for an ending that is not packed.
  static std::optional<AssetFile> Classify(const std::string& relativePath);
};

}  // namespace engine::packer
