// The numbered-bus id tables: Lua scripts hold the same numbers, so a table
// must list every entry, in ascending order, inside its domain's range.
#include <gtest/gtest.h>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/bus/ActionMessageType.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/ClientMsg.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/UIMessageType.h"

namespace OmbrelClient::Message {
namespace {

// One row of expectations for a domain: the table and the bounds its class declares, followed by
// the range, entry count and last name they have to match. The pointers and the span refer to
// string literals and static arrays, so a row owns nothing and can be copied freely.
struct Table {
  const char* name;
  std::span<const MessageTypeEntry> entries;
  // Declared by the message class apart from its entries, so they are compared both with the first
  // entry and with the range in ClientMsg.
  int32_t msg_start, msg_end;
  int32_t rangeBegin, rangeEnd;  // ClientMsg's range of the domain
  // Written by hand instead of taken from the table, so an added or dropped entry fails the test
  // until this number is changed too. For Game the 51 is made up of 34001, the 26 numbers from
  // 34004 to 34029, the 23 from 34031 to 34053, and 35000.
  size_t count;
  // A name and not a number, because the tables end differently: Game closes with Game_Max on its
  // msg_end, UI with UITalkTypeOver at 32401, short of its own.
  const char* last;
};

// Arrays of different lengths are different types; the span gives the tables one common type, so
// they fit in the same row type and the same loop. T needs a static array member called entries.
template <class T>
std::span<const MessageTypeEntry> Entries() {
  // Takes the length from the array type and copies no entry. The array is a static member, so the
  // span stays valid after the return.
  return std::span<const MessageTypeEntry>(T::entries);
}

TEST(MessageTypesTest, EveryTableIsCompleteAscendingAndInsideItsRange) {
  // The values are matched to the fields by position. Four numbers stand side by side, first the
  // two of the message class and then the two of ClientMsg, and a swapped pair would still
  // compile, so a new row has to keep this order.
  const Table tables[] = {
      {"Battle", Entries<BattleMessageType>(), BattleMessageType::msg_start, BattleMessageType::msg_end,
       ClientMsg::Battle_Msg_Begin, ClientMsg::Battle_Msg_End, 84, "Battle_Max"},
      {"Entity", Entries<EntityMessageType>(), EntityMessageType::msg_start, EntityMessageType::msg_end,
       ClientMsg::Entity_Msg_Begin, ClientMsg::Entity_Msg_End, 68, "Entity_Max"},
      {"UI", Entries<UIMessageType>(), UIMessageType::msg_start, UIMessageType::msg_end, ClientMsg::UI_Msg_Begin,
       ClientMsg::UI_Msg_End, 160, "UITalkTypeOver"},
      {"Action", Entries<ActionMessageType>(), ActionMessageType::msg_start, ActionMessageType::msg_end,
       ClientMsg::Action_Msg_Begin, ClientMsg::Action_Msg_End, 3, "Action_Max"},
      {"Game", Entries<GameMessageType>(), GameMessageType::msg_start, GameMessageType::msg_end,
       ClientMsg::Game_Msg_Begin, ClientMsg::Game_Msg_End, 51, "Game_Max"},
  };
  for (const auto& t : tables) {
    // Adds the domain name to each failure reported in this round of the loop; the comparisons
    // below would otherwise show numbers without telling which table they belong to.
    SCOPED_TRACE(t.name);
    // Fatal, unlike the checks after it: a wrong count ends the whole test, and the tables further
    // down are not looked at. It has to come before front() and back(), which are undefined on an
    // empty span; the smallest count expected here is 3.
    ASSERT_EQ(t.entries.size(), t.count);
    EXPECT_EQ(t.msg_start, t.rangeBegin);
    EXPECT_EQ(t.msg_end, t.rangeEnd);
    // Together with the ascending order checked below, this keeps each entry from lying under
    // msg_start.
    EXPECT_EQ(t.entries.front().value, t.msg_start) << "the first entry is msg_start";
    // Both names are character pointers, and comparing those would compare addresses. Turning one
    // into a std::string makes it a comparison of the text.
    EXPECT_EQ(std::string(t.entries.back().name), t.last);
    // Starts at 1 because each entry is compared with the one before it. The strict comparison
    // refuses a repeated number as well as a wrong order, while gaps pass: in Game, 34001 < 34004,
    // 34029 < 34031 and 34053 < 35000 all hold. A failure names the later entry of the pair.
    for (size_t i = 1; i < t.entries.size(); ++i)
      EXPECT_LT(t.entries[i - 1].value, t.entries[i].value) << t.entries[i].name;
  }
  // The upper end is checked outside the loop because the last entry does not sit on msg_end in
  // every table. As the entries ascend, a last UI number below msg_end bounds the whole UI table.
  EXPECT_EQ(UIMessageType::UITalkTypeOver, 32401);
  EXPECT_LT(UIMessageType::UITalkTypeOver, UIMessageType::msg_end) << "the UI table has no last entry at msg_end";
  // Here the last entry is the bound itself, so the ascending order keeps the others below it.
  // Battle ends at 31000 and Entity starts at 31001, so the two domains touch without sharing a
  // number.
  EXPECT_EQ(BattleMessageType::Battle_Max, BattleMessageType::msg_end);
  EXPECT_EQ(GameMessageType::Game_Max, GameMessageType::msg_end);
}

// Every name with its number, in table order, as the Lua scripts use them.
// Battle: 84
constexpr const char* kBattleValues =
    "Battle_Null=30001 Battle_Spawn_Start=30002 Battle_Spawn_End=30003 Battle_Spawn_Player_Finished=30004 "
    "Battle_Spawn_One_Finished=30005 Battle_Spawn_Finished=30006 Battle_Spawn_Players_Finished=30007 "
    "Battle_Spawn_NextWave=30008 Battle_Spawn_OneWaveSpawned=30009 Battle_Spawn_AllWavesSpawned=30010 "
    "Battle_Spawn_BossSpawnMonster=30011 Battle_Spawn_FirstBLUnit=30012 "
    "Battle_Spawn_Fight_Enemies_Finished=30013 Battle_Finish_Level_Start=30014 Battle_Action_NextRound=30015 "
    "Battle_GameStart=30016 Battle_GameStartUI=30017 Battle_GamePrepare=30018 Battle_GamePause=30019 "
    "Battle_GameResume=30020 Battle_GamePlay=30021 Battle_GameStop=30022 Battle_GameOver=30023 "
    "Battle_GameExit=30024 Battle_GameRestart=30025 Battle_TimeUp=30026 Battle_Action_ChangePlayer=30027 "
    "Battle_Action_SetTarget=30028 Battle_Action_MoveTarget=30029 Battle_Action_MoveTarget_Cancel=30030 "
    "Battle_Action_CombatStart=30031 Battle_Action_CombatEnd=30032 Battle_Action_BossCameraStart=30033 "
    "Battle_Action_BossCameraEnd=30034 Battle_Action_MeetTarget=30035 Battle_Action_AttractHpMp=30036 "
    "Battle_Action_OneWaveKilled=30037 Battle_Action_GameEnd=30038 Battle_Action_PassStart=30039 "
    "Battle_Action_PassEnd=30040 Battle_Action_RoundEnd=30041 Battle_Action_RoundStart=30042 "
    "Battle_Action_RoundStartSpawn=30043 Battle_Action_RoundExit=30044 XueZhanBattle_Action_RoundStart=30046 "
    "XueZhanBattle_Action_RoundStartSpawn=30047 XueZhanBattle_Action_RoundExit=30048 Battle_Action_AUTO=30049 "
    "Battle_Action_AUTO_Close=30050 Battle_Action_AddBuff=30051 Battle_Action_RemoveBuff=30052 "
    "Battle_Action_SkillClick=30053 Battle_Action_SkillCDEnd=30054 Battle_Action_HeroSkillLoaded=30055 "
    "Battle_Action_TheGoal=30056 Battle_Action_PlaySound=30057 Battle_Action_Joystick_TouchMove=30058 "
    "Battle_Action_Joystick_TouchUp=30059 Battle_Control_GamePrepare=30060 Battle_Control_GameStop=30061 "
    "Battle_Control_GameResume=30062 Battle_Control_GameOver=30063 Battle_Control_GameExit=30064 "
    "Battle_Control_GameRestart=30065 Battle_Control_GamePause=30066 Battle_Control_GamePlay=30067 "
    "Battle_Control_GameCutSceneStart=30068 Battle_Control_GameCutSceneEnd=30069 Battle_Camera_Victory=30070 "
    "Battle_Dialog_Wound=30072 Battle_BossStartWarning=30073 UpdateServerTime=30074 UpdateResetData=30075 "
    "App_Restart=30076 Battle_Preload_End=30077 Battle_Action_NextHero=30078 "
    "Battle_Spawner_PlayerAppearEffect=30082 Battle_Add_One_Hero=30083 Battle_Add_One_Monster=30084 "
    "BattleStateChange=30085 Battle_Fail=30086 Battle_AddDamage=30087 Battle_AddSkill=30088 Battle_Max=31000 "
    "";
// Entity: 68
constexpr const char* kEntityValues =
    "Entity_Null=31001 Entity_Host_Changed=31002 Entity_Spawn=31006 Entity_Despawn=31007 "
    "Entity_PreWound=31008 Entity_Wound=31009 Entity_Death=31010 Entity_Destroy=31011 "
    "Entity_PreHitTarget=31012 Entity_HitTarget=31013 Entity_KillTarget=31014 Entity_Rebirth=31015 "
    "Entity_Move_Start=31016 Entity_Move_End=31017 Entity_GeDang=31018 Entity_Celebrity=31019 "
    "Entity_AddStepBackCheck=31021 Entity_RebirthAgain=31022 Entity_UnderGroud=31023 "
    "Entity_PrognosisDeath=31024 Entity_Change=31025 Entity_TriggerEnter=31026 Entity_HeroDeathTimer=31027 "
    "Entity_DefendTower=31028 Entity_HeroAvoidence=31029 Entity_Skill_PreStart=31030 Entity_Skill_Start=31031 "
    "Entity_Skill_End=31032 Entity_Skill_Interrupted=31033 Entity_Skill_Costed=31034 "
    "Entity_Skill_ShowGuideBar=31035 Entity_Skill_CastBerforeEnd=31036 Entity_Skill_R=31037 "
    "Entity_Skill_Failed=31038 Entity_Skill_NoTarget=31039 Entity_Skill_HitTarget=31040 "
    "Entity_Skill_HitByOther=31041 Entity_Skill_LockAll=31042 Entity_Skill_UnLockSingle=31043 "
    "Entity_Skill_LockSingle=31044 Entity_Attack_PreStart=31045 Entity_Attack_Start=31046 "
    "Entity_Attack_End=31047 Entity_Attack_Interrupted=31048 Entity_Attack_Failed=31049 "
    "Entity_Attack_HitTarget=31050 Entity_Attack_HitByOther=31051 Entity_AddBuff=31052 "
    "Entity_RemoveBuff=31053 Entity_Control_Interrupt_Skill=31054 Entity_Control_End_Skill=31055 "
    "Entity_Control_Move_Start=31056 Entity_Control_Move_Stop=31057 Entity_Control_Follow_Start=31058 "
    "Entity_Control_Follow_End=31059 Entity_Control_Defense=31060 Entity_Control_Taunt=31061 "
    "Entity_AI_Start=31062 Entity_AI_Stop=31063 Entity_AI_Pause=31064 Entity_AI_Resume=31065 "
    "Entity_CombatStart=31066 Entity_CombatEnd=31067 Entity_Combating=31068 Entity_JumpFont=31069 "
    "Entity_Skill_JieShao=31070 Entity_Combat_StepBackStart=31071 Entity_Max=32000 "
    "";
// UI: 160
constexpr const char* kUIValues =
    "UI_Null=32001 UI_TopView_UpdateTitle=32002 UI_TopView_BackButton=32003 UI_MainMenu_CloseModel=32006 "
    "UI_MainMenu_OpenModel=32007 UI_StopView_ShowHP=32008 UI_TeamView_OpenModel=32009 "
    "UI_ChapterView_CameraMove=32010 UI_ChapterView_ClickMapItem=32011 UI_ChapterView_CameraControl=32012 "
    "UI_ChapterView_CameraReady=32013 UI_ChapterView_ShowModel=32014 UI_ChapterView_HideModel=32015 "
    "UI_UpdateView_Update=32016 UI_SceneManager_OpenLevelView=32017 UI_ViewTree_OpenSoulMatchView=32018 "
    "UI_ViewTree_OpenFabaoLootView=32019 UI_ViewTree_OpenDayantaView=32020 "
    "UI_FabaoRobFinishView_FabaoChipId=32021 UI_FabaoRobFinishView_GetReward=32022 "
    "UI_WaitingView_WebRequest_Start=32023 UI_WaitingView_WebRequest_End=32024 "
    "UI_WaitingView_WebRequest_TimeOut=32025 UI_WaitingView_WebRequest_Error=32026 "
    "UI_WaitingView_WebRequest_Failed=32027 UI_WaitingView_WebRequest_TokenError=32028 UI_Battle_Round=32029 "
    "UI_TiliJingli=32030 UI_GoldDiamond=32031 UI_ZhanDouLi=32032 UI_LoadingView_ChangeScene_Start=32033 "
    "UI_LoadingView_ChangeScene_End=32034 UI_LoadingView_Downland_Start=32035 "
    "UI_LoadingView_Downland_Update=32036 UI_LoadingView_Downland_End=32037 UI_RedBall_Update=32038 "
    "UI_RedBallManager_UpdateDYT=32039 UI_RedBallManager_UpdateChouka=32040 "
    "UI_RedBallManager_UpdateTask=32041 UI_PlayVoice=32042 UI_StopVoice=32043 UI_Dialog_Start=32044 "
    "UI_Dialog_End=32045 UI_Click_Level=32047 UI_FairyLandView_Open=32048 UI_FairyLandView_Close=32049 "
    "UI_ChapterView_Open=32050 UI_ChapterView_Close=32051 UI_DailyCopyView_Open=32052 "
    "UI_DailyCopyGroupView_Open=32053 UI_ModuleManager_Check=32054 UI_ModuleManager_ModuleUnlocked=32055 "
    "UI_ModuleManager_ModuleUnlockedView_ClickOK=32056 UI_Key_OnPress=32057 UI_GameObjec_OnClick=32058 "
    "UI_BossPreView_Show=32059 UI_BossPreView_Show_Start=32060 UI_BossPreView_Show_End=32061 "
    "UI_MorphPreView_Show=32062 UI_MorphPreView_Show_Start=32063 UI_MorphPreView_Show_End=32064 "
    "UI_Victory=32065 UI_SummonView_Wait=32066 UI_JoystickView_TouchDown=32067 "
    "UI_JoystickView_TouchMove=32068 UI_JoystickView_TouchUp=32069 UI_JoystickView_Show=32070 "
    "UI_SkillView_RageMax=32071 UI_SkillView_RageAdd=32072 UI_FinishTaskViewOpen=32073 Reset_Resolution=32074 "
    "UI_BeforeOpenView=32075 UI_AfterOpenView=32076 UI_AfterCloseView=32077 UI_HideView=32078 "
    "UI_HurtView_HurtItemDestroy=32079 UI_PushMessage=32080 UI_PopupActionFinished=32081 "
    "UI_PopupViewFinished=32082 UI_TestScene_Tip=32083 UI_PassKeyPressed=32084 Open_TX=32085 Close_TX=32086 "
    "UI_ResetData=32097 UI_MaskView_Open=32098 UI_MaskView_Close=32099 UI_BattleFinished=32100 "
    "UI_MaskView_Show=32101 UI_MaskView_Hide=32102 UI_SwitchInitView_Show=32103 UI_EquipSelect_Configid=32104 "
    "UI_PlayerUpViewFinished=32105 UI_TipViewFinished=32106 UI_BattlePowerUpViewFinished=32107 "
    "UI_ExpActionEnd=32108 UI_SweepActionEnd=32109 UI_CheckBattlePower=32110 UI_FaBaoSelect_Configid=32121 "
    "UI_ModuleUnlockCheckFinished=32122 UI_UpdateFabaoQianghuaView=32123 UI_TimeRewardReached=32124 "
    "UI_UpdateTimeRewardInfo=32125 UI_TopView_ShowBg=32126 UI_SoulMatch_Hero=32127 UI_JJCRankLevelUp=32128 "
    "UI_NightExplor_Key=32135 UI_Nightmare_SetHp=32136 UI_Nightmare_Popup=32137 UI_Nightmare_Refresh=32138 "
    "UI_Nightmare_Escape=32139 UI_Mainmenu_Tween=32141 UI_NightExplor_PlayAnim=32143 "
    "UI_NightExplor_IsPass=32144 UI_Team_Tween=32147 UI_Tween_Start=32148 UI_Tween_End=32149 "
    "UI_GuidePressGroundTime=32161 UI_SkillUnLockSingle=32162 UI_SkillLockAll=32163 UI_SkillLockSingle=32164 "
    "UI_Guide_Click_Move=32165 UI_Guide_Click_Jijie=32166 UI_Guide_PlayEffect=32167 "
    "UI_Guide_ShowAutoManual=32168 UI_Update_Guide=32169 UI_Update_Joystick=32170 UI_Guide_Optional=32171 "
    "UI_Guide_AddAction=32172 UI_Guide_ClearAction=32173 UI_YuanlingTween_Pos1=32174 "
    "UI_YuanlingTween_Pos2=32175 UI_YuanlingTween_Pos3=32176 UI_YuanlingTween_Pos4=32177 "
    "UI_FabaoRobActionEnd=32178 UI_RoleLevelUp=32181 UI_BlackPageStart=32182 UI_BlackPageEnd=32183 "
    "UI_NightExplor_Refresh=32185 UI_Guide_FinishAction=32186 UI_OptionalGuideShow=32187 "
    "UI_BeheadDemon_Hero=32188 UI_OptionalGuideHide=32189 UI_OpenView_Update=32190 UI_Dialog_IconTween=32191 "
    "UI_Dialog_ContentTween=32192 UI_JinjieSuc_Tween=32193 UI_CheckPlayerView_Tween=32194 "
    "UI_GetItemView_Tween=32195 UI_PopView_Tween=32196 UI_NightExplor_ResetPos=32197 "
    "UI_ChapterOpenNoLastPass=32198 UI_ChapterHeiMu_End=32199 UI_Nightmare_Monster=32200 "
    "UI_Store_Refresh=32201 UI_Joystick_TouchMove=32221 UI_GuideView_Open=32301 UI_GuideView_Close=32302 "
    "UI_Notice_Update=32311 UI_Divine_To_Center=32313 UITalkTypeOver=32401 "
    "";
// Action: 3
constexpr const char* kActionValues =
    "Action_Null=33001 Action_Update_Task=33002 Action_Max=34000 "
    "";
// Game: 51
constexpr const char* kGameValues =
    "Game_Null=34001 Game_Restart=34004 Game_PushConfig=34005 Game_StartApp=34006 Game_QuitApp=34007 "
    "Game_RestartApp=34008 CheckResourceProgress=34009 CheckResourceOver=34010 "
    "DownLoadResourceTotalProgress=34011 DownLoadResourceProgress=34012 DownLoadResourceOver=34013 "
    "DownLoadBinDataProgress=34014 DownLoadBinDataOver=34015 LoadConfig_Start=34016 LoadConfig_End=34017 "
    "LoadScene_Start=34018 LoadScene_End=34019 LoadScene_PreStart=34020 Game_Reload=34021 "
    "Guide_CreateRole=34022 Guide_LoginGame=34023 PlayHomeBGM=34024 PlayBGM=34025 StopBGM=34026 "
    "PlayVoice=34027 StopVoice=34028 SwitchHomeWeather=34029 NetworkError=34031 StartDownload=34032 "
    "RequestDownload=34033 UpdateDownload=34034 DownloadFinished=34035 StartExtract=34036 UpdateExtract=34037 "
    "ExtractFinished=34038 UpdateError=34039 StartGameInit=34040 GameInitFinished=34041 "
    "StartCheckVersion=34042 CheckVersionFinished=34043 GameInitFinishedForTest=34044 "
    "UpdateDownloadProgress=34045 DownloadError=34046 Open_One_View=34047 Close_One_View=34048 "
    "PlayHomeVoice=34049 PlayBattleVoice=34050 Open_One_Dialog=34051 PlayUIEventSound=34052 PlaySound=34053 "
    "Game_Max=35000 "
    "";

// Compares each table with a separately written list, name and number together. This catches what
// the test of order and range lets through: Game_Restart moved from 34004 to 34003 would still
// ascend and keep the count at 51, but it fails here. An intended change is therefore made in the
// message class and in the list above, and the Lua scripts have to follow.
TEST(MessageTypesTest, EveryEntryHasItsNumber) {
  struct Expected {
    // Used only to label failures; it does not select the table, so each row has to pair the
    // entries and the list of the same domain.
    const char* name;
    std::span<const MessageTypeEntry> entries;
    const char* values;  // "Name=number" separated by spaces
  } tables[] = {
      {"Battle", Entries<BattleMessageType>(), kBattleValues}, {"Entity", Entries<EntityMessageType>(), kEntityValues},
      {"UI", Entries<UIMessageType>(), kUIValues},             {"Action", Entries<ActionMessageType>(), kActionValues},
      {"Game", Entries<GameMessageType>(), kGameValues},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    // Created anew for each table, so one domain's pairs do not run into the next.
    std::vector<std::string> expected, actual;
    std::istringstream in(t.values);
    // Extraction splits at whitespace and skips runs of it. The space that ends each piece of a
    // list is needed: without it the last pair of one source line and the first of the next would
    // join into one text. The space after the final pair adds nothing, so the Action list gives
    // exactly three pairs, from Action_Null=33001 to Action_Max=34000.
    for (std::string pair; in >> pair;) expected.push_back(pair);
    // Puts a row in the form of the list: the name Game_Restart with the value 34004 becomes
    // Game_Restart=34004. The name is made a std::string first because a character pointer and a
    // literal cannot be joined with a plus sign.
    for (const auto& e : t.entries) actual.push_back(std::string(e.name) + "=" + std::to_string(e.value));
    // Equality of the vectors covers length, order and each text, so a missing, extra or moved
    // entry fails as well as a changed number. The check is not fatal, and the remaining tables
    // are still compared in the same run.
    EXPECT_EQ(actual, expected);
  }
  // The names the client's own code sends by.
  EXPECT_EQ(GameMessageType::GameInitFinished, 34041);
  // These checks read the named constants, while the loop above reads the rows of the tables. The
  // macro takes its arguments by reference, which works without a separate definition because
  // static constexpr members are implicitly inline since C++17.
  EXPECT_EQ(GameMessageType::GameInitFinishedForTest, 34044);
  EXPECT_EQ(GameMessageType::NetworkError, 34031);
  EXPECT_EQ(UIMessageType::Reset_Resolution, 32074);
}

}  // namespace
}  // namespace OmbrelClient::Message
