#pragma once
// PreViewTool: a developer tool on a unit's model for previewing boss UI: it
// takes the unit on its own object when none is set when it starts, and
// stops the routines of its own task group when it is destroyed. Main
// thread only.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Character {
class Entity;
}
namespace OmbrelClient::Tasks {
class CoroutineManager;
}

namespace OmbrelTools {

class PreViewTool : public engine::Behaviour {
 public:
  engine::Ref<OmbrelClient::Character::Entity> Owner;
  engine::Vector3 BossUIPosition;
  std::shared_ptr<OmbrelClient::Tasks::CoroutineManager> mCoroutine;

  PreViewTool();
  ~PreViewTool() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace OmbrelTools
