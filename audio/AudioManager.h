#pragma once
// The audio manager; added and removed by the facade.
#include "core/facade/Manager.h"

namespace OmbrelClient::Framework {

class AudioManager : public OmbrelClient::Framework::Manager {};

}  // namespace OmbrelClient::Framework
