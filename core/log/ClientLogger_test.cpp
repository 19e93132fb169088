#include <gtest/gtest.h>

#include "core/log/ClientLogger.h"
#include "core/log/Logger.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "engine/test/World.h"

namespace {

using Level = ClientLogger::LogLevel;

// Restores the process-wide logger state after each case.
class ClientLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLevel_ = ClientLogger::Level();
    savedShown_ = ClientLogger::IsFrameCountShown();
    ClientLogger::IsFrameCountShown() = false;
    ClientLogger::Clear();
  }
  void TearDown() override {
    ClientLogger::Level() = savedLevel_;
    ClientLogger::IsFrameCountShown() = savedShown_;
    ClientLogger::Clear();
  }
  engine::EngineContext engine;  // the engine state this test uses
  engine::LogCapture log;

 private:
  Level savedLevel_ = Level::Debug;
  bool savedShown_ = false;
};

TEST_F(ClientLoggerTest, EachWriteGoesOutOnlyAtOrBelowItsLevel) {
  struct Case {
    int32_t level;
    bool info, warn, error;
  };
  const Case cases[] = {
      {-1, true, true, true},   // below Debug: everything
      {0, true, true, true},    // Debug behaves like Info
      {1, true, true, true},    //
      {2, false, true, true},   //
      {3, false, false, true},  // Error: the release setting
      {4, false, false, false}, // above Error: silence
  };
  for (const auto& c : cases) {
    log.Clear();
    ClientLogger::Level() = static_cast<Level>(c.level);
    ClientLogger::Info("i");
    ClientLogger::Warn("w");
    ClientLogger::Error("e");
    auto entries = log.entries();
    auto has = [&](engine::LogType type, const char* text) {
      for (auto& e : entries)
        if (e.type == type && e.message == text) return true;
      return false;
    };
    EXPECT_EQ(has(engine::LogType::Log, "i"), c.info) << "level " << c.level;
    EXPECT_EQ(has(engine::LogType::Warning, "w"), c.warn) << "level " << c.level;
    EXPECT_EQ(has(engine::LogType::Error, "e"), c.error) << "level " << c.level;
    EXPECT_EQ(entries.size(), size_t(c.info) + c.warn + c.error) << "level " << c.level;
  }
}

TEST_F(ClientLoggerTest, AnyObjectIsWrittenAsItsTextAndNullAsEmpty) {
  ClientLogger::Level() = Level::Debug;
  ClientLogger::Error(engine::Variant(12));
  ClientLogger::Error(engine::Variant(1.5));
  ClientLogger::Error(engine::Variant());
  ClientLogger::Error(static_cast<const char*>(nullptr));
  auto entries = log.entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].message, "12");
  EXPECT_EQ(entries[1].message, "1.5");
  EXPECT_EQ(entries[2].message, "");
  EXPECT_EQ(entries[3].message, "");
}

TEST_F(ClientLoggerTest, FrameCountPrefixIsHashDigitsAndOneBlank) {
  engine::test::World world;
  ASSERT_TRUE(world.RunUntil([] { return engine::Time::frameCount() >= 120; }, 200));
  ASSERT_EQ(engine::Time::frameCount(), 120);
  EXPECT_EQ(ClientLogger::MessageWithFrameCount("M"), "M") << "switch off: unchanged";
  ClientLogger::IsFrameCountShown() = true;
  EXPECT_EQ(ClientLogger::MessageWithFrameCount("M"), "#120 M");
  EXPECT_EQ(ClientLogger::MessageWithFrameCount(engine::Variant()), "#120 ");
  ClientLogger::Level() = Level::Error;
  world.log().Clear();
  ClientLogger::Error("boom");
  EXPECT_EQ(world.log().Count("#120 boom", static_cast<int>(engine::LogType::Error)), 1u) << world.log().Dump();
}

TEST_F(ClientLoggerTest, TagTableReplacesInPlaceAndDoesNotFilterWrites) {
  ClientLogger::SetTagInfo("net", "red", true);
  ClientLogger::SetTagInfo("ui", "blue", false);
  ClientLogger::SetTagInfo("net", "green", false);
  EXPECT_EQ(ClientLogger::Tags(), (std::vector<std::string>{"net", "ui"}));
  auto net = ClientLogger::GetTagInfo("net");
  ASSERT_TRUE(net);
  EXPECT_EQ(net->Color, "green");
  EXPECT_FALSE(net->Enable);
  EXPECT_EQ(ClientLogger::GetTagInfo("absent"), nullptr);

  ClientLogger::Level() = Level::Debug;
  ClientLogger::Info("net: still written");
  EXPECT_EQ(log.Count("net: still written"), 1u);

  ClientLogger::Clear();
  EXPECT_TRUE(ClientLogger::Tags().empty());
  EXPECT_EQ(ClientLogger::GetTagInfo("net"), nullptr);
}

TEST_F(ClientLoggerTest, LuaFaceDebugWritesNothingWarnAndErrorForward) {
  ClientLogger::Level() = static_cast<Level>(-1);
  OmbrelClient::Utils::Logger::Debug("tag", "never");
  EXPECT_TRUE(log.entries().empty());
  OmbrelClient::Utils::Logger::Warn("w");
  OmbrelClient::Utils::Logger::Error("e");
  ClientLogger::Level() = Level::Error;
  OmbrelClient::Utils::Logger::Warn("filtered");
  auto entries = log.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, engine::LogType::Warning);
  EXPECT_EQ(entries[0].message, "w");
  EXPECT_EQ(entries[1].type, engine::LogType::Error);
  EXPECT_EQ(entries[1].message, "e");
}

}  // namespace
