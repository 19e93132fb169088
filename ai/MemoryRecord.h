#pragma once
// MemoryRecord: what a unit's sensory memory keeps of one remembered unit.
// Times are engine time in seconds. TargetMovement: the point and rotation
// that the destination points' random move fills. Plain values.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace OmbrelClient::AI {

struct MemoryRecord {
  double dTimeBecameVisible = 0;  // made on first sight: then; otherwise 0
  double dTimeLastSensed = 0;     // last seen, heard, hurt or healed this unit, or spawned
  double dTimeLastVisible = 0;    // last seen
  double dTimeLastOutOfView = 0;  // last refresh at which it was remembered but not seen
  double dTimeSpawned = 0;        // remembered at its spawn
  engine::Vector3 vLastSensedPosition;
  bool bWithingFOV = false;  // seen at the last refresh
  bool bShootable = false;   // never set
  int32_t fHatredValue = 0;
};

struct TargetMovement {
  engine::Vector3 position;
  engine::Vector3 rotation;
};

}  // namespace OmbrelClient::AI
