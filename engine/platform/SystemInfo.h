#pragma once
// Facts about the device. Headless, they describe the host machine (name,
// memory, processors, operating system) with a null graphics device; tests
// set the ones the client branches on. Values set belong to the current engine
// (NoEngineException without one); Reset restores the measured values.
#include <cstdint>
#include <string>

namespace engine {

enum class DeviceType : int32_t { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

class SystemInfo {
 public:
  // 32 lower-case hexadecimal digits, made once per persistent data folder and
  // kept in it, so it stays the same across runs.
  static std::string deviceUniqueIdentifier();
  static void set_deviceUniqueIdentifier(std::string value);

  static std::string deviceModel();
  static void set_deviceModel(std::string value);
  static std::string deviceName();
  static void set_deviceName(std::string value);
  // Handheld on the mobile platform kinds, Desktop elsewhere, unless set.
  static DeviceType deviceType();
  static void set_deviceType(DeviceType value);
  static std::string operatingSystem();
  static void set_operatingSystem(std::string value);
  static int32_t systemMemorySize();  // MB
  static void set_systemMemorySize(int32_t value);
  static int32_t processorCount();
  static void set_processorCount(int32_t value);
  static std::string processorType();
  static int32_t processorFrequency();  // MHz, 0 when unknown

  static std::string graphicsDeviceName();
  static void set_graphicsDeviceName(std::string value);
  static std::string graphicsDeviceVendor();
  static std::string graphicsDeviceVersion();
  static int32_t graphicsMemorySize();  // MB
  static bool supportsMultiTouch();     // the mobile platform kinds

  // The name of the file that keeps the identifier in the persistent folder.
  static constexpr const char* IdentifierFileName = ".device-id";

  static void Reset();
};

}  // namespace engine
