/*
 * Takes buffs and high effects off the units of a target list, one unit after the other. The two
 * polarity kinds share ClearByPolarity, which parses the record's count once and spends it anew on
 * each target, BuffManager first and HighEffManager with the rest. The kinds for one named buff go
 * through RemoveLayers. A null list, an absent unit or a unit without a manager is passed over, so
 * the others are still handled.
 */
#include "effects/DispelHighEffActions.h"

#include "config_data/HighEffectData.h"
#include "core/log/ClientLogger.h"
#include "effects/BuffManager.h"
#include "effects/HighEffManager.h"
#include "engine/base/Parse.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

constexpr int32_t kPositive = 1;
constexpr int32_t kNegative = 2;

// Each present target of the list, on a copy: a removal may change the caller's list.
template <class F>
void EachTarget(const EntityListRef& targets, F f) {
  if (!targets) return;
  const EntityList copy = *targets;
  for (const auto& target : copy)
    if (target) f(target);
}

void RemoveLayers(const EntityListRef& targets, const std::string& buff_id, int32_t reduce_layers) {
  EachTarget(targets, [&](const engine::Ref<Entity>& target) {
    if (auto buffs = BuffManager::Of(target)) buffs->RemoveBuff_Local(buff_id, reduce_layers);
  });
}

}  // namespace

void PolarityClearAction::ClearByPolarity(int32_t mode, const char* kind) {
  if (!targetList || !data) return;
  int32_t count = 0;
  // Any other text would be read as some count and strip more, or less, than
  // the record means: nothing is removed.
  if (!engine::TryParseInt32(data->strParam1, count) || count < 0) {
    ClientLogger::Error(std::string(kind) + " " + higheffId + ": the count \"" + data->strParam1 +
                        "\" is not a whole number of 0 or more");
    return;
  }
  // The count is spent per target, not shared: with a count of 2, two targets can lose two effects
  // each.
  EachTarget(targetList, [&](const engine::Ref<Entity>& target) {
    const auto buffs = BuffManager::Of(target);
    // Without a buff manager nothing counts as removed, so the whole count is left for the high
    // effects.
    const int32_t removed = buffs ? buffs->ClearBuff(mode, count) : 0;
    // With a count of 5 and three buffs removed, the high effects get the remaining 2. Once the
    // buffs have used up the count the call must be skipped, because a remainder of 0 would be
    // read as no limit.
    if (count == 0 || removed < count)
      if (auto highEffects = HighEffManager::Of(target)) highEffects->ClearHighEffect(mode, count - removed);
  });
}

void QuSanAction::doStartHighEffect_Special() { ClearByPolarity(kPositive, "QuSanAction"); }

void JingHuaAction::doStartHighEffect_Special() { ClearByPolarity(kNegative, "JingHuaAction"); }

void ClearAllDebuffAction::doStartHighEffect_Special() {
  EachTarget(targetList, [](const engine::Ref<Entity>& target) {
    if (auto buffs = BuffManager::Of(target)) buffs->ClearBuff(kNegative, 0);
    if (auto highEffects = HighEffManager::Of(target)) highEffects->ClearHighEffect(kNegative, 0);
  });
}

void ClearAllBuffAction::doStartHighEffect_Special() {
  if (data) RemoveLayers(targetList, data->strParam1, -1);
}

void ClearHalfBuffAction::doStartHighEffect_Special() {
  // The -2 is a code for halving, not a number of layers: three layers lose one, and a single
  // layer stays.
  if (data) RemoveLayers(targetList, data->strParam1, -2);
}

}  // namespace OmbrelClient::Character
