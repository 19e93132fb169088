#pragma once
// Timers on game time for Lua (completed with the Lua host).
#include "core/Manager.h"

namespace OmbrelScript {

class TimerManager : public OmbrelClient::Framework::Manager {};

}  // namespace OmbrelScript
