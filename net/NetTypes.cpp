#include "net/Registration.h"

namespace OmbrelClient::Net {

void RegisterNetTypes() {}

}  // namespace OmbrelClient::Net
