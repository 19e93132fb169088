#pragma once
// SkinnedMeshRenderer: the renderer of a deformable (boned) mesh, such as a
// unit's body. As state only: it is a Renderer with its materials and
// enabled switch; nothing is skinned or drawn headless. Main thread only.
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {};

}  // namespace engine
