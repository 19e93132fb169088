#pragma once
// EntityVo: the spawn record of one battle unit (who it is, how strong, how it
// starts). The battle description holds both sides' heroes as lists of these
// records; the table queries read their npc and hero ids. A plain record.
#include <cstdint>
#include <string>

namespace OmbrelClient::Character {

enum class PlayerType : int32_t { Me = 0, Remote = 1, Rank = 2, Chat = 5 };

enum class EntityType : int32_t { None = 0, Hero = 1, Monster = 2, Tower = 3, Home = 4, Creep = 5, Test = 6 };

enum class CharacterAIType : int32_t { None = 0, AI_Player = 1, AI_Hero = 2, AI_Boss = 3, AI_Monster = 4 };

class EntityVo {
 public:
  int32_t uid = 0;  // 0 lets the unit registry choose one
  int32_t hero_id = 0;  // -1 marks an empty slot of a battle side
  PlayerType playerType = PlayerType::Me;
  std::string npc_id;  // key of the unit's hero or monster row
  EntityType entity_type = EntityType::None;
  int32_t level = 0;
  int32_t juexing = 0;
  int32_t jinjie = 0;
  float hp = 0;
  float mp = 0;
  int32_t ai_type = 0;  // CharacterAIType
  int32_t pos = 0;
  int32_t exp = 0;
  int32_t skin = 0;
  int32_t queueIndex = 0;
  int32_t divineRefineLevel = 0;
};

}  // namespace OmbrelClient::Character
