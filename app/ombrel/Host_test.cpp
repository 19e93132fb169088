#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ombrel/HostOptions.h"
#include "engine/platform/TempFolder.h"

namespace {

struct Result {
  int code;
  std::string out;  // stdout and stderr together
};

Result RunHost(const std::string& args) {
  std::string cmd = std::string(std::getenv("OMBREL_HOST")) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Content() { return std::string(std::getenv("OMBREL_SOURCE_DIR")) + "/content"; }

// Each test's folders lie in a folder of its own: runs of these tests from
// other build trees may share the machine's temporary folder at the same time,
// and a host run writes beside its application folder.
class Host : public ::testing::Test {
 protected:
  engine::TempFolder tmp{"ombrel-host"};
};

TEST_F(Host, HelpDescribesEveryOption) {
  auto r = RunHost("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* opt : {"--content", "--app", "--frames", "--seconds", "--sim-dt", "--log-level", "--dev-server",
                          "--server-root", "--seed", "--until-battle-end", "--journal", "--help"})
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST_F(Host, BadInputIsAOneLineErrorAndANonZeroExit) {
  struct Case {
    const char* args;
    int code;
    const char* text;
  } cases[] = {
      {"run --bogus", 2, "unknown option '--bogus'"},
      {"run --frames", 2, "option --frames needs a value"},
      {"run --frames -3", 2, "--frames needs a whole number"},
      {"run --sim-dt abc", 2, "--sim-dt needs a number"},
      {"run --log-level loud", 2, "--log-level needs log, warning or error"},
      {"jump", 2, "unknown command 'jump'"},
      {"run --data /tmp/somewhere", 2, "unknown option '--data'"},  // the app folder decides where a run writes
      {"run --content /nonexistent/folder --frames 1", 1, "content folder not found: /nonexistent/folder"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = RunHost(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.out.find(c.text), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
  }
}



// The first scene decides whether the host runs at all: a scene that is
// missing or cannot be read is logged and ends the host with status 1.
TEST_F(Host, AFirstSceneThatCannotLoadIsLoggedAndEndsTheHostWithAFailure) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* scene;  // the text of Scenes/StartLua.json; null: no such file
    const char* logged;
  } cases[] = {
      {"missing", nullptr, "Scene 'StartLua' couldn't be loaded"},
      {"not JSON", "{\"objects\": [", "Scene 'StartLua' failed to load"},
      {"unknown component type", R"({"objects": [{"name": "G", "components": [{"type": "No.Such.Type"}]}]})",
       "Scene 'StartLua' failed to load"},
  };
  const fs::path content = fs::path(tmp.path()) / "content";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(content);
    fs::copy(Content(), content, fs::copy_options::recursive);
    const fs::path scene = content / "Scenes" / "StartLua.json";
    fs::remove(scene);
    if (c.scene) std::ofstream(scene) << c.scene;
    auto r = RunHost("run --content " + content.string() + " --frames 3 --sim-dt 0.1");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find(c.logged), std::string::npos) << r.out;
  }
}

