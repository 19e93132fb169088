/*
 * Maps index 0 to 3 onto r, g, b and a, by value for const colours and by reference otherwise, so
 * callers can assign through the index.
 */
#include "engine/math/Color.h"

#include "engine/base/Exceptions.h"

namespace engine {

float Color::operator[](int index) const {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw ArgumentOutOfRangeException("Invalid Color index!");
  }
}

float& Color::operator[](int index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw ArgumentOutOfRangeException("Invalid Color index!");
  }
}

}  // namespace engine
