#include "engine/platform/SystemInfo.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"

namespace engine {

namespace {

struct Measured {
  std::string deviceName, operatingSystem, processorType;
  int32_t systemMemorySize = 0, processorCount = 1, processorFrequency = 0;
};

// The values set in place of the measured ones.
struct State {
  std::optional<std::string> id, model, name, os, gpu;
  std::optional<DeviceType> type;
  std::optional<int32_t> memory, cpus;
  // The identifier read or made for a persistent folder.
  std::string idFolder, idValue;
};

// The engine's device facts.
struct FactsPart : EngineContext::Part {
  std::mutex mutex;
  State state;
};

// Locks the engine's device facts.
struct Access {
  FactsPart& part = EngineContext::Of<FactsPart>("SystemInfo");
  std::lock_guard<std::mutex> lock{part.mutex};
  State& s = part.state;
};

std::string Trim(std::string s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfo(const std::string& key) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
  }
  return {};
}

std::string OsReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string v = line.substr(12);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
  }
  return {};
}

Measured Measure() {
  Measured m;
  char host[256] = {};
  m.deviceName = gethostname(host, sizeof host - 1) == 0 && host[0] ? host : "localhost";
  struct utsname u {};
  std::string machine;
  if (uname(&u) == 0) {
    m.operatingSystem = std::string(u.sysname) + " " + u.release;
    machine = u.machine;
  } else {
    m.operatingSystem = "Linux";
  }
  std::string pretty = OsReleaseName();
  if (!pretty.empty()) m.operatingSystem += " " + pretty;
  m.operatingSystem += sizeof(void*) == 8 ? " 64bit" : " 32bit";
  long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0)
    m.systemMemorySize = static_cast<int32_t>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
  unsigned n = std::thread::hardware_concurrency();
  m.processorCount = n ? static_cast<int32_t>(n) : 1;
  m.processorType = CpuInfo("model name");
  if (m.processorType.empty()) m.processorType = machine.empty() ? "unknown" : machine;
  std::string mhz = CpuInfo("cpu MHz");
  if (!mhz.empty()) {
    try {
      m.processorFrequency = static_cast<int32_t>(std::stod(mhz));
    } catch (const std::exception&) {
      m.processorFrequency = 0;
    }
  }
  return m;
}

// The machine's own facts: measured once per process, the same for every engine.
const Measured& M() {
  static const Measured m = Measure();
  return m;
}

bool IsIdentifier(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string NewIdentifier() {
  std::random_device rd;
  std::string out;
  static const char* digits = "0123456789abcdef";
  for (int i = 0; i < 4; ++i) {
    uint32_t v = rd();
    for (int j = 0; j < 8; ++j) {
      out += digits[v & 0xF];
      v >>= 4;
    }
  }
  return out;
}

// Reads the identifier kept in the folder, or makes one and keeps it there.
std::string IdentifierFor(const std::string& folder) {
  std::string file = Path::Combine(folder, SystemInfo::IdentifierFileName);
  try {
    if (FileSystem::Exists(file)) {
      std::string v = Trim(FileSystem::ReadAllText(file));
      if (IsIdentifier(v)) return v;
      Debug::LogWarning("SystemInfo: replacing the malformed device identifier in " + file);
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("SystemInfo: cannot read the device identifier: ") + e.what());
  }
  std::string id = NewIdentifier();
  try {
    FileSystem::CreateDirectory(folder);
    FileSystem::WriteAllText(file, id + "\n");
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("SystemInfo: cannot keep the device identifier: ") + e.what());
  }
  return id;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
  std::string folder = Application::persistentDataPath();
  Access a;
  auto& s = a.s;
  if (s.id) return *s.id;
  if (s.idValue.empty() || s.idFolder != folder) {
    s.idValue = IdentifierFor(folder);
    s.idFolder = folder;
  }
  return s.idValue;
}

void SystemInfo::set_deviceUniqueIdentifier(std::string value) {
  Access a;
  a.s.id = std::move(value);
}

std::string SystemInfo::deviceModel() {
  return Access().s.model.value_or("Headless PC");
}

void SystemInfo::set_deviceModel(std::string value) {
  Access a;
  a.s.model = std::move(value);
}

std::string SystemInfo::deviceName() {
  Access a;
  return a.s.name ? *a.s.name : M().deviceName;
}

void SystemInfo::set_deviceName(std::string value) {
  Access a;
  a.s.name = std::move(value);
}

DeviceType SystemInfo::deviceType() {
  {
    Access a;
    if (a.s.type) return *a.s.type;
  }
  return Application::isMobilePlatform() ? DeviceType::Handheld : DeviceType::Desktop;
}

void SystemInfo::set_deviceType(DeviceType value) {
  Access a;
  a.s.type = value;
}

std::string SystemInfo::operatingSystem() {
  Access a;
  return a.s.os ? *a.s.os : M().operatingSystem;
}

void SystemInfo::set_operatingSystem(std::string value) {
  Access a;
  a.s.os = std::move(value);
}

int32_t SystemInfo::systemMemorySize() {
  return Access().s.memory.value_or(M().systemMemorySize);
}

void SystemInfo::set_systemMemorySize(int32_t value) {
  Access a;
  a.s.memory = value;
}

int32_t SystemInfo::processorCount() {
  return Access().s.cpus.value_or(M().processorCount);
}

void SystemInfo::set_processorCount(int32_t value) {
  Access a;
  a.s.cpus = value;
}

std::string SystemInfo::processorType() { return M().processorType; }
int32_t SystemInfo::processorFrequency() { return M().processorFrequency; }

std::string SystemInfo::graphicsDeviceName() {
  return Access().s.gpu.value_or("Null Device");
}

void SystemInfo::set_graphicsDeviceName(std::string value) {
  Access a;
  a.s.gpu = std::move(value);
}

std::string SystemInfo::graphicsDeviceVendor() { return "None"; }
std::string SystemInfo::graphicsDeviceVersion() { return "Null 1.0"; }
int32_t SystemInfo::graphicsMemorySize() { return 0; }
bool SystemInfo::supportsMultiTouch() { return Application::isMobilePlatform(); }

void SystemInfo::Reset() {
  Access a;
  a.s = State{};
}

}  // namespace engine
