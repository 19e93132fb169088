#pragma once
// The client's state for one engine: every singleton instance (Singleton<T>,
// the behaviour singletons' Instance), every class-wide field of the client
// (kept as a static accessor with its name that forwards here), the battle's
// objects and the id counters live in parts of the client context. A part is
// made on first use and goes when the engine shuts down (after its scenes,
// newest part first), so a new engine, such as a test's fresh world, starts
// the client from its defaults and nothing carries over from the one before.
//
// The client context is a part of the current engine's context, and the
// current engine is per thread: two clients run in one process at once, each
// on its own thread. Without a current engine every access throws
// engine::NoEngineException. Any thread may look a part up; each part guards
// its own data (most are main-thread only).
#include "engine/base/EngineContext.h"
#include "engine/base/PartStore.h"

namespace OmbrelClient {

class ClientContext final : public engine::EngineContext::Part {
 public:
  // Base of every part of the client's state.
  class Part {
   public:
    virtual ~Part() = default;
  };

  ClientContext() = default;
  ~ClientContext() override;

  // The current engine's client context, made on first use.
  static ClientContext& Current();
  // The current engine's client context, or null (no engine, or not made yet).
  static ClientContext* Find();

  // The part T of the current client context, made on first use.
  template <class T>
  static T& Of() {
    return Current().Get<T>();
  }
  // The part T of the current client context when both exist, else null;
  // makes nothing and never throws (for destructors and clean-up, which may
  // run after the client has gone).
  template <class T>
  static T* FindOf() {
    ClientContext* client = Find();
    return client ? client->FindPart<T>() : nullptr;
  }

  template <class T>
  T& Get() {
    return parts_.template Get<T>();
  }
  // The part T, or null while it has not been made.
  template <class T>
  T* FindPart() {
    return parts_.template Find<T>();
  }

  // The engine shuts down: every part goes now, newest first.
  void OnEngineShutdown() override;

 private:
  engine::PartStore<Part, 512> parts_;
};

}  // namespace OmbrelClient
