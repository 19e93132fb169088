/*
 * Checks how a LoggerTags list and the logger's tag table feed each other: Apply writes the list
 * into the table, Refresh brings the table back into the list, and Clear empties both. Most tests
 * use a template, so nothing reaches the table until they call a method themselves. The clone test
 * instead depends on the apply that happens on waking. The table is shared state, so the fixture
 * clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "core/UtilsTypes.h"
#include "core/log/ClientLogger.h"
#include "core/log/LoggerTags.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace OmbrelClient::Utils {
namespace {

using Entry = LoggerTags::LoggerEntry;

class LoggerTagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUtilsTypes();
    ClientLogger::Clear();
  }
  void TearDown() override { ClientLogger::Clear(); }

  // A template object carrying a tag list; templates are never woken.
  engine::Ref<LoggerTags> Template(std::vector<Entry> entries) {
    tpl_ = engine::GameObject::CreateTemplate("LoggerTags");
    auto tags = tpl_->AddComponent<LoggerTags>();
    tags->Tags = std::move(entries);
    return tags;
  }

  engine::test::World world;

 private:
  // Holds the latest template; a second Template call in the same test replaces it.
  engine::Ref<engine::GameObject> tpl_;
};

TEST_F(LoggerTagsTest, ApplyLetsTheLaterEntryOfATagWin) {
  // The two "net" entries end as one name in the table, with both color and flag taken from the
  // last one.
  auto tags = Template({{"net", true, "red"}, {"ui", true, "blue"}, {"net", false, "green"}});
  EXPECT_TRUE(ClientLogger::Tags().empty()) << "a template is read, never woken";
  tags->Apply();
  EXPECT_EQ(ClientLogger::Tags(), (std::vector<std::string>{"net", "ui"}));
  auto net = ClientLogger::GetTagInfo("net");
  ASSERT_TRUE(net);
  EXPECT_EQ(net->Color, "green");
  EXPECT_FALSE(net->Enable);
}

TEST_F(LoggerTagsTest, RefreshUpdatesFirstMatchAppendsUnknownAndKeepsTheRest) {
  // Three entries and a table of two tags give four: "net" changes entry 0, "audio" is appended,
  // and "only-list", which the table lacks, stays.
  auto tags = Template({{"net", true, "red"}, {"net", true, "red"}, {"only-list", true, "white"}});
  ClientLogger::SetTagInfo("net", "green", false);
  ClientLogger::SetTagInfo("audio", "grey", false);
  tags->Refresh();
  ASSERT_EQ(tags->Tags.size(), 4u);
  auto same = [](const Entry& e, const char* tag, bool enable, const char* color) {
    return e.Tag == tag && e.Enable == enable && e.Color == color;
  };
  EXPECT_TRUE(same(tags->Tags[0], "net", false, "green"));
  EXPECT_TRUE(same(tags->Tags[1], "net", true, "red")) << "only the first entry of a tag is updated";
  EXPECT_TRUE(same(tags->Tags[2], "only-list", true, "white"));
  EXPECT_TRUE(same(tags->Tags[3], "audio", false, "grey"));
}

TEST_F(LoggerTagsTest, ACloneAppliesItsListWhenItWakes) {
  auto tags = Template({{"battle", true, "yellow"}});
  // No Apply call follows, so the tag found below can only come from the clone's waking.
  auto clone = engine::Instantiate(tags);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->Tags.size(), 1u) << "the list is a registered field and is cloned";
  auto info = ClientLogger::GetTagInfo("battle");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Color, "yellow");
  EXPECT_TRUE(info->Enable);
}

TEST_F(LoggerTagsTest, ClearEmptiesListAndTable) {
  auto tags = Template({{"net", true, "red"}});
  // Fills the table first; otherwise it would be empty below whatever Clear did.
  tags->Apply();
  tags->Clear();
  EXPECT_TRUE(tags->Tags.empty());
  EXPECT_TRUE(ClientLogger::Tags().empty());
}

}  // namespace
}  // namespace OmbrelClient::Utils
