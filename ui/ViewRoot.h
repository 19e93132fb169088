#pragma once
// ViewRoot: the behaviour on the persistent window root object. Every window
// object is created under `root`; the references are set on the template.
// Instance is recorded when the object wakes; the restart clears it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UICamera.h"

namespace OmbrelClient::Framework {

class ViewRoot : public engine::Behaviour {
 public:
  static engine::Ref<ViewRoot>& Instance();

  engine::Ref<engine::GameObject> go;
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::GameObject> ui_root;
  engine::Ref<engine::UICamera> uiCamera;
  engine::Ref<engine::UICamera> uiEffectCamera;

  // Records the instance; `go` is the own object (not set on the template,
  // where a reference to the own object would keep the template alive).
  void Awake() override {
    Instance() = engine::Ref<ViewRoot>(this);
    if (!go) go = gameObjectRef();
  }
};

}  // namespace OmbrelClient::Framework
