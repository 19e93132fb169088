#include "core/text/GetRandomStr.h"

#include <string_view>

#include "engine/base/Random.h"

namespace {

std::string Draw(std::string_view alphabet, int count) {
  engine::SystemRandom random;
  std::string out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    out += alphabet[static_cast<size_t>(random.Next(0, static_cast<int32_t>(alphabet.size())))];
  return out;
}

}  // namespace

std::string GetRandomStr::CreateCheckCode() { return Draw("ABCDEFGHJKLMNOPQRSTUVWXYZ123456789", 5); }

std::string GetRandomStr::CreateCheckNumber() { return Draw("123456789", 9); }
