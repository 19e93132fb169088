/*
 * Checks the debug tools by the log lines and components they leave behind. Each test builds its
 * own World, which holds the log that the assertions read.
 */
#include <gtest/gtest.h>

#include "core/log/ClientLogger.h"
#include "debug/PelkDebug.h"
#include "debug/RuzuScript.h"
#include "debug/pelkAnim.h"
#include "engine/test/World.h"

namespace {

TEST(DebugTools, PelkErrorPrefixAndRuzuScriptLines) {
  engine::test::World world;
  auto saved = ClientLogger::Level().load();
  // The level is shared by the process, so it is saved first and put back at the end.
  ClientLogger::Level() = ClientLogger::LogLevel::Error;
  PelkDebug::error("boom");
  EXPECT_TRUE(world.log().Contains("pelk:" + std::string(65, '-') + "> boom"));
  world.RunFrames(2);
  RuzuScript::Start();
  EXPECT_TRUE(world.log().Contains("RuzuScript Start...2"));
  EXPECT_TRUE(world.log().Contains("RuzuScript End...2"));
  ClientLogger::Level() = saved;
}

TEST(DebugTools, NewMonoFindsOrAddsItsEaseHelperOnce) {
  engine::test::World world;
  auto go = engine::GameObject::Create("a");
  auto mono = go->AddComponent<NewMono>();
  auto helper = mono->pelkAnim();
  ASSERT_TRUE(helper);
  EXPECT_EQ(mono->pelkAnim(), helper);
  EXPECT_EQ(go->GetComponents<pelkAnim>().size(), 1u);
}

}  // namespace
