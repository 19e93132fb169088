#pragma once
// ResRecord: a resource id resolved against the resource table "game_res.txt"
// once, with the members of its row read (Lua value conversions, as
// ResRowFields.h). GameResTool::Resolve makes it; the resource manager
// resolves each id once per operation and hands the record to the tools,
// which log a missing row with the same texts as their lookups by id.
// A value; main thread.
#include <cstdint>
#include <string>

namespace OmbrelClient::Resource {

struct ResRecord {
  std::string resId;      // the id as it was given
  bool found = false;     // the table holds a row under the lower-cased id
  int32_t type = 0;       // "type", a ResourcesType value; 0 without a row
  int32_t bundleType = 0; // "bundle_type"
  std::string bundle;     // "bundle"
  std::string parentDir;  // "parent_dir"
};

}  // namespace OmbrelClient::Resource
