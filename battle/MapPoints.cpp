/*
 * Turns the scene's raw marker lists into shared indexes and serves point lookups, camera limits
 * and extra map objects. Awake publishes the object, hooks it to the UI bus and runs
 * InitMapPoints, which sends each existing list through Build; the lookups below then read the
 * indexes, not the lists. Indexes go out as shared pointers, so whoever holds one also sees it
 * emptied by ClearMapPoints. Map objects take a separate path: InitMapObject has to be called from
 * outside, and ClearMapObject destroys what it placed when the component goes.
 */
#include "battle/MapPoints.h"

#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Format.h"
#include "engine/base/Parse.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "resources/ResourceManager.h"
#include "ui/MapPointsTool.h"

namespace OmbrelClient::Battle {

using Character::TeamType;
using Message::MobaMessage;
using Message::MobaMessageFunc;
using Message::UIMessageManager;
using Message::UIMessageType;

namespace {

// Held as a part of the client context instead of a plain global, so the instance belongs to the
// context that is asked for it.
struct MapPointsStatics : ClientContext::Part {
  engine::Ref<MapPoints> instance;
};

// Awake and OnDestroy both build their handler here, so the one removed is bound to the same
// method and object as the one added.
MobaMessageFunc Handler(MapPoints* self) { return MobaMessageFunc::bind<&MapPoints::OnGetMsg>(self); }

std::string SideName(TeamType team) {
  switch (team) {
    case TeamType::None:
      return "None";
    case TeamType::LM:
      return "LM";
    case TeamType::BL:
      return "BL";
    case TeamType::Neutral:
      return "Neutral";
  }
  // Reached only by a value outside the named teams, such as a cast integer; the log line then
  // shows its number.
  return engine::ToString(static_cast<int32_t>(team));
}

// How one kind's list is keyed.
enum class Keys { ByName, ByNameSkipEmpty, ByPosition };

// The index of one kind, from its list in list order. Markers that break the
// scene's rules (an empty entry where none may be, a name that is not a
// decimal integer, a name repeated in the list) are logged and left out.
MapPoints::Index Build(const MapPoints::PointList& list, const char* listName, Keys keys) {
  // Made before the list is looked at, so an empty list yields an empty index and not a null one.
  auto index = std::make_shared<MapPointIndex>();
  for (size_t i = 0; i < list->size(); ++i) {
    const MapPoints::Point& node = (*list)[i];
    // Empty entries stay in, so later positions do not shift: a list of a, empty, b gets keys 0, 1
    // and 2, and key 1 finds a null point.
    if (keys == Keys::ByPosition) {
      index->Add(static_cast<int32_t>(i), node);
      continue;
    }
    // Must come before the name is read, since that goes through the node. ByNameSkipEmpty treats
    // a gap as normal and stays quiet; ByName reports it.
    if (!node) {
      if (keys != Keys::ByNameSkipEmpty)
        ClientLogger::Error(std::string("MapPoints: ") + listName + " has an empty entry at " +
                            engine::ToString(static_cast<int64_t>(i)) + "; it is left out");
      continue;
    }
    const std::string& name = node->gameObject()->name();
    int32_t key = 0;
    if (!engine::TryParseInt32(name, key)) {
      ClientLogger::Error(std::string("MapPoints: the marker \"") + name + "\" of " + listName +
                          " is not named by a decimal integer; it is left out");
      continue;
    }
    // Add refuses a key it already holds, so the earlier marker wins: names 1, x, 1, 2 leave keys
    // 1 and 2, with two error lines.
    if (!index->Add(key, node))
      ClientLogger::Error(std::string("MapPoints: the marker \"") + name + "\" of " + listName +
                          " repeats its key; it is left out");
  }
  return index;
}

}  // namespace

engine::Ref<MapPoints> MapPoints::Instance() { return ClientContext::Of<MapPointsStatics>().instance; }

// ---- engine hooks

void MapPoints::Awake() {
  // Overwrites any earlier instance, so the last object to wake wins; the earlier one keeps its
  // own indexes and listeners.
  ClientContext::Of<MapPointsStatics>().instance = engine::Ref<MapPoints>(this);
  UIMessageManager::AddListener(UIMessageType::Open_TX, Handler(this));
  UIMessageManager::AddListener(UIMessageType::Close_TX, Handler(this));
  InitMapPoints();
}

void MapPoints::Start() {
  // Walks the raw list, not the index, so camera markers that Build left out are deactivated as
  // well. The list is null when the scene has none.
  if (!cameraPointsList) return;
  for (const auto& point : *cameraPointsList)
    if (point) point->gameObject()->SetActive(false);
}

void MapPoints::OnDestroy() {
  ClearMapObject();
  ClearMapPoints();
  UIMessageManager::RemoveListener(UIMessageType::Open_TX, Handler(this));
  UIMessageManager::RemoveListener(UIMessageType::Close_TX, Handler(this));
}

void MapPoints::InitMapPoints() {
  Framework::MapPointsTool::InitNightExplortion();
  // The rows hold references to the members, so assigning kind.index below sets the field itself.
  // A new kind needs a row here, a case in GetMapPoints and an entry in both loops of
  // ClearMapPoints.
  struct Kind {
    Index& index;
    const PointList& list;
    const char* name;
    Keys keys;
  } kinds[] = {
      {_cameraSpawnPoints, cameraPointsList, "cameraPointsList", Keys::ByName},
      {_lmSpawnPoints, lmSpawnPointsList, "lmSpawnPointsList", Keys::ByNameSkipEmpty},
      {_blSpawnPoints, blSpawnPointsList, "blSpawnPointsList", Keys::ByNameSkipEmpty},
      {_neutralSpawnPoints, neSpawnPointsList, "neSpawnPointsList", Keys::ByName},
      {_lmGuidePoints, lmGuidePointsList, "lmGuidePointsList", Keys::ByName},
      {_blGuidePoints, blGuidePointsList, "blGuidePointsList", Keys::ByName},
      {_characterPoints, characterPointsList, "characterPointsList", Keys::ByName},
      {_levelPoints, levelPointsList, "levelPointsList", Keys::ByName},
      {_JJCPoints, JJCPointsList, "JJCPointsList", Keys::ByName},
      {_victoryPoints, victoryPointsList, "victoryPointsList", Keys::ByPosition},
  };
  // An index that already exists is kept. A missing list leaves its index null, which callers can
  // tell apart from the empty index of an empty list.
  for (auto& kind : kinds)
    if (!kind.index && kind.list) kind.index = Build(kind.list, kind.name, kind.keys);
}

// ---- point lookup

MapPoints::Index MapPoints::GetMapPoints(MapPointType type) const {
  switch (type) {
    case MapPointType::CameraPoint:
      return _cameraSpawnPoints;
    case MapPointType::LMSpawnPoint:
      return _lmSpawnPoints;
    case MapPointType::BLSpawnPoint:
      return _blSpawnPoints;
    case MapPointType::NESpawnPoint:
      return _neutralSpawnPoints;
    case MapPointType::LMGuidePoint:
      return _lmGuidePoints;
    case MapPointType::BLGuidePoint:
      return _blGuidePoints;
    case MapPointType::CharacterPoint:
      return _characterPoints;
    case MapPointType::LevelPoint:
      return _levelPoints;
    case MapPointType::VictoryPoint:
      return _victoryPoints;
    case MapPointType::JJCPoint:
      return _JJCPoints;
    default:
      return nullptr;
  }
}

MapPoints::Point MapPoints::GetMapPoints(int32_t type, int32_t index) const {
  // An integer outside the enum survives the cast and ends in the default branch, so it gives a
  // null index and a null point.
  const Index points = GetMapPoints(static_cast<MapPointType>(type));
  return points ? points->Find(index) : Point();
}

MapPoints::Point MapPoints::GetCameraPos(int32_t index) const {
  return GetMapPoints(static_cast<int32_t>(MapPointType::CameraPoint), index);
}

MapPoints::Point MapPoints::GetSpawnPos(TeamType team, int32_t key) const {
  Index points;
  if (team == TeamType::Neutral) {
    // Covers both a missing and an empty neutral index. The key is ignored and nothing is logged
    // on this path.
    if (!_neutralSpawnPoints || _neutralSpawnPoints->empty()) return _lmSpawnPoints ? _lmSpawnPoints->First() : Point();
    points = _neutralSpawnPoints;
  } else {
    points = team == TeamType::BL ? _blSpawnPoints : _lmSpawnPoints;
  }
  if (!points) return Point();
  // Contains is asked first because Find also answers null for a present key whose marker was
  // destroyed; only a truly missing key warns and falls back.
  if (points->Contains(key)) return points->Find(key);
  ClientLogger::Warn("GetSpawnPos failed for " + SideName(team) + " " + engine::ToString(key));
  // First means first in list order, not lowest key: with BL markers 3, 1 a request for 7 gets
  // marker 3. An empty index gives null after the warning.
  return points->First();
}

MapPoints::Point MapPoints::GetGuidePoint(TeamType team, int32_t key) const {
  const Index& points = team == TeamType::BL ? _blGuidePoints : _lmGuidePoints;
  return points ? points->Find(key) : Point();
}

MapPoints::Index MapPoints::GetGuidePoints(TeamType team) const {
  // The default side is the reverse of GetGuidePoint's: Neutral gets the BL index here, but a
  // single-point query for Neutral searches the LM one.
  return team == TeamType::LM ? _lmGuidePoints : _blGuidePoints;
}

// ---- camera limits

MapPoints::Range MapPoints::GetXRange() const { return {_CameraControlInfo.xMax, _CameraControlInfo.xMin}; }
// Both halves are floats, so a swapped pair would still compile; keep the maximum first in all
// four range getters.
MapPoints::Range MapPoints::GetZRange() const { return {_CameraControlInfo.zMax, _CameraControlInfo.zMin}; }
MapPoints::Range MapPoints::GetJJCXRange() const { return {_CameraControlInfo.xJJCMax, _CameraControlInfo.xJJCMin}; }
MapPoints::Range MapPoints::GetJJCYRange() const { return {_CameraControlInfo.yJJCMax, _CameraControlInfo.yJJCMin}; }
float MapPoints::GetSpringRange() const { return _CameraControlInfo.springRange; }
float MapPoints::GetSpringSpeed() const { return _CameraControlInfo.springSpeed; }
float MapPoints::GetFingerMoveScale() const { return _CameraControlInfo.fingerMoveScale; }
bool MapPoints::GetCanSpring() const { return _CameraControlInfo.CanSpring; }
float MapPoints::GetJJCSpringRange() const { return _CameraControlInfo.springJJCRange; }
float MapPoints::GetJJCSpringSpeed() const { return _CameraControlInfo.springJJCSpeed; }
float MapPoints::GetJJCFingerMoveScale() const { return _CameraControlInfo.fingerJJCMoveScale; }
bool MapPoints::GetJJCCanSpring() const { return _CameraControlInfo.CanJJCSpring; }

// ---- other operations

void MapPoints::OpenTestCamera(bool isOpen) {
  if (TestCamera) TestCamera->gameObject()->SetActive(isOpen);
}

void MapPoints::InitMapObject() {
  if (!mapInfos) return;
  mapObjs = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
  for (const MapInfo& info : *mapInfos) {
    // A scale of exactly zero counts as not set and becomes one, since the object would otherwise
    // be placed with no size. A single zero component is kept as it is.
    const engine::Vector3 scale = info.mapScale == engine::Vector3::zero ? engine::Vector3::one : info.mapScale;
    if (!Utils::StringUtils::CheckValid(info.mapName)) continue;
    auto prefab = Resource::ResourceManager::LoadObject(info.mapName);
    // Entries with an unusable name or no prefab are skipped, so mapObjs can be shorter than
    // mapInfos and positions in the two lists need not match.
    if (!prefab) continue;
    auto obj = engine::Instantiate(prefab);
    obj->transform()->set_position(info.mapPosition);
    obj->transform()->set_rotation(engine::Quaternion::Euler(info.mapRotation));
    obj->transform()->set_localScale(scale);
    mapObjs->push_back(obj);
  }
}

void MapPoints::ClearMapObject() {
  if (!mapObjs) return;
  for (const auto& obj : *mapObjs)
    if (obj) engine::Destroy(obj);
}

void MapPoints::ClearMapPoints() {
  for (Index* index : {&_cameraSpawnPoints, &_blSpawnPoints, &_lmSpawnPoints, &_neutralSpawnPoints, &_lmGuidePoints,
                       &_blGuidePoints, &_characterPoints, &_levelPoints, &_JJCPoints, &_victoryPoints}) {
    // Emptied before it is dropped: other holders of the shared pointer keep the index alive, and
    // would go on seeing the old markers if only this reference were reset.
    if (*index) (*index)->Clear();
    *index = nullptr;
  }
  for (PointList* list :
       {&cameraPointsList, &blSpawnPointsList, &lmSpawnPointsList, &neSpawnPointsList, &lmGuidePointsList,
        &blGuidePointsList, &characterPointsList, &levelPointsList, &JJCPointsList, &victoryPointsList}) {
    // The same holds for the lists, as GetSoulMatchPoint hands out the JJC list itself.
    if (*list) (*list)->clear();
    *list = nullptr;
  }
}

void MapPoints::OnGetMsg(const std::shared_ptr<MobaMessage>& msg) {
  // A scene may have no TXObjects, and then both messages are ignored. Any other message id falls
  // through the two tests below without effect.
  if (!msg || !TXObjects) return;
  if (msg->ID() == UIMessageType::Open_TX)
    TXObjects->SetActive(true);
  else if (msg->ID() == UIMessageType::Close_TX)
    TXObjects->SetActive(false);
}

}  // namespace OmbrelClient::Battle
