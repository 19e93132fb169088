/*
 * Proves that client state belongs to its world, neither surviving into the next one nor crossing
 * threads. A shared list of cases pairs a change to one piece of state with a way to read it as
 * text. One test changes everything in a first world and compares a second world with the recorded
 * starting values; the other lets a second thread do the changing while this thread's world must
 * keep its values.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "config_data/Model_configData.h"
#include "core/bus/GameMessage.h"
#include "core/bus/MessageManager.h"
#include "core/bus/MobaMessageManager.h"
#include "core/log/ClientLogger.h"
#include "core/settings/GlobalVariables.h"
#include "core/startup/Main.h"
#include "lua_host/AppConst.h"
#include "lua_host/LuaLoader.h"
#include "net/CommonSDKManager.h"
#include "net/GameSocket.h"
#include "resources/CachedRes.h"
#include "resources/Q7QFileUtil.h"
#include "testsupport/ClientWorld.h"
#include "ui/ObjectsHelper.h"
#include "ui/ViewManager.h"

namespace OmbrelClient::test {
namespace {

using namespace OmbrelClient::Framework;
using OmbrelClient::Message::MobaMessageManager;
using OmbrelClient::Utils::AppConst;
using OmbrelClient::Utils::Q7QFileUtil;

// One piece of client state: how to change it and how it reads.
struct StaticCase {
  const char* name;
  std::function<void()> change;
  // Text, so that flags, counts and addresses can all be recorded and compared alike, and can
  // outlive the world they were read in.
  std::function<std::string()> read;
};

struct SomeMessage : GameMessage {};

// The functions capture nothing and look the state up when called, so one list serves several
// worlds and both threads. A new case needs a change that its read can show.
std::vector<StaticCase> Cases() {
  return {
      {"global variable", [] { GlobalVariables::prefabLevel() = 9; },
       [] { return std::to_string(GlobalVariables::prefabLevel()); }},
      {"logger level and tags",
       [] {
         // Both parts go into one text, the level number, a slash, and 1 or 0 for whether the tag
         // is known, so a leak of either one fails the case.
         ClientLogger::Level() = ClientLogger::LogLevel::Error;
         ClientLogger::SetTagInfo("net", "#ff0000", true);
       },
       [] { return std::to_string(static_cast<int>(ClientLogger::Level().load())) + "/" +
                   std::to_string(ClientLogger::GetTagInfo("net") != nullptr); }},
      {"server address", [] { AppConst::rootUrl() = "http://127.0.0.1:9/"; }, [] { return AppConst::rootUrl(); }},
      {"server list", [] { Main::json_Serverlist() = "{}"; }, [] { return Main::json_Serverlist(); }},
      {"SDK flags", [] { CommonSDKManager::isSDKInit() = !CommonSDKManager::isSDKInit(); },
       [] { return std::to_string(CommonSDKManager::isSDKInit()); }},
      {"numbered bus", [] { MobaMessageManager::RegistMessage(4711, [](const auto&) {}); },
       [] { return std::to_string(MobaMessageManager::CallbackCount(4711)); }},
      {"typed bus", [] { MessageManager::addMsgLs<SomeMessage>([](GameMessage&) {}); },
       [] { return std::to_string(MessageManager::getLs(typeid(SomeMessage)).size()); }},
      {"page registry", [] { ObjectsHelper::SetPageID("page", engine::GameObject::Create("PageRoot")); },
       [] { return std::to_string(static_cast<bool>(ObjectsHelper::GetPageRoot("page"))); }},
      {"packaged bundle address", [] { Q7QFileUtil::set_BUNDLE_URL_CLIENT_INSIDE("jar:elsewhere"); },
       [] { return Q7QFileUtil::BUNDLE_URL_CLIENT_INSIDE(); }},
      {"build folder", [] { AppConst::set_outputPath("/elsewhere/"); }, [] { return AppConst::outputPath(); }},
      {"resource cache", [] { OmbrelClient::Resource::CachedRes::_res()["x"] = {}; },
       [] { return std::to_string(OmbrelClient::Resource::CachedRes::_res().size()); }},
      {"open views", [] { ViewManager::openViewList().push_back(nullptr); },
       [] { return std::to_string(ViewManager::openViewList().size()); }},
      {"Lua source folder", [] { OmbrelScript::LuaLoader::sourceFolder() = "/lua"; },
       [] { return OmbrelScript::LuaLoader::sourceFolder().value_or("(none)"); }},
      {"resource table",
       [] { Model_configData::set_resData(Model_configData::ParseResTable("{}", "test")); },
       [] { return std::to_string(Model_configData::resData() != nullptr); }},
      {"game socket",
       [] {
         auto& socket = Net::GameSocket::getInstance();
         socket.Connect("127.0.0.1", 9, [](bool) {}, [] {});
         // The added callback raises the count in the text by itself, so the change is visible
         // whether or not the connection attempt has altered the state yet.
         socket.ResponseCb += Net::GameSocket::ResponseDelegate([](const auto&, const auto&) {});
       },
       [] {
         auto& socket = Net::GameSocket::getInstance();
         return std::to_string(static_cast<int>(socket.state())) + "/" + std::to_string(socket.ResponseCb.Count());
       }},
  };
}

TEST(ClientWorld, EveryClientStaticChangedInOneWorldIsBackInTheNext) {
  const auto cases = Cases();
  std::vector<std::string> start;
  {
    // The inner scope ends this world before the next is built, so the two never exist together.
    ClientWorld world;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // Recorded just before the case's own change but after those of the earlier cases, so no
      // case may alter what a later one reads; the fresh world would then disagree with the
      // recorded value.
      start.push_back(c.read());
      c.change();
      // Without this check, a change that had no effect would let the later comparison pass and
      // prove nothing.
      EXPECT_NE(c.read(), start.back()) << "the change is visible";
    }
  }
  ClientWorld next;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(cases[i].read(), start[i]);
  }
}

TEST(ClientWorld, AClientOnAnotherThreadChangesNothingOfThisOne) {
  const auto cases = Cases();
  ClientWorld world;
  std::vector<std::string> before;
  for (const auto& c : cases) before.push_back(c.read());
  std::thread other([&] {
    // Built on the other thread, so the changes below act on that thread's client; it is gone
    // again before join returns.
    ClientWorld theirs;
    for (const auto& c : cases) c.change();
  });
  // All changes must be finished before the comparison, or it could pass simply by running too
  // early.
  other.join();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(cases[i].read(), before[i]);
  }
}

}  // namespace
}  // namespace OmbrelClient::test
