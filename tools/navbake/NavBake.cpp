/*
 * Turns the box colliders of a scene into triangles, has the engine build a navigation mesh from
 * them and stores the result in the scene as JSON. Collect walks the object tree through Walk,
 * Bake passes the geometry to NavMeshData::Bake and places the component, and Current repeats the
 * bake on a copy and compares. Current therefore relies on equal geometry giving equal output.
 * Failures travel up as false with a message in error.
 */
#include "tools/navbake/NavBake.h"

#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace ombrel::tools {

using engine::Vector3;

namespace {

// One level of placement: a point of the object goes to position + rotation * (scale x point).
struct Placement {
  Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::identity;
  Vector3 scale{1, 1, 1};
  Vector3 Apply(Vector3 p) const { return position + rotation * Vector3::Scale(scale, p); }
};

// A missing key succeeds and leaves out as it was, so callers set the default first, such as 1, 1,
// 1 for a scale.
bool Vec(const NavBake::Json& j, const char* key, Vector3& out, std::string& error) {
  if (!j.contains(key)) return true;
  const auto& v = j[key];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    error = std::string("\"") + key + "\" must be three numbers";
    return false;
  }
  out = Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

// Adds the boxes of one object and then of its children. chain holds the placements of the
// ancestors, innermost first; it is passed by value, so siblings do not see each other's
// placement.
bool Walk(const NavBake::Json& node, std::vector<Placement> chain, engine::NavMeshBuildInput& out,
          std::string& error) {
  if (!node.is_object()) {
    error = "a scene object must be a JSON object";
    return false;
  }
  const std::string name = node.value("name", std::string());
  // An empty chain means a top-level object. A deeper object with this name is walked like the
  // others.
  if (name == NavBake::kObject && chain.empty()) return true;  // the baked mesh itself
  Placement here;
  if (node.contains("transform")) {
    Vector3 euler;
    if (!Vec(node["transform"], "position", here.position, error) || !Vec(node["transform"], "euler", euler, error) ||
        !Vec(node["transform"], "scale", here.scale, error)) {
      error = name + ": " + error;
      return false;
    }
    here.rotation = engine::Quaternion::Euler(euler);
  }
  // The object's own placement goes in front because it applies first. With a child at (0, 1, -2)
  // under a parent at (0, 0, 2), the child's origin goes to (0, 1, -2) and then to (0, 1, 0).
  chain.insert(chain.begin(), here);
  // Read from this object alone; children do not inherit the layer.
  const bool ground = node.value("layer", std::string()) == "Ground";
  if (node.contains("components")) {
    for (const auto& c : node["components"]) {
      if (!c.is_object() || c.value("type", std::string()) != "engine.BoxCollider") continue;
      const auto fields = c.value("fields", NavBake::Json::object());
      if (fields.value("isTrigger", false)) continue;
      Vector3 center, size{1, 1, 1};
      if (!Vec(fields, "center", center, error) || !Vec(fields, "size", size, error)) {
        error = name + ": " + error;
        return false;
      }
      // Index of this box's first corner, taken before the eight are added; the face table counts
      // from it.
      const int32_t base = static_cast<int32_t>(out.vertices.size());
      for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 3 is (+,
        // +, -), and for size (20, 1, 20) around the origin that is (10, 0.5, -10).
        Vector3 p = center + Vector3::Scale(size * 0.5f, Vector3{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f,
                                                                 i & 4 ? 1.f : -1.f});
        for (const auto& level : chain) p = level.Apply(p);
        out.vertices.push_back(p);
      }
      // Faces in the order -z, +z, -y, +y, -x, +x. The corners run so that the cross product of
      // the first two edges from the first corner points into the box on all six; a changed row
      // must keep that.
      const int32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
      // Only a ground box's top (its +y face) is ground; its sides and bottom block like any box.
      for (int face = 0; face < 6; ++face) {
        const auto& f = faces[face];
        out.triangles.insert(out.triangles.end(),
                             {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        // The face is chosen by the box's own axes, before rotation. One area goes with each
        // triangle, so a box adds 8 vertices, 36 indices and 12 areas.
        const int32_t area = ground && face == 3 ? engine::NavMeshData::kWalkable : engine::NavMeshData::kNotWalkable;
        out.areas.insert(out.areas.end(), {area, area});
      }
    }
  }
  if (node.contains("children"))
    for (const auto& child : node["children"])
      if (!Walk(child, chain, out, error)) return false;
  return true;
}

// Finds the stored surface component among the top-level objects, or null. The pointer leads into
// scene, so adding to its arrays can invalidate it. The "objects" list must have been checked
// before, as Collect does.
NavBake::Json* SurfaceOf(NavBake::Json& scene) {
  for (auto& o : scene["objects"]) {
    if (!o.is_object() || o.value("name", std::string()) != NavBake::kObject || !o.contains("components")) continue;
    for (auto& c : o["components"])
      if (c.is_object() && c.value("type", std::string()) == NavBake::kSurface) return &c;
  }
  return nullptr;
}

}  // namespace

// Clears out first; after a failure it may hold the boxes met before the error.
bool NavBake::Collect(const Json& scene, engine::NavMeshBuildInput& out, std::string& error) {
  out = {};
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    error = "a scene file needs an \"objects\" list";
    return false;
  }
  for (const auto& o : scene["objects"])
    if (!Walk(o, {}, out, error)) return false;
  if (out.triangles.empty()) {
    error = "the scene has no box colliders";
    return false;
  }
  return true;
}

NavBake::Json NavBake::ToJson(const engine::BakedNavMesh& b) {
  // Six decimals: the file reads 0.2, not the float's double 0.20000000298..., and reads back the same float.
  auto num = [](float v) { return std::round(static_cast<double>(v) * 1e6) / 1e6; };
  Json f = Json::object();
  f["bmin"] = {num(b.bmin.x), num(b.bmin.y), num(b.bmin.z)};
  f["bmax"] = {num(b.bmax.x), num(b.bmax.y), num(b.bmax.z)};
  f["cellSize"] = num(b.cellSize);
  f["cellHeight"] = num(b.cellHeight);
  f["walkableHeight"] = num(b.walkableHeight);
  f["walkableRadius"] = num(b.walkableRadius);
  f["walkableClimb"] = num(b.walkableClimb);
  f["maxVertsPerPoly"] = b.maxVertsPerPoly;
  f["vertices"] = b.vertices;
  f["polygons"] = b.polygons;
  f["areas"] = b.areas;
  return f;
}

// Changes the scene only after both the collection and the engine's bake have succeeded.
bool NavBake::Bake(Json& scene, std::string& error) {
  engine::NavMeshBuildInput input;
  if (!Collect(scene, input, error)) return false;
  engine::BakedNavMesh baked;
  if (!engine::NavMeshData::Bake(input, engine::NavMeshBuildSettings{}, baked, error)) return false;
  Json component = Json::object();
  component["type"] = kSurface;
  component["fields"] = ToJson(baked);
  if (Json* existing = SurfaceOf(scene)) {
    *existing = component;
    return true;
  }
  for (auto& o : scene["objects"])
    if (o.is_object() && o.value("name", std::string()) == kObject) {
      // If the object has no "components", operator[] makes a null value that push_back turns into
      // an array.
      o["components"].push_back(component);
      return true;
    }
  Json object = Json::object();
  object["name"] = kObject;
  object["components"] = Json::array({component});
  scene["objects"].push_back(object);
  return true;
}

bool NavBake::Current(const Json& scene, bool& current, std::string& error) {
  Json copy = scene;
  if (!Bake(copy, error)) return false;
  // SurfaceOf needs a mutable scene, hence this second copy. A scene without a stored mesh is not
  // current, which is an answer and not a failure.
  Json stored = scene;
  const Json* was = SurfaceOf(stored);
  current = was && *was == *SurfaceOf(copy);
  return true;
}

}  // namespace ombrel::tools
