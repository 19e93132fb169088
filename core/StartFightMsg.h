#pragma once
// Sent when battle play begins; making one dispatches it.
#include "core/GameMessage.h"

class StartFightMsg : public GameMessage {
 public:
  StartFightMsg();
};
