/*
 * Parses the small list notations of configuration texts, such as "1,2" or "[[1,2],[3,4]]", and
 * formats numbers and times for display. Most list readers follow one path: CheckValid turns away
 * missing texts, blanks and brackets are removed, SplitAny cuts the rest, and ToInts or ToFloats
 * converts the pieces. The order of those steps differs between methods and affects the result.
 * Texts are UTF-8, so positions and lengths that count characters go through UTF-16 units. The
 * functions keep no state between calls apart from constant patterns.
 */
#include "core/text/StringUtils.h"

#include <regex>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Parse.h"
#include "engine/base/TypeName.h"
#include "engine/base/TypeRegistry.h"
#include "engine/base/Utf16.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::Utils {

namespace {

[[noreturn]] void ThrowNull() {
  throw engine::NullReferenceException("Object reference not set to an instance of an object.");
}

[[noreturn]] void ThrowIndex() {
  throw engine::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
}

// Removes the plain space character alone; tabs and line feeds stay.
std::string RemoveBlanks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// All leading `open`, then all trailing `close`.
std::string_view Strip(std::string_view s, char open, char close) {
  // The two ends are independent and need not balance: "[[1,2]" gives "1,2". The second loop stops
  // at b, so a text of nothing but brackets gives an empty view.
  size_t b = 0;
  while (b < s.size() && s[b] == open) ++b;
  size_t e = s.size();
  while (e > b && s[e - 1] == close) --e;
  return s.substr(b, e - b);
}

std::string RemoveChars(std::string_view s, std::string_view chars) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (chars.find(c) == std::string_view::npos) out += c;
  return out;
}

// Cut at every occurrence of any of `seps`, keeping empty pieces.
std::vector<std::string> SplitAny(std::string_view s, std::string_view seps) {
  // The result has one piece more than there are separators: "a,,b" gives "a", "" and "b", and an
  // empty text gives one empty piece. The result is thus never empty, which PickFields relies on
  // when it calls front().
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (seps.find(s[i]) != std::string_view::npos) {
      pieces.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.emplace_back(s.substr(start));
  return pieces;
}

std::vector<std::string> SplitAt(std::string_view s, char sep) { return SplitAny(s, std::string_view(&sep, 1)); }

// Nothing is caught here, so one piece that ParseInt32 refuses ends the whole conversion; ToFloats
// works the same way.
std::vector<int32_t> ToInts(const std::vector<std::string>& pieces) {
  std::vector<int32_t> out;
  out.reserve(pieces.size());
  for (auto& p : pieces) out.push_back(engine::ParseInt32(p));
  return out;
}

std::vector<float> ToFloats(const std::vector<std::string>& pieces) {
  std::vector<float> out;
  out.reserve(pieces.size());
  for (auto& p : pieces) out.push_back(engine::ParseFloat(p));
  return out;
}

// The runtime's white space (char.IsWhiteSpace) for one code point.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// True when the text is nothing but white space (trimming leaves nothing).
bool OnlyWhiteSpace(std::string_view s) {
  for (char16_t u : engine::ToUtf16(s))
    if (!IsWhiteSpace(u)) return false;
  return true;
}

// Cuts the text into items, lets read cut an item into fields, and collects the field at index.
// With index 1 and the separators ';' and ',', "1,2;3;4,5" gives 2 and 5, because "3" has no
// second field and is skipped. Results therefore do not line up with item positions.
template <class T, class Read>
std::optional<std::vector<T>> PickFields(NullableText str, int32_t index, char separator1, Read read) {
  if (!StringUtils::CheckValid(str)) return std::nullopt;
  std::string text = RemoveBlanks(str.view());
  auto items = SplitAt(text, separator1);
  std::vector<T> out;
  // A text of blanks passes CheckValid but is empty by now, and gives an empty list instead of one
  // empty item.
  if (items.front().empty()) return out;
  for (auto& item : items) {
    auto fields = read(item);
    if (static_cast<int64_t>(fields.size()) > index) {
      // A negative index passes the size test above for any item, so it must be refused before the
      // cast to size_t.
      if (index < 0) ThrowIndex();
      out.push_back(fields[static_cast<size_t>(index)]);
    }
  }
  return out;
}

}  // namespace

std::string StringUtils::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern is found at every position without moving pos forward, so the loop would not
  // end.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t pos = 0;
  for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, pos)) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    // The search resumes behind the match, so matches do not overlap and inserted text is not
    // searched again: replacing "aa" by "b" in "aaa" gives "ba".
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

