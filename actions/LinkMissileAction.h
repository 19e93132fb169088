#pragma once
// LinkMissileAction: a missile that carries line renderers: it plays as the
// plain missile and then collects every line renderer under its node
// (inactive ones too); LinkTargets gives a line its two end points. The
// factory's LinkMissile makes it; nothing in the battle calls that creator.
// Main thread only.
#include <vector>

#include "actions/MissileAction.h"
#include "engine/base/Ref.h"

namespace engine {
class LineRenderer;
}

namespace OmbrelClient::Character {

class LinkMissileAction : public MissileAction {
 public:
  std::vector<engine::Ref<engine::LineRenderer>> mLineRenders;

  void OnPlay() override;
  void LetGo() override;
  // Two points for the line: startPos first, endPos second. Nothing for none.
  static void LinkTargets(const engine::Ref<engine::LineRenderer>& lineRenderer, const engine::Vector3& startPos,
                          const engine::Vector3& endPos);
};

}  // namespace OmbrelClient::Character
