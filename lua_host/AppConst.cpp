#include "lua_host/AppConst.h"

#include <optional>

#include "engine/platform/Application.h"

#ifndef OMBREL_ROOT_URL
#define OMBREL_ROOT_URL "http://127.0.0.1:8080/"
#endif

namespace OmbrelClient::Utils {

std::string AppConst::rootUrl = OMBREL_ROOT_URL;

namespace {

// A path below the data path, taken on its first read unless written before.
struct DataPathSlot {
  const char* suffix;
  std::optional<std::string> value;
  const std::string& Get() {
    if (!value) value = engine::Application::dataPath() + suffix;
    return *value;
  }
};

DataPathSlot& Output() {
  static DataPathSlot slot{"/../../BundleUpdate/", {}};
  return slot;
}
DataPathSlot& Md5() {
  static DataPathSlot slot{"/../md5/", {}};
  return slot;
}
DataPathSlot& Mix() {
  static DataPathSlot slot{"/_UIRes/Mix", {}};
  return slot;
}

}  // namespace

const std::string& AppConst::outputPath() { return Output().Get(); }
void AppConst::set_outputPath(std::string value) { Output().value = std::move(value); }
const std::string& AppConst::md5FilePath() { return Md5().Get(); }
void AppConst::set_md5FilePath(std::string value) { Md5().value = std::move(value); }
const std::string& AppConst::mixDir() { return Mix().Get(); }
void AppConst::set_mixDir(std::string value) { Mix().value = std::move(value); }

void AppConst::ResetFolders() {
  for (DataPathSlot* slot : {&Output(), &Md5(), &Mix()}) slot->value.reset();
}

std::string AppConst::FrameworkRoot() { return engine::Application::dataPath() + "/Scripts/OmbrelScript"; }

}  // namespace OmbrelClient::Utils
