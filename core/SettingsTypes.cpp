/*
 * Describes the settings classes to the engine's type registry by pairing a text name with a
 * member pointer for each field. The three plain records come first, then the component that
 * groups them with the log tags.
 */
#include "core/SettingsTypes.h"

#include "core/log/LoggerTags.h"
#include "core/settings/GlobalSettings.h"
#include "engine/base/TypeRegistry.h"

namespace OmbrelClient {

void RegisterSettingsTypes() {
  using engine::TypeRegistry;
  using namespace OmbrelClient::Framework;
  // The strings are the registered names and are independent of the C++ ones: renaming a member
  // breaks the build here, but the string can stay as it was so that existing data still matches.
  TypeRegistry::Class<GameSetting>("OmbrelClient.Framework.GameSetting")
      .Field("sceneGroundHeight", &GameSetting::sceneGroundHeight)
      .Field("setApplicationRate", &GameSetting::setApplicationRate)
      .Field("enableCameraClip", &GameSetting::enableCameraClip)
      .Field("isShowShadow", &GameSetting::isShowShadow);
  TypeRegistry::Class<CameraSetting>("OmbrelClient.Framework.CameraSetting")
      .Field("slowSpeed", &CameraSetting::slowSpeed)
      .Field("level1Speed", &CameraSetting::level1Speed)
      .Field("level2Speed", &CameraSetting::level2Speed)
      .Field("level3Speed", &CameraSetting::level3Speed)
      .Field("bossDeathWaitTime", &CameraSetting::bossDeathWaitTime);
  // The key CAmFOLLOW_DOUBLE_SPD repeats the member's unusual capitals; tidying it would change
  // the registered name.
  TypeRegistry::Class<BattleSetting>("OmbrelClient.Framework.BattleSetting")
      .Field("waitBeforeFadeOut", &BattleSetting::waitBeforeFadeOut)
      .Field("fadeOutDuration", &BattleSetting::fadeOutDuration)
      .Field("offsetToHeroHeadBlood", &BattleSetting::offsetToHeroHeadBlood)
      .Field("CAmFOLLOW_DOUBLE_SPD", &BattleSetting::CAmFOLLOW_DOUBLE_SPD)
      .Field("maxScale", &BattleSetting::maxScale)
      .Field("minScale", &BattleSetting::minScale)
      .Field("doubleDis", &BattleSetting::doubleDis)
      .Field("movement", &BattleSetting::movement)
      .Field("warningPlayerTime", &BattleSetting::warningPlayerTime)
      .Field("playerWarningAddition", &BattleSetting::playerWarningAddition)
      .Field("tankHeroBoostDistance", &BattleSetting::tankHeroBoostDistance)
      .Field("seatsConfig", &BattleSetting::seatsConfig);
  // Unlike the records above, this one names engine::Behaviour as its base, which makes it a
  // component. Its field keys match the short names of the record classes, but they are separate
  // from the full class paths.
  TypeRegistry::Class<GlobalSettings, engine::Behaviour>("OmbrelClient.Framework.GlobalSettings")
      .Field("GameSetting", &GlobalSettings::GameSetting)
      .Field("CameraSetting", &GlobalSettings::CameraSetting)
      .Field("BattleSetting", &GlobalSettings::BattleSetting)
      .Field("LogTags", &GlobalSettings::LogTags);
}

}  // namespace OmbrelClient
