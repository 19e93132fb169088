/*
 * Hands one callback to the set opening tweeners and refills the list of the tree's tweeners.
 */
#include "ui/TweenManager.h"

namespace OmbrelClient::Framework {

void TweenManager::SetTweenerCallback(const engine::UITweener::Callback& callback) {
  // Assignment drops earlier callbacks, so calling this again never doubles them.
  if (finalTweener) finalTweener->onFinished = {callback};
  if (tweenScale) tweenScale->onFinished = {callback};
}

void TweenManager::CollectObjects() {
  tweeners.clear();
  if (auto* go = gameObject())
    for (auto& t : go->GetComponentsInChildren<engine::UITweener>(true)) tweeners.push_back(t);
}

}  // namespace OmbrelClient::Framework
