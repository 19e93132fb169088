#pragma once
// The enumerations of tutorial guide rows: the step's action ("guide_att"),
// the event that opens a guide group ("guide_open", first value) and the
// side of a tip ("tips_type").
#include <cstdint>

namespace OmbrelClient::Core::Model {

enum class GuideActionType : int32_t {
  None = 0, ClickButtonAction = 1, ShowDialogAction = 2, ClickSkillAction = 3, ClickGroundAction = 4,
  GoToLevelAction = 5, WebResponseAction = 6, ClickObjectAction = 7, WaitingAction = 8, EndLevelAction = 9,
  EventAction = 10, SendMsgAction = 11, ClickMonsterAction = 12, ShowBlackPageAction = 13,
  BackGroundPageAction = 14, AutoManualAction = 15, PictureAction = 16, PressGroundAction = 17,
  GuideEffectAction = 18,
};

enum class GuideEventType : int32_t {
  None = 0, CreateRoleEvent = 1, ModuleOpenEvent = 2, PassLevelEvent = 3, KeyboardEvent = 4, LoginGameEvent = 5,
  LevelLoadedEvent = 6,
};

enum class GuideTipType : int32_t { None = 0, Left = 1, Right = 2 };

}  // namespace OmbrelClient::Core::Model
