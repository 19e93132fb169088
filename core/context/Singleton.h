#pragma once
// Singleton<T>: the one instance of T for the current client (ClientContext),
// made by T's parameterless constructor on the first access and never
// released or replaced while its engine runs; the next engine gets its own.
// SingletonCreate and SingletonDestroy are hooks that owners call; a
// destroyed singleton keeps its instance and can be set up again. Without a
// current engine, Instance throws engine::NoEngineException.
#include <memory>

#include "core/context/ClientContext.h"

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static const std::shared_ptr<T>& Instance() { return OmbrelClient::ClientContext::Of<Held>().instance; }
  // Whether the current client has made the instance (by a first Instance()).
  static bool Created() {
    OmbrelClient::ClientContext* client = OmbrelClient::ClientContext::Find();
    return client && client->FindPart<Held>();
  }

  virtual void SingletonCreate() = 0;
  virtual void SingletonDestroy() = 0;

 private:
  struct Held : OmbrelClient::ClientContext::Part {
    const std::shared_ptr<T> instance = std::make_shared<T>();
  };
};
