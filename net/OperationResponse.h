#pragma once
// A server reply as Lua decoded it, relayed to the native web-message
// listeners: its code (the low 16 bits of the relayed code, signed) and its
// data (any value, typically a Lua table). Made by LuaSocket::OnOK and by
// Lua; main thread.
#include <cstdint>

#include "engine/base/SharedObject.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::Protocol {

class OperationResponse : public engine::SharedObject {
 public:
  int16_t OperationCode = 0;
  engine::Variant Parameters;
};

}  // namespace OmbrelClient::Protocol
