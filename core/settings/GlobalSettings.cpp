/*
 * Copies Lua variables into the settings records of the awake component and serves them to other
 * code through static readers. Awake registers the component as the instance, and InitSettings
 * later fills the records in a fixed order. The helpers turn a bad Lua value into an exception
 * that names the variable; the first one ends the load, and values already written stay. The
 * on/off readers answer false without an instance, while the value readers go through Required and
 * throw.
 */
#include "core/settings/GlobalSettings.h"

#include <string>

#include "core/context/ClientContext.h"
#include "core/log/LoggerTags.h"
#include "engine/base/Convert.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "lua_host/Util.h"
#include "scene_control/OmbrelQualitySetting.h"

namespace OmbrelClient::Framework {

namespace {

// Lua variables read by dotted name. A failed conversion names the variable.

double Number(const std::string& name) {
  // Read outside the try, so an exception from the lookup itself passes on with its own text.
  const engine::Variant value = OmbrelScript::Util::GetVariable(name);
  try {
    return value.ToDouble();  // nil gives 0, a numeric text parses
  } catch (const engine::FormatException& e) {
    // Thrown again as the same type with the name in front, so a caller can still tell a malformed
    // text from a wrong kind.
    throw engine::FormatException("Lua variable " + name + ": " + e.what());
  } catch (const engine::InvalidCastException& e) {
    throw engine::InvalidCastException("Lua variable " + name + ": " + e.what());
  }
}

float Float(const std::string& name) { return static_cast<float>(Number(name)); }

bool Flag(const std::string& name) {
  const engine::Variant value = OmbrelScript::Util::GetVariable(name);
  // Stricter than Number: nil, a number or the text "true" throws here, so a missing flag stops
  // the load where a missing number gives 0.
  if (value.kind() != engine::Variant::Kind::Bool)
    throw engine::InvalidCastException("Lua variable " + name + " is no bool but " +
                                       engine::Variant::KindName(value.kind()));
  return value.as<bool>();
}

engine::Vector3 Vector(const std::string& name) {
  const engine::Variant value = OmbrelScript::Util::GetVariable(name);
  // No default for a missing vector either: nil is of another kind and throws.
  if (value.kind() != engine::Variant::Kind::Vector3)
    throw engine::InvalidCastException("Lua variable " + name + " is no Vector3 but " +
                                       engine::Variant::KindName(value.kind()));
  return value.as<engine::Vector3>();
}

}  // namespace

void GameSetting::Init() {
  // A missing variable gives 0, which replaces the default of 0.1.
  sceneGroundHeight = Float("GameSetting.sceneGroundHeight");
  // If this flag throws, the height above is already new while the three flags keep their earlier
  // values.
  setApplicationRate = Flag("GameSetting.setApplicationRate");
  enableCameraClip = Flag("GameSetting.enableCameraClip");
  isShowShadow = Flag("GameSetting.isShowShadow");
}

std::vector<engine::Vector3> BattleSetting::DefaultSeats() {
  // Seats 1 to 10 circle the target, and 6 to 10 mirror 5 to 1 in x: seat 5 is (1, 0, -4) and seat
  // 6 is (-1, 0, -4). Seat 11 lies one unit beyond seat 8 on the same side.
  return {{1, 0, 4},  {3, 0, 2},   {4, 0, 0},  {3, 0, -2}, {1, 0, -4}, {-1, 0, -4},
          {-3, 0, -2}, {-4, 0, 0}, {-3, 0, 2}, {-1, 0, 4}, {-5, 0, 0}};
}

void BattleSetting::Init() {
  offsetToHeroHeadBlood = Float("BattleSetting.offsetToHeroHeadBlood");
  CAmFOLLOW_DOUBLE_SPD = Float("BattleSetting.CAmFOLLOW_DOUBLE_SPD");
  maxScale = Float("BattleSetting.maxScale");
  minScale = Float("BattleSetting.minScale");
  doubleDis = Float("BattleSetting.doubleDis");
  movement = Vector("BattleSetting.movement");
  // Takes the double directly, without a step through float, and drops the fraction: 30.9 gives
  // 30.
  warningPlayerTime = engine::ToInt32(Number("BattleSetting.warningPlayerTime"));
  playerWarningAddition = Float("BattleSetting.playerWarningAddition");
  tankHeroBoostDistance = Float("BattleSetting.tankHeroBoostDistance");
  // A new array: seats after a failing one read as zero vectors.
  seatsConfig.assign(SeatCount, engine::Vector3(0, 0, 0));
  // Lua names count from 1 and the vector from 0. If Seat3 throws, indexes 0 and 1 hold new seats,
  // 2 to 10 stay zero, and the default formation is gone.
  for (int i = 1; i <= SeatCount; ++i) seatsConfig[i - 1] = Vector("SeatSetting.Seat" + std::to_string(i));
}

void GlobalSettings::Awake() {
  Instance() = engine::Ref<GlobalSettings>(this);
  // Applied by a direct call, so the list takes effect even if its own component has not woken. A
  // null reference skips it.
  if (LogTags) LogTags->Apply();
}

void GlobalSettings::InitSettings() {
  try {
    // The order decides what a failure costs: a bad flag in the game settings also skips the
    // battle settings and the quality level. Only engine exceptions are caught; others pass to the
    // caller.
    GameSetting.Init();
    BattleSetting.Init();
    OmbrelQualitySetting::Init();
  } catch (const engine::Exception& e) {
    engine::Debug::LogError(std::string("GlobalSettings.InitSettings stopped: ") + e.what(), this);
  }
}

bool GlobalSettings::isSetApplicationRate() { return Instance() && Instance()->GameSetting.setApplicationRate; }
// False without an instance, although the field's own default is true.
bool GlobalSettings::isEnableCameraClip() { return Instance() && Instance()->GameSetting.enableCameraClip; }
bool GlobalSettings::useShadow() { return Instance() && Instance()->GameSetting.isShowShadow; }

// The one null check behind the value readers below. The reference it returns is good only while
// the component lives, so the readers use it at once.
GlobalSettings& GlobalSettings::Required() {
  if (!Instance()) throw engine::NullReferenceException("GlobalSettings: no GlobalSettings component is awake");
  return *Instance();
}

float GlobalSettings::level1Speed() { return Required().CameraSetting.level1Speed; }
float GlobalSettings::level2Speed() { return Required().CameraSetting.level2Speed; }
float GlobalSettings::level3Speed() { return Required().CameraSetting.level3Speed; }
float GlobalSettings::slowSpeed() { return Required().CameraSetting.slowSpeed; }
float GlobalSettings::bossDeathWaitTime() { return Required().CameraSetting.bossDeathWaitTime; }
float GlobalSettings::waitBeforeFadeOut() { return Required().BattleSetting.waitBeforeFadeOut; }
float GlobalSettings::fadeOutDuration() { return Required().BattleSetting.fadeOutDuration; }
float GlobalSettings::OffsetToHeroHeadBlood() { return Required().BattleSetting.offsetToHeroHeadBlood; }
float GlobalSettings::CAmFOLLOW_DOUBLE_SPD() { return Required().BattleSetting.CAmFOLLOW_DOUBLE_SPD; }
float GlobalSettings::maxScale() { return Required().BattleSetting.maxScale; }
float GlobalSettings::minScale() { return Required().BattleSetting.minScale; }
float GlobalSettings::doubleDis() { return Required().BattleSetting.doubleDis; }
engine::Vector3 GlobalSettings::movement() { return Required().BattleSetting.movement; }
int32_t GlobalSettings::warningPlayerTime() { return Required().BattleSetting.warningPlayerTime; }
float GlobalSettings::playerWarningAddition() { return Required().BattleSetting.playerWarningAddition; }
float GlobalSettings::tankHeroBoostDistance() { return Required().BattleSetting.tankHeroBoostDistance; }
// Unlike the readers above, this returns a reference into the component. It ends with the
// component, and a later InitSettings rewrites the seats under whoever holds it, so copy the
// vector to keep it.
const std::vector<engine::Vector3>& GlobalSettings::seatsConfig() { return Required().BattleSetting.seatsConfig; }

namespace {
// GlobalSettings's class-wide fields, one set per client.
struct GlobalSettingsStatics : ClientContext::Part {
  engine::Ref<GlobalSettings> Instance;
};
GlobalSettingsStatics& GlobalSettingsStaticsOf() { return ClientContext::Of<GlobalSettingsStatics>(); }
}  // namespace

engine::Ref<GlobalSettings>& GlobalSettings::Instance() { return GlobalSettingsStaticsOf().Instance; }

}  // namespace OmbrelClient::Framework
