/*
 * Drives the update screen from bus messages. RegisterTypes makes the window known to the type
 * registry and to CtrlManager, Init finds the widget component, and RegisterUpdateHandler
 * subscribes OnGetMsg to the ids in Messages. OnGetMsg passes each message to SetState, which
 * changes the widgets or opens a pop-up. The download and restart buttons only send further
 * messages, and StartDownload comes back to this same screen through the bus. The file counters
 * set by RequestDownload are read by the later UpdateDownload tips.
 */
#include "ui/CheckVersionView.h"

#include <cstdio>

#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/settings/GlobalVariables.h"
#include "engine/base/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "ui/CtrlManager.h"
#include "ui/PopView.h"
#include "ui/UICheckVersionView.h"

namespace OmbrelClient::Framework {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Message::MobaMessage;
using Handler = OmbrelClient::Message::MobaMessageFunc;

namespace {

std::shared_ptr<WindowCfg> CheckVersionCfg() {
  auto cfg = std::make_shared<WindowCfg>();
  cfg->url = "Prefab/UI/CheckVersionView";
  cfg->viewName = "CheckVersionView";
  cfg->layerType = static_cast<int32_t>(ViewLayer::LowLayer);
  cfg->zType = 0;
  cfg->queueType = 0;
  cfg->IsStatic = true;
  cfg->IsFullUI = false;
  cfg->IsPop = false;
  cfg->isDestroy = true;
  cfg->isUnloadDelay = false;
  cfg->isWaitingBeforeCloseView = false;
  cfg->useLua = false;
  cfg->loadBundle = false;
  return cfg;
}

// Two decimals, so 12.5 gives "12.50". The largest float prints 39 digits before the point, so 64
// bytes hold any finite value with its sign and terminator.
std::string Fixed2(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// Element i of an array parameter as a float; 0 when it is missing.
float FloatAt(const engine::Variant& param, size_t i) {
  // The kind is tested before array() is read, so a message sent without a parameter ends here
  // with 0.
  if (param.kind() != engine::Variant::Kind::Array || param.array().size() <= i) return 0.0f;
  const engine::Variant& v = param.array()[i];
  return v.isNumber() ? static_cast<float>(v.ToDouble()) : 0.0f;
}

}  // namespace

CheckVersionView::CheckVersionView() : BaseView<CheckVersionView>(CheckVersionCfg()) {}

void CheckVersionView::RegisterTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<UICheckVersionView, engine::Behaviour>("OmbrelClient.Framework.UICheckVersionView")
      .Field("Layer1", &UICheckVersionView::Layer1)
      .Field("Layer2", &UICheckVersionView::Layer2)
      .Field("layer2_Tips_Label", &UICheckVersionView::layer2_Tips_Label)
      .Field("layer2_Progress", &UICheckVersionView::layer2_Progress)
      .Field("layer2_Progress_Label", &UICheckVersionView::layer2_Progress_Label)
      .Field("layer2_Count_Label", &UICheckVersionView::layer2_Count_Label)
      .Field("ps", &UICheckVersionView::ps);
  TypeRegistry::Class<CheckVersionView>("OmbrelClient.Framework.CheckVersionView");
  // The name must equal the one given to the type registry above: InitView walks the registered
  // types and looks the factory up by that name. UICheckVersionView needs no factory, as its "UI"
  // prefix keeps it from being taken for a window.
  CtrlManager::RegisterViewClass("OmbrelClient.Framework.CheckVersionView",
                                 [] { return std::make_shared<CheckVersionView>(); });
}

// SetState has a case for each id here. A new case needs its id in this list too, or the bus will
// not deliver it. Game_Restart is sent by this screen but not followed by it.
const std::vector<int32_t>& CheckVersionView::Messages() {
  static const std::vector<int32_t> ids = {
      GameMessageType::StartCheckVersion, GameMessageType::CheckVersionFinished, GameMessageType::RequestDownload,
      GameMessageType::StartDownload,     GameMessageType::DownloadFinished,     GameMessageType::UpdateDownload,
      GameMessageType::UpdateDownloadProgress, GameMessageType::DownloadError,   GameMessageType::StartExtract,
      GameMessageType::UpdateExtract,     GameMessageType::ExtractFinished,      GameMessageType::StartGameInit,
      GameMessageType::GameInitFinished,  GameMessageType::UpdateError,          GameMessageType::NetworkError};
  return ids;
}

void CheckVersionView::Init() {
  // Without a game object or the component mView stays as it was; SetState checks it before doing
  // anything.
  if (auto go = gameObject()) mView = go->GetComponent<UICheckVersionView>();
}

void CheckVersionView::RegisterUpdateHandler() {
  for (int32_t id : Messages()) GameMessageManager::AddListener(id, Handler::bind<&CheckVersionView::OnGetMsg>(this));
}

void CheckVersionView::CancelUpdateHandler() {
  for (int32_t id : Messages())
    GameMessageManager::RemoveListener(id, Handler::bind<&CheckVersionView::OnGetMsg>(this));
}

void CheckVersionView::OnGetMsg(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  SetState(msg->ID(), msg->Param());
}

void CheckVersionView::OnClickCancel() {
  if (auto pop = PopView::Instance()) pop->CloseView();
  // The flag is lowered before the quit request, so code reading it during Quit sees false.
  GlobalVariables::isExit() = false;
  engine::Application::Quit();
}

void CheckVersionView::OnClickDownload() {
  if (auto pop = PopView::Instance()) pop->CloseView();
  // The bus delivers this in a later frame, when the pop-up is already closed; SetState then shows
  // the progress bar for it.
  GameMessageManager::SendMsg(GameMessageType::StartDownload, {});
}

// Leaves the pop-up open, unlike the other two buttons; closing the windows is left to the
// restart.
void CheckVersionView::OnClickGameRestart() { GameMessageManager::SendMsg(GameMessageType::Game_Restart, {}); }

void CheckVersionView::SetState(int32_t id, const engine::Variant& param) {
  UICheckVersionView* v = mView.get();
  // Without widgets the whole message is dropped: no pop-up opens and the file counters stay
  // unchanged.
  if (!v) return;
  auto pop = PopView::Instance();
  // Both callbacks refer to this window without owning it, so it must stay alive while a pop-up
  // can still call them.
  const PopView::Callback cancel = PopView::Callback::bind<&CheckVersionView::OnClickCancel>(this);
  const PopView::Callback restart = PopView::Callback::bind<&CheckVersionView::OnClickGameRestart>(this);
  switch (id) {
    case GameMessageType::NetworkError:
      v->ShowBackground(true);
      v->ShowProgress(false);
      v->SetTipText("网络连接失败");
      if (pop) pop->ShowTwoButton("网络连接失败", "取消", "重试", cancel, restart);
      break;
    case GameMessageType::StartDownload:
      v->ShowProgress(true);
      v->StartLoadingAni(0.0f, 0.01f, nullptr);
      v->SetTipText("正在下载资源...");
      break;
    case GameMessageType::RequestDownload: {
      v->ShowBackground(true);
      // Element 0 is the size in bytes and element 1 the number of files. Each is checked on its
      // own, so one missing element becomes 0 without losing the other.
      const bool sized = param.kind() == engine::Variant::Kind::Array && !param.array().empty() &&
                         param.array()[0].isNumber();
      const float k = sized ? static_cast<float>(param.array()[0].ToDouble()) / 1024.0f : 0.0f;
      const bool counted = param.kind() == engine::Variant::Kind::Array && param.array().size() > 1 &&
                           param.array()[1].isNumber();
      tar_Num = counted ? static_cast<int32_t>(param.array()[1].ToDouble()) : 0;
      // Counting starts at the first file, so the first tip for 5 files reads "1/5".
      cur_Num = 1;
      // The switch to megabytes comes at 1000 KB, not 1024: 1024000 bytes give k = 1000 and
      // "0.98MB". One byte less stays in kilobytes and rounds to "1000.00KB".
      const std::string size = k >= 1000.0f ? Fixed2(k / 1024.0f) + "MB" : Fixed2(k) + "KB";
      if (pop) {
        // Set before the pop-up is shown, so that the native one is used.
        if (auto cfg = pop->winCfg()) cfg->useLua = false;
        pop->ShowTwoButton("本次需要下载" + size + "数据,是否继续？", "取消", "确定更新", cancel,
                           PopView::Callback::bind<&CheckVersionView::OnClickDownload>(this));
      }
      break;
    }
    case GameMessageType::UpdateDownload:
      // Element 0 is already a percentage and is not scaled, unlike the fraction of UpdateExtract;
      // element 1 is the speed.
      v->currentProgress = FloatAt(param, 0);
      v->SetTipText("正在下载:" + Fixed2(FloatAt(param, 1)) + " kb/s (" + std::to_string(cur_Num) + "/" +
                    std::to_string(tar_Num) + ")");
      break;
    case GameMessageType::DownloadFinished:
      v->SetTipText("下载完成!");
      // Only the target moves here; the current value stays where the last UpdateDownload left it.
      // ExtractFinished and GameInitFinished set both.
      v->targetProgress = 100.0f;
      break;
    case GameMessageType::StartExtract:
      v->ShowProgress(true);
      v->StartLoadingAni(0.0f, 0.01f, nullptr);
      v->SetTipText("正在解压资源，不占用流量");
      break;
    case GameMessageType::UpdateExtract:
      // The parameter is a plain number from 0 to 1, not an array: 0.42 becomes 42.
      v->currentProgress = param.isNumber() ? static_cast<float>(param.ToDouble()) * 100.0f : 0.0f;
      break;
    case GameMessageType::ExtractFinished:
      v->ShowProgress(true);
      v->targetProgress = v->currentProgress = 100.0f;
      v->SetTipText("解压完毕!");
      break;
    case GameMessageType::UpdateError:
      v->ShowBackground(true);
      v->ShowProgress(false);
      v->SetTipText("检查更新失败，请检查网络");
      if (pop) pop->ShowTwoButton("检查更新失败", "取消", "重试", cancel, restart);
      break;
    case GameMessageType::StartGameInit:
      v->ShowBackground(true);
      v->ShowProgress(true);
      // The first argument is the value the bar climbs to, here the full 100 with no progress
      // messages needed; downloads and extraction pass 0 and set the progress from their messages.
      v->StartLoadingAni(100.0f, 0.01f, nullptr);
      v->SetTipText("加载不消耗流量");
      break;
    case GameMessageType::GameInitFinished:
      v->ShowProgress(true);
      v->targetProgress = v->currentProgress = 100.0f;
      v->SetTipText("加载完毕!");
      break;
    case GameMessageType::StartCheckVersion:
      v->ShowBackground(true);
      v->SetTipText("正在检查更新...");
      break;
    case GameMessageType::CheckVersionFinished:
      v->SetTipText("检查更新完成!");
      break;
    case GameMessageType::UpdateDownloadProgress:
      v->StartLoadingAni(0.0f, 0.01f, nullptr);
      // Sent once per finished file. The tip keeps the old number until the next UpdateDownload
      // writes it again.
      ++cur_Num;
      break;
    case GameMessageType::DownloadError:
      v->ShowBackground(true);
      v->ShowProgress(false);
      v->SetTipText("资源下载失败， 请检查网络");
      if (pop) pop->ShowTwoButton("资源下载失败， 请检查网络", "取消", "确定", cancel, restart);
      break;
    default:
      break;
  }
}

}  // namespace OmbrelClient::Framework
