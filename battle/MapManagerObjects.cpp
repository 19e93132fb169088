// MapManager: effects, UI pieces and other objects, instantiated and
// destroyed directly (no pooling), and the names of pooled instances.
#include <charconv>

#include "battle/MapManager.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_host/ErrorMessages.h"
#include "resources/PoolRoot.h"
#include "resources/ResourceManager.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle {

using Utils::StringUtils;

namespace {

MapManager::Template LoadTemplate(const std::string& res_id) {
  return Resource::ResourceManager::Load<engine::GameObject>(res_id);
}

void Attach(const MapManager::Node& node, const MapManager::Node& parent) {
  // Without a parent the node keeps the placement it was instantiated with. With one, the resets
  // below put it exactly on the parent, whatever offset, rotation or scale its template carried.
  if (!node || !parent) return;
  node->SetParent(parent.raw(), false);
  node->set_localPosition(engine::Vector3());
  node->set_localRotation(engine::Quaternion::identity);
  node->set_localScale(engine::Vector3(1, 1, 1));
}

}  // namespace

MapManager::Node MapManager::SpawnObject(const Template& prefab) {
  if (!prefab) {
    ClientLogger::Error("error prefab : null");
    return nullptr;
  }
  engine::Ref<engine::GameObject> clone;
  // An exception and a null result end in the same test below, so callers only have to deal with
  // null.
  try {
    clone = engine::Instantiate(prefab);
  } catch (const std::exception&) {
    clone = nullptr;
  }
  if (!clone) {
    ClientLogger::Error("error Instantiate : " + prefab->name());
    return nullptr;
  }
  return clone->transformRef();
}

MapManager::Node MapManager::SpawnObject(const Template& prefab, engine::Vector3 position,
                                         engine::Quaternion rotation) {
  Node node = SpawnObject(prefab);
  if (!node) return nullptr;
  // Placement follows instantiation, so the object exists for a moment at its template's own
  // position.
  node->set_position(position);
  node->set_rotation(rotation);
  return node;
}

MapManager::Node MapManager::SpawnUI(const std::string& res_id, const Node& parent) {
  // An invalid id is answered with null and no log entry here; only an id that is valid but fails
  // to load is logged.
  if (!StringUtils::CheckValid(res_id)) return nullptr;
  auto prefab = LoadTemplate(res_id);
  if (!prefab) {
    ClientLogger::Error("Error resID=" + res_id);
    return nullptr;
  }
  Node node = SpawnObject(prefab);
  // The node may be null when instantiation failed. Attach ignores that, and the null goes on to
  // the caller.
  Attach(node, parent);
  return node;
}

MapManager::Node MapManager::SpawnUI(const Template& prefab, const Node& parent) {
  if (!prefab) return nullptr;
  Node node = SpawnObject(prefab);
  Attach(node, parent);
  return node;
}

MapManager::Node MapManager::SpawnEffect(const std::string& res_id) {
  if (!StringUtils::CheckValid(res_id)) {
    ClientLogger::Error("error resId : " + res_id);
    return nullptr;
  }
  auto prefab = LoadTemplate(res_id);
  if (!prefab) {
    ClientLogger::Error("error resId : " + res_id);
    // This form also shows the failure in the error view; the form with a position only logs it.
    Framework::CErrorMessageHelper::OpenErrorMessageView(Framework::CErrorMessageDefine::Error_LoadEffectRes, {engine::Variant(res_id)});
    return nullptr;
  }
  return SpawnObject(prefab);
}

MapManager::Node MapManager::SpawnEffect(const std::string& res_id, engine::Vector3 position,
                                         engine::Quaternion rotation) {
  if (!StringUtils::CheckValid(res_id)) return nullptr;
  auto prefab = LoadTemplate(res_id);
  if (!prefab) {
    ClientLogger::Error("Error resID=" + res_id);
    return nullptr;
  }
  return SpawnObject(prefab, position, rotation);
}

void MapManager::DespawnUI(const Node& t, float seconds) { DespawnEffect(t, seconds); }

void MapManager::DespawnEffect(const Node& t, float seconds) {
  // Delayed and immediate destruction both need the pool root, so a call after DestroySpawnPool
  // leaves the object alone.
  if (!mPoolRoot || !t) return;
  // A delay that is not a number, or not above 0, destroys at once.
  if (seconds > 0) engine::Destroy(t->gameObjectRef(), seconds);
  else engine::Destroy(t->gameObjectRef());
}

void MapManager::DespawnObject(const Node& t) {
  // Unlike DespawnEffect, this does not depend on the pool root and takes no delay.
  if (t) engine::DestroyImmediate(t->gameObjectRef());
}

// ---- names

std::string MapManager::GetName(const std::string& name, int32_t teamtype) {
  // Cutting at the first "+" keeps team names from piling up when a pooled instance is named
  // again: "Wolf+Red" for a team named Blue becomes "Wolf" and then "Wolf+Blue". Without a "+" the
  // whole name is kept.
  std::string out = name.substr(0, name.find('+'));
  const auto* teams = Character::TeamManager::teams();
  if (!teams || teams->empty()) return out;
  // Out of range the unit's side is LM, as its team setter stores it.
  const int32_t index = teamtype >= 0 && teamtype < static_cast<int32_t>(teams->size()) ? teamtype : 0;
  // A null team entry leaves the name without a suffix.
  if (const auto& team = (*teams)[index]) out += "+" + team->name;
  return out;
}

int32_t MapManager::GetSerialNo(const std::string& name) {
  const size_t cut = name.rfind('_');
  if (cut == std::string::npos) return -1;
  const char* first = name.data() + cut + 1;
  const char* last = name.data() + name.size();
  int32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // The number has to reach the end of the name. "tower_a_12" gives 12, while "tower_12x" stops at
  // the x, "tower_" has no digits, and a value beyond int32_t sets an error code; these three give
  // -1.
  return ec == std::errc() && end == last && first != last ? value : -1;
}

}  // namespace OmbrelClient::Battle
