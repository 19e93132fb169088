#include "testsupport/ClientWorld.h"

#include "registration/ClientRegistration.h"

namespace OmbrelClient::test {

ClientWorld::ClientWorld(double dt, std::string contentDir) : World(dt, std::move(contentDir)) {
  OmbrelClient::RegisterClient();
}

}  // namespace OmbrelClient::test
