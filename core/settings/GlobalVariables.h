/*
 * Declares accessors that each return a mutable reference, so one function serves for both reading
 * and writing.
 */
#pragma once
// Class-wide variables shared with Lua, one set per client (ClientContext).
#include <cstdint>
#include <string>

#include "core/settings/DateTime.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Framework {

// Has no data members of its own; the values live in the client's context. A reference kept by a
// caller belongs to the client it was obtained for, so call the accessor again instead of storing
// it.
struct GlobalVariables {
  static std::string& fabaoChipId();
  static engine::Vector3& bossPosition();
  static int32_t& prefabChapter();
  static int32_t& prefabLevel();
  static bool& mark();
  static float& WhenLogin();
  static OmbrelClient::Utils::DateTime& whenLogin_Time();  // the zero date
  static float& Arena_WhenGetCooltime();
  static float& Shop_WhenGetItems_1();
  static float& Shop_WhenGetItems_2();
  static float& Shop_WhenGetItems_3();
  static float& Shop_WhenGetItems_4();
  static float& Shop_WhenGetItems_5();
  static float& Shop_WhenGetItems_6();
  static float& Shop_WhenGetItems_7();
  static float& PropertySkillTime();
  static bool& isExit();
  static bool& needCheckUpdate();
  static float& pixelHeight();
  static float& pixelWidth();
  static bool& useSDK();
  static bool& useCommonSDK();
};

}  // namespace OmbrelClient::Framework
