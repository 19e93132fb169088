/*
 * The flag is set before dispatch, so receivers can read it.
 */
#include "core/ToggleSoundMsg.h"

#include "core/MessageManager.h"

ToggleSoundMsg::ToggleSoundMsg(bool on) : _on(on) { MessageManager::dispatch(*this); }
