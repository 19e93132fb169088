/*
 * Parses JSON text and converts between JSON values and Variant. Text goes through NestedTooDeep
 * before the parser, and both parse functions share ParseText, so the depth limit and the error
 * wording are the same for sorted and ordered documents. The two converters recurse once per
 * nesting level. Not every kind survives a round trip: vectors, quaternions and colours are
 * written as plain number arrays and read back as arrays.
 */
#include "engine/data/JsonVariant.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/data/JsonConvert.h"

namespace engine {

using ojson = nlohmann::ordered_json;

Variant JsonToVariant(const ojson& j) {
  switch (j.type()) {
    case ojson::value_t::null:
    case ojson::value_t::discarded:
      return Variant();
    case ojson::value_t::boolean:
      return Variant(j.get<bool>());
    case ojson::value_t::number_integer: {
      int64_t v = j.get<int64_t>();
      // Picks the smaller integer kind that holds the value: -5 becomes Int, -3000000000 becomes
      // Long. The parser uses this case for negative numbers; the others arrive as unsigned,
      // below.
      if (v >= INT32_MIN && v <= INT32_MAX) return Variant(static_cast<int32_t>(v));
      return Variant(v);
    }
    case ojson::value_t::number_unsigned: {
      uint64_t v = j.get<uint64_t>();
      if (v <= INT32_MAX) return Variant(static_cast<int32_t>(v));
      if (v <= static_cast<uint64_t>(INT64_MAX)) return Variant(static_cast<int64_t>(v));
      // Above INT64_MAX the value no longer fits Long, so 18446744073709551615 becomes the Double
      // 18446744073709551616: the size is kept, the last digits are not.
      return Variant(static_cast<double>(v));
    }
    case ojson::value_t::number_float:
      return Variant(j.get<double>());
    case ojson::value_t::string:
      return Variant(j.get<std::string>());
    case ojson::value_t::array: {
      VariantArray a;
      a.reserve(j.size());
      for (auto& x : j) a.push_back(JsonToVariant(x));
      return Variant(std::move(a));
    }
    case ojson::value_t::object: {
      VariantMap m;
      for (auto it = j.begin(); it != j.end(); ++it) m.emplace_back(it.key(), JsonToVariant(it.value()));
      return Variant(std::move(m));
    }
    case ojson::value_t::binary:
      break;
  }
  return Variant();
}

ojson VariantToJson(const Variant& v) {
  using K = Variant::Kind;
  switch (v.kind()) {
    case K::Bool:
      return v.as<bool>();
    case K::Int:
      return v.as<int32_t>();
    case K::Long:
      return v.as<int64_t>();
    case K::Float:
    case K::Double: {
      // A Float is written with the digits of its widened value: 0.1f comes out as
      // 0.10000000149011612.
      double d = v.ToDouble();
      // JSON has no infinity or NaN, so these become null and read back as an empty Variant.
      if (!std::isfinite(d)) return nullptr;
      return d;
    }
    case K::String:
      return v.str();
    case K::Bytes:
      return std::string(v.bytes().begin(), v.bytes().end());
    case K::Vector2: {
      auto x = v.as<Vector2>();
      return ojson::array({x.x, x.y});
    }
    case K::Vector3: {
      auto x = v.as<Vector3>();
      return ojson::array({x.x, x.y, x.z});
    }
    case K::Vector4: {
      auto x = v.as<Vector4>();
      return ojson::array({x.x, x.y, x.z, x.w});
    }
    case K::Quaternion: {
      auto x = v.as<Quaternion>();
      return ojson::array({x.x, x.y, x.z, x.w});
    }
    case K::Color: {
      auto x = v.as<Color>();
      return ojson::array({x.r, x.g, x.b, x.a});
    }
    case K::Array: {
      ojson a = ojson::array();
      for (auto& x : v.array()) a.push_back(VariantToJson(x));
      return a;
    }
    case K::Map: {
      ojson o = ojson::object();
      // Assigning by key merges repeated keys: a=1, b=2, a=3 writes {"a":3,"b":2}, the last value
      // in the first one's place.
      for (auto& [k, x] : v.map()) o[k] = VariantToJson(x);
      return o;
    }
    default:
      return nullptr;
  }
}

namespace {

// Whether the text opens more than kMaxJsonDepth arrays and objects inside
// each other. Exact for well-formed JSON; for other text the parser reports
// its own error. One pass, so that the parser's callback form, which costs a
// scan of the parent per closed object, is not needed.
bool NestedTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // A backslash hides the character after it, so an escaped quote does not end the string and
      // the brackets that follow it stay uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The 512th open level passes and the 513th stops the scan. "[[]][[]]" reaches only 2, since
      // closing brackets count down again.
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

template <class Json>
Json ParseText(std::string_view text, std::string_view sourceName) {
  const std::string prefix = sourceName.empty() ? std::string() : std::string(sourceName) + ": ";
  if (NestedTooDeep(text))
    throw FormatException(prefix + "malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const typename Json::exception& e) {
    // Also covers a number too large for a double, such as 1e999, which the library reports with
    // another exception type than a syntax error.
    throw FormatException(prefix + "malformed JSON: " + e.what());
  }
}

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, std::string_view sourceName) {
  return ParseText<nlohmann::json>(text, sourceName);
}

ojson ParseOrderedJsonText(std::string_view text, std::string_view sourceName) {
  return ParseText<ojson>(text, sourceName);
}

Variant ParseJson(std::string_view text, std::string_view sourceName) {
  // The ordered form is needed here: plain nlohmann::json sorts members by name.
  return JsonToVariant(ParseOrderedJsonText(text, sourceName));
}

std::string ToJson(const Variant& value) { return VariantToJson(value).dump(); }

}  // namespace engine
