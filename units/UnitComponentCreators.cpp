/*
 * Maps component keys to maker functions in one mutex-guarded table for the process, and runs the
 * maker found on a unit.
 */
#include "units/UnitComponentCreators.h"

#include <map>
#include <mutex>
#include <string>

#include "core/log/ClientLogger.h"

namespace OmbrelClient::Character {

namespace {

// The process's makers by key: filled by the type registration, read after.
struct Makers {
  std::mutex lock;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, UnitComponentCreators::Creator, std::less<>> byKey;
};
Makers& TheMakers() {
  // Built on first call, so registration works during static initialisation too.
  static Makers makers;
  return makers;
}

}  // namespace

void UnitComponentCreators::Register(std::string_view key, Creator creator) {
  Makers& m = TheMakers();
  std::lock_guard hold(m.lock);
  // Registering a key again replaces its maker.
  m.byKey[std::string(key)] = creator;
}

void UnitComponentCreators::Create(std::string_view key, Entity& unit) {
  Creator creator = nullptr;
  {
    Makers& m = TheMakers();
    std::lock_guard hold(m.lock);
    auto it = m.byKey.find(key);
    if (it != m.byKey.end()) creator = it->second;
  }
  if (!creator) {
    ClientLogger::Error("no maker of the unit component " + std::string(key) + " (the client's types are not registered)");
    return;
  }
  // Called after the lock is released, so a maker can itself call Create without deadlocking.
  creator(unit);
}

}  // namespace OmbrelClient::Character
