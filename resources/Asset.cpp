/*
 * Builds asset descriptions, deriving TypeOf from the resource kind so that the two agree from the
 * start.
 */
#include "resources/Asset.h"

#include "resources/GameResTool.h"

namespace OmbrelClient::Resource {

using OmbrelClient::Core::Model::GameResTool;

Asset::Asset(std::string name, std::string bundleName, std::string bundlePath, int32_t resType, bool persistent)
    : Name(std::move(name)),
      BundleName(std::move(bundleName)),
      ResType(resType),
      TypeOf(GameResTool::GetObjectType(static_cast<ResourcesType>(resType))),
      BundlePath(std::move(bundlePath)),
      Persistent(persistent) {}

// name is copied rather than moved because GetResType(name) reads it in the same argument list,
// where the evaluation order is unspecified.
Asset::Asset(std::string name, std::string bundleName, std::string bundlePath, bool persistent)
    : Asset(name, std::move(bundleName), std::move(bundlePath), GameResTool::GetResType(name), persistent) {}

}  // namespace OmbrelClient::Resource
