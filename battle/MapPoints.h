#pragma once
// MapPoints: the layout of a battle scene, a behaviour on one scene object
// whose fields are the scene's data (registered as
// "OmbrelClient.Battle.MapPoints"): marker lists of camera points, spawn and
// guide points of each side, character, level, arena (JJC) and victory
// points, the camera limits and extra map objects to place.
//
// When it wakes it becomes MapPoints::Instance() (kept in the client
// context; not cleared when the object goes, a destroyed one reads as null),
// listens on the UI bus for Open_TX / Close_TX (showing and hiding TXObjects)
// and indexes every marker by its object's name read as a decimal integer
// (victory points by their position in the list). Before its first frame it
// deactivates the camera markers. Destruction clears the placed map objects
// and the indexes and stops listening.
//
// The unit registry forwards its spawn- and guide-point queries here; the
// cameras read the camera points and limits. Lookups answer null for a kind
// whose list the scene lacks and for a missing key; spawn lookups warn and
// fall back to the first point. A marker whose name is not a decimal integer,
// or repeats a key of its list, is left out of the index with an error line.
// Nothing is thrown to callers. Main thread only.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/CameraControlInfo.h"
#include "battle/MapInfo.h"
#include "battle/MapPointIndex.h"
#include "battle/MapPointType.h"
#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"
#include "units/TeamType.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Battle {

class MapPoints : public engine::Behaviour {
 public:
  using Point = engine::Ref<engine::Transform>;
  using PointList = std::shared_ptr<std::vector<Point>>;  // null: the scene has no such list
  using Index = std::shared_ptr<MapPointIndex>;           // null: the index does not exist
  // A camera range: first the maximum, second the minimum.
  using Range = std::pair<float, float>;

  // The MapPoints that woke last, or null.
  static engine::Ref<MapPoints> Instance();

  // ---- scene data and state, in the order of the record
  std::shared_ptr<std::vector<MapInfo>> mapInfos;
  std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>> mapObjs;
  CameraControlInfo _CameraControlInfo;
  Index _cameraSpawnPoints, _blSpawnPoints, _lmSpawnPoints, _neutralSpawnPoints, _lmGuidePoints, _blGuidePoints,
      _characterPoints, _levelPoints, _JJCPoints, _victoryPoints;
  std::vector<engine::Ref<engine::GameObject>> mapMeshList;
  PointList cameraPointsList, blSpawnPointsList, lmSpawnPointsList, neSpawnPointsList, lmGuidePointsList,
      blGuidePointsList, characterPointsList, levelPointsList, JJCPointsList, victoryPointsList;
  bool isShowPosition = true;
  bool showEnabledOnly = true;
  engine::Ref<engine::Camera> TestCamera;
  engine::Ref<engine::GameObject> TXObjects;
  engine::Ref<engine::GameObject> _chapterItemsObject;

  // ---- point lookup
  // The index of the kind; null for None, a value outside the kinds, or an
  // index that does not exist.
  Index GetMapPoints(MapPointType type) const;
  // The point of the kind under the key; null when the kind, its index or the
  // key is missing.
  Point GetMapPoints(int32_t type, int32_t index) const;
  Point GetCameraPos(int32_t index) const;
  // The spawn point of a side (LM for any team but BL and Neutral). A missing
  // key warns "GetSpawnPos failed for <side> <key>" and answers the side's
  // first point; Neutral without neutral points answers the first LM point.
  Point GetSpawnPos(Character::TeamType team, int32_t key) const;
  // BL guide points for BL, LM guide points for any other team.
  Point GetGuidePoint(Character::TeamType team, int32_t key) const;
  // The LM guide index for LM, the BL guide index for any other value.
  Index GetGuidePoints(Character::TeamType team) const;

  // ---- camera limits (from _CameraControlInfo)
  Range GetXRange() const;
  Range GetZRange() const;
  Range GetJJCXRange() const;
  Range GetJJCYRange() const;
  float GetSpringRange() const;
  float GetSpringSpeed() const;
  float GetFingerMoveScale() const;
  bool GetCanSpring() const;
  float GetJJCSpringRange() const;
  float GetJJCSpringSpeed() const;
  float GetJJCFingerMoveScale() const;
  bool GetJJCCanSpring() const;

  // ---- other operations
  const std::vector<engine::Ref<engine::GameObject>>& GetMapMeshList() const { return mapMeshList; }
  // The arena point list itself, in scene order (not the index).
  PointList GetSoulMatchPoint() const { return JJCPointsList; }
  engine::Ref<engine::GameObject> GetChapterItemRoot() const { return _chapterItemsObject; }
  void OpenTestCamera(bool isOpen);
  // Places the extra map objects of mapInfos into mapObjs.
  void InitMapObject();
  // Destroys every placed map object; nothing while mapObjs is absent.
  void ClearMapObject();
  // Empties and drops every index and point list.
  void ClearMapPoints();
  // Scene-tool hooks; they do nothing.
  void FindMapPoints() {}
  void AddChild(const Point& /*node*/, const PointList& /*list*/) {}
  void ShowPosition() {}
  void DrawSpawnPoint(const Point& /*node*/) {}
  void LoadMapObject() {}
  // The UI bus handler: Open_TX shows TXObjects, Close_TX hides it.
  void OnGetMsg(const std::shared_ptr<Message::MobaMessage>& msg);

  // ---- engine hooks
  void Awake() override;      // becomes Instance, listens, InitMapPoints
  void Start() override;      // deactivates the camera markers
  void OnDestroy() override;  // ClearMapObject, ClearMapPoints, stops listening

 private:
  // Builds the night-exploration points, then every index that does not
  // exist yet from its list.
  void InitMapPoints();
};

}  // namespace OmbrelClient::Battle