// A loopback port held for a copy of the sample whose configuration names it,
// until the host it is meant for has bound it. The socket is bound with address
// reuse but never listens: the host's server (which binds with address reuse
// too) can still take the port, while no other bind to a free port and no
// outgoing connection is given it in between, as could happen to a port that
// was only looked up and let go.
class ReservedPort {
 public:
  ReservedPort() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (fd_ < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      close(fd_);
      throw std::runtime_error("no free loopback port");
    }
    port_ = ntohs(addr.sin_port);
  }
  ~ReservedPort() { close(fd_); }
  ReservedPort(const ReservedPort&) = delete;
  ReservedPort& operator=(const ReservedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

// The direct start-up path end to end, as the README's demo runs it: the
// configuration, the server configuration from the development server, the
// resource table, Lua and the hand-over to the Lua login.
// The built sample copied to dir/app, with its configuration pointing at the
// given port; a run of it is the README's demo.
std::string SampleApp(const std::filesystem::path& dir, const ReservedPort& port) {
  namespace fs = std::filesystem;
  fs::path app = dir / "app";
  fs::copy(fs::path(std::getenv("OMBREL_BINARY_DIR")) / "sample", app, fs::copy_options::recursive);
  fs::path config = app / "StreamingAssets" / "game_config.json";
  std::ifstream in(config);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string from = "http://127.0.0.1:18090/";
  if (text.find(from) == std::string::npos) throw std::runtime_error("the sample names no server at " + from);
  text.replace(text.find(from), from.size(), "http://127.0.0.1:" + std::to_string(port.port()) + "/");
  std::ofstream(config, std::ios::trunc) << text;
  return app.string();
}

// A run from a checkout must leave nothing in it: the persistent data folder
// goes beside the application data folder, never beside the content folder.
TEST_F(Host, ARunWritesItsDataBesideTheApplicationFolderOnly) {
  namespace fs = std::filesystem;
  const fs::path root = tmp.path();
  fs::create_directories(root / "tree");
  fs::create_directories(root / "elsewhere");
  fs::copy(Content(), root / "tree" / "content", fs::copy_options::recursive);
  // The run's own content server answers the configuration fetch, so the run
  // does not depend on how soon a refused connection is noticed.
  ReservedPort port;
  const std::string app = SampleApp(root / "elsewhere", port);
  auto r = RunHost("run --content " + (root / "tree" / "content").string() + " --app " + app +
                   " --dev-server --frames 3 --sim-dt 0.1");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(fs::is_directory(root / "elsewhere" / "persistent"));
  std::vector<std::string> inTree;
  for (auto& e : fs::directory_iterator(root / "tree")) inTree.push_back(e.path().filename().string());
  EXPECT_EQ(inTree, std::vector<std::string>{"content"});
}

std::string DemoArgs(const std::string& app) {
  return "run --content " + std::string(std::getenv("OMBREL_BINARY_DIR")) + "/content --app " + app +
         " --dev-server --accept-downloads --seconds 3";
}

TEST_F(Host, DemoRunsTheUpdateFlowToTheLuaLogin) {
  ReservedPort port;
  auto r = RunHost(DemoArgs(SampleApp(tmp.path(), port)));
  EXPECT_EQ(r.code, 0) << r.out;
  const char* steps[] = {"====> InitGlobal", "====> InitGui !!!", "SetGameInfo client_version=1.0.0",
                         "bundleName=ombrel_sample; groupBase=sample", "\"hotUpdate\":\"1\"",
                         "====>>StartCheckVersion",
                         "====>> OnStartLuaFinished!", "-----------> CreateManager OK !!"};
  size_t at = 0;
  for (const char* step : steps) {
    size_t found = r.out.find(step, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << step << "\n" << r.out;
    if (found != std::string::npos) at = found;
  }
  // Lua prints to stdout, the engine log goes to stderr: only presence is certain.
  EXPECT_NE(r.out.find("[lua] Main: the sample game's scripts are running"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[lua] Game.CommonSDKLogin"), std::string::npos) << r.out;
  // The SDK stand-in's login, the server list and the login through the development game server.
  EXPECT_NE(r.out.find("[lua] PlatformWrapper.onBackCall: type 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[lua] LoginNet: logged in through the game server as dev-user (echo:login:dev-user, 2 replies)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("[lua] LoginView: opened"), std::string::npos) << "the login window from its bundle\n" << r.out;
  // The update screen on stdout: the check, the question answered, the download.
  size_t step = 0;
  for (const char* line : {"[update] 正在检查更新...", "[update] pop-up: 本次需要下载", "[update] pressed: 确定更新",
                           "[update] 正在下载"}) {
    size_t found = r.out.find(line, step);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << r.out;
    if (found != std::string::npos) step = found;
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(tmp.path()) / "ombrelclient/assetbundles/notes/rules.txt"))
      << "the changed files are in the client's data folder";
}

// A run of a few simulated frames of the sample against its development
// server (without one, a start-up that fails to reach it fails the run,
// however soon the run ends).
TEST_F(Host, RunsFramesOnTheSimulatedClock) {
  ReservedPort port;
  const std::string base = "run --content " + std::string(std::getenv("OMBREL_BINARY_DIR")) + "/content --app " +
                           SampleApp(tmp.path(), port) + " --dev-server --accept-downloads";
  auto r = RunHost(base + " --frames 5 --sim-dt 0.1");
  EXPECT_EQ(r.code, 0) << r.out;
  auto s = RunHost(base + " --seconds 1 --sim-dt 0.25");
  EXPECT_EQ(s.code, 0) << s.out;
}

// The demo keeps its quality level in the preferences: when they cannot be
// written at the end, the run fails with one line instead of aborting.
TEST_F(Host, PreferencesThatCannotBeSavedEndTheRunWithAFailure) {
  ReservedPort port;
  const std::string app = SampleApp(tmp.path(), port);
  std::filesystem::create_directories(std::filesystem::path(tmp.path()) / "persistent" / "prefs.json");
  auto r = RunHost(DemoArgs(app));
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("ombrel: could not save the preferences: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[lua] Game.CommonSDKLogin"), std::string::npos) << "the run itself went on\n" << r.out;
}

// A client that reports a failed start (no server configuration, a failed
// update check) ends the host with status 1 and says why on one line, even
// though its frames ran to the end.
TEST_F(Host, AFailedStartEndsTheHostWithAFailure) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    bool devServer;              // false: nothing answers at the configured port
    const char* removed;         // a file of the served tree to take away
    const char* said;
  } cases[] = {
      {"no server configuration", false, nullptr,
       "ombrel: the client did not start: the server configuration could not be fetched: "},
      {"update check failed", true, "assetbundles/android/release/sample/client_version.txt",
       "ombrel: the client did not start: the update check failed: client_version.txt"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = fs::path(tmp.path()) / std::to_string(n++);
    fs::create_directories(dir);
    ReservedPort port;
    const std::string app = SampleApp(dir, port);
    std::string args = "run --content " + std::string(std::getenv("OMBREL_BINARY_DIR")) + "/content --app " + app +
                       " --seconds 3";
    if (c.devServer) {
      const fs::path tree = dir / "server";
      fs::copy(fs::path(app) / "server", tree, fs::copy_options::recursive);
      fs::remove(tree / c.removed);
      args += " --dev-server --server-root " + tree.string();
    }
    auto r = RunHost(args);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[lua] Game.CommonSDKLogin"), std::string::npos) << "the game did not start\n" << r.out;
  }
}

// The sample app of SampleApp with the lobby's battle options replaced by the
// Lua text given (its Lua bundle repacked), for runs that start other battles.
std::string SampleAppWithLobbyOptions(const std::filesystem::path& dir, const ReservedPort& port,
                                      const std::string& options) {
  namespace fs = std::filesystem;
  const std::string app = SampleApp(dir, port);
  const fs::path bundles = dir / "bundles";
  fs::copy(fs::path(std::getenv("OMBREL_SOURCE_DIR")) / "sample" / "bundles", bundles, fs::copy_options::recursive);
  const fs::path script = bundles / "lua.assetbundle" / "SampleBattle.lua";
  std::ifstream in(script);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string from = "SampleBattle.lobbyOptions = { sceneId = \"66001\" }";
  if (text.find(from) == std::string::npos) throw std::runtime_error("the sample's lobby names no battle options");
  text.replace(text.find(from), from.size(), "SampleBattle.lobbyOptions = " + options);
  std::ofstream(script, std::ios::trunc) << text;
  const std::string pack = std::string(std::getenv("OMBREL_PACK")) + " --quiet " + bundles.string() + " " + app +
                           "/StreamingAssets/assetbundles";
  if (std::system(pack.c_str()) != 0) throw std::runtime_error("repacking failed: " + pack);
  return app;
}

std::string BattleArgs(const std::string& app) {
  return "run --content " + std::string(std::getenv("OMBREL_BINARY_DIR")) + "/content --app " + app +
         " --dev-server --accept-downloads --sim-dt 0.0333333 --seconds 600 --until-battle-end";
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lobby's battle run alone on the simulated clock: the result printed,
// the run ended with the battle, status 0, and the battle's journal written
// from its start to its end; the same seed twice writes the same journal,
// another seed another.
TEST_F(Host, TheBattleRunPrintsTheResultEndsWithTheBattleAndRepeatsItsJournal) {
  namespace fs = std::filesystem;
  ReservedPort port;
  const std::string app = SampleApp(tmp.path(), port);
  std::vector<std::string> journals;
  for (const char* seed : {"11", "11", "12"}) {
    SCOPED_TRACE(seed);
    const fs::path journal = fs::path(tmp.path()) / ("journal-" + std::to_string(journals.size()) + ".txt");
    auto r = RunHost(BattleArgs(app) + " --seed " + seed + " --journal " + journal.string());
    EXPECT_EQ(r.code, 0) << r.out;
    size_t at = 0;
    for (const char* line : {"[lua] SampleBattle: started scene 66001 (battle_lobby), 5 heroes",
                             "[lua] SampleBattle: result winner=", "[lua] SampleBattle: deaths LM=",
                             "[lua] SampleBattle: top damage "}) {
      const size_t found = r.out.find(line, at);
      EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << r.out;
      if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(r.out.find("ombrel: the battle run failed"), std::string::npos) << r.out;
    const std::string text = ReadFile(journal);
    EXPECT_EQ(text.rfind("0 start scene=66001\n", 0), 0u) << text.substr(0, 200);
    for (const char* kind : {" wave index=0 count=10\n", " cast ", " hit ", " death "})
      EXPECT_NE(text.find(kind), std::string::npos) << kind;
    const size_t end = text.rfind(" end pass=");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(text.find('\n', end), text.size() - 1) << "the end is the last line";
    journals.push_back(text);
  }
  EXPECT_TRUE(journals[0] == journals[1]) << "the same seed";
  EXPECT_TRUE(journals[0] != journals[2]) << "another seed";
}

TEST_F(Host, AJournalThatCannotBeWrittenEndsTheRunBeforeItStarts) {
  const std::string missing = (std::filesystem::path(tmp.path()) / "no-such-folder" / "journal.txt").string();
  auto r = RunHost("run --content " + Content() + " --frames 3 --sim-dt 0.1 --journal " + missing);
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("ombrel: cannot write the journal " + missing + ": No such file or directory"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("[lua] Main"), std::string::npos) << "nothing ran\n" << r.out;
}

TEST_F(Host, ABattleRunOnABadStartTableEndsWithAClearErrorAndAFailure) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* options;  // the lobby's battle options (Lua)
    const char* said;
  } cases[] = {
      {"no such scene", "{ sceneId = \"no-such-scene\" }",
       "ombrel: the battle run failed: the client logged an error: InitBattleInfo refused the start table: info.sceneId "
       "no-such-scene has no row in"},
      {"unknown heroes", "{ sceneId = \"66001\" } SampleBattle.selfHeros[3].configid = \"99999\"",
       "ombrel: the battle run failed: the client logged an error: InitBattleInfo refused the start table: "
       "selfHeros[3].configid 99999 has no row in SysHeroMainVo"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = fs::path(tmp.path()) / std::to_string(n++);
    fs::create_directories(dir);
    ReservedPort port;
    auto r = RunHost(BattleArgs(SampleAppWithLobbyOptions(dir, port, c.options)));
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[lua] SampleBattle: the battle refused the start table"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[lua] SampleBattle: started"), std::string::npos) << r.out;
  }
}

TEST(HostOptions, Parsing) {
  auto o = ombrel::ParseHostOptions({"run", "--content", "c", "--frames", "10", "--sim-dt", "0.05"});
  EXPECT_EQ(o.contentDir, "c");
  EXPECT_EQ(*o.frames, 10);
  EXPECT_DOUBLE_EQ(o.simDt, 0.05);
  EXPECT_THROW(ombrel::ParseHostOptions({"run", "--frames", "1", "--seconds", "1"}), std::invalid_argument);
  EXPECT_EQ(ombrel::ParseHostOptions({"run"}).contentDir, "content");
}

TEST(HostOptions, NumbersAreReadWholeAndStrictlyAndEmptyValuesAreErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // null: accepted
  } cases[] = {
      {{"run", "--frames", "15"}, nullptr},
      {{"run", "--sim-dt", "0.5"}, nullptr},
      {{"run", "--sim-dt", "5e-1"}, nullptr},
      {{"run", "--seconds", ".25"}, nullptr},
      // A comma is no decimal point and no thousands separator here.
      {{"run", "--frames", "1,5"}, "option --frames needs a whole number >= 0, got '1,5'"},
      {{"run", "--sim-dt", "0,5"}, "option --sim-dt needs a number, got '0,5'"},
      {{"run", "--frames", " 5"}, "--frames needs a whole number"},
      {{"run", "--frames", "5 "}, "--frames needs a whole number"},
      {{"run", "--frames", "+5"}, "--frames needs a whole number"},
      {{"run", "--frames", "5.0"}, "--frames needs a whole number"},
      {{"run", "--frames", "99999999999999999999"}, "--frames needs a whole number"},
      {{"run", "--sim-dt", "inf"}, "--sim-dt needs a number"},
      {{"run", "--sim-dt", "NaN"}, "--sim-dt needs a number"},
      {{"run", "--sim-dt", "1e999"}, "--sim-dt needs a number"},
      {{"run", "--sim-dt", "0x1p-2"}, "--sim-dt needs a number"},
      {{"run", "--seconds", "1.5s"}, "--seconds needs a number"},
      {{"run", "--content", ""}, "option --content needs a value, got ''"},
      {{"run", "--app", ""}, "option --app needs a value, got ''"},
      {{"run", "--server-root", ""}, "option --server-root needs a value, got ''"},
      {{"run", "--frames", ""}, "option --frames needs a value, got ''"},
      {{"run", "--seed", "42"}, nullptr},
      {{"run", "--seed", "-2147483648"}, nullptr},
      {{"run", "--seed", "2147483648"}, "option --seed needs a whole number from -2147483648 to 2147483647"},
      {{"run", "--seed", "4.5"}, "option --seed needs a whole number"},
      {{"run", "--journal", ""}, "option --journal needs a value, got ''"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " '" + c.args[2] + "'");
    try {
      ombrel::ParseHostOptions(c.args);
      EXPECT_EQ(c.error, nullptr) << "accepted";
    } catch (const std::invalid_argument& e) {
      ASSERT_NE(c.error, nullptr) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(*ombrel::ParseHostOptions({"run", "--frames", "15"}).frames, 15);
  EXPECT_DOUBLE_EQ(ombrel::ParseHostOptions({"run", "--sim-dt", "0.5"}).simDt, 0.5);
  EXPECT_EQ(*ombrel::ParseHostOptions({"run", "--seed", "-7"}).seed, -7);
  EXPECT_FALSE(ombrel::ParseHostOptions({"run"}).seed);
  const auto battle = ombrel::ParseHostOptions({"run", "--until-battle-end", "--journal", "j.txt"});
  EXPECT_TRUE(battle.untilBattleEnd);
  EXPECT_EQ(battle.journal, "j.txt");
}

}  // namespace
