// libFuzzer target for the host's command line and its number reading: the
// input, split at NUL bytes into arguments, either parses or fails with
// std::invalid_argument; each argument is also read as a number, where a
// number that reads must give the same value when written and read again.
#include "app/ombrel/HostOptions.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  try {
    ombrel::ParseHostOptions(args);
  } catch (const std::invalid_argument&) {
  }
  for (const auto& a : args) {
    try {
      const double v = ombrel::ParseHostNumber(a);
      char buf[64];
      const auto [end, error] = std::to_chars(buf, buf + sizeof buf, v);
      if (error != std::errc() || ombrel::ParseHostNumber(std::string(buf, end)) != v) std::abort();
    } catch (const std::invalid_argument&) {
    }
    try {
      const long n = ombrel::ParseHostWholeNumber(a);
      if (ombrel::ParseHostWholeNumber(std::to_string(n)) != n) std::abort();
    } catch (const std::invalid_argument&) {
    }
  }
  return 0;
}
