#pragma once
// The resource manager: loads resources by id (completed with the resource
// subsystem); for now it offers the unload that the restart waits for.
#include <functional>

#include "core/Manager.h"

namespace OmbrelClient::Resource {

class ResourceManager : public OmbrelClient::Framework::Manager {
 public:
  // Unloads the loaded resources; the callback runs once the engine has
  // released the assets nothing references (a later frame).
  void UnLoadAll(bool clearAll, std::function<void()> callback);
};

}  // namespace OmbrelClient::Resource
