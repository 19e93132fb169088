#pragma once
// The static toolbox that reads the compact list texts of configuration rows
// ('1001,1002', '301|0.5,302|1', '[[1,5],[3,9]]') and formats numbers and
// times for display.
//
// Absent texts: CheckValid(text) is false for null, "", "[]", "Null" and
// "null"; every splitter answers such a text with "null". A valid text always
// splits into at least one piece, so the splitters that return a plain vector
// use the empty vector as their null result; the functions whose valid result
// may be empty return std::optional. A malformed number raises
// engine::FormatException (engine::OverflowException out of the 32-bit range)
// and no partial result is returned.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/NullableText.h"

namespace engine {
class Variant;
}

namespace OmbrelClient::Utils {

class StringUtils {
 public:
  // Every occurrence of `from` in `text` replaced by `to`, left to right; an
  // empty `from` leaves the text as it is.
  static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

  // Validity tests.
  static bool CheckValid(NullableText str);
  static bool CheckValid(int32_t id);
  static bool CheckValid(const std::vector<std::string>& str);
  static bool CheckValid(const std::optional<std::vector<std::string>>& str);
  // Null, or nothing but white space.
  static bool isEmpty(NullableText param);
  // Both non-null and equal.
  static bool isEquals(NullableText param1, NullableText param2);
  // Non-null, not only white space, and not exactly "0".
  static bool IsValidConfigParam(NullableText param);
  // Contains "<w>"; null throws NullReferenceException.
  static bool CheckValidSeparator(NullableText str);

  // Plain splitters (empty result: invalid text). Pieces keep empty entries.
  static std::vector<std::string> Split(NullableText str, char separator);
  static std::vector<std::string> SplitArr(NullableText str, char separator1, char separator2);
  // Blanks removed, then split: the common list reader.
  static std::vector<std::string> GetStringValue(NullableText str, char separator);
  // Split at "@s" and "@w", empty pieces dropped; null for an invalid text.
  static std::optional<std::vector<std::string>> GetStringSeparator(NullableText str);
  // Leading "[" and trailing "]" stripped, blanks removed, then split.
  static std::vector<std::string> GetStringSubVo(NullableText str, char separator);
  // The same with "{" and "}".
  static std::vector<std::string> GetStringSubVo2(NullableText str, char separator);
  // Blanks removed, then leading "[" and trailing "]" stripped; null for an invalid text.
  static std::optional<std::string> GetValueString(NullableText str);
  // Blanks removed, brackets stripped, `delimiter` replaced by ":", split at
  // ":" (a ":" of the text splits too). An empty delimiter throws ArgumentException.
  static std::vector<std::string> SplitVoString(NullableText str, std::string_view delimiter);
  // '[[1,2],[3,4]]' gives '1,2' and '3,4'.
  static std::vector<std::string> GetStringVo(NullableText str);
  // '{1#2},{3#4}' gives "1#2" and "3#4".
  static std::vector<std::string> GetWaveString(NullableText str);

  // Numeric splitters (empty result: invalid text).
  static std::vector<int32_t> GetStringToInt(NullableText str, char separator);
  static std::vector<int32_t> GetStringToInt(NullableText str, char separator, char separator1);
  static std::vector<float> GetStringToFloat(NullableText str, char separator);
  static std::vector<int32_t> GetStringValueListToInt(NullableText str, char separator);
  // First and last character dropped, brackets removed, split at ",":
  // '[[1, 2],[3]]' gives 1, 2, 3. A one-character text throws ArgumentOutOfRangeException.
  static std::vector<int32_t> GetArrayStringToInt(NullableText str);
  // '{0.5,2}' gives 0.5 and 2.
  static std::vector<float> GetArrayStringToFloat(NullableText str);

  // Field pickers: field `index` of every item (items at separator1, fields at
  // separator2) that has one; null for an invalid text, empty when the first
  // item is empty. A negative index throws ArgumentOutOfRangeException.
  static std::optional<std::vector<std::string>> GetStringValues(NullableText str, int32_t index, char separator1,
                                                                 char separator2);
  static std::optional<std::vector<int32_t>> GetStringValuesToInt(NullableText str, int32_t index, char separator1,
                                                                  char separator2);
  static std::optional<std::vector<float>> GetStringValuesToFloat(NullableText str, int32_t index, char separator1,
                                                                  char separator2);
  // The lowest first and highest second number of '[[1,5],[3,9]]' (1 and 9).
  // An invalid text throws NullReferenceException, a pair without ","
  // ArgumentOutOfRangeException.
  static void GetAttrRange(NullableText str, int32_t& attrMin, int32_t& attrMax);
  // The middle numbers of '[{1, 1001, 2}, {1, 1002, 3}]' ("1001", "1002").
  static std::vector<std::string> GetMonsterList(NullableText str);

  // The text before its last "."; none throws ArgumentOutOfRangeException.
  static std::string GetNoSuffixString(NullableText str);
  // The entries concatenated with every ":" removed; null for no entries.
  static std::optional<std::string> GetRemoveStrString(const std::vector<std::string>& str, NullableText cha);
  // Lines that are empty or one blank dropped (when there are two lines or more).
  static std::optional<std::string> GetTailNoEnterStr(NullableText str);
  // "2亿", "12万" or the plain number.
  static std::string formatCurrency(int32_t total);
  // "1,234,567".
  static std::string FormatNumber(int32_t number);
  // "+12" above 0, else "".
  static std::string FormatNumberPlus(int32_t plus);
  // "01:15" within an hour, else "1:02:05".
  static std::string FormatTimeInMinutes(int32_t seconds, bool positive);
  // Minutes and seconds of a five-minute cycle: 305 gives "0:05".
  static std::string ReturnMinute(int32_t number);
  // Up to `precision` digits and, with a scale, a point and up to `scale` digits.
  static bool IsNumber(NullableText s, int32_t precision, int32_t scale);
  // Display width: ideographs U+4E00..U+9FFF count 2, others 1; a character
  // outside the basic plane throws ArgumentException.
  static int32_t GetCharLength(NullableText str);
  // Width test for name input: U+4E00..U+9FA5 count 2, units below U+0100
  // count 1, others 0.
  static bool ChecklbLengh(NullableText str, int32_t max);
  // "name: value; " for each registered field of the object's own class; null for null.
  static std::optional<std::string> DumpObject(const engine::Variant& o);
};

}  // namespace OmbrelClient::Utils
