#pragma once
// A text argument that may be null, as the runtime's strings may: a view of
// the caller's text plus a null mark. Built implicitly from std::string,
// std::string_view, a C string (a null pointer is the null text), nullptr and
// std::optional<std::string>. The view is valid for the duration of the call.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace OmbrelClient::Utils {

class NullableText {
 public:
  constexpr NullableText() = default;
  constexpr NullableText(std::nullptr_t) {}
  constexpr NullableText(const char* s) : null_(s == nullptr) {
    if (s) view_ = s;
  }
  constexpr NullableText(std::string_view s) : view_(s), null_(false) {}
  NullableText(const std::string& s) : view_(s), null_(false) {}
  NullableText(const std::optional<std::string>& s) : null_(!s) {
    if (s) view_ = *s;
  }

  constexpr bool isNull() const { return null_; }
  // The text; empty for the null text.
  constexpr std::string_view view() const { return view_; }
  std::string str() const { return std::string(view_); }

 private:
  std::string_view view_;
  bool null_ = true;
};

}  // namespace OmbrelClient::Utils
