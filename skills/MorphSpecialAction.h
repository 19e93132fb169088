#pragma once
// MorphSpecialAction: the morph's start behaviour (logic type MorphSpecial),
// made by the start action through ActionManager::AnMorphSpecialSkill with
// the cast's targets. It behaves exactly as the plain behaviour. Main thread.
#include "skills/SimpleSkillAction.h"

namespace OmbrelClient::Skills {

class MorphSpecialAction : public SimpleSkillAction {};

}  // namespace OmbrelClient::Skills
