#pragma once
// GuideDataTool: questions over the tutorial's guide steps ("SysGuideListVo",
// by guide id) and guide groups ("SysGuideMasterVo", by group id), and the
// scene object a step points at. Static, main thread. A missing row is logged
// with the operation's text and gives its default; a row text that lacks a
// value the query reads or holds a malformed number raises ConfigException.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config_data/ConfigRow.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace OmbrelClient::Core::Model {

class GuideDataTool {
 public:
  using Text = std::optional<std::string>;

  // Guide steps.
  static int32_t GetActionType(const std::string& guide_id);
  static Text GetActionParam(const std::string& guide_id);
  static bool IsKey(const std::string& guide_id);
  static Text GetGuidePath(const std::string& guide_id);
  // The first "guide_force" value is 0; a step without one counts as forced.
  static bool CheckIfForceGuide(const std::string& guide_id);
  // The guide path's part before its first "/".
  static Text GetGuideViewName(const std::string& guide_id);
  static engine::Vector3 GetGuideOffset(const std::string& guide_id);
  static TextList GetSubActions(const std::string& guide_id);
  static int32_t GetGuideTipType(const std::string& guide_id);
  static engine::Vector3 GetGuideTipOffset(const std::string& guide_id);
  // Readings of the step's "guide_ct" action parameter.
  static int32_t GetClickButtonEventType(const std::string& guide_id);
  static IntList GetAutoManualConfig(const std::string& guide_id);
  static std::optional<std::array<int32_t, 2>> GetPictureSize(const std::string& guide_id);
  static Text GetPicturePath(const std::string& guide_id);
  static Text GetEffectPath(const std::string& guide_id);
  static Text GetPressTargetTime(const std::string& guide_id);
  static float GetEffectPlayTime(const std::string& guide_id);
  static engine::Vector3 GetPressPosition(const std::string& guide_id);
  static engine::Vector3 GetPressCountDownPosition(const std::string& guide_id);
  static int32_t GetGameType(const std::string& guide_id);
  // The object a click step points at: for button and skill clicks the active
  // UI object at "ViewRoot/Camera/Root/" + the guide path, for object clicks
  // the active scene object at the guide path; null for other steps.
  static engine::Ref<engine::GameObject> FindObject(const std::string& guide_id);

  // Guide groups.
  static TextList GetGuideGroup1(const std::string& guide_group_id);
  static TextList GetGuideGroup2(const std::string& guide_group_id);
  static int32_t GetEventType(const std::string& guide_group_id);
  // The second "guide_open" value when the first is 2, 3 or 6.
  static Text GetEventParam(const std::string& guide_group_id);
  // "next_guid"; "" when absent, none when the group is missing.
  static Text GetNextGuide(const std::string& guide_group_id);
  // "dep_guide_id": the group this group depends on; none when the group is missing.
  static Text GetDepMasterGuide(const std::string& guide_group_id);
};

}  // namespace OmbrelClient::Core::Model
