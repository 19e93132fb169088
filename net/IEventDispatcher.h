#pragma once
// How a connection hands its events to its owner. PostEvent may be called on
// any thread and must not call back into the connection.
#include "net/NetEvent.h"

namespace OmbrelClient::Net {

class IEventDispatcher {
 public:
  virtual ~IEventDispatcher() = default;
  virtual void PostEvent(NetEvent ev) = 0;
};

}  // namespace OmbrelClient::Net
