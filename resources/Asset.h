#pragma once
// Asset: the description of one asset loaded from a bundle, kept with its
// object in the bundle's asset cache.
#include <cstdint>
#include <string>
#include <typeinfo>

namespace OmbrelClient::Resource {

class Asset {
 public:
  std::string Name;                        // asset name inside the bundle (the resource id)
  std::string BundleName;                  // key of the bundle's cache in the loader
  int32_t ResType = 0;                     // ResourcesType value
  const std::type_info* TypeOf = nullptr;  // the object type the bundle is asked for; null: none
  std::string BundlePath;
  bool Persistent = false;  // kept by cache clears without the persistent switch

  Asset() = default;
  Asset(std::string name, std::string bundleName, std::string bundlePath, int32_t resType, bool persistent);
  // The kind read from the resource table by the name.
  Asset(std::string name, std::string bundleName, std::string bundlePath, bool persistent);
};

}  // namespace OmbrelClient::Resource
