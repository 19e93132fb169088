#include "tools/layering/LayeringCheck.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ombrel::tools {
namespace {

namespace fs = std::filesystem;

class LayeringCheckTest : public ::testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() / ("layering-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(root); }
  void TearDown() override { fs::remove_all(root); }

  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  }
};

// A small tree with one file per rule, each planted violation next to the
// allowed case it could be mistaken for.
TEST_F(LayeringCheckTest, ReportsEachPlantedViolationAndNothingElse) {
  Write("engine/base/Public.h", "#pragma once\n// A public header.\n");
  Write("engine/lua/Core.h", "#pragma once\n// Internal to the binding layer.\n");
  Write("engine/scene/detail/Impl.h", "#pragma once\n// Details.\n");
  Write("engine/scene/Mentions.h", "#pragma once\n// Public; the word Internal to comes later.\n");
  Write("engine/lua/State.cpp", "#include \"engine/lua/Core.h\"\n#include \"engine/base/Public.h\"\n");
  Write("engine/base/Bad.cpp", "#include \"engine/base/Public.h\"\n#include \"core/Facade.h\"\n");
  Write("engine/assets/Bundle_test.cpp", "#include \"tools/packer/Packer.h\"\n");
  Write("engine/assets/Bundle.cpp", "#include <vector>\n  #  include \"tools/packer/Packer.h\"\n");
  Write("core/Facade.h", "#pragma once\n#include \"engine/base/Public.h\"\n#include \"engine/scene/Mentions.h\"\n");
  Write("core/Facade.cpp",
        "#include \"core/Facade.h\"\n// #include \"engine/lua/Core.h\"\n#include \"engine/lua/Core.h\"\n");
  Write("units/Unit.cpp", "#include \"engine/scene/detail/Impl.h\"\n#include \"app/ombrel/Options.h\"\n");
  Write("app/ombrel/Options.h", "#pragma once\n#include \"core/Facade.h\"\n");
  Write("app/ombrel/main.cpp", "#include \"app/ombrel/Options.h\"\n#include \"lua.hpp\"\n");
  Write("tools/packer/Packer.h", "#pragma once\n#include \"engine/base/Public.h\"\n");
  Write("engine/scene/builder/Tree.cpp", "#include \"units/Unit.h\"\n");
  Write("build/test/gen.cpp", "#include \"core/Facade.h\"\n#include \"engine/lua/Core.h\"\n");
  Write(".hidden/x.cpp", "#include \"engine/lua/Core.h\"\n");
  Write("notes.txt", "#include \"engine/lua/Core.h\"\n");

  const LayeringReport report = LayeringCheck::Run(root.string());
  EXPECT_EQ(report.files, 15u);
  const std::vector<LayeringViolation> expected = {
      {"core/Facade.cpp", 3, "engine/lua/Core.h", "an engine-internal header is included from outside engine/"},
      {"engine/assets/Bundle.cpp", 2, "tools/packer/Packer.h", "engine/ includes a header of tools/"},
      {"engine/base/Bad.cpp", 2, "core/Facade.h", "engine/ includes a header of core/"},
      {"engine/scene/builder/Tree.cpp", 1, "units/Unit.h", "engine/ includes a header of units/"},
      {"units/Unit.cpp", 1, "engine/scene/detail/Impl.h",
       "an engine-internal header is included from outside engine/"},
      {"units/Unit.cpp", 2, "app/ombrel/Options.h", "only app/ includes app/ headers"},
  };
  EXPECT_EQ(report.violations, expected);
}

TEST_F(LayeringCheckTest, ACleanTreePassesAndAMissingRootIsAnError) {
  Write("engine/base/Public.h", "#pragma once\n");
  Write("core/Facade.cpp", "#include \"engine/base/Public.h\"\n#include \"engine/base/Absent.h\"\n");
  const LayeringReport report = LayeringCheck::Run(root.string());
  EXPECT_EQ(report.files, 2u);
  EXPECT_TRUE(report.violations.empty());
  EXPECT_THROW(LayeringCheck::Run((root / "none").string()), std::runtime_error);
}

// The executable behind the ctest: its exit status tells a clean tree (0), a
// planted violation (1, with the offending line printed) and an unreadable
// root (2) apart.
TEST_F(LayeringCheckTest, TheExecutableFailsOnAPlantedViolation) {
  Write("engine/base/Public.h", "#pragma once\n");
  Write("core/Facade.cpp", "#include \"engine/base/Public.h\"\n");
  const std::string out = (root / "out.txt").string();
  auto run = [&](const fs::path& tree) {
    const std::string command = std::string(OMBREL_LAYERING_EXE) + " '" + tree.string() + "' > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  auto output = [&] {
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(run(root), 0) << output();
  Write("engine/base/Public.cpp", "#include \"core/Facade.h\"\n");
  EXPECT_EQ(run(root), 1);
  EXPECT_NE(output().find("engine/base/Public.cpp:1: #include \"core/Facade.h\""), std::string::npos) << output();
  EXPECT_EQ(run(root / "none"), 2);
}

}  // namespace
}  // namespace ombrel::tools
