/*
 * Runs the amf3 module through short Lua chunks and compares the outcome, as text, with what is
 * expected. The fixture gives each test its own Lua state, and its helpers turn Lua source or raw
 * bytes into a std::string holding a result or an error message. Some tests send values through
 * encode and decode and compare them in Lua. Others pin exact bytes or exact messages, which
 * catches an encoder and decoder that are wrong in the same way and so still agree with each
 * other.
 */
#include "engine/lua/Amf3.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <string_view>

using namespace std::string_view_literals;

namespace {

// Lua helpers shared by the tests: a structural comparison that knows byte
// arrays, -0 and NaN, and a hex dump of a byte string.
constexpr const char* kHelpers = R"lua(
function deepeq(a, b, seen)
  seen = seen or {}
  if type(a) ~= type(b) then return false end
  if type(a) == "number" then
    if a ~= a then return b ~= b end
    return a == b and 1 / a == 1 / b
  end
  if type(a) ~= "table" then return a == b end
  if amf3.isbytearray(a) ~= amf3.isbytearray(b) then return false end
  if seen[a] then return seen[a] == b end
  seen[a] = b
  for k, v in pairs(a) do
    if not deepeq(v, rawget(b, k), seen) then return false end
  end
  for k in pairs(b) do
    if rawget(a, k) == nil then return false end
  end
  return true
end

function hex(s)
  return (s:gsub(".", function(c) return string.format("%02X ", c:byte()) end):gsub(" $", ""))
end

function nested(n)
  local root = {}
  local cur = root
  for _ = 2, n do cur[1] = {}; cur = cur[1] end
  return root
end
)lua";

// googletest builds a new fixture object for each test, so Lua globals such as bin never carry
// over from one test to the next. Run and Eval empty the Lua stack before returning, so the
// helpers can be called in any sequence.
class Amf3 : public ::testing::Test {
 protected:
  // The standard libraries are opened first because the tests rely on package, require, pcall and
  // string functions. The module table that luaopen_amf3 returns is dropped by asking lua_call for
  // 0 results; chunks reach it through the global amf3.
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, luaopen_amf3);
    lua_call(L, 0, 0);
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
    // deepeq, hex and nested being defined.
    ASSERT_EQ(Run(kHelpers), "");
  }
  // googletest calls this even after a fatal failure in SetUp, so the state is closed on that path
  // too.
  void TearDown() override { lua_close(L); }

  // Runs a chunk; returns "" or the error message.
  std::string Run(const std::string& code) {
    // luaL_dostring gives 0 on success and leaves whatever the chunk returned on the stack, hence
    // the settop in the success branch as well.
    if (luaL_dostring(L, code.c_str()) == 0) {
      lua_settop(L, 0);
      return "";
    }
    // lua_tostring yields null for an error value that is neither string nor number, and a
    // std::string must not be built from null. The text is copied before settop, since Lua may
    // free the string once it leaves the stack.
    std::string msg = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no message)";
    lua_settop(L, 0);
    return msg;
  }

  // Evaluates an expression to a string (tostring of its value).
  std::string Eval(const std::string& expr) {
    // The expression becomes the argument list of tostring, which looks at its first argument
    // alone, so extra results are ignored. Statements have to be wrapped in a function that is
    // called on the spot.
    std::string code = "return tostring(" + expr + ")";
    if (luaL_dostring(L, code.c_str()) != 0) {
      // The prefix keeps an error raised by the chunk apart from a message that the expression
      // itself returned through pcall.
      std::string msg = std::string("error: ") + lua_tostring(L, -1);
      lua_settop(L, 0);
      return msg;
    }
    std::string out = lua_tostring(L, -1);
    lua_settop(L, 0);
    return out;
  }

  // Sets the global `bin` to the given bytes.
  void SetBin(std::string_view bytes) {
    // The explicit length keeps embedded NUL bytes, and going through a global avoids escaping the
    // bytes as Lua source.
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, "bin");
  }

  // The error message of amf3.decode(bin), or "ok".
  std::string DecodeError(std::string_view bytes) {
    // pcall catches the decode error inside Lua, so the message arrives without Eval's "error: "
    // prefix and can be compared whole, byte position included.
    SetBin(bytes);
    return Eval("(function() local ok, e = pcall(amf3.decode, bin) return ok and 'ok' or e end)()");
  }

  // Owned by the fixture: opened in SetUp and closed in TearDown.
  lua_State* L = nullptr;
};

