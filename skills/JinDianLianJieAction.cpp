/*
 * Gives the inherited channel its own test of whether the link may go on.
 */
#include "skills/JinDianLianJieAction.h"

#include "config_data/SkillData.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

bool JinDianLianJieAction::CheckTargetsExist() {
  if (!target || !target->isLive() || !action_unit || !skillData) return false;
  engine::Vector3 diff = target->transform()->position() - action_unit->transform()->position();
  // Height does not count: with a record distance of 4 the link holds up to 12, inclusive.
  diff.y = 0;
  return diff.magnitude() <= 3.0f * skillData->distance;
}

}  // namespace OmbrelClient::Skills
