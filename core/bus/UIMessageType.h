/*
 * Turns one list of name and number pairs into two things that cannot drift apart: compile-time
 * constants for code that sends or listens, and a table that pairs each number with its name as
 * text. The list is a macro that takes another macro, X, and applies it to each pair;
 * UIMessageType expands it twice with a different X each time. UIMessageManager accepts these
 * constants as its code argument. The helper macros are undefined after use, so a source that
 * includes the header sees the class but not the list.
 */
#pragma once
// Numbers of the user-interface domain of the numbered bus (32001 to 33000). Lua scripts
// hold the same numbers, so the values are fixed; gaps are unused numbers.
#include "core/bus/MessageTypeEntry.h"

// Add or change a message here and both expansions follow. Keep the pairs sorted by number,
// because the table takes the order of the list and nothing sorts it. A repeated name fails to
// compile as a second member of the same name, but a repeated number or one outside msg_start to
// msg_end compiles silently. Each line but the last ends in a backslash, so a pair added at the
// end needs one on the line before it. A // comment inside the list would swallow the pairs after
// it, since lines are joined before comments are removed.
#define OMBREL_UI_MESSAGE_TYPE_ENTRIES(X) \
  X(UI_Null, 32001) \
  X(UI_TopView_UpdateTitle, 32002) \
  X(UI_TopView_BackButton, 32003) \
  X(UI_MainMenu_CloseModel, 32006) \
  X(UI_MainMenu_OpenModel, 32007) \
  X(UI_StopView_ShowHP, 32008) \
  X(UI_TeamView_OpenModel, 32009) \
  X(UI_ChapterView_CameraMove, 32010) \
  X(UI_ChapterView_ClickMapItem, 32011) \
  X(UI_ChapterView_CameraControl, 32012) \
  X(UI_ChapterView_CameraReady, 32013) \
  X(UI_ChapterView_ShowModel, 32014) \
  X(UI_ChapterView_HideModel, 32015) \
  X(UI_UpdateView_Update, 32016) \
  X(UI_SceneManager_OpenLevelView, 32017) \
  X(UI_ViewTree_OpenSoulMatchView, 32018) \
  X(UI_ViewTree_OpenFabaoLootView, 32019) \
  X(UI_ViewTree_OpenDayantaView, 32020) \
  X(UI_FabaoRobFinishView_FabaoChipId, 32021) \
  X(UI_FabaoRobFinishView_GetReward, 32022) \
  X(UI_WaitingView_WebRequest_Start, 32023) \
  X(UI_WaitingView_WebRequest_End, 32024) \
  X(UI_WaitingView_WebRequest_TimeOut, 32025) \
  X(UI_WaitingView_WebRequest_Error, 32026) \
  X(UI_WaitingView_WebRequest_Failed, 32027) \
  X(UI_WaitingView_WebRequest_TokenError, 32028) \
  X(UI_Battle_Round, 32029) \
  X(UI_TiliJingli, 32030) \
  X(UI_GoldDiamond, 32031) \
  X(UI_ZhanDouLi, 32032) \
  X(UI_LoadingView_ChangeScene_Start, 32033) \
  X(UI_LoadingView_ChangeScene_End, 32034) \
  X(UI_LoadingView_Downland_Start, 32035) \
  X(UI_LoadingView_Downland_Update, 32036) \
  X(UI_LoadingView_Downland_End, 32037) \
  X(UI_RedBall_Update, 32038) \
  X(UI_RedBallManager_UpdateDYT, 32039) \
  X(UI_RedBallManager_UpdateChouka, 32040) \
  X(UI_RedBallManager_UpdateTask, 32041) \
  X(UI_PlayVoice, 32042) \
  X(UI_StopVoice, 32043) \
  X(UI_Dialog_Start, 32044) \
  X(UI_Dialog_End, 32045) \
  X(UI_Click_Level, 32047) \
  X(UI_FairyLandView_Open, 32048) \
  X(UI_FairyLandView_Close, 32049) \
  X(UI_ChapterView_Open, 32050) \
  X(UI_ChapterView_Close, 32051) \
  X(UI_DailyCopyView_Open, 32052) \
  X(UI_DailyCopyGroupView_Open, 32053) \
  X(UI_ModuleManager_Check, 32054) \
  X(UI_ModuleManager_ModuleUnlocked, 32055) \
  X(UI_ModuleManager_ModuleUnlockedView_ClickOK, 32056) \
  X(UI_Key_OnPress, 32057) \
  X(UI_GameObjec_OnClick, 32058) \
  X(UI_BossPreView_Show, 32059) \
  X(UI_BossPreView_Show_Start, 32060) \
  X(UI_BossPreView_Show_End, 32061) \
  X(UI_MorphPreView_Show, 32062) \
  X(UI_MorphPreView_Show_Start, 32063) \
  X(UI_MorphPreView_Show_End, 32064) \
  X(UI_Victory, 32065) \
  X(UI_SummonView_Wait, 32066) \
  X(UI_JoystickView_TouchDown, 32067) \
  X(UI_JoystickView_TouchMove, 32068) \
  X(UI_JoystickView_TouchUp, 32069) \
  X(UI_JoystickView_Show, 32070) \
  X(UI_SkillView_RageMax, 32071) \
  X(UI_SkillView_RageAdd, 32072) \
  X(UI_FinishTaskViewOpen, 32073) \
  X(Reset_Resolution, 32074) \
  X(UI_BeforeOpenView, 32075) \
  X(UI_AfterOpenView, 32076) \
  X(UI_AfterCloseView, 32077) \
  X(UI_HideView, 32078) \
  X(UI_HurtView_HurtItemDestroy, 32079) \
  X(UI_PushMessage, 32080) \
  X(UI_PopupActionFinished, 32081) \
  X(UI_PopupViewFinished, 32082) \
  X(UI_TestScene_Tip, 32083) \
  X(UI_PassKeyPressed, 32084) \
  X(Open_TX, 32085) \
  X(Close_TX, 32086) \
  X(UI_ResetData, 32097) \
  X(UI_MaskView_Open, 32098) \
  X(UI_MaskView_Close, 32099) \
  X(UI_BattleFinished, 32100) \
  X(UI_MaskView_Show, 32101) \
  X(UI_MaskView_Hide, 32102) \
  X(UI_SwitchInitView_Show, 32103) \
  X(UI_EquipSelect_Configid, 32104) \
  X(UI_PlayerUpViewFinished, 32105) \
  X(UI_TipViewFinished, 32106) \
  X(UI_BattlePowerUpViewFinished, 32107) \
  X(UI_ExpActionEnd, 32108) \
  X(UI_SweepActionEnd, 32109) \
  X(UI_CheckBattlePower, 32110) \
  X(UI_FaBaoSelect_Configid, 32121) \
  X(UI_ModuleUnlockCheckFinished, 32122) \
  X(UI_UpdateFabaoQianghuaView, 32123) \
  X(UI_TimeRewardReached, 32124) \
  X(UI_UpdateTimeRewardInfo, 32125) \
  X(UI_TopView_ShowBg, 32126) \
  X(UI_SoulMatch_Hero, 32127) \
  X(UI_JJCRankLevelUp, 32128) \
  X(UI_NightExplor_Key, 32135) \
  X(UI_Nightmare_SetHp, 32136) \
  X(UI_Nightmare_Popup, 32137) \
  X(UI_Nightmare_Refresh, 32138) \
  X(UI_Nightmare_Escape, 32139) \
  X(UI_Mainmenu_Tween, 32141) \
  X(UI_NightExplor_PlayAnim, 32143) \
  X(UI_NightExplor_IsPass, 32144) \
  X(UI_Team_Tween, 32147) \
  X(UI_Tween_Start, 32148) \
  X(UI_Tween_End, 32149) \
  X(UI_GuidePressGroundTime, 32161) \
  X(UI_SkillUnLockSingle, 32162) \
  X(UI_SkillLockAll, 32163) \
  X(UI_SkillLockSingle, 32164) \
  X(UI_Guide_Click_Move, 32165) \
  X(UI_Guide_Click_Jijie, 32166) \
  X(UI_Guide_PlayEffect, 32167) \
  X(UI_Guide_ShowAutoManual, 32168) \
  X(UI_Update_Guide, 32169) \
  X(UI_Update_Joystick, 32170) \
  X(UI_Guide_Optional, 32171) \
  X(UI_Guide_AddAction, 32172) \
  X(UI_Guide_ClearAction, 32173) \
  X(UI_YuanlingTween_Pos1, 32174) \
  X(UI_YuanlingTween_Pos2, 32175) \
  X(UI_YuanlingTween_Pos3, 32176) \
  X(UI_YuanlingTween_Pos4, 32177) \
  X(UI_FabaoRobActionEnd, 32178) \
  X(UI_RoleLevelUp, 32181) \
  X(UI_BlackPageStart, 32182) \
  X(UI_BlackPageEnd, 32183) \
  X(UI_NightExplor_Refresh, 32185) \
  X(UI_Guide_FinishAction, 32186) \
  X(UI_OptionalGuideShow, 32187) \
  X(UI_BeheadDemon_Hero, 32188) \
  X(UI_OptionalGuideHide, 32189) \
  X(UI_OpenView_Update, 32190) \
  X(UI_Dialog_IconTween, 32191) \
  X(UI_Dialog_ContentTween, 32192) \
  X(UI_JinjieSuc_Tween, 32193) \
  X(UI_CheckPlayerView_Tween, 32194) \
  X(UI_GetItemView_Tween, 32195) \
  X(UI_PopView_Tween, 32196) \
  X(UI_NightExplor_ResetPos, 32197) \
  X(UI_ChapterOpenNoLastPass, 32198) \
  X(UI_ChapterHeiMu_End, 32199) \
  X(UI_Nightmare_Monster, 32200) \
  X(UI_Store_Refresh, 32201) \
  X(UI_Joystick_TouchMove, 32221) \
  X(UI_GuideView_Open, 32301) \
  X(UI_GuideView_Close, 32302) \
  X(UI_Notice_Update, 32311) \
  X(UI_Divine_To_Center, 32313) \
  X(UITalkTypeOver, 32401)

