#pragma once
// Dictionary lookup with a default, for maps of object values (Variant).
#include <string>
#include <type_traits>

#include "engine/base/Variant.h"

namespace OmbrelClient::Utils {

class CommonExtension {
 public:
  // dict[key] read as the type of `def` when the key is present, else `def`;
  // the map is never changed. A stored value of another kind throws
  // InvalidCastException, a null one read as a value type NullReferenceException.
  template <class Map, class Key, class T>
  static T GetDictValue(const Map& dict, const Key& key, T def) {
    auto it = dict.find(key);
    if (it == dict.end()) return def;
    const engine::Variant& value = it->second;
    if constexpr (std::is_same_v<T, engine::Variant>) {
      return value;
    } else {
      if constexpr (std::is_arithmetic_v<T>) {
        if (value.kind() == engine::Variant::Kind::Null)
          throw engine::NullReferenceException("Object reference not set to an instance of an object.");
      }
      return value.template as<T>();
    }
  }
};

}  // namespace OmbrelClient::Utils
