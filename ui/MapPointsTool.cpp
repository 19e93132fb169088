/*
 * Keeps the eight ring points in the client context, so each context has its own table, which is
 * rebuilt as a whole and read by index.
 */
#include "ui/MapPointsTool.h"

#include "core/context/ClientContext.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Framework {

namespace {

struct MapPointsToolStatics : ClientContext::Part {
  std::map<int32_t, std::shared_ptr<VectorData>> vecDic;
};

// The ring's points (x, z), all at height 92.6.
constexpr float kHeight = 92.6f;
constexpr float kPoints[8][2] = {{200.83f, 71.0f},  {198.73f, 72.14f}, {197.8f, 74.91f},  {198.66f, 77.5f},
                                 {200.64f, 78.61f}, {202.61f, 77.5f},  {203.58f, 74.86f}, {202.82f, 72.29f}};

}  // namespace

std::map<int32_t, std::shared_ptr<VectorData>>& MapPointsTool::vecDic() {
  return ClientContext::Of<MapPointsToolStatics>().vecDic;
}

// Fills a separate table and then swaps it in; a point still held from the old table lives on but
// is no longer found. Keys start at 1: kPoints[0] becomes point 1 at (200.83, 92.6, 71).
void MapPointsTool::InitNightExplortion() {
  std::map<int32_t, std::shared_ptr<VectorData>> table;
  for (int32_t i = 0; i < 8; ++i) {
    auto point = std::make_shared<VectorData>();
    point->index = i + 1;
    point->vec = engine::Vector3(kPoints[i][0], kHeight, kPoints[i][1]);
    table[i + 1] = point;
  }
  vecDic() = std::move(table);
}

std::shared_ptr<VectorData> MapPointsTool::GetNightExplorationList(int32_t index) {
  auto& table = vecDic();
  // Uses find because operator[] would insert an empty entry for an unknown index.
  auto it = table.find(index);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace OmbrelClient::Framework
