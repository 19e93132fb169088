/*
 * Keeps the tag and layer names of the current engine and translates between layer names, numbers
 * and bit masks. Configure replaces both lists, and the other functions look names up by linear
 * search. A layer's number is its index in the list, so the order of the names matters.
 */
#include "engine/scene/TagManager.h"

#include <algorithm>

#include "engine/base/EngineContext.h"

namespace engine {

namespace {
const std::vector<std::string> kBuiltinTags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                               "GameController"};

// The engine's tag and layer names.
struct NamesPart : EngineContext::Part {
  std::vector<std::string> tags = kBuiltinTags;
  // The empty string holds index 3 open, which keeps Water at 4 and UI at 5.
  std::vector<std::string> layers = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

NamesPart& P() { return EngineContext::Of<NamesPart>("TagManager"); }
std::vector<std::string>& Tags() { return P().tags; }
std::vector<std::string>& Layers() { return P().layers; }
}  // namespace

void TagManager::Configure(std::vector<std::string> tags, std::vector<std::string> layers) {
  auto& t = Tags();
  // Starting again from the built-ins makes a second call replace the earlier custom tags, not add
  // to them.
  t = kBuiltinTags;
  for (auto& tag : tags)
    if (!tag.empty() && std::find(t.begin(), t.end(), tag) == t.end()) t.push_back(std::move(tag));
  // A mask has 32 bits, so a higher index would make the shifts in GetMask undefined.
  if (layers.size() > 32) layers.resize(32);
  if (layers.empty()) layers.push_back("Default");
  Layers() = std::move(layers);
}

bool TagManager::IsTag(std::string_view tag) {
  auto& t = Tags();
  return std::find(t.begin(), t.end(), tag) != t.end();
}

const std::vector<std::string>& TagManager::tags() { return Tags(); }
const std::vector<std::string>& TagManager::layers() { return Layers(); }

int32_t LayerMask::NameToLayer(std::string_view name) {
  // Without this test an empty name would match the first unnamed slot, such as index 3 of the
  // defaults.
  if (name.empty()) return -1;
  auto& l = Layers();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int32_t>(i);
  return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
  auto& l = Layers();
  if (layer < 0 || static_cast<size_t>(layer) >= l.size()) return "";
  return l[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int32_t mask = 0;
  for (auto n : names) {
    int32_t l = NameToLayer(n);
    // With the default layers, Default and Water give 1 | 16 = 17. The shift is unsigned so that
    // layer 31 can use the top bit.
    if (l >= 0) mask |= static_cast<int32_t>(1u << l);
  }
  return mask;
}

int32_t LayerMask::GetMask(const std::vector<std::string>& names) {
  int32_t mask = 0;
  for (auto& n : names) {
    int32_t l = NameToLayer(n);
    if (l >= 0) mask |= static_cast<int32_t>(1u << l);
  }
  return mask;
}

}  // namespace engine
