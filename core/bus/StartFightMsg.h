#pragma once
// Sent when battle play begins; making one dispatches it.
#include "core/bus/GameMessage.h"

class StartFightMsg : public GameMessage {
 public:
  StartFightMsg();
};
