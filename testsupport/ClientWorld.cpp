#include "testsupport/ClientWorld.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "battle/MapManager.h"
#include "scene_control/PlayerControlMgr.h"
#include "core/settings/CachedVariables.h"
#include "core/log/ClientLogger.h"
#include "core/settings/Constants.h"
#include "core/settings/FPSManager.h"
#include "core/startup/Facade.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalVariables.h"
#include "core/startup/Main.h"
#include "core/bus/MessageManager.h"
#include "core/bus/MobaMessageManager.h"
#include "core/settings/ServerTime.h"
#include "core/tasks/TaskManager.h"
#include "core/bus/WebMessageManager.h"
#include "core/startup/WebManager.h"
#include "lua_host/AppConst.h"
#include "lua_host/CBattleMessageManager.h"
#include "lua_host/CEntityMessageManager.h"
#include "lua_host/CGameMessageManager.h"
#include "lua_host/CUIMessageManager.h"
#include "lua_host/CWebMessageManager.h"
#include "lua_host/LuaBindingManager.h"
#include "lua_host/LuaLoader.h"
#include "lua_host/LuaTimerManager.h"
#include "registration/ClientRegistration.h"
#include "ui/CtrlManager.h"
#include "ui/ObjectsHelper.h"
#include "ui/UIEffectMgr.h"
#include "ui/ViewManager.h"
#include "ui/ViewRoot.h"
#include "units/AnimController.h"
#include "units/Entity.h"

namespace OmbrelClient::test {

namespace {

using namespace OmbrelClient::Framework;
using namespace OmbrelClient::Utils;
using OmbrelClient::Message::MobaMessageManager;

// The client's plain statics with the values they had at the program's start
// (taken before the first test runs), each with the way to put it back.
class StartValues {
 public:
  StartValues() {
    Keep(Constants::ResolutionWidth);
    Keep(GlobalSettings::Instance);
    Keep(WebManager::m_gameInfo);
    Keep(WebManager::Instance);
    Keep(CachedVariables::lastHeroAttr);
    Keep(Main::Instance);
    Keep(Main::json_Serverlist);
    Keep(OmbrelClient::Tasks::TaskManager::singleton);
    Keep(FPSManager::mCurrentSpeedLevel);
    Keep(OmbrelClient::Character::AnimController::DEFAULT_ANImSPEED);
    Keep(ServerTime::serverTimeInTicks);
    Keep(ServerTime::systemTimeGet);
    Keep(ServerTime::currentCombatTime);
    using G = GlobalVariables;
    Keep(G::fabaoChipId), Keep(G::bossPosition), Keep(G::prefabChapter), Keep(G::prefabLevel), Keep(G::mark);
    Keep(G::WhenLogin), Keep(G::whenLogin_Time), Keep(G::Arena_WhenGetCooltime), Keep(G::PropertySkillTime);
    Keep(G::Shop_WhenGetItems_1), Keep(G::Shop_WhenGetItems_2), Keep(G::Shop_WhenGetItems_3);
    Keep(G::Shop_WhenGetItems_4), Keep(G::Shop_WhenGetItems_5), Keep(G::Shop_WhenGetItems_6);
    Keep(G::Shop_WhenGetItems_7), Keep(G::isExit), Keep(G::needCheckUpdate), Keep(G::pixelHeight);
    Keep(G::pixelWidth), Keep(G::useSDK), Keep(G::useCommonSDK);
    KeepAtomic(ClientLogger::Level);
    KeepAtomic(ClientLogger::IsFrameCountShown);
    Keep(OmbrelScript::LuaBindingManager::Instance);
    Keep(OmbrelScript::LuaBindingManager::functions);
    Keep(AppConst::UserId), Keep(AppConst::SocketPort), Keep(AppConst::SocketAddress);
    Keep(AppConst::clientVersion), Keep(AppConst::dataVerison), Keep(AppConst::rootUrl);
    Keep(AppConst::bundleName), Keep(AppConst::groupBase);
    Keep(OmbrelScript::LuaLoader::bundleSource);
    Keep(OmbrelScript::LuaLoader::sourceFolder);
    Keep(OmbrelScript::LuaLoader::modulePath);
    Keep(OmbrelScript::LuaTimerManager::objects), Keep(OmbrelScript::LuaTimerManager::uuid);
    Keep(OmbrelScript::LuaTimerManager::allTimers);
    Keep(ViewManager::allViewList), Keep(ViewManager::openViewList), Keep(ViewManager::lastSceneViewTypeList);
    Keep(CtrlManager::Instance().mDicView);
    Keep(ViewRoot::Instance);
    using Map = OmbrelClient::Battle::MapManager;
    Keep(Map::spawn_lmid), Keep(Map::spawn_bl_id), Keep(Map::spawn_ne_id);
  }

  void Restore() const {
    for (const auto& restore : restore_) restore();
  }

 private:
  template <class T>
  void Keep(T& variable) {
    restore_.push_back([&variable, start = variable] { variable = start; });
  }
  template <class A>
  void KeepAtomic(A& variable) {
    restore_.push_back([&variable, start = variable.load()] { variable.store(start); });
  }

  std::vector<std::function<void()>> restore_;
};

const StartValues& Starts() {
  static const StartValues starts;
  return starts;
}

// Takes the start values before the first test, whatever it changes.
class TakeStartValues : public ::testing::Environment {
 public:
  void SetUp() override { Starts(); }
};
[[maybe_unused]] const auto* const kTakeStartValues = ::testing::AddGlobalTestEnvironment(new TakeStartValues());

}  // namespace

void ResetClientStatics() {
  // Registries and buses first: the values put back below may be records they hold.
  MobaMessageManager::Reset();
  OmbrelClient::Message::WebMessageManager::Reset();
  OmbrelScript::CBattleMessageManager::cachedListen().Reset();
  OmbrelScript::CEntityMessageManager::cachedListen().Reset();
  OmbrelScript::CGameMessageManager::cachedListen().Reset();
  OmbrelScript::CUIMessageManager::cachedListen().Reset();
  OmbrelScript::CWebMessageManager::cachedListen().Reset();
  OmbrelScript::CWebMessageManager::cachedViewListen().Reset();
  OmbrelScript::CWebMessageManager::cachedModelListen().Reset();
  MessageManager::Reset();
  Facade::Reset();
  ObjectsHelper::Reset();
  if (UIEffectMgr::instance()) UIEffectMgr::instance()->SingletonDestroy();
  Battle::BattleManager::Instance()->battleInfo = std::make_shared<Battle::BattleInfo>();
  Battle::MapManager::Instance()->Reset();
  Character::PlayerControlMgr::Instance()->ResetPlayer(nullptr);
  Character::PlayerControlMgr::Instance()->CleanSelectTag();
  Character::Entity::OnEntityDead.Clear();
  Character::Entity::OnEntityRebirth.Clear();
  Character::Entity::OnEntityWound.Clear();
  ClientLogger::Clear();
  AppConst::ResetFolders();
  Starts().Restore();
}

ClientWorld::ClientWorld(double dt, std::string contentDir) : World(dt, std::move(contentDir)) {
  OmbrelClient::RegisterClient();
  ResetClientStatics();
}

ClientWorld::~ClientWorld() { ResetClientStatics(); }

}  // namespace OmbrelClient::test
