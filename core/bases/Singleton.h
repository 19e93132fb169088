#pragma once
// Singleton<T>: the one instance of T, made by T's parameterless constructor on
// the first access and never released or replaced. SingletonCreate and
// SingletonDestroy are hooks that owners call; a destroyed singleton keeps its
// instance and can be set up again.
#include <memory>

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static const std::shared_ptr<T>& Instance() {
    // Deliberately never freed: the instance lives to the end of the process,
    // beyond the destruction of other statics that may still reach it.
    static const auto* instance = [] {
      auto* made = new std::shared_ptr<T>(std::make_shared<T>());
      Made() = true;
      return made;
    }();
    return *instance;
  }
  // Whether the instance has been made (by a first Instance()).
  static bool Created() { return Made(); }

  virtual void SingletonCreate() = 0;
  virtual void SingletonDestroy() = 0;

 private:
  static bool& Made() {
    static bool made = false;
    return made;
  }
};
