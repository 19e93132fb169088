#pragma once
// QueueManager: the eleven formation seats and every formation by id. The
// seats come from the battle setting's seat list (an entry (x, y, z) is the
// seat (-z, y, x); missing entries are the zero seat). CreateQueue makes the
// formation of the kind around the leader's node under a new id (ids are
// never reused); a kind without a formation registers none under its id and
// gives none. Class-wide (one per client), main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ai/Queue.h"

namespace OmbrelClient::AI {

class QueueManager {
 public:
  static void BuildSeats();
  // Builds them from the given setting entries (BuildSeats passes the battle's).
  static void BuildSeats(const std::vector<engine::Vector3>& config);
  static const std::vector<engine::Vector3>& seatOffsets() { return seats(); }

  static std::shared_ptr<Queue> CreateQueue(const engine::Ref<engine::Transform>& target, QueueType queueType,
                                            int32_t agentCount);
  static int32_t assingQueueId() { return queueId()++; }
  static std::shared_ptr<Queue> GetQueue(int32_t queue_id);
  static void RemoveQueue(int32_t queue_id) { queues().erase(queue_id); }
  static void ClearQueues() { queues().clear(); }

 private:
  static std::vector<engine::Vector3>& seats();
  static std::map<int32_t, std::shared_ptr<Queue>>& queues();
  static int32_t& queueId();
};

}  // namespace OmbrelClient::AI
