/*
 * Checks Main against the real "StartLua" scene: what waking sets, how the server list is looked
 * up and requested, and which skills the debug filter accepts. Loading the scene wakes Main, so
 * Main::Instance() can be used straight after LoadScene. The tests then change the records on that
 * instance or the stored list text and call the static methods that read them. TearDown stops the
 * facade, because any frame run may have started it.
 */
#include <gtest/gtest.h>

#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "core/startup/Main.h"
#include "engine/test/World.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Framework {
namespace {

class MainTest : public ::testing::Test {
 protected:
  void TearDown() override {
    AppFacade::Stop();
    // Runs one more frame while the world still exists, after the facade has stopped.
    world.RunFrames(1);
  }
  OmbrelClient::test::ClientWorld world;  // the client's statics start and end fresh
};

TEST_F(MainTest, WakeSetsTheInstanceReleasePackageAndErrorLevelAndRemovesTheViewRootHelper) {
  auto helper = engine::GameObject::Create("ViewRootHelper");
  // Set to something other than Error, so the check below proves that waking changed the level.
  // Clearing the logger likewise makes sure the tags come from this load.
  ClientLogger::Level() = ClientLogger::LogLevel::Info;
  ClientLogger::Clear();
  ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  // The tag list of the built-in "Prefab/System/LoggerTags" template.
  EXPECT_EQ(ClientLogger::Tags(), (std::vector<std::string>{"Net", "Lua", "Battle"}));
  ASSERT_TRUE(ClientLogger::GetTagInfo("Lua"));
  EXPECT_EQ(ClientLogger::GetTagInfo("Lua")->Color, "#ffff00");
  EXPECT_TRUE(ClientLogger::GetTagInfo("Lua")->Enable);
  ASSERT_TRUE(Main::Instance());
  EXPECT_EQ(Main::PackageType(), "/release");
  EXPECT_EQ(ClientLogger::Level().load(), ClientLogger::LogLevel::Error);
  EXPECT_EQ(Main::useServerIP(), "127.0.0.1") << "from the scene file";
  world.RunFrames(1);
  // Checked only after a frame, since Awake asks for the removal with Destroy rather than
  // DestroyImmediate.
  EXPECT_FALSE(helper);
  EXPECT_EQ(Main::Instance()->gameObject()->scene(), &world.scenes().keptScene()) << "kept across scene loads";
}

TEST_F(MainTest, ServerListLookupAndTestLists) {
  ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  // "a" holds numbers and "b" strings, so both spellings of a group and a port go through the
  // lookup.
  Main::SetServerlist(R"({"a": {"groupid": 1, "host": "h1", "port": 7001}, "b": {"groupid": "2", "host": "h2", "port": "7002"}})");
  EXPECT_EQ(Main::GetServerHostAndPort("1"), "h1#7001#1");
  EXPECT_EQ(Main::GetServerHostAndPort("2"), "h2#7002#2");
  EXPECT_EQ(Main::GetServerHostAndPort("3"), "");
  // Valid JSON, but an array: it passes the parser and is turned down by the object check.
  Main::SetServerlist("[1, 2]");
  EXPECT_THROW(Main::GetServerHostAndPort("1"), engine::Exception);

  // A reference into the live instance, so each assignment is seen by the next GetBuffByStart
  // call.
  auto& info = Main::Instance()->testInfo.playerInfo;
  info.addBuffToSelf = "";
  EXPECT_FALSE(Main::GetBuffByStart().has_value());
  info.addBuffToSelf = "101,202";
  EXPECT_EQ(*Main::GetBuffByStart(), (std::vector<std::string>{"101", "202"}));
}

TEST_F(MainTest, AServerEntryMissingAMemberItIsReadForIsAnErrorForTheCaller) {
  ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  struct Case {
    const char* list;
    const char* serverId;
    const char* expected;  // null: the lookup throws
  } cases[] = {
      // The walk stops at the match: an incomplete entry after it is never read.
      {R"({"a": {"groupid": "1", "host": "h1", "port": 7001}, "b": {"host": "h2"}})", "1", "h1#7001#1"},
      {R"({"a": {"groupid": "1", "host": "h1", "port": 7001}, "b": {"host": "h2"}})", "2", nullptr},
      {R"({"a": {"groupid": "1", "port": "7001"}})", "1", nullptr},
      {R"({"a": {"groupid": "1", "host": "h1"}})", "1", nullptr},
      {R"({"a": {"groupid": "1", "port": "7001"}})", "2", ""},  // not the match: its host is not read
      {R"({"a": {"groupid": "1", "host": "", "port": ""}})", "1", "##1"},
  };
  // In the second case the search for "2" passes "a" and throws at "b", which has no "groupid";
  // the same list answers "1" because the walk has ended by then. The last case shows that a
  // present but empty member is accepted.
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.serverId);
    Main::SetServerlist(c.list);
    // The null test comes first because a std::string cannot be compared with a null pointer.
    if (c.expected) EXPECT_EQ(Main::GetServerHostAndPort(c.serverId), c.expected);
    else EXPECT_THROW(Main::GetServerHostAndPort(c.serverId), engine::Exception);
  }
}

