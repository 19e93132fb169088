/*
 * Keeps the seat table, the formations by id and the id counter in one per-client record, and
 * makes formations from them. BuildSeats has to run before CreateQueue, because a formation copies
 * its seats while it is being made. Rebuilding the table later does not reach an existing
 * formation until its own seats are taken again.
 */
#include "ai/QueueManager.h"

#include "core/context/ClientContext.h"
#include "core/settings/GlobalSettings.h"

namespace OmbrelClient::AI {

namespace {
struct QueueManagerStatics : ClientContext::Part {
  std::vector<engine::Vector3> seats;
  std::map<int32_t, std::shared_ptr<Queue>> queues;
  int32_t queueId = 0;
};
QueueManagerStatics& Statics() { return ClientContext::Of<QueueManagerStatics>(); }
}  // namespace

std::vector<engine::Vector3>& QueueManager::seats() { return Statics().seats; }
std::map<int32_t, std::shared_ptr<Queue>>& QueueManager::queues() { return Statics().queues; }
int32_t& QueueManager::queueId() { return Statics().queueId; }

void QueueManager::BuildSeats() { BuildSeats(Framework::GlobalSettings::seatsConfig()); }

void QueueManager::BuildSeats(const std::vector<engine::Vector3>& config) {
  auto& s = seats();
  s.clear();
  for (size_t i = 0; i < 11; ++i) {
    // Fills all eleven places even from a short list, so the seat indices 0 to 10 stay in range.
    // An entry (1, 2, 3) becomes the seat (-3, 2, 1).
    const engine::Vector3 c = i < config.size() ? config[i] : engine::Vector3{};
    s.push_back({-c.z, c.y, c.x});
  }
}

std::shared_ptr<Queue> QueueManager::CreateQueue(const engine::Ref<engine::Transform>& target, QueueType queueType,
                                                 int32_t agentCount) {
  // Taken before the kind is known, so a kind without a formation uses up an id as well.
  const int32_t id = assingQueueId();
  std::shared_ptr<Queue> q;
  switch (queueType) {
    case QueueType::Rect: q = std::make_shared<Queue>(id, target, queueType, agentCount); break;
    case QueueType::NoClose: q = std::make_shared<QueueNoClose>(id, target, queueType, agentCount); break;
    case QueueType::OneClose: q = std::make_shared<QueueOneClose>(id, target, queueType, agentCount); break;
    case QueueType::TwoClose: q = std::make_shared<QueueTwoClose>(id, target, queueType, agentCount); break;
    case QueueType::ThreeClose: q = std::make_shared<QueueThreeClose>(id, target, queueType, agentCount); break;
    case QueueType::FourClose: q = std::make_shared<QueueFourClose>(id, target, queueType, agentCount); break;
    default: break;
  }
  // Runs after construction because a virtual call inside the Queue constructor would reach the
  // empty base UpdatePosition and leave no seats.
  if (q) q->Init();
  queues()[id] = q;
  return q;
}

std::shared_ptr<Queue> QueueManager::GetQueue(int32_t queue_id) {
  auto it = queues().find(queue_id);
  return it == queues().end() ? nullptr : it->second;
}

}  // namespace OmbrelClient::AI
