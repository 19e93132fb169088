/*
 * Loads a component's baked mesh into the navigation world and registers the navigation
 * components' fields. OnEnable builds a mesh from baked and keeps the id it gets, which OnDisable
 * hands back. The id doubles as the loaded flag, 0 meaning nothing loaded. RegisterNavTypes
 * exposes the members of baked as properties of the component itself.
 */
#include "engine/nav/NavMeshSurface.h"

#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/TypeRegistry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {

void NavMeshSurface::OnEnable() {
  // A second enable would add the mesh twice and overwrite the only id that can remove the first
  // copy.
  if (id_) return;
  try {
    // A FormatException leaves id_ at 0, so OnDisable has nothing to remove. A later change to
    // baked takes effect at the next disable and enable.
    id_ = NavMesh::Add(NavMeshData::FromBaked(baked));
  } catch (const FormatException& e) {
    Debug::LogError(std::string("navigation mesh of ") + name() + ": " + e.what(), this);
  }
}

void NavMeshSurface::OnDisable() {
  // OnDestroy comes through here too, so a mesh already removed must not be removed again.
  if (!id_) return;
  NavMesh::Remove(id_);
  id_ = 0;
}

void RegisterNavTypes() {
  // s.baked.*member yields a reference, so remove_cvref_t strips it to the plain type that picks
  // the FieldTraits.
  auto field = [](auto member) {
    return std::pair{[member](const NavMeshSurface& s) { return FieldTraits<std::remove_cvref_t<decltype(s.baked.*member)>>::ToVariant(s.baked.*member); },
                     [member](NavMeshSurface& s, const Variant& v) {
                       FieldTraits<std::remove_cvref_t<decltype(s.baked.*member)>>::Assign(s.baked.*member, v);
                     }};
  };
  auto surface = TypeRegistry::Class<NavMeshSurface, Behaviour>("engine.NavMeshSurface");
  auto add = [&](const char* name, auto member) {
    auto [get, set] = field(member);
    surface.Property(name, get, set);
  };
  add("bmin", &BakedNavMesh::bmin);
  add("bmax", &BakedNavMesh::bmax);
  add("cellSize", &BakedNavMesh::cellSize);
  add("cellHeight", &BakedNavMesh::cellHeight);
  add("walkableHeight", &BakedNavMesh::walkableHeight);
  add("walkableRadius", &BakedNavMesh::walkableRadius);
  add("walkableClimb", &BakedNavMesh::walkableClimb);
  add("maxVertsPerPoly", &BakedNavMesh::maxVertsPerPoly);
  add("vertices", &BakedNavMesh::vertices);
  add("polygons", &BakedNavMesh::polygons);
  add("areas", &BakedNavMesh::areas);
  TypeRegistry::Class<NavMeshAgent, Behaviour>("engine.NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("autoRepath", &NavMeshAgent::autoRepath)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height);
  TypeRegistry::Class<NavMeshObstacle, Behaviour>("engine.NavMeshObstacle")
      .Field("radius", &NavMeshObstacle::radius)
      .Field("height", &NavMeshObstacle::height)
      .Field("center", &NavMeshObstacle::center)
      .Field("carving", &NavMeshObstacle::carving);
}

}  // namespace engine
