#pragma once
// Test fixture for the client's tests: an engine test world with the client's
// types registered, and the client's own process-wide state (the statics of
// the subsystem folders: singletons' records, buses, caches, settings and
// global variables) put back to its start values when the world is made and
// again when it goes, so that no test sees another's client state. Main
// thread only; the engine state is the world's own (engine::test::World).
#include <string>

#include "engine/test/World.h"

namespace OmbrelClient::test {

// Puts every client static back to the value it had when the test program
// started, and empties the client's buses, caches and registries. Needs no
// engine; not while a frame runs.
void ResetClientStatics();

class ClientWorld : public engine::test::World {
 public:
  explicit ClientWorld(double dt = 1.0 / 30.0, std::string contentDir = ContentDir());
  ~ClientWorld();
};

}  // namespace OmbrelClient::test