TEST_F(MainTest, CheckDebugSkillRules) {
  ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  // The loop edits the live record. Each round sets all three filter values, so nothing carries
  // over from the case before; debugMode keeps its SKILL default.
  auto& log = Main::Instance()->logInfo;
  struct Case {
    bool debugMode;
    const char* caster;
    const char* skills;
    const char* casterName;
    const char* skillId;
    bool expect;
  } cases[] = {
      {false, "", "", "hero", "1", false},
      {true, "", "", "hero", "1", true},            // no skill filter: every skill
      {true, "her", "", "hero_a", "1", true},       // caster prefix matches
      {true, "mon", "", "hero_a", "1", false},      // caster prefix does not
      {true, "", "1,2", "hero", "2", true},
      {true, "", "1,2", "hero", "3", false},
      {true, "", "1,,2", "hero", "3", true},        // an invalid entry decides true
  };
  for (auto& c : cases) {
    log.isDebugMode = c.debugMode;
    log.skillInfo.caster = c.caster;
    log.skillInfo.skillId = c.skills;
    EXPECT_EQ(Main::CheckDebugSkill(c.casterName, c.skillId), c.expect)
        << c.caster << " / " << c.skills << " / " << c.casterName << " / " << c.skillId;
  }
}

}  // namespace
}  // namespace OmbrelClient::Framework

namespace OmbrelClient::Framework {
namespace {

TEST_F(MainTest, AKnownServerListIsNotRequestedAgainAndAFailedRequestIsLogged) {
  ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  // Any non-empty text counts as a known list; its content is not looked at here.
  Main::SetServerlist(R"({"a": {"groupid": "1"}})");
  Main::Instance()->webInfo.webUrl = "http://127.0.0.1:1/";  // nothing answers there
  Main::Instance()->StartGetServerList(false);
  // This call also takes the callback path, which must work without a download.
  Main::Instance()->StartGetServerList(true);
  // Gives a request, had one been made, some frames to show up in the log.
  world.RunFrames(3);
  EXPECT_FALSE(world.log().Contains("下载文件Serverlist")) << "no request was made";
  // An empty list counts as unknown, so the next call has to go to the network.
  Main::json_Serverlist().clear();
  Main::Instance()->StartGetServerList(true);
  EXPECT_TRUE(world.RunUntil([&] { return world.log().Contains("下载文件Serverlist"); },
                             engine::test::World::RealSeconds(10)));
  // The logged address ends at its last slash, so the file name is missing from it.
  EXPECT_TRUE(world.log().Contains("http://127.0.0.1:1/serverlist/")) << world.log().Dump();
  EXPECT_TRUE(world.log().Contains("下载文件Serverlist，错误: "));
  // A failed download leaves the list unknown, which lets a later call try again.
  EXPECT_TRUE(Main::json_Serverlist().empty());
}

}  // namespace
}  // namespace OmbrelClient::Framework
