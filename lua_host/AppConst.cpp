/*
 * Holds the client's changeable settings and build paths in one record per client, fetched through
 * ClientContext on every access. The plain settings are handed out as references, so a write
 * through an accessor changes the current client's record. The three build paths are instead
 * worked out from the engine's data path when first read and then kept, unless a setter stored a
 * value earlier.
 */
#include "lua_host/AppConst.h"

#include <optional>

#include "core/context/ClientContext.h"
#include "engine/platform/Application.h"

#ifndef OMBREL_ROOT_URL
#define OMBREL_ROOT_URL "http://127.0.0.1:8080/"
#endif

namespace OmbrelClient::Utils {

namespace {

// A path below the data path, taken on its first read unless written before.
struct DataPathSlot {
  const char* suffix;
  // Empty means neither read nor written yet. A written empty string counts as a value and is
  // returned as it is.
  std::optional<std::string> value;
  const std::string& Get() {
    // Plain joining, with the ".." left in the text: a data path of "/app/Data" gives
    // "/app/Data/../md5/" for the md5 slot. Later changes of the data path no longer reach a
    // filled slot.
    if (!value) value = engine::Application::dataPath() + suffix;
    return *value;
  }
};

// The slots that Lua and the start-up fill, one set per client.
struct AppConstStatics : ClientContext::Part {
  std::string UserId;
  int32_t SocketPort = 0;
  std::string SocketAddress;
  std::string clientVersion = "4.0.0";
  std::string dataVerison = "1.0.0";
  std::string rootUrl = OMBREL_ROOT_URL;
  std::string bundleName;
  std::string groupBase;
  // The second brace leaves the value unset, which is what makes the first read derive the path.
  DataPathSlot output{"/../../BundleUpdate/", {}};
  DataPathSlot md5{"/../md5/", {}};
  DataPathSlot mix{"/_UIRes/Mix", {}};
};
AppConstStatics& Statics() { return ClientContext::Of<AppConstStatics>(); }

DataPathSlot& Output() { return Statics().output; }
DataPathSlot& Md5() { return Statics().md5; }
DataPathSlot& Mix() { return Statics().mix; }

}  // namespace

std::string& AppConst::UserId() { return Statics().UserId; }
int32_t& AppConst::SocketPort() { return Statics().SocketPort; }
std::string& AppConst::SocketAddress() { return Statics().SocketAddress; }
std::string& AppConst::clientVersion() { return Statics().clientVersion; }
std::string& AppConst::dataVerison() { return Statics().dataVerison; }
std::string& AppConst::rootUrl() { return Statics().rootUrl; }
std::string& AppConst::bundleName() { return Statics().bundleName; }
std::string& AppConst::groupBase() { return Statics().groupBase; }

const std::string& AppConst::outputPath() { return Output().Get(); }
void AppConst::set_outputPath(std::string value) { Output().value = std::move(value); }
const std::string& AppConst::md5FilePath() { return Md5().Get(); }
void AppConst::set_md5FilePath(std::string value) { Md5().value = std::move(value); }
const std::string& AppConst::mixDir() { return Mix().Get(); }
void AppConst::set_mixDir(std::string value) { Mix().value = std::move(value); }

// Unlike the slots above this is built anew and returned by value, so it follows the data path and
// cannot be overridden.
std::string AppConst::FrameworkRoot() { return engine::Application::dataPath() + "/Scripts/OmbrelScript"; }

}  // namespace OmbrelClient::Utils
