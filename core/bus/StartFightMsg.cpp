/*
 * Dispatches from the constructor body, once the GameMessage base has been built.
 */
#include "core/bus/StartFightMsg.h"

#include "core/bus/MessageManager.h"

StartFightMsg::StartFightMsg() { MessageManager::dispatch(*this); }