// require returns the package.loaded entry when there is one, so the second check passes without a
// search for a module file.
TEST_F(Amf3, ModuleIsRegisteredGloballyAndInPackageLoaded) {
  EXPECT_EQ(Eval("type(amf3.encode) == 'function' and package.loaded.amf3 == amf3"), "true");
  EXPECT_EQ(Eval("require('amf3') == amf3"), "true");
}

// expr is Lua source placed after "local v = ", so it must be a single expression; name appears
// just in failure output.
struct RoundTrip {
  const char* name;
  const char* expr;
};

TEST_F(Amf3, RoundTripsEveryKind) {
  // The numbers sit on both sides of the integer limits, where the encoder switches to doubles.
  // nested(200) builds exactly kAmf3MaxDepth tables, the deepest input accepted. The long string
  // has 120000 bytes, so its length header takes three bytes.
  const RoundTrip cases[] = {
      {"nil", "nil"},
      {"true", "true"},
      {"false", "false"},
      {"zero", "0"},
      {"minus one", "-1"},
      {"largest integer", "2^28 - 1"},
      {"smallest integer", "-2^28"},
      {"just past the integer range", "2^28"},
      {"just below the integer range", "-2^28 - 1"},
      {"fraction", "0.5"},
      {"negative zero", "-0.0"},
      {"huge", "1e300"},
      {"infinity", "-1/0"},
      {"nan", "0/0"},
      {"empty string", "''"},
      {"ascii", "'abc'"},
      {"utf-8", "'h\\195\\169llo w\\195\\182rld \\226\\156\\147 \\230\\151\\165\\230\\156\\172'"},
      {"string with NUL", "'a\\0b'"},
      {"long string", "string.rep('xyz', 40000)"},
      {"repeated strings", "{'x', 'y', 'x', 'y', {x = 'y'}, {y = 'x'}}"},
      {"empty table", "{}"},
      {"dense array", "{1, 2.5, 'three', true}"},
      {"mixed array", "{10, 20, 30, name = 'n', flag = false, sub = {1}}"},
      {"anonymous object", "{a = 1, b = 'two', c = {d = 0.25}}"},
      {"objects sharing traits", "{{id = 1, name = 'a'}, {id = 2, name = 'b'}, {id = 3}}"},
      {"nested tables", "{{{{}}, {{}}}, {{}}}"},
      {"deepest nesting", "nested(200)"},
      {"byte array with NULs", "amf3.bytearray('\\0\\1\\0\\255')"},
      {"empty byte array", "amf3.bytearray('')"},
      {"byte arrays inside tables", "{amf3.bytearray('a'), k = amf3.bytearray('\\0')}"},
  };
  for (const auto& c : cases) {
    // Besides equal values, the next position must be #s + 1, which shows that decode consumed
    // exactly what encode wrote. deepeq compares 1/a with 1/b because 0 == -0 in Lua, and treats
    // NaN as equal to NaN.
    std::string code = std::string("local v = ") + c.expr +
                       "\nlocal s = amf3.encode(v)\nlocal r, n = amf3.decode(s)\n"
                       "assert(n == #s + 1, 'next position ' .. n .. ' for ' .. #s .. ' bytes')\n"
                       "assert(deepeq(v, r), 'decoded value differs')";
    EXPECT_EQ(Run(code), "") << c.name;
  }
}

// The hex text must match what the Lua helper hex prints: uppercase pairs, one space between them
// and none at the end.
struct KnownBytes {
  const char* expr;
  const char* hex;
};

