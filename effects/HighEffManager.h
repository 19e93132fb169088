#pragma once
// HighEffManager: the unit component that holds a unit's high effects
// (Entity::highEffManager). Skills, skill phases, buffs, high effects and
// auras add one through AddHighEffect_PreHandler, which registers it with the
// registrar action and then starts it by its record's trigger: at once, once
// for as long as the manager lives (Forever), or on every unit message of its
// trigger about this unit. A start passes the invincibility, cooldown and
// probability tests (a percentage roll on the engine's one generator), then,
// from the next frame on the manager's own task group, sets the cooldown,
// waits the delay, searches the targets around the unit and starts the
// effect through the factory (StartHighEffect). Removal destroys the start
// action recorded for the id, which reverts the states it set.
//
// Main thread only. The two warnings (condition, invincibility) are the only
// messages; everything else that refuses does so silently. Each held effect
// has at most one bus listener, withdrawn when the effect is removed or the
// manager is cleared, and the listener holds the manager weakly.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/MobaMessage.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Character {

class BaseAction;
class Entity;
class HighEffVo;

class HighEffManager : public UnitComponent {
 public:
  using Unit = engine::Ref<Entity>;
  using Point = std::optional<engine::Vector3>;

  HighEffManager();
  ~HighEffManager() override;

  std::string higheff_id;  // the id of the trigger registration being made
  std::map<std::string, std::shared_ptr<BaseAction>> mActions;
  // The held effects in the order of their first add (an entry may be none).
  std::vector<std::pair<std::string, std::shared_ptr<HighEffVo>>> mHighEffList;
  std::map<std::string, std::string> mTriggers;
  std::map<std::string, float> higheffCDCache;
  std::vector<std::string> mForeverActions;
  std::shared_ptr<Tasks::CoroutineManager> mCoroutineManager;  // the manager's own group

  // The unit's manager, or none for no unit or a unit without one.
  static std::shared_ptr<HighEffManager> Of(const Unit& unit);
  Unit unit() const { return self(); }

  void AddHighEffect_PreHandler(const std::string& higheff_id, int32_t skill_level, const Unit& casterUnit,
                                const Point& skillPosition = std::nullopt);
  void RemoveHighEffect_PreHandler(const std::string& higheffect_id);
  std::shared_ptr<HighEffVo> AddHighEffect_Action(const std::string& higheff_id, int32_t skill_level,
                                                  const Unit& casterUnit, const Point& skillPosition);
  void RemoveHighEffect_Action(const std::string& higheff_id);
  std::shared_ptr<HighEffVo> AddHighEffect_Local(const std::string& higheff_id, int32_t skill_level,
                                                 const Unit& casterUnit, const Point& skillPosition);
  void RemoveHighEffect_Local(const std::string& higheff_id);
  // Removes whole effects by polarity (1 buff, 2 debuff) in the order held,
  // at most `count` when count > 0; returns how many were selected.
  int32_t ClearHighEffect(int32_t mode, int32_t count);

  bool HasHighEffect(const std::string& higheffect_id) const;
  std::shared_ptr<HighEffVo> GetHighEffect(const std::string& higheffect_id) const;
  void AddAction(const std::string& higheff_id, const std::shared_ptr<BaseAction>& action);
  void RemoveAction(const std::string& higheff_id);
  void ClearAllHighEffCacheTime() { higheffCDCache.clear(); }
  bool IsInHighEffCDCacheTime(const std::string& higheff_id) const;
  void ResetHighEffCDCacheTime(const std::string& higheff_id, float cdTime);

  void AddTrigger(const std::string& higheffect_id, const std::string& trigger_id);
  void RemoveTrigger(const std::string& higheffect_id);
  std::optional<std::string> FindTrigger(const std::string& trigger_id) const;
  void DestroyTriggers();

  void AddHighEffect_Handler(const std::shared_ptr<HighEffVo>& h);
  void StartHighEffect(const std::shared_ptr<HighEffVo>& h);
  void DestroyHighEffects_Local();
  void DestroyActions();
  void Clear();

  // The number of bus listeners this manager holds (one per listening effect).
  size_t ListenerCount() const { return listeners_.size(); }

  void OnUpdate(float deltaTime) override;
  void OnStop() override;
  void OnExit() override;
  void OnDeath(const Unit& attacker) override;

 private:
  struct Listener {
    int32_t code = 0;
    Message::MobaMessageFunc func;
  };
  void Listen(const std::string& id, int32_t code);
  void Unlisten(const std::string& id);
  void UnlistenAll();
  void OnTriggerMessage(const std::string& id, const std::shared_ptr<Message::MobaMessage>& msg);

  std::map<std::string, Listener> listeners_;
};

}  // namespace OmbrelClient::Character
