#pragma once
// Scene loading by name, as client code calls it.
#include <string>

namespace engine {

class Scene;

class SceneManager {
 public:
  // The load takes effect at the end of the current frame: every object not
  // kept across loads is destroyed, then the scene's objects are made and woken.
  static void LoadScene(const std::string& name);
  static Scene& GetActiveScene();
};

}  // namespace engine
