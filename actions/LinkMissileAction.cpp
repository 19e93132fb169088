/*
 * Extends the plain missile with a list of line renderers, gathered after the base set-up and
 * dropped before the base lets go.
 */
#include "actions/LinkMissileAction.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Character {

void LinkMissileAction::OnPlay() {
  MissileAction::OnPlay();
  // The base destroys the action when it has no perform record, so the node is searched only if
  // the set-up survived.
  if (isDestroyed() || !mgameObject) return;
  mLineRenders = mgameObject->GetComponentsInChildren<engine::LineRenderer>(true);
}

void LinkMissileAction::LetGo() {
  mLineRenders.clear();
  MissileAction::LetGo();
}

void LinkMissileAction::LinkTargets(const engine::Ref<engine::LineRenderer>& lineRenderer,
                                    const engine::Vector3& startPos, const engine::Vector3& endPos) {
  if (!lineRenderer) return;
  lineRenderer->SetPositions({startPos, endPos});
}

}  // namespace OmbrelClient::Character
