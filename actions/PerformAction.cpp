/*
 * Turns a perform record into the concrete perform it asks for. Playing runs the base step, then
 * the dispatch on the record's effect type, then the record start. The sub-actions become part of
 * this composite, and those added through the relay also report their damage to it, so hits travel
 * up to its own listeners. When a kind lacks the target or point it needs, the dispatch adds
 * nothing and this perform stays.
 */
#include "actions/PerformAction.h"

#include "actions/ActionManager.h"
#include "config_data/PerformData.h"
#include "core/log/ClientLogger.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

engine::Ref<Entity> PerformAction::GetFirstTarget() const {
  return targetEntity && !targetEntity->empty() ? targetEntity->front() : engine::Ref<Entity>();
}

bool PerformAction::IsNoTargets() const { return targetEntity && targetEntity->empty(); }

void PerformAction::OnActionEnd(const std::shared_ptr<BaseAction>&) { Destroy(); }

// The base step must come first, since doAction reads the record that the play step looks up.
void PerformAction::OnPlay() {
  BasePerformAction::OnPlay();
  doAction();
  RecordStart();
}

void PerformAction::Relay(const std::shared_ptr<BaseAction>& sub) {
  // A none sub, or one that is not a perform, fails the cast and gets no damage relay; it is still
  // handed to AddAction.
  if (auto perform = std::dynamic_pointer_cast<BasePerformAction>(sub)) perform->OnDamageCallback.Add(DamageRelay());
  AddAction(sub);
}

// The point wins over the first target when both are given. Both callers check that one of them
// exists before they ask for the distance.
float PerformAction::DistanceToTarget() {
  engine::Vector3 from;
  if (targetPosition) {
    from = *targetPosition;
  } else if (auto first = GetFirstTarget()) {
    from = first->mTransform()->position();
  }
  engine::Vector3 unit = action_unit ? action_unit->mTransform()->position() : engine::Vector3{};
  return engine::Vector3::Distance(from, unit);
}

void PerformAction::doAction() {
  if (!data) {
    ClientLogger::Error(" #### perform error : cannot find " + performId);
    Destroy();
    return;
  }
  using AM = ActionManager;
  const auto& key = skillKey;
  const auto& unit = action_unit;
  switch (data->effect_type) {
    case 1:  // Normal
      Relay(AM::Simple(key, performId, unit, targetEntity, targetPosition));
      break;
    case 2:  // Missile: only at a present first target
      if (GetFirstTarget()) Relay(AM::Missile(key, performId, unit, GetFirstTarget(), targetPosition));
      break;
    case 3:  // Link
      Relay(AM::Link(key, performId, unit, targetEntity, targetPosition));
      break;
    case 4:  // Bullet
      Relay(AM::Bullet(key, performId, unit, GetFirstTarget(), targetPosition));
      break;
    case 5: {  // Sputtering: the parameter picks the missile or the link
      std::shared_ptr<BaseAction> sub;
      // The parameter is compared exactly, so 1.5 matches neither branch and leaves the perform
      // without a sub-action.
      if (data->effectParam1 == 1) {
        sub = AM::SputteringMissile(key, performId, unit, targetEntity, highEffAction.lock());
      } else if (data->effectParam1 == 2) {
        sub = AM::SputteringLink(key, performId, unit, targetEntity, highEffAction.lock());
      } else {
        break;
      }
      // Unlike the other kinds, a splash that its creator refuses ends this perform at once.
      if (!sub) {
        Destroy();
        return;
      }
      Relay(sub);
      break;
    }
    case 6:  // Dragon: its damage volume's hits are relayed like every perform's
      Relay(AM::DragonMissile(key, performId, unit, targetEntity));
      break;
    case 7:  // Absorb: toward the unit's last killed target
      // Added without Relay, so no damage callback is tied to this perform here. The hit performs
      // below are added the same way.
      AddAction(AM::AbsorbMissile(key, performId, unit, unit ? unit->GetLastKilledTarget() : engine::Ref<Entity>()));
      break;
    case 8:  // Parabola
      // Without a point, the parabola needs both a first target and an acting unit; with a point,
      // neither is checked here.
      if (!targetPosition && (!GetFirstTarget() || !unit)) break;
      Relay(AM::ParabolaMissile(key, performId, unit, DistanceToTarget(), GetFirstTarget(), targetPosition));
      break;
    case 9:  // MissileBomb
      if (!targetPosition && !GetFirstTarget()) break;
      Relay(AM::MissileBomb(key, performId, unit, DistanceToTarget(), GetFirstTarget(), targetPosition));
      break;
    case 10:  // Bomb
      Relay(AM::Bomb(key, performId, unit, GetFirstTarget(), targetPosition));
      break;
    case 11:  // Hit: one per target, in list order
      if (!targetEntity) break;
      // The loop runs over a copy, so a change to the shared list while the hits are being made
      // cannot upset it.
      for (auto& target : EntityList(*targetEntity)) AddAction(AM::Hit(key, performId, target, unit));
      break;
    case 12:  // FenLieJian: never a point
      Relay(AM::FenLieJian(key, performId, unit, targetEntity, std::nullopt));
      break;
    case 13: {  // ChongZhuang: its end is passed on at once
      auto sub = AM::ChongZhuangAction(key, performId, unit, GetFirstTarget(), targetPosition);
      // The end relay is attached before the charge is added, and only if the sub-action is a
      // perform.
      if (auto charge = std::dynamic_pointer_cast<BasePerformAction>(sub))
        charge->OnDamageEndCallback.Add(DamageEndRelay());
      Relay(sub);
      break;
    }
    case 14:  // Darts
      Relay(AM::Darts(key, performId, unit, targetPosition));
      break;
    default:
      Destroy();
      return;
  }
}

}  // namespace OmbrelClient::Character
