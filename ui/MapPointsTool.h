#pragma once
// MapPointsTool: the class-wide table of the night-exploration screen's eight
// points (index 1 to 8, each a position and the hero object standing there),
// kept in the client context. The battle scene's map points rebuild it
// whenever they initialise. Main thread only.
//
// A least form: only the table and its rebuild (InitNightExplortion) with a
// lookup by index. Still missing: ExchangePos, SetTargetData, GetTarget and the
// pointer input of the night-exploration screen (NightExplorationRay, NightexplorationBtn).
#include <cstdint>
#include <map>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace OmbrelClient::Framework {

// One point of the night-exploration ring.
class VectorData {
 public:
  int32_t index = 0;
  engine::Vector3 vec;
  engine::Ref<engine::GameObject> hero;
};

class MapPointsTool {
 public:
  // The table; empty until the first InitNightExplortion.
  static std::map<int32_t, std::shared_ptr<VectorData>>& vecDic();
  // Makes the table anew with the eight points and no heroes.
  static void InitNightExplortion();
  // The point of the index, or null.
  static std::shared_ptr<VectorData> GetNightExplorationList(int32_t index);
};

}  // namespace OmbrelClient::Framework
