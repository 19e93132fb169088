#pragma once
// The download worker's manager (completed with the download worker).
#include "core/Manager.h"

namespace OmbrelClient::Framework {

class ThreadManager : public OmbrelClient::Framework::Manager {};

}  // namespace OmbrelClient::Framework
