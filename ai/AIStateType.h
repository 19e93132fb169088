#pragma once
// The AI state machine's state kinds and the AI's run state. Only None, Wait,
// Follow, Pursue, Fighting and Warning occur.
#include <cstdint>

namespace OmbrelClient::AI {

enum class AIStateType : int32_t {
  None = 0,
  Wait = 1,
  Patrol = 2,
  Follow = 3,
  Pursue = 4,
  Flee = 5,
  Fighting = 6,
  Run = 7,
  Warning = 8,
  Reached = 9,
};
enum class AI_State : int32_t { None = 0, Start = 1, Pause = 2, Stop = 3 };

// The state's name as the journals and logs show it ("Wait", "Pursue", ...).
const char* AIStateTypeName(AIStateType type);

}  // namespace OmbrelClient::AI
