#include "resources/ZipFileReader_Andorid.h"

#include <memory>
#include <mutex>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/platform/Application.h"
#include "engine/platform/ZipArchive.h"

namespace {

// The open package of the current client. It stays open while the client
// runs; only when the application is configured with another package (tools,
// tests) is that one opened instead.
struct Package : OmbrelClient::ClientContext::Part {
  std::mutex mutex;
  std::string path;
  std::shared_ptr<engine::ZipArchive> zip;
};

Package& ThePackage() { return OmbrelClient::ClientContext::Of<Package>(); }

// The archive of the application package, or null (logged) when it cannot be opened.
std::shared_ptr<engine::ZipArchive> OpenPackage(const std::string& dataPath) {
  Package& p = ThePackage();
  std::lock_guard lock(p.mutex);
  if (p.zip && p.path == dataPath) return p.zip;
  try {
    p.zip = std::make_shared<engine::ZipArchive>(engine::ZipArchive::Open(dataPath));
    p.path = dataPath;
  } catch (const engine::IOException&) {
    p.zip.reset();
    p.path.clear();
  }
  if (!p.zip) ClientLogger::Error("zip package not found: " + dataPath);
  return p.zip;
}

// The package holding "assets/" + path, or null after logging why not.
std::shared_ptr<engine::ZipArchive> PackageWith(const std::string& member) {
  const std::string dataPath = engine::Application::dataPath();
  auto zip = OpenPackage(dataPath);
  if (!zip) return nullptr;
  if (!zip->Contains(member)) {
    ClientLogger::Error("zip file not found: " + dataPath + "/" + member);
    return nullptr;
  }
  return zip;
}

}  // namespace

bool ZipFileReader_Andorid::FileExist(const std::string& path) { return PackageWith("assets/" + path) != nullptr; }

bool ZipFileReader_Andorid::Read(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const std::string member = "assets/" + path;
  auto zip = PackageWith(member);
  if (!zip) return false;
  // Exactly the member's bytes: no terminator is appended.
  bytes = zip->Read(member);
  return true;
}
