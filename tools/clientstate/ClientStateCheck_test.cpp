/*
 * Tests the check against a real library with known writable variables, named by
 * OMBREL_PLANTED_LIBRARY, and against missing inputs. The fixture tests write their allow-list to
 * a temporary file, pass it to Run and examine the report or the exception; the last test gives
 * names straight to IsClientSymbol.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "tools/clientstate/ClientStateCheck.h"

namespace ombrel::tools {
namespace {

namespace fs = std::filesystem;

// Sorted, so that the expectations do not depend on the order in which objdump lists symbols.
std::vector<std::string> Names(const std::vector<StateSymbol>& symbols) {
  std::vector<std::string> out;
  for (const auto& s : symbols) out.push_back(s.name);
  std::sort(out.begin(), out.end());
  return out;
}

class ClientStateCheckTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side from sharing a file.
  fs::path allow = fs::temp_directory_path() / ("clientstate-allow-" + std::to_string(::getpid()));
  void TearDown() override { fs::remove(allow); }
  // The temporary stream closes at the end of the statement, so the text is on file before Run
  // opens it.
  void Allow(const std::string& text) { std::ofstream(allow) << text; }
};

// The planted library keeps one of each kind of writable client storage; the
// allow-listed constant, read-only data and the engine's own static pass.
TEST_F(ClientStateCheckTest, FindsEachPlantedKindOfStateAndLetsTheAllowedPass) {
  Allow("# read-only values\nOmbrelClient::Planted::kText  # a text constant\n\n");
  const auto report = ClientStateCheck::Run({OMBREL_PLANTED_LIBRARY}, allow.string());
  EXPECT_EQ(Names(report.violations), (std::vector<std::string>{
                                          "OmbrelClient::(anonymous namespace)::g_hidden",
                                          "OmbrelClient::Local()::value",
                                          "OmbrelClient::Planted::counter",
                                          "OmbrelClient::g_global",
                                          "OmbrelClient::t_cache",
                                      }));
  // The five violations plus the allowed kText: symbols counts allowed names as well.
  EXPECT_EQ(report.symbols, 6u);
  EXPECT_TRUE(report.unusedAllows.empty());
  for (const auto& v : report.violations) EXPECT_NE(v.object.find("Planted.cpp.o"), std::string::npos) << v.object;
}

TEST_F(ClientStateCheckTest, PrefixEntriesAndEntriesThatMatchNothing) {
  Allow("OmbrelClient::Planted::*  # the planted class\nOmbrelClient::Gone  # a symbol that no longer exists\n");
  const auto report = ClientStateCheck::Run({OMBREL_PLANTED_LIBRARY}, allow.string());
  // The prefix covers kText and counter, which leaves four of the six symbols.
  EXPECT_EQ(report.violations.size(), 4u);
  EXPECT_EQ(report.unusedAllows, (std::vector<std::string>{"OmbrelClient::Gone"}));
}

TEST_F(ClientStateCheckTest, UnreadableInputsAreErrors) {
  // An empty list is still readable, so the first throw must come from the library step; the
  // second call names a real library and fails on the list.
  Allow("");
  EXPECT_THROW(ClientStateCheck::Run({"/nonexistent/libnothing.a"}, allow.string()), std::runtime_error);
  EXPECT_THROW(ClientStateCheck::Run({OMBREL_PLANTED_LIBRARY}, "/nonexistent/allow.txt"), std::runtime_error);
}

TEST(ClientStateCheck, OwnersOfSymbols) {
  // The guard variable is foreign although it mentions a client name, because only the start of
  // the text is compared.
  for (const char* foreign : {"std::cout", "engine::Log::sinks", "guard variable for OmbrelClient::X",
                              "__odr_asan.x", "DW.ref.__gxx_personality_v0", "nlohmann::json_abi::x"})
    EXPECT_FALSE(ClientStateCheck::IsClientSymbol(foreign)) << foreign;
  for (const char* own : {"OmbrelClient::Main::Instance()", "OmbrelScript::LuaLoader::x", "Singleton<Foo>::Made()::made",
                          "(anonymous namespace)::Held()::sdk", "ClientLogger::Level()"})
    EXPECT_TRUE(ClientStateCheck::IsClientSymbol(own)) << own;
}

}  // namespace
}  // namespace ombrel::tools
