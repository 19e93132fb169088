#pragma once
// The kind of engine object a bundle is asked for when an asset is loaded by
// resource id. The bundle loader maps it to the engine's asset class.
#include <cstdint>

namespace OmbrelClient::Resource {

enum class BundleObjectType : int32_t {
  None = 0,       // no object type: the kind is not loaded from a bundle by type
  GameObject,     // a scene-object template
  AudioClip,
  Texture,        // any texture (a 2D texture answers too)
  Texture2D,
  Shader,
  Material,
  TextAsset,
};

}  // namespace OmbrelClient::Resource
