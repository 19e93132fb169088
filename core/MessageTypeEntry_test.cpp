// The numbered-bus id tables: Lua scripts hold the same numbers, so a table
// must list every entry, in ascending order, inside its domain's range.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "core/ActionMessageType.h"
#include "core/BattleMessageType.h"
#include "core/ClientMsg.h"
#include "core/EntityMessageType.h"
#include "core/GameMessageType.h"
#include "core/UIMessageType.h"

namespace OmbrelClient::Message {
namespace {

// One row of expectations for one id table. The test walks the rows, so covering another domain
// means adding a row, not more code.
struct Table {
  const char* name;
  std::span<const MessageTypeEntry> entries;
  int32_t msg_start, msg_end;
  int32_t rangeBegin, rangeEnd;  // ClientMsg's range of the domain
  // Exact number of entries, kept by hand: adding or removing an id in a table means changing this
  // figure too, and the last name if the end moved.
  size_t count;
  const char* last;
};

// Views the static entries of T as a span, so that tables of different lengths fit in one row
// type.
template <class T>
std::span<const MessageTypeEntry> Entries() {
  return std::span<const MessageTypeEntry>(T::entries);
}

TEST(MessageTypesTest, EveryTableIsCompleteAscendingAndInsideItsRange) {
  const Table tables[] = {
      {"Battle", Entries<BattleMessageType>(), BattleMessageType::msg_start, BattleMessageType::msg_end,
       ClientMsg::Battle_Msg_Begin, ClientMsg::Battle_Msg_End, 84, "Battle_Max"},
      {"Entity", Entries<EntityMessageType>(), EntityMessageType::msg_start, EntityMessageType::msg_end,
       ClientMsg::Entity_Msg_Begin, ClientMsg::Entity_Msg_End, 68, "Entity_Max"},
      {"UI", Entries<UIMessageType>(), UIMessageType::msg_start, UIMessageType::msg_end, ClientMsg::UI_Msg_Begin,
       ClientMsg::UI_Msg_End, 160, "UITalkTypeOver"},
      {"Action", Entries<ActionMessageType>(), ActionMessageType::msg_start, ActionMessageType::msg_end,
       ClientMsg::Action_Msg_Begin, ClientMsg::Action_Msg_End, 3, "Action_Max"},
      {"Game", Entries<GameMessageType>(), GameMessageType::msg_start, GameMessageType::msg_end,
       ClientMsg::Game_Msg_Begin, ClientMsg::Game_Msg_End, 51, "Game_Max"},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    // An assertion, not an expectation: front() and back() below need a non-empty table. A
    // mismatch ends the whole test, so later rows are not checked in that run.
    ASSERT_EQ(t.entries.size(), t.count);
    EXPECT_EQ(t.msg_start, t.rangeBegin);
    EXPECT_EQ(t.msg_end, t.rangeEnd);
    EXPECT_EQ(t.entries.front().value, t.msg_start) << "the first entry is msg_start";
    EXPECT_EQ(std::string(t.entries.back().name), t.last);
    // Starts at 1 because each entry is compared with the one before it. The comparison is strict,
    // so a repeated number fails as well as a descending one.
    for (size_t i = 1; i < t.entries.size(); ++i)
      EXPECT_LT(t.entries[i - 1].value, t.entries[i].value) << t.entries[i].name;
  }
  // The loop never ties the last entry's value to msg_end, so the ends are pinned here: UI stops
  // short of it, while Battle and Game land on it.
  EXPECT_EQ(UIMessageType::UITalkTypeOver, 32401);
  EXPECT_LT(UIMessageType::UITalkTypeOver, UIMessageType::msg_end) << "the UI table has no last entry at msg_end";
  EXPECT_EQ(BattleMessageType::Battle_Max, BattleMessageType::msg_end);
  EXPECT_EQ(GameMessageType::Game_Max, GameMessageType::msg_end);
}

}  // namespace
}  // namespace OmbrelClient::Message