bool StringUtils::CheckValid(NullableText str) {
  if (str.isNull()) return false;
  std::string_view s = str.view();
  // These are the spellings that count as no value. The comparison is exact, so "NULL" or " null"
  // is valid.
  return !(s.empty() || s == "[]" || s == "Null" || s == "null");
}

bool StringUtils::CheckValid(int32_t id) { return id > 0; }

bool StringUtils::CheckValid(const std::vector<std::string>& str) { return !str.empty(); }

bool StringUtils::CheckValid(const std::optional<std::vector<std::string>>& str) { return str && !str->empty(); }

bool StringUtils::isEmpty(NullableText param) { return param.isNull() || OnlyWhiteSpace(param.view()); }

// Null equals nothing, not even another null.
bool StringUtils::isEquals(NullableText param1, NullableText param2) {
  return !param1.isNull() && !param2.isNull() && param1.view() == param2.view();
}

// Exactly "0" stands for an unset parameter; "00" or " 0" passes.
bool StringUtils::IsValidConfigParam(NullableText param) {
  return !param.isNull() && !OnlyWhiteSpace(param.view()) && param.view() != "0";
}

bool StringUtils::CheckValidSeparator(NullableText str) {
  if (str.isNull()) ThrowNull();
  return str.view().find("<w>") != std::string_view::npos;
}

std::vector<std::string> StringUtils::Split(NullableText str, char separator) {
  if (!CheckValid(str)) return {};
  return SplitAt(str.view(), separator);
}

// Both separators cut on the same level, so "1,2;3" gives three pieces and the grouping is lost.
std::vector<std::string> StringUtils::SplitArr(NullableText str, char separator1, char separator2) {
  if (!CheckValid(str)) return {};
  const char seps[2] = {separator1, separator2};
  return SplitAny(str.view(), std::string_view(seps, 2));
}

std::vector<std::string> StringUtils::GetStringValue(NullableText str, char separator) {
  if (!CheckValid(str)) return {};
  return SplitAt(RemoveBlanks(str.view()), separator);
}

