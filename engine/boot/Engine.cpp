/*
 * Brings up one engine over a content folder, runs its frames and takes it down. Construction
 * checks the folder, registers types, reads settings, makes the frame loop with its per-frame
 * work, then makes the scene system and tells it how to find scenes. Scene files name component
 * types, tags, layers and assets, so these must be in place before the first LoadScene. Shutdown
 * drops the scenes first and the loop last, and a null loop_ marks an engine that has ended.
 */
#include "engine/boot/Engine.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/data/JsonConvert.h"
#include "engine/data/ObjectFile.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameCounter.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/steer/TickedQueue.h"
#include "engine/ui/UiTypes.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::vector<std::string> StringList(const nlohmann::json& j, const char* key, const std::string& file) {
  std::vector<std::string> out;
  // An absent key is allowed and gives an empty list. The check must come first: operator[] on a
  // const JSON object does not insert and has undefined behaviour for a missing key.
  if (!j.contains(key)) return out;
  const auto& a = j[key];
  if (!a.is_array()) throw FormatException(file + ": \"" + key + "\" must be an array of names");
  for (auto& x : a) {
    if (!x.is_string()) throw FormatException(file + ": \"" + key + "\" must be an array of names");
    out.push_back(x.get<std::string>());
  }
  return out;
}

void ReadSettings(const std::string& contentDir) {
  fs::path file = fs::path(contentDir) / "settings.json";
  std::error_code ec;
  // The file is optional, but one that is there must parse to an object, or the engine's
  // construction fails. With ec, a failing lookup counts as absent instead of throwing.
  if (!fs::exists(file, ec)) {
    TagManager::Configure({}, {});
    return;
  }
  std::ifstream in(file);
  std::ostringstream ss;
  ss << in.rdbuf();
  const nlohmann::json j = ParseJsonText(ss.str(), file.string());
  if (!j.is_object()) throw FormatException(file.string() + ": settings must be a JSON object");
  TagManager::Configure(StringList(j, "tags", file.string()), StringList(j, "layers", file.string()));
}
}  // namespace

void Engine::RegisterTypes() {
  // Once for the process, whichever engine comes first (engines may start on several threads at once).
  static std::once_flag once;
  // A second thread waits here until the first has finished, so no engine goes on with a
  // half-filled registry.
  std::call_once(once, RegisterTypesOnce);
}

void Engine::RegisterTypesOnce() {
  if (TypeRegistry::Find(typeid(Transform))) return;
  // Base classes are registered before the classes that name them as base. The names are part of
  // the content format: ObjectFile looks up a component's "type" in the registry and its "fields"
  // keys among the Field names, so after a rename here, files with the old name fail to load.
  TypeRegistry::Class<Component>("engine.Component");
  TypeRegistry::Class<Transform, Component>("engine.Transform");
  TypeRegistry::Class<Behaviour, Component>("engine.Behaviour");
  TypeRegistry::Class<FrameCounter, Behaviour>("engine.FrameCounter")
      .Field("showMemory", &FrameCounter::showMemory)
      .Field("showDeviceInfo", &FrameCounter::showDeviceInfo);
  TypeRegistry::Class<Camera, Behaviour>("engine.Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("cullingMask", &Camera::cullingMask);
  RegisterRenderTypes();
  RegisterPhysicsTypes();
  RegisterAnimTypes();
  RegisterUiTypes();
  RegisterNavTypes();
}

Engine::Engine(const EngineOptions& options) : options_(options) {
  std::error_code ec;
  if (options_.contentDir.empty() || !fs::is_directory(options_.contentDir, ec))
    throw IOException("content folder not found: " + options_.contentDir);
  RegisterTypes();
  ReadSettings(options_.contentDir);
  Physics::LoadSettings((fs::path(options_.contentDir) / "physics.json").string());
  loop_ = std::make_unique<FrameLoop>();
  // The physics step in each fixed step; after the behaviours' updates the
  // animators advance, then the ticked queues run.
  loop_->AddHook(FramePhase::Physics, [] { Physics::Step(); });
  loop_->AddHook(FramePhase::Update, [] { Animator::UpdateAll(); }, 10);
  loop_->AddHook(FramePhase::Update, [] { steer::TickedQueue::UpdateAll(); }, 20);
  // With 0.02, RunFrames(50) advances the clock by one second, however long the frames really
  // take.
  if (options_.simulatedDelta > 0) loop_->UseSimulatedClock(options_.simulatedDelta);
  else loop_->UseRealClock();
  loop_->AddHook(FramePhase::Input, [] { Input::BeginFrame(); });
  scenes_ = std::make_unique<SceneSystem>(*loop_);
  Resources::SetRoot((fs::path(options_.contentDir) / "Resources").string());
  const std::string scenesDir = (fs::path(options_.contentDir) / "Scenes").string();
  // The scene system keeps the lambdas built on this one after the constructor returns, so they
  // copy what they need.
  auto sceneFile = [scenesDir](const std::string& name) { return (fs::path(scenesDir) / (name + ".json")).string(); };
  // A scene of the content's Scenes/ folder, else one of a loaded asset bundle.
  auto inFolder = [sceneFile](const std::string& name) {
    std::error_code e;
    // "Town" is looked up as Scenes/Town.json; an empty name, or one with "/" or "..", does not
    // count as a folder scene.
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
           fs::is_regular_file(sceneFile(name), e);
  };
  scenes_->SetSceneLoader(
      [sceneFile, inFolder](const std::string& name, Scene& scene) {
        // A folder scene wins over a bundle scene of the same name.
        if (!inFolder(name) && AssetBundle::LoadScene(name, scene)) return;
        ObjectFile::LoadScene(sceneFile(name), scene, [](const std::string& asset) { return Resources::Load(asset); });
      },
      [inFolder](const std::string& name) { return inFolder(name) || (!name.empty() && AssetBundle::HasScene(name)); });
}

Engine::~Engine() { Shutdown(); }

void Engine::Shutdown() {
  if (!loop_) return;
  EngineContext::Scope current(&context_);  // this engine's state, whichever engine is current
  // Destroying the objects runs their OnDestroy, which may still use bundles, resources and the
  // loop, so those go afterwards.
  scenes_.reset();
  context_.ShutdownParts();
  AssetBundle::UnloadAllAssetBundles(false);
  Resources::Clear();
  loop_.reset();
}

bool Engine::LoadScene(const std::string& name) {
  if (!scenes_) throw InvalidOperationException("the engine has been shut down");
  // The load reads tags, layers and assets through the facades; without this scope an older engine
  // would load its scene with the newest engine's names and resources.
  EngineContext::Scope current(&context_);
  return scenes_->LoadNow(name);
}

void Engine::RunFrames(int n) {
  if (!loop_) throw InvalidOperationException("the engine has been shut down");
  loop_->RunFrames(n);
}

}  // namespace engine
