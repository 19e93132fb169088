#pragma once
// MeshRenderer: the renderer of a rigid mesh, such as a weapon attached to a
// unit's bone. As state only: a Renderer with its materials and enabled
// switch. Main thread only.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {};

}  // namespace engine
