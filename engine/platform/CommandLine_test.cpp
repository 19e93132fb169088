/*
 * Checks that the arguments come from the process first and from the host once it has set them.
 */
#include "engine/platform/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/EngineContext.h"

namespace engine {
namespace {

TEST(CommandLine, ProcessArgumentsUntilTheHostSetsThem) {
  EngineContext engine;
  auto own = CommandLine::GetCommandLineArgs();
  ASSERT_FALSE(own.empty());
  EXPECT_THAT(own[0], ::testing::HasSubstr("engine_platform_tests"));
  // The empty last argument must survive, so the list has four entries and not three.
  const char* argv[] = {"ombrel", "run", "project-Demo", ""};
  CommandLine::Set(4, argv);
  EXPECT_THAT(CommandLine::GetCommandLineArgs(), ::testing::ElementsAre("ombrel", "run", "project-Demo", ""));
}

}  // namespace
}  // namespace engine
