#pragma once
// Sent when every sound channel is muted (false) or unmuted (true); making one
// dispatches it.
#include "core/bus/GameMessage.h"

class ToggleSoundMsg : public GameMessage {
 public:
  explicit ToggleSoundMsg(bool on);
  bool on() const { return _on; }

  bool _on;
};
