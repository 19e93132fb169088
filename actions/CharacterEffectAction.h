#pragma once
// CharacterEffectAction: plays the unit-level effects that a unit's effect
// text lists for one moment of its life. The text is entries separated by
// ",", each a trigger-type number (EffectTriggerType), "|" and a perform id
// (blanks removed first; an entry without "|", with a number that does not
// read or with an invalid id is skipped). Birth, rebirth and body play each
// perform listed under the type, in text order, as effects of the unit
// (sub-actions); death does the same, and when no death effect is listed a
// unit that is no building removes itself at once. The action ends when its
// effects have ended; destroying it destroys them. Made only by
// ActionManager::PlayCharacterEffect; main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "actions/CompositeAction.h"

namespace OmbrelClient::Character {

class CharacterEffectAction : public CompositeAction {
 public:
  std::string effectIds;
  int32_t triggerType = 0;
  std::map<int32_t, std::vector<std::string>> character_effects;

  // The text's perform ids by trigger type.
  static std::map<int32_t, std::vector<std::string>> Parse(const std::string& text);

  void OnPlay() override;
  void OnDestroy() override;

 private:
  void PlayEffects(int32_t type);
};

}  // namespace OmbrelClient::Character
