#pragma once
// A bundle's material file: JSON that makes a Material (engine/render).
//   { "name": "Death", "shader": "Hero/Battle", "renderQueue": 3000,
//     "floats": { "_Cutoff": 0.5 }, "colors": { "_Color": [1, 0, 0, 1] },
//     "vectors": { "_Dir": [0, 1, 0, 0] }, "textures": { "_MainTex": "hero_tex" } }
// every member optional; a colour or vector has 3 or 4 numbers (alpha 1, w 0
// when left out); textures name texture assets, resolved by the caller's
// resolver (null when not found or without a resolver). Called by the bundle
// loader and the packer's check, on the thread that loads.
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"
#include "engine/base/Ref.h"
#include "engine/render/Material.h"

namespace engine {

struct MaterialFile {
  using TextureResolver = std::function<Ref<Texture>(const std::string& assetName)>;
  // FormatException (naming `sourceName`) for a malformed file; `defaultName`
  // when the file has no "name". A file without "shader" gives the default
  // shader.
  static Ref<Material> Parse(std::string_view json, std::string_view sourceName, std::string defaultName,
                             const TextureResolver& textures = {});
};

}  // namespace engine
