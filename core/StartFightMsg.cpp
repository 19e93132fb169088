/*
 * Dispatch runs inside the constructor, before any derived part exists.
 */
#include "core/StartFightMsg.h"

#include "core/MessageManager.h"

StartFightMsg::StartFightMsg() { MessageManager::dispatch(*this); }
