/*
 * Expands one list of names and numbers twice, once into integer constants and once into a table
 * that pairs each number with its name, so the two cannot drift apart. The list is handed another
 * macro as X, and it is undefined again at the end, so code that includes the header reads the
 * class instead.
 */
#pragma once
// Numbers of the battle domain of the numbered bus (30001 to 31000). Lua scripts
// hold the same numbers, so the values are fixed; gaps are unused numbers.
#include "core/bus/MessageTypeEntry.h"

// Keep the numbers ascending by hand: the table takes the list's order and nothing here sorts it.
// The compiler rejects a repeated name but accepts a repeated number. Free inside the range are
// 30045, 30071, 30079 to 30081 and 30089 to 30999. Each line but the last ends in a backslash, and
// a // comment before one would swallow the rest of the list.
#define OMBREL_BATTLE_MESSAGE_TYPE_ENTRIES(X) \
  X(Battle_Null, 30001) \
  X(Battle_Spawn_Start, 30002) \
  X(Battle_Spawn_End, 30003) \
  X(Battle_Spawn_Player_Finished, 30004) \
  X(Battle_Spawn_One_Finished, 30005) \
  X(Battle_Spawn_Finished, 30006) \
  X(Battle_Spawn_Players_Finished, 30007) \
  X(Battle_Spawn_NextWave, 30008) \
  X(Battle_Spawn_OneWaveSpawned, 30009) \
  X(Battle_Spawn_AllWavesSpawned, 30010) \
  X(Battle_Spawn_BossSpawnMonster, 30011) \
  X(Battle_Spawn_FirstBLUnit, 30012) \
  X(Battle_Spawn_Fight_Enemies_Finished, 30013) \
  X(Battle_Finish_Level_Start, 30014) \
  X(Battle_Action_NextRound, 30015) \
  X(Battle_GameStart, 30016) \
  X(Battle_GameStartUI, 30017) \
  X(Battle_GamePrepare, 30018) \
  X(Battle_GamePause, 30019) \
  X(Battle_GameResume, 30020) \
  X(Battle_GamePlay, 30021) \
  X(Battle_GameStop, 30022) \
  X(Battle_GameOver, 30023) \
  X(Battle_GameExit, 30024) \
  X(Battle_GameRestart, 30025) \
  X(Battle_TimeUp, 30026) \
  X(Battle_Action_ChangePlayer, 30027) \
  X(Battle_Action_SetTarget, 30028) \
  X(Battle_Action_MoveTarget, 30029) \
  X(Battle_Action_MoveTarget_Cancel, 30030) \
  X(Battle_Action_CombatStart, 30031) \
  X(Battle_Action_CombatEnd, 30032) \
  X(Battle_Action_BossCameraStart, 30033) \
  X(Battle_Action_BossCameraEnd, 30034) \
  X(Battle_Action_MeetTarget, 30035) \
  X(Battle_Action_AttractHpMp, 30036) \
  X(Battle_Action_OneWaveKilled, 30037) \
  X(Battle_Action_GameEnd, 30038) \
  X(Battle_Action_PassStart, 30039) \
  X(Battle_Action_PassEnd, 30040) \
  X(Battle_Action_RoundEnd, 30041) \
  X(Battle_Action_RoundStart, 30042) \
  X(Battle_Action_RoundStartSpawn, 30043) \
  X(Battle_Action_RoundExit, 30044) \
  X(XueZhanBattle_Action_RoundStart, 30046) \
  X(XueZhanBattle_Action_RoundStartSpawn, 30047) \
  X(XueZhanBattle_Action_RoundExit, 30048) \
  X(Battle_Action_AUTO, 30049) \
  X(Battle_Action_AUTO_Close, 30050) \
  X(Battle_Action_AddBuff, 30051) \
  X(Battle_Action_RemoveBuff, 30052) \
  X(Battle_Action_SkillClick, 30053) \
  X(Battle_Action_SkillCDEnd, 30054) \
  X(Battle_Action_HeroSkillLoaded, 30055) \
  X(Battle_Action_TheGoal, 30056) \
  X(Battle_Action_PlaySound, 30057) \
  X(Battle_Action_Joystick_TouchMove, 30058) \
  X(Battle_Action_Joystick_TouchUp, 30059) \
  X(Battle_Control_GamePrepare, 30060) \
  X(Battle_Control_GameStop, 30061) \
  X(Battle_Control_GameResume, 30062) \
  X(Battle_Control_GameOver, 30063) \
  X(Battle_Control_GameExit, 30064) \
  X(Battle_Control_GameRestart, 30065) \
  X(Battle_Control_GamePause, 30066) \
  X(Battle_Control_GamePlay, 30067) \
  X(Battle_Control_GameCutSceneStart, 30068) \
  X(Battle_Control_GameCutSceneEnd, 30069) \
  X(Battle_Camera_Victory, 30070) \
  X(Battle_Dialog_Wound, 30072) \
  X(Battle_BossStartWarning, 30073) \
  X(UpdateServerTime, 30074) \
  X(UpdateResetData, 30075) \
  X(App_Restart, 30076) \
  X(Battle_Preload_End, 30077) \
  X(Battle_Action_NextHero, 30078) \
  X(Battle_Spawner_PlayerAppearEffect, 30082) \
  X(Battle_Add_One_Hero, 30083) \
  X(Battle_Add_One_Monster, 30084) \
  X(BattleStateChange, 30085) \
  X(Battle_Fail, 30086) \
  X(Battle_AddDamage, 30087) \
  X(Battle_AddSkill, 30088) \
  X(Battle_Max, 31000)

namespace OmbrelClient::Message {

// Some members have no Battle_ prefix, such as App_Restart (30076), so the number and not the name
// tells the domain.
class BattleMessageType {
 public:
  // Both bounds belong to the range and repeat values from the list: msg_start is Battle_Null and
  // msg_end is Battle_Max. A changed bound has to change in both places and in ClientMsg.
  static constexpr int32_t msg_start = 30001;
  static constexpr int32_t msg_end = 31000;
// X(Battle_Fail, 30086) becomes static constexpr int32_t Battle_Fail = 30086; here. Undefined
// right after use because the entity header defines the same macro name.
#define OMBREL_MESSAGE_CONSTANT(name, value) static constexpr int32_t name = value;
  OMBREL_BATTLE_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_CONSTANT)
#undef OMBREL_MESSAGE_CONSTANT

  // Every entry in ascending order, with its name.
#define OMBREL_MESSAGE_ENTRY(name, value) MessageTypeEntry{#name, value},
  static constexpr MessageTypeEntry entries[] = {OMBREL_BATTLE_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_ENTRY)};
#undef OMBREL_MESSAGE_ENTRY
};

}  // namespace OmbrelClient::Message

#undef OMBREL_BATTLE_MESSAGE_TYPE_ENTRIES
