/*
 * Ties the client's parts to the current engine: lookup goes through EngineContext, and both
 * shutdown and destruction empty the part store.
 */
#include "core/context/ClientContext.h"

namespace OmbrelClient {

// Covers a context destroyed without a shutdown, and parts made after one.
ClientContext::~ClientContext() { parts_.DestroyAll(); }

ClientContext& ClientContext::Current() {
  return engine::EngineContext::Require("the client").Get<ClientContext>();
}

ClientContext* ClientContext::Find() {
  engine::EngineContext* engine = engine::EngineContext::Current();
  return engine ? engine->Find<ClientContext>() : nullptr;
}

void ClientContext::OnEngineShutdown() { parts_.DestroyAll(); }

}  // namespace OmbrelClient
