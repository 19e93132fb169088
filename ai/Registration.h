#pragma once
// The AI folder's registration, called once for the process by the client's
// registration list (registration/ClientRegistration.h): the makers of the
// movement and AI components that a unit's create chain names.
namespace OmbrelClient {

void RegisterAiTypes();
// The template names of the senses' components (radar, vehicle, obstacle
// creator); RegisterAiTypes calls it.
void RegisterAiSenseTypes();

}  // namespace OmbrelClient
