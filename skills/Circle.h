#pragma once
// Circle: a range ring on the ground whose tint ("_TintColor" of its first
// renderer's material) fades in as the controlled hero comes near: fully
// visible up to curRaduio from its centre, fading out over the next 10
// units, invisible without a controlled hero. The tint is refreshed when the
// ring is taken from the object pool ("OnSpawned") and on every physics
// step. Main thread only; a ring without a renderer only keeps its colour.
#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Skills {

class Circle : public engine::Behaviour {
 public:
  engine::Ref<Character::Entity> curPlayer;
  engine::Ref<engine::Renderer> mainRender;
  engine::Color curColor;
  engine::Ref<engine::Transform> curTrans;
  float curRaduio = 3;

  // The ring's radius: curRaduio and its local scale.
  void SetRaduio(float raduio);
  // The tint's alpha for a hero at distance d (none: 0).
  static float DistanceAlpha(bool hasHero, float d, float raduio);

  void Awake() override;
  void OnSpawned() { Refresh(); }
  void FixedUpdate() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace OmbrelClient::Skills
