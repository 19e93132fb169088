/*
 * Lets UI messages replay tweeners. CollectTweener fills the list from the object's active tree,
 * and RegisterTweenerEvents then adds a listener for each event name a tweener carries, so a list
 * set or collected later is not covered.
 */
#include "ui/TweenRegister.h"

#include "core/bus/UIMessageManager.h"
#include "engine/base/Log.h"
#include "engine/base/TextCase.h"
#include "engine/scene/GameObject.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

using Message::MobaMessage;

void TweenRegister::RegisterTweenerEvents() {
  for (auto& t : tweeners)
    if (t) RegisterEvents(t);
}

void TweenRegister::CollectTweener() {
  tweeners.clear();
  if (auto* go = gameObject())
    for (auto& t : go->GetComponentsInChildren<engine::UITweener>(false)) tweeners.push_back(t);
}

void TweenRegister::RegisterEvents(const engine::Ref<engine::UITweener>& tweener) {
  for (const auto& name : tweener->eventCodes) {
    // The names are resolved through the Lua table UIMessageType at registration, so that table
    // must be loaded by then.
    const int32_t id = OmbrelScript::Util::LuaInt(OmbrelScript::Util::GetVariable("UIMessageType." + name));
    engine::Ref<engine::UITweener> target = tweener;
    Message::UIMessageManager::AddListener(id, Message::MobaMessageFunc([target](const std::shared_ptr<MobaMessage>& msg) {
      // The listener holds its own reference and not the component; once that reference tests
      // false, the message does nothing.
      if (!target) return;
      const engine::Variant& param = msg->Param();
      if (param.isNull()) {
        target->Replay(true);
        return;
      }
      const std::string text = param.kind() == engine::Variant::Kind::String ? param.str() : param.ToString();
      const auto first = text.find_first_not_of(" \t\r\n");
      // " True " becomes "True" and plays forwards. Blank text needs its own case, since substr
      // throws on npos; it ends in the error branch.
      const std::string word = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
      if (engine::EqualsIgnoreCase(word, "true") || engine::EqualsIgnoreCase(word, "false")) {
        target->Replay(engine::EqualsIgnoreCase(word, "true"));
      } else {
        engine::Debug::LogError("param not bool");
        target->Replay(false);
      }
    }));
  }
}

}  // namespace OmbrelClient::Framework
