#pragma once
// EntityVo: the spawn record of one battle unit (identity, strength, start
// values), with its little-endian byte form over SByteBuffer:
//   uid, hero_id, playerType (int32), npc_id (uint16 byte count + UTF-8),
//   entity_type (one byte), level, jinjie, juexing (int32), hp, mp (float),
//   ai_type, pos, exp, queueIndex, skin (int32) — 55 bytes plus the name.
// divineRefineLevel has no place in it. An npc_id over 65535 bytes cannot be
// written (ArgumentException); reading past the end throws the
// buffer's end-of-data error and keeps the fields read so far. Plain value.
#include <cstdint>
#include <string>

#include "core/text/SByteBuffer.h"
#include "units/UnitTypes.h"

namespace OmbrelClient::Character {

class EntityVo {
 public:
  int32_t uid = 0;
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

  EntityVo() = default;
  // The heroes of a battle.
  EntityVo(EntityType entity_type, int32_t heroid, std::string configid, int32_t level, int32_t jinjie,
           int32_t juexing, int32_t drLevel, int32_t ai_type, PlayerType playerType, int32_t queueIndex, float hp,
           float mp, int32_t pos);
  EntityVo(EntityType entity_type, std::string configid, int32_t level, int32_t jinjie, int32_t juexing,
           int32_t ai_type, PlayerType playerType, int32_t queueIndex, float hp, float mp, int32_t pos);
  EntityVo(EntityType entity_type, int32_t heroid, std::string configid, int32_t pos, int32_t drLevel,
           int32_t ai_type, PlayerType playerType, int32_t queueIndex);
  // Units added one by one during a battle.
  EntityVo(EntityType entity_type, std::string configid, int32_t pos, int32_t ai_type, PlayerType playerType,
           int32_t queueIndex);

  void WriteBuffer(Utils::SByteBuffer& outBuffer) const;
  void ReadFromBuffer(Utils::SByteBuffer& outBuffer);

  bool operator==(const EntityVo&) const = default;
};

}  // namespace OmbrelClient::Character
