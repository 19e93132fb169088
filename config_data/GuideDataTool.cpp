/*
 * Answers questions about guide steps and guide groups by reading one configuration row per query.
 * Each query fetches its row through Row, which logs a missing one, then returns a default or
 * parses the field inside ConfigRow::Read, so that a malformed text is reported with its table,
 * row and field. The field "guide_ct" has no fixed form: it is cut at "|" and its values mean
 * different things to different queries, so the caller must pick the query that fits the step's
 * action type. FindObject builds on GetActionType and GetGuidePath to reach the scene.
 */
#include "config_data/GuideDataTool.h"

#include "config_data/GuideTypes.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Parse.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Core::Model {

using OmbrelClient::Utils::StringUtils;
namespace T = ConfigText;

namespace {

constexpr const char* kList = "SysGuideListVo";
constexpr const char* kMaster = "SysGuideMasterVo";
// Every "guide_ct" reading logs this text for a missing step.
constexpr const char* kTipError = "GetGuideTipType Error : ";

// The row, or an empty one after logging `error` + id (at Warn when `warn`).
ConfigRow Row(const char* table, const std::string& id, const char* error, bool warn = false) {
  // An empty row is still returned after the log line, so callers test it before they read a
  // field.
  ConfigRow row = ConfigRow::Find(table, id);
  if (!row) {
    if (warn) ClientLogger::Warn(error + id);
    else ClientLogger::Error(error + id);
  }
  return row;
}

// Three numbers separated by ",".
engine::Vector3 Position(const std::string& text) {
  // Fewer than three numbers raise, as "1,2" does; a fourth would be ignored.
  auto v = T::Cut(text, ',');
  return engine::Vector3(T::Float(T::At(v, 0)), T::Float(T::At(v, 1)), T::Float(T::At(v, 2)));
}

// A field holding a position; the zero position when the text is absent.
engine::Vector3 PositionField(const ConfigRow& row, const char* field) {
  // A missing row was already logged by the caller's Row call, so it only needs its default here.
  if (!row || !row.Valid(field)) return engine::Vector3();
  return row.Read(field, Position);
}

// The bar-separated value `index` of "guide_ct"; none when the text is absent.
GuideDataTool::Text ActionValue(const ConfigRow& row, size_t index) {
  if (!row || !row.Valid("guide_ct")) return std::nullopt;
  // "pic|256" gives "pic" for index 0 and raises for index 2.
  return row.Read("guide_ct", [index](const std::string& text) { return T::At(T::Cut(text, '|'), index); });
}

}  // namespace

int32_t GuideDataTool::GetActionType(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, "GetActionType Error : ");
  return row ? row.Int("guide_att") : 0;
}

GuideDataTool::Text GuideDataTool::GetActionParam(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, "GetActionParam Error : ");
  if (!row || !row.Valid("guide_ct")) return std::nullopt;
  // The text is handed on raw, quotes included; GetClickButtonEventType is the reading that strips
  // them.
  return row.Text("guide_ct");
}

bool GuideDataTool::IsKey(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, "IsKey Error : ");
  // A value other than 1 is no key, and a missing row gives false before the field is read.
  return row && row.Int("guide_key") == 1;
}

GuideDataTool::Text GuideDataTool::GetGuidePath(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, "GetGuidePath Error : ");
  if (!row || !row.Valid("guide_add")) return std::nullopt;
  return row.Text("guide_add");
}

bool GuideDataTool::CheckIfForceGuide(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, "GetGuidePath Error : ");
  // A missing row counts as forced as well, after it is logged.
  if (!row || !row.Valid("guide_force")) return true;
  // Only the first value decides: "0|5" is forced, "1|0" is not.
  return row.Read("guide_force", [](const std::string& text) { return T::Int(T::Cut(text, '|')[0]) == 0; });
}

GuideDataTool::Text GuideDataTool::GetGuideViewName(const std::string& guide_id) {
  Text path = GetGuidePath(guide_id);
  if (!path) return std::nullopt;
  // "BattleView/Skills/Skill1" gives "BattleView". Without a "/" find returns npos, and substr
  // then keeps the whole path.
  return path->substr(0, path->find('/'));
}

