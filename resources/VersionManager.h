#pragma once
// Local and remote version files (completed with the update subsystem).
#include "core/Manager.h"

namespace OmbrelClient::Framework {

class VersionManager : public OmbrelClient::Framework::Manager {};

}  // namespace OmbrelClient::Framework
