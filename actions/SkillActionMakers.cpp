/*
 * Keeps one process-wide table from action kind to maker function. Register fills a slot and Make
 * looks it up and runs it, both under the table's lock.
 */
#include "actions/SkillActionMakers.h"

#include <array>
#include <mutex>
#include <string>

#include "actions/BaseAction.h"
#include "core/log/ClientLogger.h"

namespace OmbrelClient::Character {

namespace {

// The process's makers by kind: filled by the type registration, read after.
struct Makers {
  std::mutex lock;
  std::array<SkillActionMakers::Maker, static_cast<size_t>(SkillActionKind::Count)> byKind{};
};
// Built on the first call, so a registration that runs during static initialisation still finds a
// constructed table.
Makers& TheSkillActionMakers() {
  static Makers makers;
  return makers;
}

}  // namespace

void SkillActionMakers::Register(SkillActionKind kind, Maker maker) {
  const auto i = static_cast<size_t>(kind);
  // Count and anything above it is ignored; a negative kind becomes a huge size_t and is dropped
  // too.
  if (i >= static_cast<size_t>(SkillActionKind::Count)) return;
  Makers& m = TheSkillActionMakers();
  std::lock_guard hold(m.lock);
  m.byKind[i] = maker;
}

std::shared_ptr<BaseAction> SkillActionMakers::Make(SkillActionKind kind, const SkillActionInputs& inputs) {
  const auto i = static_cast<size_t>(kind);
  Maker maker = nullptr;
  if (i < static_cast<size_t>(SkillActionKind::Count)) {
    Makers& m = TheSkillActionMakers();
    std::lock_guard hold(m.lock);
    // The pointer is copied so the lock is released before the maker runs; a maker that calls Make
    // again would otherwise block on this non-recursive mutex.
    maker = m.byKind[i];
  }
  if (!maker) {
    ClientLogger::Error("no maker of the skill action kind " + std::to_string(i) +
                        " (the client's types are not registered)");
    return nullptr;
  }
  return maker(inputs);
}

}  // namespace OmbrelClient::Character