engine::Vector3 GuideDataTool::GetGuideOffset(const std::string& guide_id) {
  return PositionField(Row(kList, guide_id, "GetGuideOffset Error : "), "offset");
}

TextList GuideDataTool::GetSubActions(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, "GetSubActions Error : ");
  // None stands for a missing row and for a step without sub-actions; only the first is logged.
  return row ? row.List("guide_sub") : std::nullopt;
}

int32_t GuideDataTool::GetGuideTipType(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, kTipError);
  return row ? row.Int("tips_type") : 0;
}

engine::Vector3 GuideDataTool::GetGuideTipOffset(const std::string& guide_id) {
  return PositionField(Row(kList, guide_id, kTipError), "tips_offset");
}

int32_t GuideDataTool::GetClickButtonEventType(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, kTipError);
  if (!row || !row.Valid("guide_ct")) return 0;
  return row.Read("guide_ct", [](const std::string& text) {
    // Quotes are stripped from both ends, so "3" in quotes reads as 3. The test b < e keeps both
    // loops inside the text when it holds nothing but quotes.
    size_t b = 0, e = text.size();
    while (b < e && text[b] == '"') ++b;
    while (e > b && text[e - 1] == '"') --e;
    return T::Int(std::string_view(text).substr(b, e - b));
  });
}

IntList GuideDataTool::GetAutoManualConfig(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, kTipError);
  if (!row || !row.Valid("guide_ct")) return std::nullopt;
  // "1|0|1" gives {1, 0, 1}; one value that is not a number fails the whole list.
  return row.Read("guide_ct", [](const std::string& text) {
    std::vector<int32_t> out;
    for (const auto& v : T::Cut(text, '|')) out.push_back(T::Int(v));
    return out;
  });
}

std::optional<std::array<int32_t, 2>> GuideDataTool::GetPictureSize(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, kTipError);
  if (!row || !row.Valid("guide_ct")) return std::nullopt;
  return row.Read("guide_ct", [](const std::string& text) {
    auto v = T::Cut(text, '|');
    // Value 0 is the picture path, so the two sizes start at index 1: "Guide/arrow|256|128" gives
    // {256, 128}.
    return std::array<int32_t, 2>{T::Int(T::At(v, 1)), T::Int(T::At(v, 2))};
  });
}

GuideDataTool::Text GuideDataTool::GetPicturePath(const std::string& guide_id) {
  return ActionValue(Row(kList, guide_id, kTipError), 0);
}

GuideDataTool::Text GuideDataTool::GetEffectPath(const std::string& guide_id) {
  return ActionValue(Row(kList, guide_id, kTipError), 0);
}

GuideDataTool::Text GuideDataTool::GetPressTargetTime(const std::string& guide_id) {
  return ActionValue(Row(kList, guide_id, kTipError), 0);
}

float GuideDataTool::GetEffectPlayTime(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, kTipError);
  if (!row || !row.Valid("guide_ct")) return 0;
  // The time follows the effect path: "fx_guide|1.5" gives 1.5, and a text with the path alone
  // raises.
  return row.Read("guide_ct", [](const std::string& text) { return T::Float(T::At(T::Cut(text, '|'), 1)); });
}

engine::Vector3 GuideDataTool::GetPressPosition(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, kTipError);
  if (!row || !row.Valid("guide_ct")) return engine::Vector3();
  // Two separators are nested here, "|" between values and "," inside a position: "2|1,0,3|0,2,0"
  // gives (1, 0, 3).
  return row.Read("guide_ct", [](const std::string& text) { return Position(T::At(T::Cut(text, '|'), 1)); });
}

engine::Vector3 GuideDataTool::GetPressCountDownPosition(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, kTipError);
  if (!row || !row.Valid("guide_ct")) return engine::Vector3();
  return row.Read("guide_ct", [](const std::string& text) {
    auto v = T::Cut(text, '|');
    // The third value is optional, so another count of values gives the zero position, where
    // GetPressPosition raises for its missing value.
    return v.size() == 3 ? Position(v[2]) : engine::Vector3();
  });
}

