#pragma once
// RecastParts: the heightfields, contours and polygon mesh of one Recast build
// (the bake and the carving), freed together when it goes. Engine-internal.
#include <Recast.h>

namespace engine::nav {

struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  RecastParts() = default;
  RecastParts(const RecastParts&) = delete;
  RecastParts& operator=(const RecastParts&) = delete;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
  }
};

}  // namespace engine::nav
