#pragma once
// DataType: the keys of a unit's spawn attributes, and the attribute map
// itself. The spawner's unit instancing fills the map, the battle registry's
// spawn operations read it (MapManager::SpawnUnit). Beside these keys the map
// carries the starting hit-point and mana fractions under AttrType::Hp (1)
// and AttrType::Mp (2). Values are boxed: integers and floats as numbers,
// texts as texts. Plain data; any thread.
#include <cstdint>
#include <map>

#include "engine/base/Variant.h"

namespace OmbrelClient::Character {

enum class DataType : int32_t {
  UniqueId = 101,
  SummorId = 102,
  NpcId = 103,
  ModelId = 104,
  TeamType = 105,
  AIType = 106,
  Level = 107,
  JinJie = 108,
  JueXing = 109,
  Tag = 110,
  UnitControlType = 111,
  ControllerType = 112,
  QueueIndex = 113,
  SpawnPos = 114,
  SpawnRotation = 115,
  Exp = 116,
  HeroId = 117,
  PlayerType = 118,
  Job = 119,
  Skin = 120,
};

// Spawn attributes by integer key (a DataType member, or AttrType::Hp / Mp).
using EntityAttrs = std::map<int32_t, engine::Variant>;

inline int32_t AttrKey(DataType key) { return static_cast<int32_t>(key); }

}  // namespace OmbrelClient::Character
