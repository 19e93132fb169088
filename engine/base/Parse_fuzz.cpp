// libFuzzer target for the runtime's number parsing (data files, replies and
// Lua values go through it): every text either parses or throws the
// documented FormatException or OverflowException; the Try forms agree with
// the throwing ones; an integer that parses reads back from its own text, and
// CheckedToInteger keeps to its range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Convert.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Parse.h"

namespace {

template <class T, class Parse, class TryParse>
void CheckInteger(std::string_view text, Parse parse, TryParse tryParse) {
  T tried = 0;
  const bool ok = tryParse(text, tried);
  try {
    const T v = parse(text);
    if (!ok || v != tried) std::abort();
    if (parse(engine::ToString(v)) != v) std::abort();
  } catch (const engine::FormatException&) {
    if (ok) std::abort();
  } catch (const engine::OverflowException&) {
    if (ok) std::abort();
  }
}

template <class T, class Parse, class TryParse>
void CheckFloat(std::string_view text, Parse parse, TryParse tryParse) {
  T tried = 0;
  const bool ok = tryParse(text, tried);
  try {
    const T v = parse(text);
    if (!ok || !(v == tried || (std::isnan(v) && std::isnan(tried)))) std::abort();
    try {
      int32_t whole = engine::CheckedToInteger<int32_t>(static_cast<double>(v));
      if (static_cast<double>(whole) != std::trunc(static_cast<double>(v))) std::abort();
    } catch (const engine::OverflowException&) {
      if (std::isfinite(v) && std::fabs(static_cast<double>(v)) < 2147483647.0) std::abort();
    }
  } catch (const engine::FormatException&) {
    if (ok) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckInteger<int32_t>(text, [](std::string_view t) { return engine::ParseInt32(t); },
                        [](std::string_view t, int32_t& o) { return engine::TryParseInt32(t, o); });
  CheckInteger<int64_t>(text, [](std::string_view t) { return engine::ParseInt64(t); },
                        [](std::string_view t, int64_t& o) { return engine::TryParseInt64(t, o); });
  CheckFloat<double>(text, [](std::string_view t) { return engine::ParseDouble(t); },
                     [](std::string_view t, double& o) { return engine::TryParseDouble(t, o); });
  CheckFloat<float>(text, [](std::string_view t) { return engine::ParseFloat(t); },
                    [](std::string_view t, float& o) { return engine::TryParseFloat(t, o); });
  bool b = false;
  const bool ok = engine::TryParseBool(text, b);
  try {
    if (engine::ParseBool(text) != b || !ok) std::abort();
  } catch (const engine::FormatException&) {
    if (ok) std::abort();
  }
  return 0;
}