int32_t GuideDataTool::GetGameType(const std::string& guide_id) {
  ConfigRow row = Row(kList, guide_id, "GetGameType Error : ");
  if (!row) return 0;
  // A group id that is not a number is no game type.
  int32_t type = 0;
  // The parse does not raise, and 0 or a negative number also ends as 0; "2" gives 2.
  return engine::TryParseInt32(row.Text("dep_guide_id"), type) && type > 0 ? type : 0;
}

engine::Ref<engine::GameObject> GuideDataTool::FindObject(const std::string& guide_id) {
  const auto type = static_cast<GuideActionType>(GetActionType(guide_id));
  std::string path;
  if (type == GuideActionType::ClickButtonAction || type == GuideActionType::ClickSkillAction) {
    // Button and skill steps store a path below the UI root, so the root is put in front; object
    // steps store the full scene path.
    path = "ViewRoot/Camera/Root/" + GetGuidePath(guide_id).value_or("");
  } else if (type == GuideActionType::ClickObjectAction) {
    path = GetGuidePath(guide_id).value_or("");
  } else {
    return {};
  }
  engine::Ref<engine::GameObject> found = engine::GameObject::Find(path);
  // activeInHierarchy also turns down an object that is itself active but lies under an inactive
  // parent.
  return found && found->activeInHierarchy() ? found : engine::Ref<engine::GameObject>();
}

TextList GuideDataTool::GetGuideGroup1(const std::string& guide_group_id) {
  // A missing group is only a warning here, as in GetEventType, GetNextGuide and
  // GetDepMasterGuide; GetGuideGroup2 and GetEventParam log it as an error.
  ConfigRow row = Row(kMaster, guide_group_id, "GetGuideGroup1 Error : ", true);
  return row ? row.List("guide_group1") : std::nullopt;
}

TextList GuideDataTool::GetGuideGroup2(const std::string& guide_group_id) {
  ConfigRow row = Row(kMaster, guide_group_id, "GetGuideGroup2 Error : ");
  return row ? row.List("guide_group2") : std::nullopt;
}

int32_t GuideDataTool::GetEventType(const std::string& guide_group_id) {
  ConfigRow row = Row(kMaster, guide_group_id, "GetEventType Error : ", true);
  if (!row || !row.Valid("guide_open")) return 0;
  // The event number comes first: "3|battle_1" gives 3, and GetEventParam reads the rest.
  return row.Read("guide_open", [](const std::string& text) { return T::Int(T::Cut(text, '|')[0]); });
}

GuideDataTool::Text GuideDataTool::GetEventParam(const std::string& guide_group_id) {
  ConfigRow row = Row(kMaster, guide_group_id, "GetEventParam Error : ");
  if (!row || !row.Valid("guide_open")) return std::nullopt;
  return row.Read("guide_open", [](const std::string& text) -> Text {
    auto v = T::Cut(text, '|');
    const int32_t event = T::Int(v[0]);
    // Other events have no parameter, so their second value is ignored: "4|5" gives none. For 2, 3
    // and 6 a missing second value raises.
    if (event != 2 && event != 3 && event != 6) return std::nullopt;
    return T::At(v, 1);
  });
}

GuideDataTool::Text GuideDataTool::GetNextGuide(const std::string& guide_group_id) {
  ConfigRow row = Row(kMaster, guide_group_id, "GetNextGuide Error : ", true);
  if (!row) return std::nullopt;
  // Lets the caller tell a group without a successor from a group that does not exist.
  return row.Valid("next_guid") ? row.Text("next_guid") : "";
}

GuideDataTool::Text GuideDataTool::GetDepMasterGuide(const std::string& guide_group_id) {
  ConfigRow row = Row(kMaster, guide_group_id, "GetGuideGroup1 Error : ", true);
  if (!row) return std::nullopt;
  // Passes on what Text gives for the field, without the Valid test that GetNextGuide makes first.
  return row.Text("dep_guide_id");
}

}  // namespace OmbrelClient::Core::Model
