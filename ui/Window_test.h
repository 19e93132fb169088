#pragma once
// Test fixture of the window framework: the Lua host fixture plus the numbered
// bus, a window root with a UI camera, the facade's panel manager and a
// built-in resource folder of test templates (beside a copy of the shipped
// pop-up template). Windows of class JournalView journal their native steps,
// and the bus messages the windows post are journaled as "Message:Window".
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/facade/AppFacade.h"
#include "engine/assets/Resources.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "lua_host/LuaHost_test.h"
#include "ui/PanelManager.h"
#include "ui/View.h"
#include "ui/ViewManager.h"
#include "ui/ViewRoot.h"

namespace OmbrelClient::Framework::test {

struct StepJournal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  // The lines since the last call.
  std::vector<std::string> Take() {
    auto out = std::move(lines);
    lines.clear();
    return out;
  }
};

// A native window whose steps are journaled as "Name:Step".
class JournalView : public View {
 public:
  JournalView(std::shared_ptr<WindowCfg> cfg, std::shared_ptr<StepJournal> j) : View(std::move(cfg)), journal(std::move(j)) {}
  std::shared_ptr<StepJournal> journal;
  std::function<void()> onCancel;    // runs inside the cancel step
  std::function<void()> onRegister;  // runs inside the register step
  std::function<void()> onUpdate;    // runs inside the refresh step

 protected:
  void Note(const char* step) { journal->Add(viewName() + ":" + step); }
  void Init() override { Note("Init"); }
  void RegisterUpdateHandler() override {
    Note("RegisterUpdateHandler");
    if (onRegister) onRegister();
  }
  void doUpdate() override {
    Note(viewParam.empty() ? "doUpdate" : ("doUpdate " + viewParam[0].ToString()).c_str());
    if (onUpdate) {
      auto once = std::move(onUpdate);
      onUpdate = nullptr;
      once();
    }
  }
  void HandleAfterOpenView() override { Note("HandleAfterOpenView"); }
  void HandleBeforeCloseView() override { Note("HandleBeforeCloseView"); }
  void CancelUpdateHandler() override {
    Note("CancelUpdateHandler");
    if (onCancel) onCancel();
  }
  void Destroy() override { Note("Destroy"); }
};

class WindowTest : public OmbrelScript::test::LuaHostTest {
 protected:
  void SetUp() override {
    LuaHostTest::SetUp();
    resources = engine::test::World::TempDir("windows");
    std::filesystem::create_directories(resources + "/Prefab/UI");
    std::filesystem::copy_file(engine::test::World::ContentDir() + "/Resources/Prefab/UI/PopView.prefab.json",
                               resources + "/Prefab/UI/PopView.prefab.json");
    engine::Resources::SetRoot(resources);
    engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    auto rootObject = engine::GameObject::Create("ViewRoot");
    auto uiRoot = engine::GameObject::Create("UIRoot");
    uiRoot->transform()->SetParent(rootObject->transform(), false);
    auto camera = engine::GameObject::Create("Camera");
    camera->transform()->SetParent(uiRoot->transform(), false);
    camera->AddComponent<engine::UICamera>();
    windowRoot = engine::GameObject::Create("Root");
    windowRoot->transform()->SetParent(uiRoot->transform(), false);
    auto vr = rootObject->AddComponent<ViewRoot>();
    vr->root = windowRoot;
    panelManager = AppFacade::Instance().AddManager<PanelManager>();
    using Message::UIMessageType;
    for (auto [code, name] : {std::pair{UIMessageType::UI_AfterOpenView, "AfterOpen"},
                              std::pair{UIMessageType::UI_AfterCloseView, "AfterClose"},
                              std::pair{UIMessageType::UI_Tween_End, "TweenEnd"},
                              std::pair{UIMessageType::UI_GuideView_Open, "GuideOpen"},
                              std::pair{UIMessageType::UI_GuideView_Close, "GuideClose"}}) {
      std::string label = name;
      Message::UIMessageManager::AddListener(
          code, Message::MobaMessageFunc([this, label](const std::shared_ptr<Message::MobaMessage>& m) {
            messages.push_back(label + ":" + m->Param().ToString());
          }));
    }
  }
  void TearDown() override {
    ViewManager::CloseAll();
    AppFacade::Instance().RemoveManager<PanelManager>();
    LuaHostTest::TearDown();
    std::filesystem::remove_all(resources);
  }

  // A template at Prefab/UI/<name> of the test resource folder.
  void Template(const std::string& name, const std::string& json) {
    engine::FileSystem::WriteAllText(resources + "/Prefab/UI/" + name + ".prefab.json", json);
  }
  // A template whose root and children carry panels of the given depths (the first is the root's).
  void PanelTemplate(const std::string& name, const std::vector<int>& depths) {
    std::string json = "{ \"name\": \"" + name + "\", \"components\": [ { \"type\": \"engine.UIPanel\", \"fields\": { \"depth\": " +
                       std::to_string(depths.empty() ? 0 : depths[0]) + " } } ], \"children\": [";
    for (size_t i = 1; i < depths.size(); ++i) {
      if (i > 1) json += ",";
      json += "{ \"name\": \"P" + std::to_string(i) + "\", \"components\": [ { \"type\": \"engine.UIPanel\", \"fields\": { \"depth\": " +
              std::to_string(depths[i]) + " } } ] }";
    }
    Template(name, json + "] }");
  }
  static std::shared_ptr<WindowCfg> Cfg(const std::string& name, int layer = 0) {
    auto cfg = std::make_shared<WindowCfg>();
    cfg->viewName = name;
    cfg->url = "Prefab/UI/" + name;
    cfg->loadBundle = false;
    cfg->layerType = layer;
    return cfg;
  }
  std::shared_ptr<JournalView> Window(std::shared_ptr<WindowCfg> cfg) {
    if (!std::filesystem::exists(resources + "/" + cfg->url + ".prefab.json")) PanelTemplate(cfg->viewName, {0});
    return std::make_shared<JournalView>(std::move(cfg), steps);
  }
  // The depths of the window's panels, the root's first, then its children in order.
  static std::vector<int> Depths(const std::shared_ptr<IView>& v) {
    std::vector<int> out;
    for (auto& p : v->gameObject()->GetComponentsInChildren<engine::UIPanel>(true)) out.push_back(p->depth);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<ViewManager::ViewPtr>& list) {
    std::vector<std::string> out;
    for (auto& v : list) out.push_back(v ? v->viewName() : "null");
    return out;
  }
  static bool Active(const std::shared_ptr<IView>& v) { return v->gameObject() && v->gameObject()->activeSelf(); }
  // The messages posted so far (delivered by the next frame's bus pass).
  std::vector<std::string> Messages() {
    world.RunFrames(1);
    auto out = std::move(messages);
    messages.clear();
    return out;
  }

  std::string resources;
  engine::Ref<engine::GameObject> windowRoot;
  engine::Ref<PanelManager> panelManager;
  std::shared_ptr<StepJournal> steps = std::make_shared<StepJournal>();
  std::vector<std::string> messages;
};

}  // namespace OmbrelClient::Framework::test
