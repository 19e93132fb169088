#pragma once
// UnitRenderer: the behaviour on the object of a unit's skinned mesh
// renderer (the unit adds it at creation when that object has none). It
// answers the unit's broadcast messages: in grass the renderer's material
// takes the "SemiTransparent" shader at half alpha ("amt" 0.5) and gets its
// own shader back on leaving; invisibility and visibility switch the
// renderer off and on; an attack shows it and losing sight hides it, except
// on the local player's hero. Main thread only; without a renderer nothing
// changes.
#include <string>

#include "core/bases/MobaMono.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

namespace engine {
class Renderer;
}

namespace OmbrelClient::Character {

class Entity;

class UnitRenderer : public MobaMono {
 public:
  static constexpr const char* IN_GRASS_SHADER = "SemiTransparent";

  std::string _initShader;  // the renderer's shader when the behaviour woke
  engine::WeakRef<Entity> _unit;  // found on the object or its parents
  bool _inGrass = false;

  void Awake() override;

  void onEnterGrass();
  void onLeaveGrass();
  void onBecomeInvisible();
  void onBecomeVisible();
  void onAtk();
  void onLostSight();

 private:
  engine::Ref<engine::Renderer> Renderer() const;
  bool IsPlayer() const;
};

}  // namespace OmbrelClient::Character
