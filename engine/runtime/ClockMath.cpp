/*
 * Widens floats through decimal text and compares clocks with a tolerance.
 */
#include "engine/runtime/ClockMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

double WidenSeconds(float v) {
  const double exact = v;
  // Whole numbers are already exact, so they skip the text.
  if (!std::isfinite(v) || exact == std::trunc(exact)) return exact;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, v);
  double widened = exact;
  std::from_chars(text, written.ptr, widened);
  return widened;
}

bool ClockReached(double now, double due) {
  // A due time of 0.3 allows 1e-9, one of 1000 allows 1e-6.
  const double slack = 1e-9 * std::max(1.0, std::fabs(due));
  return now >= due - slack;
}

}  // namespace engine
