#include "core/bus/MessageManager.h"

#include <algorithm>
#include <unordered_map>

#include "core/context/ClientContext.h"

namespace {

// Lists by class; `order` keeps the classes in the order they were first seen,
// which is the order dropLs walks them. Lists are never removed.
struct ListenerMap : OmbrelClient::ClientContext::Part {
  std::unordered_map<std::type_index, std::vector<GameMessageListener>> lists;
  std::vector<std::type_index> order;
};

ListenerMap& Map() { return OmbrelClient::ClientContext::Of<ListenerMap>(); }  // one per client

}  // namespace

void MessageManager::addMsgLs(std::type_index type, GameMessageListener listener) {
  getLs(type).push_back(std::move(listener));
}

std::vector<GameMessageListener>& MessageManager::getLs(std::type_index type) {
  auto& map = Map();
  auto it = map.lists.find(type);
  if (it == map.lists.end()) {
    it = map.lists.emplace(type, std::vector<GameMessageListener>()).first;
    map.order.push_back(type);
  }
  return it->second;
}

void MessageManager::dispatch(GameMessage& msg) {
  // Over the list as it was when the dispatch began: listeners added or
  // dropped by a listener take effect from the next message.
  const std::vector<GameMessageListener> listeners = getLs(typeid(msg));
  for (auto& listener : listeners) listener(msg);
}

void MessageManager::dropLs(const GameMessageListener& listener) {
  auto& map = Map();
  for (auto& type : map.order) {
    auto& list = map.lists.at(type);
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) {
      list.erase(it);
      return;
    }
  }
}

