/*
 * Constructors fill in a message with its elapsed time at zero; the delay then runs down only
 * through repeated polling.
 */
#include "core/bus/MobaMessage.h"

#include "engine/runtime/Time.h"

namespace OmbrelClient::Message {

MobaMessage::MobaMessage(MobaMessageType kind, int32_t number, engine::Variant param)
    : mType(static_cast<int32_t>(kind)), mID(number), mParam(std::move(param)) {}

MobaMessage::MobaMessage(MobaMessageType kind, int32_t number, engine::Variant param, float delay)
    : mType(static_cast<int32_t>(kind)), mID(number), mParam(std::move(param)), mDelayTime(delay) {}

MobaMessage::MobaMessage(MobaMessageType kind, int32_t number, engine::Variant param, float delay, int32_t unitId,
                         bool isfinal)
    : mType(static_cast<int32_t>(kind)),
      mID(number),
      mUnitID(unitId),
      mParam(std::move(param)),
      mDelayTime(delay),
      notifyView(isfinal) {}

// Each call advances the clock, so poll once per frame. With delay 0.5 and 0.25 s frames, the
// second call returns false; delay 0 passes at once.
bool MobaMessage::IsDelayExec() {
  mDelayElapsedTime += engine::Time::deltaTime();
  return mDelayElapsedTime < mDelayTime;
}

}  // namespace OmbrelClient::Message
