#pragma once
// Test fixture for the client's tests: an engine test world (a fresh engine
// on the simulated clock, with its log capture) with the client's types
// registered. The client's state lives in its engine's client context, so
// each world starts the client from its defaults and leaves nothing behind
// for the next. The world starts with open walkable navigation ground
// (1000 x 1000 around the origin at height 0). Main thread only.
#include <string>

#include "engine/test/World.h"

namespace OmbrelClient::test {

class ClientWorld : public engine::test::World {
 public:
  explicit ClientWorld(double dt = 1.0 / 30.0, std::string contentDir = ContentDir());
};

}  // namespace OmbrelClient::test
