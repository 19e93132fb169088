#pragma once
// A window's configuration record and the enumerations whose values it holds
// as plain ints. Lua makes and fills it through its binding; native windows in
// their constructor. Shared: the window and its maker keep the same record.
#include <cstdint>
#include <string>

namespace OmbrelClient::Framework {

enum class ViewLayer : int32_t {
  NoneLayer = 0,
  BaseLayer = 1,
  LowLayer = 2,
  MiddleLayer = 3,
  HighLayer = 4,
  TopLayer = 5,
  GuideLayer = 6,
};

enum class ViewRenderQueue : int32_t {
  None = 0,
  BackUIQueue = 2000,
  ParticleQueue = 3000,
  TopUIQueue = 4000,
  TopTopUIQueue = 5000,
};

enum class ViewZType : int32_t { None = 0, BaseZ = 1, LowerZ = 2, MiddleZ = 3, HighZ = 4, TopZ = 5 };

enum class ViewType : int32_t {
  NormalView = 0,
  BattleView = 1,
  HomeView = 3,
  SummonerView = 4,
  MenuView = 5,
  LoginView = 6,
};

enum class TabViewType : int32_t {
  BackPackView = 0,
  ChatView = 1,
  EquipmentView = 2,
  UpdateEquipChipInfoView = 3,
  UpdateEquipmentView = 4,
  UpdateFaBaoView = 5,
  FriendView = 6,
  HuoDongView = 7,
  OneDaysView = 8,
  SevenBasicView = 9,
  LangYaView = 10,
  LianHuaView = 11,
  GameSetBasicView = 12,
  PartnerView = 13,
  ShowHeroView = 14,
  UpdateView = 15,
  RenWuView = 16,
  ShopView = 17,
  MasterTabView = 18,
  TeamView = 19,
};

struct WindowCfg {
  // A resource id when loadBundle is set, else a path of the built-in resource folder.
  std::string url;
  // Object name, registry key and Lua module name.
  std::string viewName;
  int32_t layerType = 0;  // ViewLayer; 0 keeps the template's panel depths
  int32_t queueType = 0;  // ViewRenderQueue of the root panel; 0 keeps the template's
  int32_t zType = 0;      // the root's local z becomes minus this number
  bool IsPop = false;
  bool IsFullUI = false;
  bool IsStatic = false;
  bool isDestroy = false;
  bool isUnloadDelay = false;
  bool isWaitingBeforeCloseView = false;
  bool useLua = false;
  int32_t hideTop = 0;  // what opening does to the window "TopView"
  bool NoReOpen = false;
  bool loadBundle = true;
  bool showPrevFullUIWhenClose = false;
  bool rememberWhenSceneChanged = true;
  bool showWhenBack = true;

  std::string viewCtrlName() const { return viewName + "Ctrl"; }
};

}  // namespace OmbrelClient::Framework
