#pragma once
// The makers of the unit components that folders above the unit model
// provide (skills, AI and movement, buffs and high effects, ...): the unit's
// create chain names each component by its key type (UnitComponentKeys.h) in
// the unit's order, and the owning folder registers how it is made and where
// the unit keeps it. Registered once for the process by the folders' type
// registration (before any unit is made), read only after; any thread.
// Making a component whose maker is not registered logs an error and makes
// nothing (the client's types were not registered).
#include <string_view>

namespace OmbrelClient::Character {

class Entity;

class UnitComponentCreators {
 public:
  using Creator = void (*)(Entity& unit);

  template <class Key>
  static void Register(Creator creator) {
    Register(Key::name, creator);
  }
  // Runs the maker of the key's component on the unit.
  template <class Key>
  static void Create(Entity& unit) {
    Create(Key::name, unit);
  }

  static void Register(std::string_view key, Creator creator);
  static void Create(std::string_view key, Entity& unit);
};

}  // namespace OmbrelClient::Character
