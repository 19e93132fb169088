#pragma once
// Static variables shared with Lua; they hold their values for the whole process.
#include <cstdint>
#include <string>

#include "core/text/DateTime.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Framework {

struct GlobalVariables {
  static inline std::string fabaoChipId;
  static inline engine::Vector3 bossPosition{0, 0, 0};
  static inline int32_t prefabChapter = 1;
  static inline int32_t prefabLevel = 1;
  static inline bool mark = true;
  static inline float WhenLogin = 0;
  static inline OmbrelClient::Utils::DateTime whenLogin_Time;  // the zero date
  static inline float Arena_WhenGetCooltime = 0;
  static inline float Shop_WhenGetItems_1 = 0;
  static inline float Shop_WhenGetItems_2 = 0;
  static inline float Shop_WhenGetItems_3 = 0;
  static inline float Shop_WhenGetItems_4 = 0;
  static inline float Shop_WhenGetItems_5 = 0;
  static inline float Shop_WhenGetItems_6 = 0;
  static inline float Shop_WhenGetItems_7 = 0;
  static inline float PropertySkillTime = 0;
  static inline bool isExit = false;
  static inline bool needCheckUpdate = true;
  static inline float pixelHeight = 0;
  static inline float pixelWidth = 0;
  static inline bool useSDK = false;
  static inline bool useCommonSDK = true;
};

}  // namespace OmbrelClient::Framework
