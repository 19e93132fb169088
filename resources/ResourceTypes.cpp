#include "engine/base/TypeRegistry.h"
#include "resources/DownloadManager.h"
#include "resources/ResourceManager.h"
#include "resources/VersionManager.h"

namespace OmbrelClient::Resource {

// Registers the resource subsystem's component types.
void RegisterResourcesTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<ResourceManager, OmbrelClient::Framework::Manager>("OmbrelClient.Resource.ResourceManager");
  TypeRegistry::Class<OmbrelClient::Framework::VersionManager, OmbrelClient::Framework::Manager>(
      "OmbrelClient.Framework.VersionManager");
  TypeRegistry::Class<OmbrelClient::Framework::DownloadManager, OmbrelClient::Framework::Manager>(
      "OmbrelClient.Framework.DownloadManager");
}

}  // namespace OmbrelClient::Resource