TEST_F(Amf3, EncodesKnownByteSequencesAndDecodesThemBack) {
  // U29 bytes carry 7 bits each with the high bit meaning "more", but a fourth byte carries 8: 128
  // is 81 00, and 2^21 is 80 C0 80 00. Lengths are shifted left with the low bit set, so 'abc' has
  // header 07; a clear low bit marks a reference. In {t, t} the outer array is object 0 and t is
  // object 1, so the second t is 09 02. The second {x = 2} reuses traits 0, giving 0A 01.
  const KnownBytes cases[] = {
      {"nil", "01"},
      {"false", "02"},
      {"true", "03"},
      {"0", "04 00"},
      {"1", "04 01"},
      {"127", "04 7F"},
      {"128", "04 81 00"},
      {"16383", "04 FF 7F"},
      {"16384", "04 81 80 00"},
      {"2^21", "04 80 C0 80 00"},
      {"2^28 - 1", "04 BF FF FF FF"},
      {"-1", "04 FF FF FF FF"},
      {"-2^28", "04 C0 80 80 00"},
      {"2^28", "05 41 B0 00 00 00 00 00 00"},
      {"0.5", "05 3F E0 00 00 00 00 00 00"},
      {"-0.0", "05 80 00 00 00 00 00 00 00"},
      {"1/0", "05 7F F0 00 00 00 00 00 00"},
      {"''", "06 01"},
      {"'abc'", "06 07 61 62 63"},
      {"{}", "09 01 01"},
      {"{'a', 'a', ''}", "09 07 01 06 03 61 06 00 06 01"},
      {"{1, k = true}", "09 03 03 6B 03 01 04 01"},
      {"{x = 1}", "0A 0B 01 03 78 04 01 01"},
      {"{a = 'a'}", "0A 0B 01 03 61 06 00 01"},
      {"{{x = 1}, {x = 2}}", "09 05 01 0A 0B 01 03 78 04 01 01 0A 01 00 04 02 01"},
      {"(function() local t = {} return {t, t} end)()", "09 05 01 09 01 01 09 02"},
      {"(function() local t = {} t.me = t return t end)()", "0A 0B 01 05 6D 65 0A 00 01"},
      {"amf3.bytearray('a\\0b')", "0C 07 61 00 62"},
      {"(function() local b = amf3.bytearray('z') return {b, b} end)()", "09 05 01 0C 03 7A 0C 02"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Eval(std::string("hex(amf3.encode(") + c.expr + "))"), c.hex) << c.expr;
    // The extra parentheses around decode cut its results to one. Otherwise the next position
    // would arrive as deepeq's seen argument and be indexed like a table.
    std::string code = std::string("local v = ") + c.expr +
                       "\nassert(deepeq(v, (amf3.decode(amf3.encode(v)))))";
    EXPECT_EQ(Run(code), "") << c.expr;
  }
}

// These tables do not come back unchanged: a numeric key outside the dense part is decoded as a
// string key.
TEST_F(Amf3, KeysOutsideTheDensePartBecomeText) {
  // A gap ends the dense part; the rest is sent as text keys.
  EXPECT_EQ(Eval("hex(amf3.encode({1, nil, 3}))"), "09 03 03 33 04 03 01 04 01");
  // With no t[1] the whole table is sent as an object, so 'b' is found under '2' and r[2] is nil.
  EXPECT_EQ(Run("local r = amf3.decode(amf3.encode({[2] = 'b', [2.5] = 'c', [-1] = 'd'}))\n"
                "assert(r['2'] == 'b' and r['2.5'] == 'c' and r['-1'] == 'd' and r[2] == nil)"),
            "");
}

// rawequal tests identity, which equal contents would not prove. The associative part precedes the
// dense part in the bytes, so root.self refers to root while root is still being filled; the
// decoder has to record a table before reading its contents.
TEST_F(Amf3, SharedTablesAndCyclesStayShared) {
  EXPECT_EQ(Run(R"lua(
    local shared = {v = 1}
    local root = {shared, shared, {inner = shared}}
    root.self = root
    local r = amf3.decode(amf3.encode(root))
    assert(rawequal(r[1], r[2]), 'shared table copied')
    assert(rawequal(r[3].inner, r[1]), 'shared table inside object copied')
    assert(rawequal(r.self, r), 'cycle lost')
    assert(r[1].v == 1)
  )lua"),
            "");
}

TEST_F(Amf3, EncodeIgnoresMetatablesOtherThanTheByteArrayOne) {
  // A lookup that honoured __index would see t[1] as 1 and take the table for an array. The
  // expected bytes are those of an object with the single member x. The second argument of assert
  // shows the actual bytes on failure.
  EXPECT_EQ(Run(R"lua(
    local t = setmetatable({}, {__index = function() return 1 end, __pairs = error})
    t.x = 2
    assert(hex(amf3.encode(t)) == '0A 0B 01 03 78 04 02 01', hex(amf3.encode(t)))
  )lua"),
            "");
}

