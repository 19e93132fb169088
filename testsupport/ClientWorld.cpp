#include "testsupport/ClientWorld.h"

#include "engine/nav/NavMesh.h"
#include "registration/ClientRegistration.h"

namespace OmbrelClient::test {

ClientWorld::ClientWorld(double dt, std::string contentDir) : World(dt, std::move(contentDir)) {
  OmbrelClient::RegisterClient();
  // Open walkable ground, so that units move in tests that load no scene; a
  // scene's own navigation mesh, loaded later, answers instead while it lasts.
  engine::NavMesh::Add(engine::NavMeshData::FlatGround(0, 0, 1000, 1000));
}

}  // namespace OmbrelClient::test
