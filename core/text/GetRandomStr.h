#pragma once
// Random check codes. Each call seeds a new generator from the millisecond
// clock, so calls within the same tick give the same text.
#include <string>

class GetRandomStr {
 public:
  // Five characters from "ABCDEFGHJKLMNOPQRSTUVWXYZ123456789" (no I, no 0).
  static std::string CreateCheckCode();
  // Nine digits 1 to 9.
  static std::string CreateCheckNumber();
};
