#pragma once
// Behaviours of models and scene objects that only carry values for other
// tools and do nothing themselves: the bone-anchor mark, the morph model's
// bones and renderers, the shader list to reset, the static-batching and
// obstacle marks (the static-batching mark's routine is never started). Main thread only.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"
#include "units/BoneAnchorType.h"

namespace engine {
class Material;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace OmbrelTools {

// Marks its object with a bone-anchor kind for the tools that read it.
class BoneAnchor : public engine::Behaviour {
 public:
  OmbrelClient::Character::BoneAnchorType anchor_bone{};
};

}  // namespace OmbrelTools

class MorphModel : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> bones;
  engine::Ref<engine::SkinnedMeshRenderer> mrender;
  std::vector<engine::Ref<engine::Renderer>> mrenders;

  const engine::Ref<engine::SkinnedMeshRenderer>& mRender() const { return mrender; }
  void set_mRender(const engine::Ref<engine::SkinnedMeshRenderer>& r) { mrender = r; }
  const std::vector<engine::Ref<engine::Renderer>>& mRenders() const { return mrenders; }
  void set_mRenders(std::vector<engine::Ref<engine::Renderer>> r) { mrenders = std::move(r); }
};

class ShaderReset : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Material>> thisMaterial;
  std::vector<std::string> shaders;
};

// Carries a step routine that waits one second (game time) and then combines
// its object for static batching; nothing in the client starts it, so on its
// own it does nothing.
class StaticBatching : public engine::Behaviour {
 public:
  engine::Routine Step();
};

class Obstacles : public engine::Behaviour {};
