/*
 * Checks the record's byte form, its limits and the compact-text parser. The byte tests compare
 * fixed offsets as well as a round trip, because a writer and reader that swapped the same two
 * fields would still agree with each other.
 */
#include "units/EntityVo.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "units/EntityVoHelper.h"

namespace OmbrelClient::Character {
namespace {

using Utils::SByteBuffer;

TEST(EntityVoTest, ByteFormRoundTripsWithItsFieldOrder) {
  // Neighbouring fields get different values, so a swap in the byte form shows up.
  EntityVo vo(EntityType::Monster, 7, "m_1001", 12, 3, 2, 9, 4, PlayerType::Rank, 5, 120.5f, 33.25f, 6);
  vo.uid = -3;
  vo.exp = 99;
  vo.skin = 8;
  SByteBuffer out;
  vo.WriteBuffer(out);
  const auto bytes = out.ToBytes();
  // 55 fixed bytes plus the six of "m_1001". Three int32 values fill bytes 0 to 11, the count
  // takes 12 and 13, and offsets after the name shift by 6.
  ASSERT_EQ(bytes.size(), 55u + 6u);
  EXPECT_EQ(bytes[12], 6);  // the name's byte count, little-endian
  EXPECT_EQ(bytes[13], 0);
  EXPECT_EQ(bytes[14 + 6], 2);  // entity type as one byte
  EXPECT_EQ(bytes[19 + 6], 3);  // jinjie before juexing
  EXPECT_EQ(bytes[47 + 6], 5);  // queueIndex before skin
  EXPECT_EQ(bytes[51 + 6], 8);

  EntityVo back;
  // A value set beforehand shows that reading leaves this field alone rather than resetting it.
  back.divineRefineLevel = 42;
  SByteBuffer in(bytes);
  back.ReadFromBuffer(in);
  EntityVo expected = vo;
  expected.divineRefineLevel = 42;  // not part of the byte form
  EXPECT_EQ(back, expected);
}

TEST(EntityVoTest, EmptyNameAndMalformedBuffers) {
  EntityVo vo;
  vo.npc_id = "";
  SByteBuffer out;
  vo.WriteBuffer(out);
  auto bytes = out.ToBytes();
  ASSERT_EQ(bytes.size(), 55u);
  EXPECT_EQ(bytes[12], 0);
  EXPECT_EQ(bytes[13], 0);

  EntityVo unnamed;
  SByteBuffer sink;
  // 70000 exceeds the 65535 that the two-byte count can hold.
  unnamed.npc_id = std::string(70000, 'a');
  EXPECT_THROW(unnamed.WriteBuffer(sink), engine::ArgumentException);

  // Cut short after the level: the fields read so far are kept.
  EntityVo full(EntityType::Hero, 1, "h", 20, 1, 2, 0, 1, PlayerType::Me, 0, 0, 0, 0);
  SByteBuffer w;
  full.WriteBuffer(w);
  auto cut = w.ToBytes();
  // 15 fixed bytes (three integers, the name count and the type), one for "h" and four for the
  // level make 20, so reading jinjie hits the end.
  cut.resize(15 + 1 + 4);
  EntityVo partial;
  SByteBuffer r(cut);
  EXPECT_THROW(partial.ReadFromBuffer(r), Utils::EndOfStreamException);
  EXPECT_EQ(partial.hero_id, 1);
  EXPECT_EQ(partial.level, 20);
  EXPECT_EQ(partial.jinjie, 0);
}

TEST(EntityVoHelperTest, CompactTexts) {
  // Appends the kind and team numbers, so Monster (2) on BL (1) turns "m7" into "m7_2_1".
  auto upper = [](const std::string& id, EntityType t, TeamType team) {
    return id + "_" + std::to_string(static_cast<int>(t)) + "_" + std::to_string(static_cast<int>(team));
  };
  auto hero = EntityVoHelper::GetEntityVo(" h01 | 2 |30| 4 | 5 ", EntityType::Hero, TeamType::LM);
  ASSERT_TRUE(hero);
  EXPECT_EQ(*hero, EntityVo(EntityType::Hero, "h01", 30, 4, 5, 2, PlayerType::Me, 0, 0, 0, 0));
  auto monster = EntityVoHelper::GetEntityVo("m7|4|3", EntityType::Monster, TeamType::BL, upper);
  ASSERT_TRUE(monster);
  EXPECT_EQ(monster->npc_id, "m7_2_1");
  EXPECT_EQ(monster->ai_type, 4);
  EXPECT_EQ(monster->pos, 3);
  EXPECT_EQ(EntityVoHelper::GetEntityVo("m7|4|3", EntityType::Tower, TeamType::BL)->npc_id, "m7");

  // Covers invalid texts, missing parts, a letter, a fraction and a number too large for int32.
  struct Bad {
    const char* text;
    EntityType type;
  } bad[] = {{"", EntityType::Hero},          {"[]", EntityType::Hero},         {"null", EntityType::Monster},
             {"h|1|2|3", EntityType::Hero},   {"h|1|x|3|4", EntityType::Hero},  {"m|1", EntityType::Monster},
             {"m|1|2.5", EntityType::Monster}, {"m|1|99999999999", EntityType::Monster}};
  for (auto& b : bad) {
    SCOPED_TRACE(b.text);
    EXPECT_EQ(EntityVoHelper::GetEntityVo(b.text, b.type, TeamType::LM), nullptr);
  }
  EXPECT_EQ(EntityVoHelper::GetEntityVo(nullptr, EntityType::Hero, TeamType::LM), nullptr);
}

}  // namespace
}  // namespace OmbrelClient::Character
