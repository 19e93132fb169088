#pragma once
// Input state injected by the host or a test. Headless: no device.
namespace engine {

struct Input {
  static inline bool multiTouchEnabled = true;
};

}  // namespace engine
