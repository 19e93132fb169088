/*
 * Finds the quality level in the preference, the device table or a default (Init), then applies
 * and stores it (InitLevel). Since InitLevel writes the preference, a level taken from the table
 * on the first run counts as remembered on the next.
 */
#include "scene_control/OmbrelQualitySetting.h"

#include "config_data/Model_configData.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "lua_host/Util.h"
#include "scene_control/OmbrelQualityLevel.h"

void OmbrelQualitySetting::Init() {
  int32_t level = engine::PlayerPrefs::GetInt(PrefKey, -1);
  if (level == -1) {
    level = static_cast<int32_t>(OmbrelQualityLevel::P1080);
    // Table levels lie one above the enum: 2 gives 1 (Hd). A 0 gives -1, which is neither applied
    // nor stored, so the next start asks the table again.
    if (auto row = Model_configData::Get_configData_byId("SysDeviceVo", engine::SystemInfo::deviceModel()))
      level = OmbrelScript::Util::LuaInt(row->Get("qualityLevel")) - 1;
  }
  if (level >= 0) InitLevel(level);
}

void OmbrelQualitySetting::InitLevel(int32_t level) {
  engine::QualitySettings::SetQualityLevel(level, true);
  bool announce = false;
  switch (static_cast<OmbrelQualityLevel>(level)) {
    case OmbrelQualityLevel::P1080:  // the resolution stays
      announce = true;
      break;
    case OmbrelQualityLevel::Hd:
      engine::Screen::SetResolution(1136, 640, true);
      announce = true;
      break;
    case OmbrelQualityLevel::Fast:
      engine::Screen::SetResolution(960, 540, true);
      announce = true;
      break;
    default:
      break;
  }
  // A level outside the enum, such as 3, is still set above and stored below, but sends nothing.
  if (announce)
    OmbrelClient::Message::UIMessageManager::SendMsg(OmbrelClient::Message::UIMessageType::Reset_Resolution,
                                                     engine::Variant(), 0.0f);
  engine::PlayerPrefs::SetInt(PrefKey, level);
  engine::PlayerPrefs::Save();
}
