#pragma once
// Base of the facade-registered managers; adds nothing to Base.
#include "core/facade/Base.h"

namespace OmbrelClient::Framework {

class Manager : public Base {};

}  // namespace OmbrelClient::Framework
