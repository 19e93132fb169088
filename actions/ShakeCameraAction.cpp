#include "actions/ShakeCameraAction.h"

#include "core/context/ClientContext.h"

namespace OmbrelClient::Character {

namespace {
// ShakeCameraAction's type-wide field, one per client.
struct ShakeCameraActionStatics : ClientContext::Part {
  bool isShakeCamera = false;
};
}  // namespace

bool& ShakeCameraAction::isShakeCamera() { return ClientContext::Of<ShakeCameraActionStatics>().isShakeCamera; }

}  // namespace OmbrelClient::Character
