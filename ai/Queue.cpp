/*
 * Turns seat indices into places around a centre node that may move or vanish. The centre is held
 * weakly and read at each call, so places follow the leader and the queue does not keep it alive.
 * Offsets are copied from QueueManager's table, which therefore has to be built before the seats
 * are taken.
 */
#include "ai/Queue.h"

#include "ai/QueueManager.h"
#include "engine/base/Random.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::AI {

Queue::Queue(int32_t queue_id, const engine::Ref<engine::Transform>& target, QueueType queueType, int32_t agentCount)
    : mQueueId(queue_id), mCenter(target.shared()), mAgentCount(agentCount), mQueueType(queueType) {}

engine::Quaternion Queue::rotation() const {
  engine::Ref<engine::Transform> c(mCenter.lock());
  return c ? c->rotation() : engine::Quaternion::identity;
}

engine::Vector3 Queue::position() const {
  engine::Ref<engine::Transform> c(mCenter.lock());
  return c ? c->position() : engine::Vector3{};
}

void Queue::SetTargetCount(int32_t count) {
  mAgentCount = count;
  UpdatePosition();
}
void Queue::AddAgent() {
  ++mAgentCount;
  UpdatePosition();
}
void Queue::RemoveAgent() {
  --mAgentCount;
  UpdatePosition();
}

engine::Vector3 Queue::GetPosition_A(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(mQueueOffsets.size())) return {};
  return position() + rotation() * mQueueOffsets[index];
}

engine::Vector3 Queue::GetPosition_R(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(mQueueOffsets.size())) return {};
  return mQueueOffsets[index];
}

engine::Vector3 Queue::GetNextPosition() {
  // With a count of 3 the calls give seats 0, 1, 2 at ring 1, then the same seats at twice the
  // offset. An index beyond the seats has a zero offset and gives the centre itself.
  if (nodeIndex >= mAgentCount) {
    nodeIndex = 0;
    ++circleIndex;
  }
  const engine::Vector3 offset = GetPosition_R(nodeIndex);
  ++nodeIndex;
  return position() + offset * static_cast<float>(circleIndex);
}

engine::Vector3 Queue::GetRandomPosition(engine::Vector3 randomRadius, engine::Vector3 randomAllowedAxes) const {
  const engine::Vector3 r = engine::Random::insideUnitSphere();
  // Scaling works per axis, so a 0 in randomAllowedAxes keeps the centre's coordinate on that
  // axis.
  return position() + engine::Vector3::Scale(engine::Vector3::Scale(r, randomRadius), randomAllowedAxes);
}

void Queue::TakeSeats(std::initializer_list<int> seats) {
  mQueueOffsets.clear();
  const auto& all = QueueManager::seatOffsets();
  for (int s : seats) mQueueOffsets.push_back(s < static_cast<int>(all.size()) ? all[s] : engine::Vector3{});
}

}  // namespace OmbrelClient::AI
