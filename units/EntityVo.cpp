/*
 * Builds spawn records and turns them into bytes and back. The four constructors fill different
 * subsets and leave the remaining fields at their defaults, so uid, exp and skin are assigned
 * separately. WriteBuffer and ReadFromBuffer must keep the same field order and widths, since the
 * bytes carry no field names or version.
 */
#include "units/EntityVo.h"

#include "engine/base/Exceptions.h"

namespace OmbrelClient::Character {

// The arguments are mostly int32_t, so swapped ones compile silently; drLevel lands in
// divineRefineLevel.
EntityVo::EntityVo(EntityType entity_type, int32_t heroid, std::string configid, int32_t level, int32_t jinjie,
                   int32_t juexing, int32_t drLevel, int32_t ai_type, PlayerType playerType, int32_t queueIndex,
                   float hp, float mp, int32_t pos)
    : hero_id(heroid), playerType(playerType), npc_id(std::move(configid)), entity_type(entity_type), level(level),
      juexing(juexing), jinjie(jinjie), hp(hp), mp(mp), ai_type(ai_type), pos(pos), queueIndex(queueIndex),
      divineRefineLevel(drLevel) {}

EntityVo::EntityVo(EntityType entity_type, std::string configid, int32_t level, int32_t jinjie, int32_t juexing,
                   int32_t ai_type, PlayerType playerType, int32_t queueIndex, float hp, float mp, int32_t pos)
    : playerType(playerType), npc_id(std::move(configid)), entity_type(entity_type), level(level), juexing(juexing),
      jinjie(jinjie), hp(hp), mp(mp), ai_type(ai_type), pos(pos), queueIndex(queueIndex) {}

// Here pos comes before drLevel, while the longer form takes pos last. Level, jinjie, juexing, hp
// and mp stay 0.
EntityVo::EntityVo(EntityType entity_type, int32_t heroid, std::string configid, int32_t pos, int32_t drLevel,
                   int32_t ai_type, PlayerType playerType, int32_t queueIndex)
    : hero_id(heroid), playerType(playerType), npc_id(std::move(configid)), entity_type(entity_type),
      ai_type(ai_type), pos(pos), queueIndex(queueIndex), divineRefineLevel(drLevel) {}

EntityVo::EntityVo(EntityType entity_type, std::string configid, int32_t pos, int32_t ai_type, PlayerType playerType,
                   int32_t queueIndex)
    : playerType(playerType), npc_id(std::move(configid)), entity_type(entity_type), ai_type(ai_type), pos(pos),
      queueIndex(queueIndex) {}

void EntityVo::WriteBuffer(Utils::SByteBuffer& out) const {
  // Checked before the first write, so a refused record leaves the buffer unchanged.
  if (npc_id.size() > 0xFFFF) throw engine::ArgumentException("npc_id is longer than 65535 bytes");
  out.WriteInt(uid);
  out.WriteInt(hero_id);
  out.WriteInt(static_cast<int32_t>(playerType));
  out.WriteString(npc_id);
  // Keeps the low eight bits; an entity type outside 0 to 255 would not survive the round trip.
  out.WriteByte(static_cast<uint8_t>(static_cast<int32_t>(entity_type) & 0xFF));
  out.WriteInt(level);
  // Goes before juexing, the reverse of the members' declaration order.
  out.WriteInt(jinjie);
  out.WriteInt(juexing);
  out.WriteFloat(hp);
  out.WriteFloat(mp);
  out.WriteInt(ai_type);
  out.WriteInt(pos);
  out.WriteInt(exp);
  out.WriteInt(queueIndex);
  out.WriteInt(skin);
}

// Assigns field by field without clearing first, so divineRefineLevel keeps whatever value the
// record held before.
void EntityVo::ReadFromBuffer(Utils::SByteBuffer& in) {
  uid = in.ReadInt();
  hero_id = in.ReadInt();
  playerType = static_cast<PlayerType>(in.ReadInt());
  npc_id = in.ReadString();
  entity_type = static_cast<EntityType>(in.ReadByte());
  level = in.ReadInt();
  jinjie = in.ReadInt();
  juexing = in.ReadInt();
  hp = in.ReadFloat();
  mp = in.ReadFloat();
  ai_type = in.ReadInt();
  pos = in.ReadInt();
  exp = in.ReadInt();
  queueIndex = in.ReadInt();
  skin = in.ReadInt();
}

}  // namespace OmbrelClient::Character
