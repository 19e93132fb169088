#include "ai/BehaviorSystem.h"

#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
// The engine object a variable holds, or null for another kind of value.
engine::Ref<engine::Object> ObjectOf(const engine::Variant& v) {
  const auto* r = v.objectRef();
  return r ? *r : engine::Ref<engine::Object>();
}
}  // namespace

BehaviorSystem::BehaviorSystem(const Unit& unit, AIBehaviorType) : self(unit) {
  if (unit) mAI = unit->mAI;
  if (mAI) mAI->Init();
}

void BehaviorSystem::StartAI() {
  if (!mAI) return;
  mAI->StartAI();
  if (mState == AI_State::Start) return;
  EntityMessageManager::SendMsg(EntityMessageType::Entity_AI_Start, self.raw() ? self.raw()->unique_id : 0,
                                engine::Variant());
  mState = AI_State::Start;
}

void BehaviorSystem::StopAI() {
  if (!mAI) return;
  mAI->StopAI();
  if (mState == AI_State::Stop) return;
  EntityMessageManager::SendMsg(EntityMessageType::Entity_AI_Stop, self.raw() ? self.raw()->unique_id : 0,
                                engine::Variant());
  mState = AI_State::Stop;
}

void BehaviorSystem::NotifyAIState() {
  if (!mAI) return;
  if (mAI->CheckActive())
    StartAI();
  else
    StopAI();
}

void BehaviorSystem::UpdateAI() {
  if (!mAI) return;
  NotifyAIState();
  if (mAI) mAI->UpdateAI();
}

void BehaviorSystem::SetInputTarget(InputTargetType kind, GoalTarget* goal) {
  const std::string_view key = GoalTargetKey(kind);
  if (key.empty()) return;
  engine::Variant value;
  if (goal) {
    if (kind == InputTargetType::MoveTarget)
      value = goal->mTransform();
    else
      value = goal->mUnit.lock();
  }
  // Engine-object equality: a destroyed object and a value of another kind count as null.
  auto it = mBehaviorTargets.find(key);
  if (it == mBehaviorTargets.end()) {
    mBehaviorTargets.emplace(std::string(key), std::move(value));
    return;
  }
  auto held = ObjectOf(it->second);
  auto next = ObjectOf(value);
  if ((!held && !next) || (held && next && held == next)) {
    if (!next) {
      it->second = engine::Variant();
      Written();
    }
    return;
  }
  it->second = std::move(value);
  Written();
}

void BehaviorSystem::SetVariable(const std::string& key, const engine::Variant& value) {
  mBehaviorTargets[key] = value;
  Written();
}

namespace {
// The variable that an output kind reads; empty for the other kinds.
std::string_view OutputKey(OutputTargetType kind) {
  switch (kind) {
    case OutputTargetType::OutputAttackTarget:
    case OutputTargetType::TreeAttackTarget:
      return "AttackTarget";
    case OutputTargetType::SelectTarget:
      return "SelectedTarget";
    default:
      return {};
  }
}
}  // namespace

engine::Variant BehaviorSystem::GetOutputTarget(OutputTargetType kind) const {
  const std::string_view key = OutputKey(kind);
  return key.empty() ? engine::Variant() : GetVariable(key);
}

BehaviorSystem::Output* BehaviorSystem::OutputOf(OutputTargetType kind) const {
  const std::string_view key = OutputKey(kind);
  if (key.empty()) return nullptr;
  Output& out = key == "AttackTarget" ? attack_ : select_;
  if (!out.value) {
    auto it = mBehaviorTargets.find(key);
    if (it == mBehaviorTargets.end()) return nullptr;
    out.value = &it->second;
  }
  return &out;
}

BehaviorSystem::Unit BehaviorSystem::GetOutputUnit(OutputTargetType kind) const {
  // Asked several times per AI step: read in place, and the object is cast to
  // a unit once per value written, not on every read.
  Output* out = OutputOf(kind);
  const auto* r = out ? out->value->objectRef() : nullptr;
  if (!r || !*r) return Unit();
  if (out->readOf != r->raw()) {
    out->readOf = r->raw();
    out->unit = dynamic_cast<Character::Entity*>(r->raw());
  }
  // Shares the variable's ownership, as a cast reference does.
  return out->unit ? Unit(std::shared_ptr<Character::Entity>(r->shared(), out->unit)) : Unit();
}

engine::Variant BehaviorSystem::GetVariable(std::string_view key) const {
  auto it = mBehaviorTargets.find(key);
  return it == mBehaviorTargets.end() ? engine::Variant() : it->second;
}

}  // namespace OmbrelClient::AI
