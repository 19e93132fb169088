#pragma once
// Debug switches, the scene-object tags of unit and map objects, frame rates
// and layer masks shared by the battle code.
#include <cstdint>
#include <string>

namespace OmbrelClient::Utils {

class Constants {
 public:
  static constexpr bool DEBUG = false;
  static constexpr bool DEBUG_CONTROL = false;
  static constexpr bool DEBUG_SKILL = false;
  static constexpr bool DEBUG_MAP = false;
  static constexpr bool DEBUG_BUILDING = false;
  static constexpr bool DEBUG_OPEN = true;
  static constexpr bool DEBUG_AI = true;

  static inline const std::string TAG_MONSTER = "Monster";
  static inline const std::string TAG_PLAYER = "Player";
  static inline const std::string TAG_HERO = "Hero";
  static inline const std::string TAG_BOSS = "Boss";
  static inline const std::string TAG_TOWER = "Building";
  static inline const std::string TAG_HOME = "Home";
  static inline const std::string TAG_MAP = "Map";
  static inline const std::string TAG_ITEM = "Item";
  static inline const std::string TAG_BUFF = "BuffItem";
  static inline const std::string TAG_DangBan = "DangBan";
  static inline const std::string TAG_SPAWNPOINT = "SpawnPoint";
  static inline const std::string OBJ_SCREENPOINT = "Target";

  static constexpr int32_t DEFAULT_TARGET_FPS = 30;
  static constexpr int32_t BATTLE_TARGET_FPS = 30;

  // The mask of the layers "Monster" and "Unit", and of "EntityelectObj".
  // Layer names are fixed for the engine, so the masks are read from the
  // engine's layer table on each call.
  static int32_t LAYER_HM();
  static int32_t LAYER_EntityelectObj();

  // The design width in pixels that touch positions are scaled by.
  static int32_t& ResolutionWidth();
};

}  // namespace OmbrelClient::Utils