std::optional<std::vector<std::string>> StringUtils::GetStringSeparator(NullableText str) {
  if (!CheckValid(str)) return std::nullopt;
  std::string_view s = str.view();
  std::vector<std::string> pieces;
  size_t start = 0, i = 0;
  // Looks for the two-character markers @s and @w and drops empty pieces: "a@sb@w@sc" gives "a",
  // "b" and "c". The bound keeps s[i + 1] inside the text, so a lone '@' at the end stays part of
  // the last piece.
  while (i + 1 < s.size()) {
    if (s[i] == '@' && (s[i + 1] == 's' || s[i + 1] == 'w')) {
      if (i > start) pieces.emplace_back(s.substr(start, i - start));
      i += 2;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < s.size()) pieces.emplace_back(s.substr(start));
  return pieces;
}

std::vector<std::string> StringUtils::GetStringSubVo(NullableText str, char separator) {
  if (!CheckValid(str)) return {};
  // Brackets are stripped before blanks are removed, so a bracket behind a leading blank stays in
  // the first piece. GetValueString works in the other order and strips it.
  return SplitAt(RemoveBlanks(Strip(str.view(), '[', ']')), separator);
}

std::vector<std::string> StringUtils::GetStringSubVo2(NullableText str, char separator) {
  if (!CheckValid(str)) return {};
  return SplitAt(RemoveBlanks(Strip(str.view(), '{', '}')), separator);
}

std::optional<std::string> StringUtils::GetValueString(NullableText str) {
  if (!CheckValid(str)) return std::nullopt;
  std::string text = RemoveBlanks(str.view());
  return std::string(Strip(text, '[', ']'));
}

std::vector<std::string> StringUtils::SplitVoString(NullableText str, std::string_view delimiter) {
  if (!CheckValid(str)) return {};
  if (delimiter.empty()) throw engine::ArgumentException("String cannot be of zero length.");
  std::string text = RemoveBlanks(str.view());
  // The delimiter is turned into ':' and the text cut there, so a ':' in the data cuts too. With
  // "],", "[1,2],[3,4]" loses its outer brackets, becomes "1,2:[3,4" and gives "1,2" and "[3,4".
  // The leftover bracket is for the caller to strip. As blanks are gone by now, a delimiter
  // containing one would not match.
  return SplitAt(ReplaceAll(Strip(text, '[', ']'), delimiter, ":"), ':');
}

std::vector<std::string> StringUtils::GetStringVo(NullableText str) {
  auto pieces = SplitVoString(str, "],");
  for (auto& p : pieces) p = std::string(Strip(p, '[', ']'));
  return pieces;
}

std::vector<std::string> StringUtils::GetWaveString(NullableText str) {
  auto pieces = SplitVoString(str, "},");
  // Here the braces are stripped per piece: "{1,2},{3,4}" is cut into "{1,2" and "{3,4}", which
  // become "1,2" and "3,4".
  for (auto& p : pieces) p = std::string(Strip(p, '{', '}'));
  return pieces;
}

std::vector<int32_t> StringUtils::GetStringToInt(NullableText str, char separator) {
  if (!CheckValid(str)) return {};
  return ToInts(SplitAt(str.view(), separator));
}

std::vector<int32_t> StringUtils::GetStringToInt(NullableText str, char separator, char separator1) {
  if (!CheckValid(str)) return {};
  const char seps[2] = {separator, separator1};
  return ToInts(SplitAny(str.view(), std::string_view(seps, 2)));
}

std::vector<float> StringUtils::GetStringToFloat(NullableText str, char separator) {
  if (!CheckValid(str)) return {};
  return ToFloats(SplitAt(str.view(), separator));
}

std::vector<int32_t> StringUtils::GetStringValueListToInt(NullableText str, char separator) {
  if (!CheckValid(str)) return {};
  return ToInts(SplitAt(RemoveBlanks(Strip(str.view(), '{', '}')), separator));
}

std::vector<int32_t> StringUtils::GetArrayStringToInt(NullableText str) {
  if (!CheckValid(str)) return {};
  size_t length = engine::Utf16Length(str.view());
  if (length < 2) throw engine::ArgumentOutOfRangeException("Length cannot be less than zero.");
  // Drops the first and last unit whatever they are, then removes inner brackets, which flattens
  // nested lists: "[[1,2],[3,4]]" gives 1, 2, 3, 4. A text shorter than two units has nothing to
  // drop and throws above.
  std::string inner = engine::Utf16Substring(str.view(), 1, length - 2);
  return ToInts(SplitAt(RemoveChars(inner, "[]"), ','));
}

std::vector<float> StringUtils::GetArrayStringToFloat(NullableText str) {
  if (!CheckValid(str)) return {};
  // GetStringToFloat checks the text again after the braces are gone, so "{}" gives an empty list.
  return GetStringToFloat(RemoveChars(str.view(), "{}"), ',');
}

std::optional<std::vector<std::string>> StringUtils::GetStringValues(NullableText str, int32_t index, char separator1,
                                                                     char separator2) {
  return PickFields<std::string>(str, index, separator1,
                                 [separator2](const std::string& item) { return SplitAt(item, separator2); });
}

std::optional<std::vector<int32_t>> StringUtils::GetStringValuesToInt(NullableText str, int32_t index,
                                                                      char separator1, char separator2) {
  // An item that is not a valid text yields no numbers and is skipped.
  return PickFields<int32_t>(str, index, separator1,
                             [separator2](const std::string& item) { return GetStringToInt(item, separator2); });
}

std::optional<std::vector<float>> StringUtils::GetStringValuesToFloat(NullableText str, int32_t index,
                                                                      char separator1, char separator2) {
  return PickFields<float>(str, index, separator1,
                           [separator2](const std::string& item) { return GetStringToFloat(item, separator2); });
}

// Finds the lowest lower bound and the highest upper bound over a list of pairs. "[[1,5],[3,9]]"
// becomes "1,5" and "3,9" and gives 1 and 9, so the two results may come from different pairs.
// Both outputs are zeroed first; if a later pair throws, they hold the range of the pairs before
// it.
void StringUtils::GetAttrRange(NullableText str, int32_t& attrMin, int32_t& attrMax) {
  attrMin = 0;
  attrMax = 0;
  auto value = GetValueString(str);
  if (!value) ThrowNull();
  auto pairs = SplitVoString(*value, "],[");
  if (pairs.empty()) ThrowNull();
  bool first = true;
  for (auto& pair : pairs) {
    auto fields = SplitAt(pair, ',');
    if (fields.size() < 2) ThrowIndex();
    // Removes brackets left by the cut. A field of nothing but brackets gives an empty view,
    // because substr with npos would throw.
    size_t b = fields[0].find_first_not_of('[');
    int32_t low = engine::ParseInt32(b == std::string::npos ? std::string_view() : std::string_view(fields[0]).substr(b));
    std::string_view high = fields[1];
    while (!high.empty() && high.back() == ']') high.remove_suffix(1);
    int32_t up = engine::ParseInt32(high);
    // The first pair sets both bounds; comparing it with the initial zeros would turn the range 5
    // to 9 into 0 to 9.
    if (first) {
      attrMin = low;
      attrMax = up;
      first = false;
    } else {
      if (low < attrMin) attrMin = low;
      if (up > attrMax) attrMax = up;
    }
  }
}

// Keeps the middle values of triples by deleting what surrounds them. "{1, 1001, 5}, {2, 1002, 3}"
// loses "{1," and "{2," to head, "5}," to middle and "3}" to tail, leaving 1001 and 1002 with
// commas and blanks.
std::vector<std::string> StringUtils::GetMonsterList(NullableText str) {
  if (!CheckValid(str)) return {};
  static const std::regex head(R"(\{[0-9]+,)");
  static const std::regex middle(R"([0-9]+\},)");
  static const std::regex tail(R"([0-9]+\})");
  std::string text = RemoveChars(str.view(), "[]");
  text = std::regex_replace(text, head, "");
  text = std::regex_replace(text, middle, "");
  text = std::regex_replace(text, tail, "");
  size_t length = engine::Utf16Length(text);
  if (length < 2) throw engine::ArgumentOutOfRangeException("Length cannot be less than zero.");
  // The two units cut off are the comma and blank left behind the last value, so blanks may be
  // removed only after this cut.
  return SplitAt(RemoveBlanks(engine::Utf16Substring(text, 0, length - 2)), ',');
}

std::string StringUtils::GetNoSuffixString(NullableText str) {
  if (str.isNull()) ThrowNull();
  // The last dot counts: "a.b.png" gives "a.b". A text without a dot throws.
  size_t dot = str.view().rfind('.');
  if (dot == std::string_view::npos) throw engine::ArgumentOutOfRangeException("Length cannot be less than zero.");
  return std::string(str.view().substr(0, dot));
}

std::optional<std::string> StringUtils::GetRemoveStrString(const std::vector<std::string>& str, NullableText) {
  if (str.empty()) return std::nullopt;
  std::string out;
  for (auto& s : str) out += RemoveChars(s, ":");
  return out;
}

std::optional<std::string> StringUtils::GetTailNoEnterStr(NullableText str) {
  if (str.isNull()) return std::nullopt;
  auto lines = SplitAt(str.view(), '\n');
  // A text without a line feed is returned as it is, even when it is a single blank. Otherwise
  // empty lines and lines of one blank are dropped, so "a\n\n \nb\n" becomes "a\nb" with no final
  // line feed.
  if (lines.size() < 2) return str.str();
  std::string out;
  bool any = false;
  for (auto& line : lines) {
    if (line.empty() || line == " ") continue;
    if (any) out += '\n';
    out += line;
    any = true;
  }
  return out;
}

// Whole units, with the rest cut off and not rounded: 19999 gives "1万" and 123456789 gives "1亿".
// Negative totals fall through to the plain number.
std::string StringUtils::formatCurrency(int32_t total) {
  if (total >= 100000000) return engine::ToString(total / 100000000) + "亿";
  if (total >= 10000) return engine::ToString(total / 10000) + "万";
  return engine::ToString(total);
}

std::string StringUtils::FormatNumber(int32_t number) { return engine::Format(number, "N0"); }

// Zero and negative values give an empty text, not "0" or a minus sign.
std::string StringUtils::FormatNumberPlus(int32_t plus) { return plus > 0 ? "+" + engine::ToString(plus) : std::string(); }

// Hours appear from 3600 seconds on and are not padded: 125 gives "02:05" and 3725 gives
// "1:02:05". With positive set, values below zero show as "00:00".
std::string StringUtils::FormatTimeInMinutes(int32_t seconds, bool positive) {
  if (positive && seconds < 0) seconds = 0;
  int32_t r = seconds % 3600;
  std::string minutesSeconds = engine::Format(r / 60, "D2") + ":" + engine::Format(r % 60, "D2");
  if (seconds >= -3599 && seconds <= 3599) return minutesSeconds;
  return engine::ToString(seconds / 3600) + ":" + minutesSeconds;
}

std::string StringUtils::ReturnMinute(int32_t number) {
  // The time wraps every five minutes: 365 leaves 65 and gives "1:05", and 300 gives "0:00".
  int32_t r = number % 300;
  int32_t seconds = r % 60;
  return engine::ToString(r / 60) + ":" + (seconds < 10 ? "0" : "") + engine::ToString(seconds);
}

bool StringUtils::IsNumber(NullableText s, int32_t precision, int32_t scale) {
  if (precision == 0 && scale == 0) return false;
  if (s.isNull()) throw engine::ArgumentException("Value cannot be null. (Parameter 'input')");
  // Precision limits the digits before the point, not the total. For 3 and 2 the pattern accepts
  // one to three digits, a point and up to two digits, or one to three digits alone, so "123",
  // "12.34" and "12." match while "1234" and "-1" do not.
  std::string p = "(^\\d{1," + engine::ToString(precision) + "}";
  if (scale > 0) p = p + "\\.\\d{0," + engine::ToString(scale) + "}$)|" + p;
  p += "$)";
  std::regex pattern;
  try {
    pattern = std::regex(p, std::regex::ECMAScript);
  } catch (const std::regex_error& e) {
    throw engine::ArgumentException("Invalid pattern '" + p + "': " + e.what());
  }
  std::string_view text = s.view();
  if (std::regex_search(text.begin(), text.end(), pattern)) return true;
  // Without the multi-line option "$" also matches before a final line feed.
  if (!text.empty() && text.back() == '\n') {
    text.remove_suffix(1);
    return std::regex_search(text.begin(), text.end(), pattern);
  }
  return false;
}

int32_t StringUtils::GetCharLength(NullableText str) {
  if (str.isNull()) ThrowNull();
  int32_t length = 0;
  for (char16_t unit : engine::ToUtf16(str.view())) {
    // Converting a surrogate unit on its own fails; the pair's first unit
    // cannot be counted without it either.
    if (unit >= 0xD800 && unit <= 0xDFFF)
      throw engine::ArgumentException("Found a surrogate char that cannot be converted to a code point on its own.");
    // Units in the Chinese ideograph range count double: "ab中" has length 4.
    length += (unit >= 0x4E00 && unit <= 0x9FFF) ? 2 : 1;
  }
  return length;
}

bool StringUtils::ChecklbLengh(NullableText str, int32_t max) {
  if (str.isNull()) ThrowNull();
  int32_t length = 0;
  for (char16_t unit : engine::ToUtf16(str.view())) {
    // The ranges differ from GetCharLength: units from 0x100 up that are outside the ideograph
    // range add nothing, and surrogates are not refused.
    if (unit >= 0x4E00 && unit <= 0x9FA5) length += 2;
    else if (unit < 0x100) length += 1;
  }
  return length <= max;
}

// Lists an object's registered fields as "name: value; " with the separator also after the last
// one. Null gives nullopt; plain values and unregistered classes give an empty text.
std::optional<std::string> StringUtils::DumpObject(const engine::Variant& o) {
  using Kind = engine::Variant::Kind;
  if (o.isNull()) return std::nullopt;
  const engine::TypeInfo* info = nullptr;
  const void* target = nullptr;
  std::string className;
  if (o.kind() == Kind::Object) {
    engine::Object* obj = o.objectRef()->raw();
    info = engine::TypeRegistry::Of(*obj);
    // The getters expect a pointer to the registered class, which need not equal the Object
    // pointer, so the registry's cast is applied first.
    target = info && info->cast ? info->cast(obj) : nullptr;
    className = info ? info->fullName : engine::FullTypeName(typeid(*obj));
  } else if (o.kind() == Kind::Shared) {
    const auto* box = o.sharedBox();
    info = engine::TypeRegistry::Find(*box->type);
    target = box->ptr.get();
    className = info ? info->fullName : engine::FullTypeName(*box->type);
  } else {
    // Values carry no registered members.
    return std::string();
  }
  if (!info || !target) return std::string();
  try {
    std::string out;
    for (const auto& field : info->fields) {
      if (!field.get) continue;
      out += field.name;
      out += ": ";
      out += field.get(target).ToString();
      out += "; ";
    }
    return out;
  } catch (const std::exception&) {
    // If reading a field throws, the part built so far is dropped and the class name returned,
    // which is why it was worked out before the loop.
    return className;
  }
}

}  // namespace OmbrelClient::Utils
