#pragma once
// The kind of a numbered-bus message.
#include <cstdint>

namespace OmbrelClient::Message {

enum class MobaMessageType : int32_t {
  Client = 0,   // an ordinary message
  WebCode = 1,  // a server reply routed by the web relay
};

}  // namespace OmbrelClient::Message
