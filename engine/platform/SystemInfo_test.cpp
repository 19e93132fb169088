#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

#include "engine/base/EngineContext.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

class SystemInfoTest : public ::testing::Test {
 protected:
  EngineContext engine;  // device facts and application state of this test only
  TempFolder dir{"sysinfo-test"};
  void Use(const std::string& folder, RuntimePlatform platform = RuntimePlatform::LinuxPlayer) {
    ApplicationConfig cfg;
    cfg.persistentDataPath = folder;
    cfg.platform = platform;
    Application::Configure(cfg);
  }
};

TEST_F(SystemInfoTest, DeviceIdentifierIsKeptPerDataFolder) {
  Use(dir / "a");
  std::string id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  SystemInfo::Reset();  // a new run reads it back
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

  Use(dir / "b");
  std::string other = SystemInfo::deviceUniqueIdentifier();
  EXPECT_NE(other, id);
  Use(dir / "a");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

  FileSystem::WriteAllText(dir / "a/.device-id", "not hex");  // replaced, never used
  SystemInfo::Reset();
  std::string fresh = SystemInfo::deviceUniqueIdentifier();
  EXPECT_NE(fresh, "not hex");
  EXPECT_EQ(FileSystem::ReadAllText(dir / "a/.device-id"), fresh + "\n");
}

TEST_F(SystemInfoTest, FactsAreSettableAndFollowThePlatform) {
  Use(dir.path(), RuntimePlatform::Android);
  EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Handheld);
  EXPECT_TRUE(SystemInfo::supportsMultiTouch());
  Use(dir.path());
  EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Desktop);
  EXPECT_GT(SystemInfo::processorCount(), 0);
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_FALSE(SystemInfo::operatingSystem().empty());

  SystemInfo::set_deviceModel("Phone X1");
  SystemInfo::set_deviceUniqueIdentifier("abc");
  EXPECT_EQ(SystemInfo::deviceModel(), "Phone X1");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "abc");
  SystemInfo::Reset();
  EXPECT_NE(SystemInfo::deviceModel(), "Phone X1");
}

}  // namespace
}  // namespace engine
