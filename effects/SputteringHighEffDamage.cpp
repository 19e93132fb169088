// The splash performs' hits reach their owning high effect's damage here,
// beside the high-effect template: actions/ holds the owner as a plain
// action and does not include this folder.
#include "actions/SputteringMissileAction.h"
#include "effects/BaseHighEffAction.h"

namespace OmbrelClient::Character {

void SputteringMissileAction::HighEffDoDamage(BaseAction& highEffAction, const engine::Ref<Entity>& target) {
  if (auto* highEff = dynamic_cast<BaseHighEffAction*>(&highEffAction)) highEff->DoDamage(target);
}

}  // namespace OmbrelClient::Character
