#include "actions/LiveActions.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/context/ClientContext.h"

namespace OmbrelClient::Character {

namespace {
struct LiveActionsPart : ClientContext::Part {
  std::map<int32_t, std::shared_ptr<BaseAction>> byId;  // kept, ordered by id
  // Every action alive, by id. Filed and removed once per action, so hashed;
  // the teardown below restores the order of ids.
  std::unordered_map<int32_t, std::weak_ptr<BaseAction>> all;
  // The client goes: every action still alive lets go of what it holds (a
  // composite its subs, whose end handlers hold it; a damage action its
  // volume's handlers), so that none keeps another. They let go in the order
  // of their ids.
  ~LiveActionsPart() override {
    std::vector<std::pair<int32_t, std::shared_ptr<BaseAction>>> alive;
    for (auto& [id, weak] : all)
      if (auto action = weak.lock()) alive.emplace_back(id, std::move(action));
    all.clear();
    std::sort(alive.begin(), alive.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : alive) entry.second->LetGo();
    byId.clear();
  }
};
LiveActionsPart& Part() { return ClientContext::Of<LiveActionsPart>(); }
}  // namespace

void LiveActions::Track(const std::shared_ptr<BaseAction>& action) {
  if (action) Part().all[action->actionId] = action;
}

void LiveActions::Untrack(int32_t actionId) {
  if (auto* part = ClientContext::FindOf<LiveActionsPart>()) part->all.erase(actionId);
}

void LiveActions::Keep(const std::shared_ptr<BaseAction>& action) {
  if (action && !action->isDestroyed()) Part().byId[action->actionId] = action;
}

void LiveActions::Release(const BaseAction& action) {
  if (auto* part = ClientContext::FindOf<LiveActionsPart>()) {
    auto it = part->byId.find(action.actionId);
    if (it == part->byId.end()) return;
    auto keep = std::move(it->second);  // freed after the erase, not inside it
    part->byId.erase(it);
  }
}

bool LiveActions::IsKept(const BaseAction& action) {
  auto* part = ClientContext::FindOf<LiveActionsPart>();
  return part && part->byId.count(action.actionId);
}

size_t LiveActions::Count() {
  auto* part = ClientContext::FindOf<LiveActionsPart>();
  return part ? part->byId.size() : 0;
}

}  // namespace OmbrelClient::Character
