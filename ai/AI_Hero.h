#pragma once
// AI_Hero: the AI of heroes of both sides. It reads the hero's configured
// move speed and warning range ("SysHeroMainVo" "move_speed",
// "warning_range"; the unit's own values without a row), builds the states
// Wait, Pursue, Fighting, then Warning for a BL boss and Follow for a hero
// that is not the player's (default Wait), and keeps the combat and
// auto-battle speed ratios (bus messages). An LM hero other than the player's
// follows the player's hero as host when it may assist it, keeps its seat in
// the moving hero's formation, and melee or strong heroes note when they are
// left behind (isBoost). The player's hero casts skills only in auto battle
// and sees its target within warning range + playerWarningAddition.
// Main thread only.
#include "ai/AI.h"

namespace OmbrelClient::AI {

class AI_Hero : public AI {
 public:
  void initFSM() override;
  void UpdateHoster() override;
  bool CheckAttackTargetWarningRangeReached() override;
  std::optional<SkillContainer> GetRandomSkill() override;
  void RegisterMsgHandler() override;
  void UnRegisterMsgHandler() override;

  bool isBoost = false;
  float autoCombatSpeedRatio = 1, inCombatSpeedRatio = 1;
  float moveSpeedFromConfig = 0, warningRangeFromConfig = 0;

 private:
  void Listen(bool add);
  // Move speed = configured × auto ratio × combat ratio.
  void ApplySpeed();
  // Warning range and radar detection radius.
  void ApplyWarningRange(float range);
  // Walks to this hero's seat in the player's moving formation.
  void FollowFormation(const Msg& msg);

  void OnAuto(const Msg& msg);
  void OnAutoClose(const Msg& msg);
  void OnCombatStart(const Msg& msg);
  void OnCombatEnd(const Msg& msg);
  void OnCombating(const Msg& msg);
  void OnHostChanged(const Msg& msg);
  void OnMoveStart(const Msg& msg) { FollowFormation(msg); }
  void OnMoveEnd(const Msg& msg);
};

}  // namespace OmbrelClient::AI