TEST_F(Amf3, ByteArrayHelpers) {
  EXPECT_EQ(Eval("amf3.isbytearray(amf3.bytearray('x'))"), "true");
  EXPECT_EQ(Eval("amf3.bytearray('x\\0').data == 'x\\0'"), "true");
  // The metatable decides, not the shape: a plain table with a data field is no byte array.
  EXPECT_EQ(Eval("amf3.isbytearray({data = 'x'})"), "false");
  EXPECT_EQ(Eval("amf3.isbytearray('x')"), "false");
  // Lua escapes are decimal, so this is marker 0x0C, then 3 for an inline length of 1, then 'z'.
  EXPECT_EQ(Eval("amf3.isbytearray((amf3.decode('\\12\\3z')))"), "true");
  EXPECT_EQ(Eval("select(2, pcall(amf3.bytearray, 5))"),
            "amf3.bytearray: string expected, got number");
}

TEST_F(Amf3, DecodeContinuesFromAGivenPosition) {
  // 7 takes two bytes, so the second value starts at 3; 'abc' takes five, so the third starts at
  // 8.
  EXPECT_EQ(Run(R"lua(
    local s = amf3.encode(7) .. amf3.encode('abc') .. amf3.encode({1})
    local a, p = amf3.decode(s)
    local b, q = amf3.decode(s, p)
    local c, e = amf3.decode(s, q)
    assert(a == 7 and p == 3, 'first')
    assert(b == 'abc' and q == 8, 'second')
    assert(c[1] == 1 and e == #s + 1, 'third')
  )lua"),
            "");
  // For a one-byte string, positions 1 and 2 are in range. Position 2 is just past the end, so it
  // fails as missing data, while 0 and 3 fail as bad positions.
  EXPECT_EQ(Eval("select(2, pcall(amf3.decode, '\\1', 3))"), "amf3.decode: position 3 out of range");
  EXPECT_EQ(Eval("select(2, pcall(amf3.decode, '\\1', 0))"), "amf3.decode: position 0 out of range");
  EXPECT_EQ(Eval("select(2, pcall(amf3.decode, '\\1', 2))"),
            "amf3.decode: unexpected end of data at byte 2");
  EXPECT_EQ(Eval("select(2, pcall(amf3.decode, nil))"), "amf3.decode: string expected, got nil");
}

// The bytes are given as sv literals, whose length counts embedded NULs. check may also use n, the
// next position.
struct DecodeCase {
  const char* name;
  std::string_view bytes;
  const char* check;  // Lua expression over the decoded value `r`
};

// Forms the encoder never writes but other peers do.
TEST_F(Amf3, DecodesForeignForms) {
  // Literals are split before characters such as F or a because a C++ hex escape swallows all hex
  // digits that follow. In the sealed object, 0x23 is binary 100011: inline object, inline traits,
  // not dynamic, two sealed members. Dates and XML take object slots too: with the array as 0 and
  // the date as 1, the XML is object 2, referenced as 04, here under the other XML marker.
  const DecodeCase cases[] = {
      {"undefined", "\x00"sv, "r == nil"},
      {"xml document", "\x07\x09<a/>"sv, "r == '<a/>'"},
      {"xml", "\x0B\x09<a/>"sv, "r == '<a/>'"},
      {"date", "\x08\x01\x40\x8F\x40\x00\x00\x00\x00\x00"sv, "r == 1000"},
      {"date and xml references",
       "\x09\x09\x01\x08\x01\x40\x8F\x40\x00\x00\x00\x00\x00\x08\x02\x0B\x05<a\x07\x04"sv,
       "r[1] == 1000 and r[2] == 1000 and r[3] == '<a' and r[4] == '<a'"},
      {"typed sealed object", "\x0A\x23\x07" "Foo\x03""a\x03""b\x04\x01\x06\x03x"sv,
       "r.a == 1 and r.b == 'x' and r.Foo == nil"},
      {"typed object with sealed and dynamic members",
       "\x0A\x1B\x07" "Foo\x03""a\x04\x01\x03""b\x04\x02\x01"sv, "r.a == 1 and r.b == 2"},
      {"traits reference",
       "\x09\x05\x01\x0A\x13\x07" "Foo\x03""a\x04\x01\x0A\x01\x04\x02"sv, "r[1].a == 1 and r[2].a == 2"},
      {"object reference with object marker", "\x09\x05\x01\x0A\x0B\x01\x01\x0A\x02"sv,
       "rawequal(r[1], r[2])"},
      {"object refers to itself", "\x0A\x0B\x01\x03""a\x0A\x00\x01"sv, "rawequal(r.a, r)"},
      {"member name reused as value", "\x0A\x0B\x01\x03""a\x06\x00\x01"sv, "r.a == 'a'"},
      {"associative and dense parts", "\x09\x03\x03k\x04\x05\x01\x06\x03v"sv,
       "r[1] == 'v' and r.k == 5"},
      {"null members", "\x09\x05\x03k\x01\x01\x01\x04\x02"sv, "r[1] == nil and r[2] == 2 and r.k == nil"},
      {"int vector", "\x0D\x05\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x02"sv, "r[1] == -1 and r[2] == 2 and #r == 2"},
      {"uint vector", "\x0E\x03\x01\xFF\xFF\xFF\xFF"sv, "r[1] == 4294967295"},
      {"double vector", "\x0F\x03\x00\x3F\xE0\x00\x00\x00\x00\x00\x00"sv, "r[1] == 0.5"},
      {"object vector", "\x10\x05\x00\x01\x06\x03""a\x03"sv, "r[1] == 'a' and r[2] == true"},
      {"dictionary", "\x11\x05\x00\x06\x03k\x04\x01\x04\x07\x03"sv, "r.k == 1 and r[7] == true"},
      {"dictionary with a table key", "\x11\x03\x00\x09\x01\x01\x04\x09"sv,
       "(function() local k, v = next(r) return type(k) == 'table' and v == 9 end)()"},
      {"byte array reference", "\x09\x05\x01\x0C\x03z\x0C\x02"sv,
       "amf3.isbytearray(r[1]) and r[1].data == 'z' and rawequal(r[1], r[2])"},
      {"trailing bytes are left", "\x04\x05\xFF"sv, "r == 5 and n == 3"},
  };
  for (const auto& c : cases) {
    SetBin(c.bytes);
    // An error raised by decode comes back as "error: ..." text, so it fails the comparison and
    // shows its cause.
    EXPECT_EQ(Eval(std::string("(function() local r, n = amf3.decode(bin) return ") + c.check +
                   " end)()"),
              "true")
        << c.name;
  }
}

std::string Repeat(std::string_view unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

TEST_F(Amf3, NestingLimitIsTheSameBothWays) {
  // Each unit is an array of one element with an empty associative part, so it opens one level;
  // the last 01 is a null that fills the innermost array.
  std::string deepest = Repeat("\x09\x03\x01", engine::lua::kAmf3MaxDepth) + "\x01";
  EXPECT_EQ(DecodeError(deepest), "ok");
  EXPECT_EQ(Eval("select(2, pcall(amf3.encode, nested(201)))"), "amf3.encode: nesting too deep");
}

// bytes owns its data because some inputs are built at run time. Inputs containing a NUL pass an
// explicit length, since construction from a plain literal stops at the first NUL.
struct BadInput {
  const char* name;
  std::string bytes;
  const char* message;
};

// The reported byte is where the faulty item starts, not where the data ran out: a U29 cut after
// three of its bytes is still reported at byte 2.
TEST_F(Amf3, RejectsMalformedInput) {
  // Deep nesting has 200 accepted arrays of 3 bytes each, so the 201st marker is at byte 601. BF
  // FF FF FF is 2^28 - 1, and dropping the flag bit leaves a count of 134217727. Three array
  // elements need at least three bytes, so 04 01 fails the count check; one more byte passes it,
  // and the failure moves into the second element.
  const BadInput cases[] = {
      {"empty", "", "amf3.decode: unexpected end of data at byte 1"},
      {"truncated U29", "\x04\x81", "amf3.decode: unexpected end of data at byte 2"},
      {"truncated 4-byte U29", "\x04\x81\x81\x81", "amf3.decode: unexpected end of data at byte 2"},
      {"truncated double", "\x05\x3F\xF0", "amf3.decode: unexpected end of data at byte 2"},
      {"string length past end", "\x06\x07" "ab",
       "amf3.decode: string length 3 exceeds the remaining data at byte 2"},
      {"bad string reference", std::string("\x06\x00", 2), "amf3.decode: bad string reference 0 at byte 2"},
      {"string reference past the table", "\x09\x05\x01\x06\x03" "a\x06\x02",
       "amf3.decode: bad string reference 1 at byte 8"},
      {"bad object reference", "\x09\x02", "amf3.decode: bad object reference 1 at byte 2"},
      {"bad object reference in object", std::string("\x0A\x00", 2),
       "amf3.decode: bad object reference 0 at byte 2"},
      {"bad traits reference", "\x0A\x01", "amf3.decode: bad traits reference 0 at byte 2"},
      {"unknown marker", "\x12", "amf3.decode: unknown marker 0x12 at byte 1"},
      {"unknown marker inside array", "\x09\x03\x01\xFF", "amf3.decode: unknown marker 0xFF at byte 4"},
      {"externalizable", "\x0A\x07\x07" "Foo", "amf3.decode: unsupported externalizable object at byte 1"},
      {"deep nesting", Repeat("\x09\x03\x01", engine::lua::kAmf3MaxDepth + 1) + "\x01",
       "amf3.decode: nesting too deep at byte 601"},
      {"huge array count", "\x09\xBF\xFF\xFF\xFF\x01",
       "amf3.decode: array count 134217727 exceeds the remaining data at byte 2"},
      {"huge sealed member count", "\x0A\xBF\xFF\xFF\xF3\x01",
       "amf3.decode: sealed member count 16777215 exceeds the remaining data at byte 2"},
      {"huge double vector", std::string("\x0F\x81\x01\x00", 4) + std::string(100, '\0'),
       "amf3.decode: vector count 64 exceeds the remaining data at byte 2"},
      {"huge dictionary", std::string("\x11\xBF\xFF\xFF\xFF\x00\x04\x01", 8),
       "amf3.decode: dictionary count 134217727 exceeds the remaining data at byte 2"},
      {"byte array length past end", "\x0C\x07" "ab",
       "amf3.decode: byte array length 3 exceeds the remaining data at byte 2"},
      {"unterminated object", "\x0A\x0B\x01", "amf3.decode: unexpected end of data at byte 4"},
      {"member without value", "\x0A\x0B\x01\x03x", "amf3.decode: unexpected end of data at byte 6"},
      {"array shorter than its count", "\x09\x07\x01\x04\x01",
       "amf3.decode: array count 3 exceeds the remaining data at byte 2"},
      {"array ends inside an element", "\x09\x07\x01\x04\x01\x04",
       "amf3.decode: unexpected end of data at byte 7"},
      {"dictionary with nil key", std::string("\x11\x03\x00\x01\x04\x01", 6),
       "amf3.decode: nil dictionary key at byte 4"},
      {"dictionary with NaN key", std::string("\x11\x03\x00\x05\x7F\xF8\0\0\0\0\0\0\x04\x01", 14),
       "amf3.decode: NaN dictionary key at byte 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeError(c.bytes), c.message) << c.name;
}

TEST_F(Amf3, RejectsValuesItCannotEncode) {
  // The cases also cover a bad value deep inside a table, a bad key beside a dense part, and a
  // genuine byte-array metatable over a number, which is refused rather than converted to text.
  const struct {
    const char* expr;
    const char* message;
  } cases[] = {
      {"print", "amf3.encode: cannot encode function"},
      {"io.stdout", "amf3.encode: cannot encode userdata"},
      {"coroutine.create(function() end)", "amf3.encode: cannot encode thread"},
      {"{1, 2, {x = print}}", "amf3.encode: cannot encode function"},
      {"{[true] = 1}", "amf3.encode: cannot encode boolean key"},
      {"{1, [{}] = 1}", "amf3.encode: cannot encode table key"},
      {"{[''] = 1}", "amf3.encode: empty string key"},
      {"setmetatable({data = 5}, getmetatable(amf3.bytearray('')))",
       "amf3.encode: byte array data is not a string"},
  };
  // select(2, ...) skips pcall's status. If encode wrongly succeeded, the encoded bytes would be
  // compared with the message and the case would fail.
  for (const auto& c : cases)
    EXPECT_EQ(Eval(std::string("select(2, pcall(amf3.encode, ") + c.expr + "))"), c.message) << c.expr;
}

}  // namespace
