/*
 * Stores the flag and announces it in one step, during construction.
 */
#include "core/bus/ToggleSoundMsg.h"

#include "core/bus/MessageManager.h"

// _on is initialised before the body dispatches, so receivers can already read it.
ToggleSoundMsg::ToggleSoundMsg(bool on) : _on(on) { MessageManager::dispatch(*this); }
