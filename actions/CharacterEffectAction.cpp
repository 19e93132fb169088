/*
 * Reads the effect text into id lists keyed by trigger number, then starts one sub-action for each
 * id listed under the action's own trigger. PlayEffects looks only at character_effects, so OnPlay
 * has to parse before calling it. The Keep in OnPlay is paired with the Release in OnDestroy.
 */
#include "actions/CharacterEffectAction.h"

#include <cctype>
#include <charconv>

#include "actions/ActionManager.h"
#include "actions/EffectTriggerType.h"
#include "actions/LiveActions.h"
#include "core/text/StringUtils.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

std::map<int32_t, std::vector<std::string>> CharacterEffectAction::Parse(const std::string& text) {
  std::map<int32_t, std::vector<std::string>> out;
  std::string compact;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  for (const auto& entry : Utils::StringUtils::Split(compact, ',')) {
    if (!Utils::StringUtils::CheckValid(entry)) continue;
    const auto bar = entry.find('|');
    if (bar == std::string::npos) continue;
    const std::string number = entry.substr(0, bar), id = entry.substr(bar + 1);
    int32_t type = 0;
    // An overflowing number sets ec, and comparing end with the end of the text rejects trailing
    // characters: "4|a" lists a under 4, while "4x|a" is dropped.
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), type);
    if (ec != std::errc() || end != number.data() + number.size()) continue;
    if (!Utils::StringUtils::CheckValid(id)) continue;
    // Repeated ids are kept, so "1|a,1|a" plays a twice.
    out[type].push_back(id);
  }
  return out;
}

void CharacterEffectAction::PlayEffects(int32_t type) {
  auto it = character_effects.find(type);
  if (it == character_effects.end()) return;
  const auto ids = it->second;  // a sub-action's start may not change the list under the walk
  for (const auto& id : ids) {
    // If the action is destroyed during the walk, the remaining ids are not started.
    if (isDestroyed()) return;
    AddAction(ActionManager::PlayEffect(id, action_unit, std::nullopt, std::nullopt, true));
  }
}

void CharacterEffectAction::OnDestroy() {
  CompositeAction::OnDestroy();
  LiveActions::Release(*this);
}

void CharacterEffectAction::OnPlay() {
  LiveActions::Keep(self());
  character_effects = Parse(effectIds);
  switch (static_cast<EffectTriggerType>(triggerType)) {
    case EffectTriggerType::Birth:
    case EffectTriggerType::ReBirth:
    case EffectTriggerType::Body:
      PlayEffects(triggerType);
      break;
    case EffectTriggerType::Death:
      // Parse creates a key only when it adds an id, so a key found here means there is something
      // to play.
      if (character_effects.count(triggerType)) PlayEffects(triggerType);
      else if (action_unit && !action_unit->isBuilding()) action_unit->RemoveSelf(0);
      break;
    default:
      break;
  }
}

}  // namespace OmbrelClient::Character
