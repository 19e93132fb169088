#pragma once
// Tags and named layers, as the content's settings define them; the names
// belong to the current engine (NoEngineException without one). Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TagManager {
 public:
  // The built-in tags ("Untagged" ...) and layer 0 "Default" are always there.
  static void Configure(std::vector<std::string> tags, std::vector<std::string> layers);
  static bool IsTag(std::string_view tag);
  static const std::vector<std::string>& tags();
  static const std::vector<std::string>& layers();
};

// Layer numbers and masks by name (32 layers).
struct LayerMask {
  int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(int32_t v) : value(v) {}
  constexpr operator int32_t() const { return value; }

  // -1 for an unknown name.
  static int32_t NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int32_t layer);
  // The mask of the named layers; unknown names are skipped.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
  static int32_t GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
