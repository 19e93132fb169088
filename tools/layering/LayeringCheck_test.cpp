/*
 * Builds small source trees in a temporary folder, runs LayeringCheck over them and compares the
 * reported violations with complete expected lists, so an extra report fails a test as surely as a
 * missing one. The base fixture makes and deletes the folder and writes files into it; the derived
 * fixture adds a layer list, a back-edge list and a few headers that keep to them. A tree without
 * those lists is judged by the engine and app rules alone. The last test starts the built
 * executable through the shell and looks at its exit status and printed text.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/layering/LayeringCheck.h"

namespace ombrel::tools {

// Readable failures: a violation prints as the tool's own line would.
void PrintTo(const LayeringViolation& v, std::ostream* os) {
  *os << v.file << ":" << v.line << ": \"" << v.include << "\": " << v.rule;
}

namespace {

namespace fs = std::filesystem;

class LayeringCheckTest : public ::testing::Test {
 protected:
  // The process id keeps test programs that run at the same time in separate folders. Tests within
  // one process share the path, so TearDown has to clear it for the next one.
  fs::path root = fs::temp_directory_path() / ("layering-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(root); }
  void TearDown() override { fs::remove_all(root); }

  // Replaces a file that already exists, which the list tests use to swap in one bad list after
  // another. The temporary stream closes at the end of its statement, so the text is written
  // before Run reads it.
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
  // The marker must begin the opening comment to count, so core/Facade.h may include this header.
  Write("engine/scene/Mentions.h", "#pragma once\n// Public; the word Internal to comes later.\n");
  Write("engine/lua/State.cpp", "#include \"engine/lua/Core.h\"\n#include \"engine/base/Public.h\"\n");
  Write("engine/base/Bad.cpp", "#include \"engine/base/Public.h\"\n#include \"core/Facade.h\"\n");
  Write("engine/assets/Bundle_test.cpp", "#include \"tools/packer/Packer.h\"\n");
  Write("engine/assets/Bundle.cpp", "#include <vector>\n  #  include \"tools/packer/Packer.h\"\n");
  Write("core/Facade.h", "#pragma once\n#include \"engine/base/Public.h\"\n#include \"engine/scene/Mentions.h\"\n");
  Write("core/Facade.cpp",
        "#include \"core/Facade.h\"\n// #include \"engine/lua/Core.h\"\n#include \"engine/lua/Core.h\"\n");
  // Impl.h is internal through its detail folder alone; its opening comment does not say so.
  Write("units/Unit.cpp", "#include \"engine/scene/detail/Impl.h\"\n#include \"app/ombrel/Options.h\"\n");
  Write("app/ombrel/Options.h", "#pragma once\n#include \"core/Facade.h\"\n");
  Write("app/ombrel/main.cpp", "#include \"app/ombrel/Options.h\"\n#include \"lua.hpp\"\n");
  Write("tools/packer/Packer.h", "#pragma once\n#include \"engine/base/Public.h\"\n");
  // The folder name starts with "build" but is not at the top level, so it is still read.
  // units/Unit.h does not exist; its path is enough for a report.
  Write("engine/scene/builder/Tree.cpp", "#include \"units/Unit.h\"\n");
  // This file and the next two each hold an include that would be reported if they were read.
  Write("build/test/gen.cpp", "#include \"core/Facade.h\"\n#include \"engine/lua/Core.h\"\n");
  Write(".hidden/x.cpp", "#include \"engine/lua/Core.h\"\n");
  Write("notes.txt", "#include \"engine/lua/Core.h\"\n");

  const LayeringReport report = LayeringCheck::Run(root.string());
  // 18 files are written, and the last three are not read.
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
  // The comparison covers order too: by file, then by line.
  EXPECT_EQ(report.violations, expected);
}

TEST_F(LayeringCheckTest, ACleanTreePassesAndAMissingRootIsAnError) {
  Write("engine/base/Public.h", "#pragma once\n");
  // An include of a header that does not exist is neither a violation nor an error.
  Write("core/Facade.cpp", "#include \"engine/base/Public.h\"\n#include \"engine/base/Absent.h\"\n");
  const LayeringReport report = LayeringCheck::Run(root.string());
  EXPECT_EQ(report.files, 2u);
  EXPECT_TRUE(report.violations.empty());
  EXPECT_THROW(LayeringCheck::Run((root / "none").string()), std::runtime_error);
}

// The client's layering over a small tree of its own: a layer list of three
// layers (core's sub-folders among them) and a back-edge list with one
// allowed and one stale entry.
class ClientLayeringTest : public LayeringCheckTest {
 protected:
  void SetUp() override {
    LayeringCheckTest::SetUp();
    // Four layers from the bottom: core/base, then units with config, then skills, then
    // core/startup.
    Write("tools/layering/client_layers.txt",
          "# lowest first\noutside: engine tools testsupport\nlayer: core/base  # the bases\n"
          "layer: units config\nlayer: skills\nlayer: core/startup\n");
    Write("tools/layering/client_back_edges.txt",
          "# allowed\nunits/Unit.cpp -> skills/Skill.h  # the unit delegates to its skills\n"
          "units/Gone.cpp -> skills/Skill.h  # a file that no longer exists\n");
    Write("engine/base/Public.h", "#pragma once\n");
    Write("core/base/Base.h", "#pragma once\n#include \"engine/base/Public.h\"\n");
    Write("core/startup/Main.h", "#pragma once\n#include \"skills/Skill.h\"\n#include \"core/base/Base.h\"\n");
    Write("skills/Skill.h", "#pragma once\n#include \"units/Unit.h\"\n");
    Write("units/Unit.h", "#pragma once\n#include \"core/base/Base.h\"\n");
    Write("testsupport/World.h", "#pragma once\n#include \"core/startup/Main.h\"\n");
  }
  // Leaves out violations in files under engine/. rfind with start 0 can match only at the
  // beginning of the path.
  std::vector<LayeringViolation> Client() {
    std::vector<LayeringViolation> out;
    for (auto& v : LayeringCheck::Run(root.string()).violations)
      if (v.file.rfind("engine/", 0) != 0) out.push_back(v);
    return out;
  }
};

TEST_F(ClientLayeringTest, BackEdgesOutsideTheListAndFoldersOfOneLayerIncludingEachOtherFail) {
  Write("units/Unit.cpp", "#include \"units/Unit.h\"\n#include \"skills/Skill.h\"\n");  // allowed
  // The list allows skills/Skill.h to units/Unit.cpp only, so the same include from another file
  // of that folder is reported.
  Write("units/Other.cpp", "#include \"skills/Skill.h\"\n#include \"core/startup/Main.h\"\n");
  Write("core/base/Base.cpp", "#include \"core/startup/Main.h\"\n");  // a sub-folder of core counts as its own folder
  Write("units/Reads.cpp", "#include \"config/Row.h\"\n");
  Write("config/Row.h", "#pragma once\n#include \"units/Unit.h\"\n");
  // A test file may include testsupport/ and a higher layer, so it must not appear in the expected
  // list.
  Write("units/Unit_test.cpp", "#include \"testsupport/World.h\"\n#include \"skills/Skill.h\"\n");
  Write("skills/Tool.cpp", "#include \"tools/packer/Packer.h\"\n");
  Write("tools/packer/Packer.h", "#pragma once\n");
  Write("effects/Buff.h", "#pragma once\n");
  const std::string back = "a back edge: ";
  const std::vector<LayeringViolation> expected = {
      {"config/Row.h", 2, "units/Unit.h", "config/ and units/ of one layer include each other"},
      {"core/base/Base.cpp", 1, "core/startup/Main.h", back + "core/base/ includes core/startup/ of a higher layer"},
      {"effects/Buff.h", 0, "", "the folder effects/ is neither a client layer nor outside the client"},
      {"skills/Tool.cpp", 1, "tools/packer/Packer.h",
       "a client source includes a header of tools/, which only tests may include"},
      {"units/Other.cpp", 1, "skills/Skill.h", back + "units/ includes skills/ of a higher layer"},
      {"units/Other.cpp", 2, "core/startup/Main.h", back + "units/ includes core/startup/ of a higher layer"},
      {"units/Reads.cpp", 1, "config/Row.h", "units/ and config/ of one layer include each other"},
      {"tools/layering/client_back_edges.txt", 3, "skills/Skill.h",
       "the allowed back edge units/Gone.cpp -> skills/Skill.h is not in the tree"},
  };
  // The stale entry comes last although tools/ sorts before units/, because unmatched list entries
  // follow the violations of the tree.
  EXPECT_EQ(Client(), expected);
}

TEST_F(ClientLayeringTest, ListsThatDoNotParseAreErrors) {
  // In turn: a missing colon, a folder listed twice, an unknown keyword and a layer without
  // folders.
  for (const char* bad : {"layer core\n", "layer: units\nlayer: units\n", "floor: units\n", "layer:\n"}) {
    SCOPED_TRACE(bad);
    Write("tools/layering/client_layers.txt", bad);
    EXPECT_THROW(LayeringCheck::Run(root.string()), std::runtime_error);
  }
  // A valid layer list goes back first, so that the exception below comes from the back-edge
  // entry.
  Write("tools/layering/client_layers.txt", "layer: units\nlayer: skills\n");
  Write("tools/layering/client_back_edges.txt", "units/Unit.cpp -> skills/Skill.h\n");  // no reason
  EXPECT_THROW(LayeringCheck::Run(root.string()), std::runtime_error);
}

// The executable behind the ctest: its exit status tells a clean tree (0), a
// planted violation (1, with the offending line printed) and an unreadable
// root (2) apart.
TEST_F(LayeringCheckTest, TheExecutableFailsOnAPlantedViolation) {
  Write("engine/base/Public.h", "#pragma once\n");
  Write("core/Facade.cpp", "#include \"engine/base/Public.h\"\n");
  const std::string out = (root / "out.txt").string();
  auto run = [&](const fs::path& tree) {
    // Both output streams go to one file, so output() shows error text too. out.txt lies inside
    // the checked tree, but it is not a C++ file and is not read.
    const std::string command = std::string(OMBREL_LAYERING_EXE) + " '" + tree.string() + "' > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    // system returns a wait status, not the exit code itself. A run ended by a signal gives -1,
    // which matches none of the expected values.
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
