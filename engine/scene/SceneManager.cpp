/*
 * Forwards both static calls to the current SceneSystem; Require throws when there is none.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/SceneSystem.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) { SceneSystem::Require().RequestLoad(name); }

Scene& SceneManager::GetActiveScene() { return SceneSystem::Require().activeScene(); }

}  // namespace engine