namespace OmbrelClient::Message {

// Holds only static constants and is never needed as an object. The entry names share the class
// scope with msg_start, msg_end and entries, so no pair may use one of those three names. Some
// names, such as Reset_Resolution, Open_TX and UITalkTypeOver, lack the UI_ prefix, so the domain
// of a message must be told by its number and not by its name.
class UIMessageType {
 public:
  // Equal to UI_Null, the first pair of the list, so the two must change together.
  static constexpr int32_t msg_start = 32001;
  // Upper bound of the domain, not the last number in use: the list ends at 32401, which leaves
  // 32402 to 33000 free for new pairs.
  static constexpr int32_t msg_end = 33000;
// First form of X: the pair UI_Null, 32001 becomes a static constexpr int32_t UI_Null = 32001.
// Being a constant expression, it can serve as a case label or a template argument.
#define OMBREL_MESSAGE_CONSTANT(name, value) static constexpr int32_t name = value;
  // The second expansion, below, turns the same pair into an entry with the text "UI_Null" and
  // 32001. The text comes from the identifier itself, so renaming a constant also changes the name
  // that readers of the table see.
  OMBREL_UI_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_CONSTANT)
#undef OMBREL_MESSAGE_CONSTANT

  // Every entry in ascending order, with its name.
#define OMBREL_MESSAGE_ENTRY(name, value) MessageTypeEntry{#name, value},
  static constexpr MessageTypeEntry entries[] = {OMBREL_UI_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_ENTRY)};
#undef OMBREL_MESSAGE_ENTRY
};

}  // namespace OmbrelClient::Message

#undef OMBREL_UI_MESSAGE_TYPE_ENTRIES
