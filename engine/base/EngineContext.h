#pragma once
// The state behind the engine's static facades: the application, player
// preferences, device facts, command line, activity bridge, built-in
// resources, open bundles, tags and layers, the shared random generator, web
// security, input settings, the log sinks, and the frame loop and scene system
// that run. An engine::Engine owns one context; while it lives the context is
// current and every facade works on it, so a new engine starts from the
// defaults and nothing carries over from the one before.
//
// Each facade keeps its state in its own part (a type derived from Part,
// private to the facade), made on first use within the context and destroyed
// with it, the most recently made first.
//
// Without a current context every facade throws NoEngineException (readers and
// writers alike); internal clean-up that finds no engine has nothing to do.
//
// The current context is per thread: a context becomes current on the thread
// that makes it, and when it goes that thread's newest remaining context
// becomes current again; a frame loop makes its own context current for the
// duration of each frame (Scope). So two engines run in one process at once,
// each on its own thread. Work handed to another thread takes its context
// along (Scope on that thread, or Bind). Parts may be looked up from any
// thread; each part guards its own data.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/PartStore.h"

namespace engine {

// A facade was used while no engine exists.
class NoEngineException : public InvalidOperationException {
 public:
  using InvalidOperationException::InvalidOperationException;
};

class EngineContext {
 public:
  class Part {
   public:
    virtual ~Part() = default;
    // The engine is shutting down: its scenes have gone (every OnDestroy has
    // run) and its bundles, resources and frame loop are about to. A part
    // that holds what those need lets it go here; it is destroyed later, with
    // the context.
    virtual void OnEngineShutdown() {}
  };

  EngineContext();
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  static EngineContext* Current() { return current_; }
  // Whether the context is alive (made and not yet destroyed).
  static bool IsAlive(const EngineContext* context);
  // The current context; NoEngineException naming the facade when none exists.
  static EngineContext& Require(std::string_view facade) {
    if (EngineContext* c = current_) return *c;
    NoEngine(facade);
  }

  // The part T of the current context, made on first use; the facades' access.
  template <class T>
  static T& Of(std::string_view facade) {
    return Require(facade).Get<T>();
  }

  // This context's part T, made on first use.
  template <class T>
  T& Get() {
    return parts_.template Get<T>();
  }
  // This context's part T, or null while it has not been made.
  template <class T>
  T* Find() {
    return parts_.template Find<T>();
  }

  // Every part's OnEngineShutdown, newest first (the engine's shutdown).
  void ShutdownParts();

  // Makes a context current on this thread until the scope ends (null: leaves
  // the current one; a context that is no longer alive, or that is being
  // destroyed on another thread: none is current). A context waits, before
  // it is destroyed, until the scopes open on other threads have ended.
  class Scope {
   public:
    explicit Scope(EngineContext* context);
    // The same, for the context known by that serial (none when the context
    // at that address is a later one).
    Scope(EngineContext* context, uint64_t serial);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    EngineContext* saved_;
    EngineContext* guest_ = nullptr;  // the context entered from another thread
    bool active_;
  };

  // `body` wrapped to run with the context that is current on this thread now
  // (if any) current on whichever thread calls it, while that context is
  // alive: for work and callbacks that another thread runs on this engine's
  // behalf.
  template <class F>
  static auto Bind(F body) {
    EngineContext* context = Current();
    return [context, serial = context ? context->serial_ : 0, body = std::move(body)](auto&&... args) -> decltype(auto) {
      Scope scope(context, serial);
      return body(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  // The context current on this thread (read inline: every facade asks).
  static thread_local constinit EngineContext* current_;
  [[noreturn]] static void NoEngine(std::string_view facade);
  const uint64_t serial_;  // unique for the process
  PartStore<Part, 64> parts_;
};

}  // namespace engine
