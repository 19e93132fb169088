#include "ui/Registration.h"

#include "engine/base/TypeRegistry.h"
#include "ui/PanelManager.h"
#include "ui/ViewRoot.h"

namespace OmbrelClient::Framework {

// Registers the window layer's component types.
void RegisterUiTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<PanelManager, Manager>("OmbrelClient.Framework.PanelManager");
  TypeRegistry::Class<ViewRoot, engine::Behaviour>("OmbrelClient.Framework.ViewRoot");
}

}  // namespace OmbrelClient::Framework
