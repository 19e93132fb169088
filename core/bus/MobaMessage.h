#pragma once
// One message of the numbered bus: kind, number, optional unit id, parameter
// and delay. Handlers receive the message object itself; all handlers of one
// delivery share it.
#include <cstdint>
#include <memory>

#include "core/bus/MobaMessageType.h"
#include "engine/base/Delegate.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::Message {

class MobaMessage {
 public:
  MobaMessage(MobaMessageType kind, int32_t number, engine::Variant param);
  MobaMessage(MobaMessageType kind, int32_t number, engine::Variant param, float delay);
  // isfinal sets notifyView.
  MobaMessage(MobaMessageType kind, int32_t number, engine::Variant param, float delay, int32_t unitId,
              bool isfinal);

  MobaMessageType MessageType() const { return static_cast<MobaMessageType>(mType); }
  int32_t ID() const { return mID; }
  int32_t UnitID() const { return mUnitID; }
  const engine::Variant& Param() const { return mParam; }

  // Counts this frame's scaled delta time towards the delay; true while the
  // message must still wait.
  bool IsDelayExec();

  int32_t mType;
  int32_t mID;
  int32_t mUnitID = 0;
  engine::Variant mParam;
  float mDelayTime = 0.0f;          // seconds of scaled game time; 0: the next pass
  float mDelayElapsedTime = 0.0f;
  bool notifyView = false;          // web replies: true for the view listeners
};

// A handler of the numbered bus; equal handlers share target and method.
using MobaMessageFunc = engine::Delegate<void(const std::shared_ptr<MobaMessage>&)>;

}  // namespace OmbrelClient::Message
