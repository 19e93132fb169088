#pragma once
// The window framework's panel manager; added and removed by the facade.
#include "core/Manager.h"

namespace OmbrelClient::Framework {

class PanelManager : public OmbrelClient::Framework::Manager {};

}  // namespace OmbrelClient::Framework
