/*
 * Defines the two lifecycle overrides, which report a call by throwing instead of returning as if
 * set-up had happened.
 */
#include "core/bus/WebMessagePreHandler.h"

#include "engine/base/Exceptions.h"

namespace OmbrelClient::Message {

void WebMessagePreHandler::SingletonCreate() { throw engine::NotImplementedException(); }

void WebMessagePreHandler::SingletonDestroy() { throw engine::NotImplementedException(); }

}  // namespace OmbrelClient::Message
