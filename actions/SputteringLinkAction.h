#pragma once
// SputteringLinkAction: the splash link (effect type 5, parameter 2), a
// jumping line of a splash high effect. After the record's effect_delay it
// hits the entries of the high effect's list one after another, every
// `speed` seconds (0.5), from the frame after the launch: each present
// entry, dead or not, is damaged through the owning high effect and shows
// the skill's hit effect, as the splash missile's hits do. Meanwhile, every
// 0.02 s, each line renderer under its node joins the entry now aimed at
// and the one before it (the last entry before the first hop). It is
// destroyed `speed` seconds after its last hit, with the owning high
// effect. Made by ActionManager::SputteringLink; main thread only.
#include <memory>
#include <vector>

#include "actions/SputteringMissileAction.h"

namespace engine {
class LineRenderer;
}

namespace OmbrelClient::Character {

class SputteringLinkAction : public SputteringMissileAction {
 public:
  static constexpr float kDrawStep = 0.02f;

  float speed = 0.5f;  // seconds between two hops
  std::vector<engine::Ref<engine::LineRenderer>> lineRenderer;

  void OnDestroy() override;
  engine::Routine Missile_Coroutine() override;
  // The entry aimed at, or none past the end (no destruction).
  engine::Ref<Entity> GetCurTarget() override;
  // The entry before the current one; the last entry for the first.
  engine::Ref<Entity> GetPreTarget();
  // Point 0 at the centre of start, point 1 at the centre of end, when both exist.
  void LinkTargets(const engine::Ref<engine::LineRenderer>& line, const engine::Ref<Entity>& start,
                   const engine::Ref<Entity>& end);
  // Not called: the list is done.
  bool IsBack();
  // Not called: destroys the action.
  void OnBack();

 private:
  static engine::Routine Draw(std::weak_ptr<SputteringLinkAction> weak);
  static engine::Routine doLinkJianShe(std::weak_ptr<SputteringLinkAction> weak);
};

}  // namespace OmbrelClient::Character
