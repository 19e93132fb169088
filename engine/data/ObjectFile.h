#pragma once
// Template and scene files: JSON object trees.
//
//   object: { "name": "Root", "tag": "Untagged", "layer": 0 | "Ground", "active": true,
//             "transform": { "position": [x,y,z], "rotation": [x,y,z,w] | "euler": [x,y,z], "scale": [x,y,z] },
//             "components": [ { "type": "Ns.Class", "enabled": true, "fields": { "name": value } } ],
//             "children": [ object, ... ] }
//   template file: one object;  scene file: { "objects": [ object, ... ] }
//
// Field values are JSON values (vectors as arrays); { "$ref": "Child/Path" } names an
// object of the same file by path from the file's root object (in a scene, the
// first element names a root object), with "component": "Class" for one of its
// components; { "$asset": "name" } names an asset, resolved by the caller.
// Anything malformed throws FormatException naming the file, and no object is made.
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"

namespace engine {

class GameObject;
class Scene;

class ObjectFile {
 public:
  using AssetResolver = std::function<Ref<Object>(const std::string& name)>;

  // A template: a tree outside any scene, never woken.
  static Ref<GameObject> LoadTemplate(const std::string& path, const AssetResolver& assets = {});
  static Ref<GameObject> ParseTemplate(std::string_view json, std::string_view sourceName,
                                       const AssetResolver& assets = {});
  // A scene's objects, placed into the scene and woken once the whole file is read.
  static void LoadScene(const std::string& path, Scene& scene, const AssetResolver& assets = {});
  static void ParseScene(std::string_view json, std::string_view sourceName, Scene& scene,
                         const AssetResolver& assets = {});
};

}  // namespace engine
