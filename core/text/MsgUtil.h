#pragma once

namespace OmbrelClient::Utils {

// Placeholder of message helpers; it has no members.
class MsgUtil {};

}  // namespace OmbrelClient::Utils
