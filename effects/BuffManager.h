#pragma once
// BuffManager: the buffs one unit carries (a unit component, kept under
// "BuffManager"). Skills, high effects and buffs add and remove buffs through
// the factory's buff actions (ActionManager::AddBuff, StartBuff, RemoveBuff),
// whose plays reach AddBuff_Action, DoBuff and RemoveBuff_Action here. A buff
// is added with layers up to its record's limit, applies its data changes,
// high effects and attached buff on arrival and at every period, raises its
// state once while held, expires by its duration in the per-frame tick,
// reverts its data changes per removed layer and, whenever it arrives, gains
// a layer or leaves, sends Battle_Action_AddBuff (30051) or
// Battle_Action_RemoveBuff (30052) with a JSON text for Lua. On a replay- or
// network-driven carrier buffs are held and noticed but never applied,
// reverted or ticked. Refused adds are logged (missing record, state
// condition, invincibility) or silent (a failed probability roll); nothing
// is thrown. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/BuffVo.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Character {

class BaseAction;
class StartBuffAction;

class BuffManager : public UnitComponent {
 public:
  BuffManager();

  // The unit's manager; none for no unit or a unit without one.
  static std::shared_ptr<BuffManager> Of(const engine::Ref<Entity>& unit);

  // The held buffs by id, in the order they were added.
  std::vector<std::pair<std::string, std::shared_ptr<BuffVo>>> buffList;
  // The start action of each held buff id.
  std::map<std::string, std::shared_ptr<StartBuffAction>> buffActionList;
  bool useProbability = true;

  void AddBuff_Action(const std::string& buff_id, int32_t skill_level, const engine::Ref<Entity>& casterUnit);
  // reduce_layers: -1 all, -2 half, n > 0 that many.
  void RemoveBuff_Action(const std::string& buff_id, int32_t reduce_layers);
  void AddBuff_Local(const std::string& buff_id, int32_t skill_level, const engine::Ref<Entity>& casterUnit);
  void RemoveBuff_Local(const std::string& buff_id, int32_t reduce_layers);
  // Removes whole buffs of a polarity (mode 1 buffs, 2 debuffs), at most count
  // of them (all for count 0 or below); the number selected.
  int32_t ClearBuff(int32_t mode, int32_t count);
  // The effect and registration step of a start action's play.
  void DoBuff(const std::string& buff_id, const std::shared_ptr<StartBuffAction>& action);

  bool IsHaveBuff(const std::string& buffId) const;
  std::shared_ptr<BuffVo> GetBuff(const std::string& buff_id) const;
  // The distinct held ids whose row shows an icon ("show_icon" 1).
  std::vector<std::string> GetShowBuffs() const;
  static bool IsShowBuff(const std::string& buff_id);
  // Removes the buff entirely through the factory.
  void OnBuffEnd(const std::string& buff_id);
  // Destroys every registered start action and forgets them.
  void DestroyActions();

  void OnUpdate(float deltaTime) override;
  void OnStop() override;
  void OnDeath(const engine::Ref<Entity>& attacker) override;
  void OnExit() override;

 private:
  bool Applies() const;  // the carrier is simulated here (neither replay nor network driven)
  void doAddBuff_All(const std::string& buff_id, int32_t skill_level, const engine::Ref<Entity>& casterUnit);
  void doBuff_Master(const std::string& buff_id, int32_t skill_level);
  void doUpdateBuff_Master(float deltaTime);
  void doRemoveBuff_All(const std::string& buff_id, int32_t k);
  void doRevertBuff_Master(const std::shared_ptr<BuffVo>& buff, int32_t k);
  void SendMsg(int32_t type, const std::shared_ptr<BuffVo>& buff) const;
  void Clear();
  void DestroyBuffs();
  std::shared_ptr<StartBuffAction> ActionOf(const std::string& buff_id) const;

  static constexpr int32_t kMaxAttachDepth = 32;
  int32_t attachDepth_ = 0;  // attached-buff adds running inside applications
  std::vector<std::shared_ptr<BuffVo>> tickScratch_;  // the tick's snapshot, kept for its capacity
};

}  // namespace OmbrelClient::Character
