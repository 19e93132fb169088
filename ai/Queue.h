#pragma once
// Queue: a formation around a leader's node: seat offsets in the leader's
// frame, one per follower seat index. A follower's place is the leader's
// position plus the offset turned by the leader's rotation; an index outside
// the seats gives the zero vector. The plain kind (Rect) has no seats; the
// five close kinds take five of QueueManager's eleven seats each. Made and
// kept by QueueManager; main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace OmbrelClient::AI {

enum class QueueType : int32_t {
  None = 0, Random = 1, Rect = 2, NoClose = 3, OneClose = 4, TwoClose = 5, ThreeClose = 6, FourClose = 7,
};

class Queue {
 public:
  Queue(int32_t queue_id, const engine::Ref<engine::Transform>& target, QueueType queueType, int32_t agentCount);
  virtual ~Queue() = default;

  const std::vector<engine::Vector3>& QueueOffsets() const { return mQueueOffsets; }
  int32_t QueueId() const { return mQueueId; }
  QueueType queueType() const { return mQueueType; }
  int32_t agentCount() const { return mAgentCount; }
  // The centre's; identity and zero without a centre.
  engine::Quaternion rotation() const;
  engine::Vector3 position() const;

  void SetTargetCount(int32_t count);
  void AddAgent();
  void RemoveAgent();

  engine::Vector3 GetPosition_A(int32_t index) const;
  engine::Vector3 GetPosition_R(int32_t index) const;
  // Ring after ring outward over the agent count: offset x ring, not turned.
  engine::Vector3 GetNextPosition();
  void ResetPosition() { nodeIndex = 0, circleIndex = 1; }
  // The centre's position plus a random point of the unit sphere scaled by
  // randomRadius and then randomAllowedAxes (the engine's seeded generator).
  engine::Vector3 GetRandomPosition(engine::Vector3 randomRadius, engine::Vector3 randomAllowedAxes) const;

 protected:
  // Fills the offsets of the kind (none for the plain kind). Called by Init.
  virtual void UpdatePosition() {}
  // Picks the seats of QueueManager by index.
  void TakeSeats(std::initializer_list<int> seats);
  // Runs the kind's UpdatePosition; the factory calls it once constructed.
  void Init() { UpdatePosition(); }
  friend class QueueManager;

  std::vector<engine::Vector3> mQueueOffsets;
  int32_t mQueueId;
  std::weak_ptr<engine::Transform> mCenter;
  int32_t mAgentCount;
  QueueType mQueueType = QueueType::Rect;
  int32_t nodeIndex = 0, circleIndex = 1;
};

#define OMBREL_QUEUE_KIND(Name, ...)                             \
  class Name : public Queue {                                    \
   public:                                                       \
    using Queue::Queue;                                          \
                                                                 \
   protected:                                                    \
    void UpdatePosition() override { TakeSeats({__VA_ARGS__}); } \
  };
OMBREL_QUEUE_KIND(QueueNoClose, 5, 6, 8, 9, 10)
OMBREL_QUEUE_KIND(QueueOneClose, 2, 5, 7, 9, 10)
OMBREL_QUEUE_KIND(QueueTwoClose, 1, 3, 6, 8, 10)
OMBREL_QUEUE_KIND(QueueThreeClose, 0, 2, 4, 7, 10)
OMBREL_QUEUE_KIND(QueueFourClose, 0, 1, 3, 4, 10)
#undef OMBREL_QUEUE_KIND

}  // namespace OmbrelClient::AI
