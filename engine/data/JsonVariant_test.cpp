/*
 * Checks the nesting limit of ParseJson from both sides: 512 levels must read, while 513 and far
 * more must throw an error that names the source.
 */
#include "engine/data/JsonVariant.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

// Nested(2, "[", "", "]") gives "[[]]".
std::string Nested(int levels, const char* open, const char* inner, const char* close) {
  std::string out;
  for (int i = 0; i < levels; ++i) out += open;
  out += inner;
  for (int i = 0; i < levels; ++i) out += close;
  return out;
}

TEST(ParseJson, NestingUpToTheLimitReadsAndDeeperIsAFormatErrorNamingTheSource) {
  // Arrays, objects and both mixed count alike.
  const Variant atLimit = ParseJson(Nested(kMaxJsonDepth, "[", "", "]"), "limit.json");
  // Follows the first elements down to the innermost, empty array, which counts as a level too.
  int depth = 0;
  for (const Variant* v = &atLimit; v; ++depth) v = v->array().empty() ? nullptr : &v->array()[0];
  EXPECT_EQ(depth, kMaxJsonDepth);
  EXPECT_EQ(ParseJson(Nested(kMaxJsonDepth, "{\"a\":", "1", "}")).kind(), Variant::Kind::Map);

  // Each round of the last text opens two levels, 200000 in all, enough for a recursive walk over
  // the document to exhaust the stack.
  for (const std::string& text : {Nested(kMaxJsonDepth + 1, "[", "", "]"), Nested(kMaxJsonDepth + 1, "{\"a\":", "1", "}"),
                                  Nested(100000, "[{\"b\":", "1", "}]")}) {
    SCOPED_TRACE(text.substr(0, 20));
    try {
      ParseJson(text, "game_res.txt");
      ADD_FAILURE() << "no error";
    } catch (const FormatException& e) {
      EXPECT_EQ(std::string(e.what()), "game_res.txt: malformed JSON: nested deeper than 512 levels");
    }
  }
}

}  // namespace
}  // namespace engine
