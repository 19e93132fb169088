/*
 * Exercises LuaState through its public interface: running text and files, the optional modules,
 * dotted paths, value conversion, nested errors, coroutines, closing and collection. Each test
 * builds its own state, so their order does not matter. Those that load scripts replace the file
 * reader with FakeFiles, which also records the names requested, and ErrorOf reduces a failing
 * chunk to its message. Several tests end by checking that Top() is 0, because a value left on the
 * shared stack would build up over later calls.
 */
#include "engine/lua/LuaState.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/lua/Registry.h"

namespace {

using engine::Variant;
using engine::lua::LuaError;
using engine::lua::LuaFunction;
using engine::lua::LuaState;
using engine::lua::LuaTable;
using engine::lua::Registry;

// A reader over an in-memory set of files that records what was asked.
struct FakeFiles {
  // Keys are the final file names, after ".lua" has been added or dots turned into slashes.
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
  LuaState::FileReader Reader() {
    // The reader holds a pointer to this object, so it must not be called once the FakeFiles is
    // gone or expected to follow a copy.
    return [this](const std::string& name) -> std::optional<std::string> {
      // Recorded before the search, so that requests for missing files show up as well.
      asked.push_back(name);
      auto it = files.find(name);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

// An empty result means that the code ran without an error. Only LuaError is caught; any other
// exception fails the test.
std::string ErrorOf(LuaState& lua, const std::string& code) {
  try {
    lua.DoString(code);
  } catch (const LuaError& e) {
    return e.message();
  }
  return std::string();
}

TEST(LuaState, DoStringReturnsResultsAndNamesItsChunk) {
  LuaState lua;
  // Lua 5.1 has one number type, so 1 + 1 comes back as the double 2.0. The nil in the middle
  // keeps its place as an empty Variant.
  EXPECT_EQ(lua.DoString("return 1 + 1, 'two', nil, true"), (std::vector<Variant>{2.0, "two", Variant(), true}));
  // The default chunk name starts with neither "@" nor "=", so Lua shows it in the [string "..."]
  // form.
  EXPECT_EQ(ErrorOf(lua, "error('stop')"), "[string \"LuaState.DoString\"]:1: stop");
  EXPECT_EQ(ErrorOf(lua, "\n error('stop')"), "[string \"LuaState.DoString\"]:2: stop");
  std::string syntax = ErrorOf(lua, "local = 1");
  // Only the position is compared, because the wording after it belongs to Lua's parser.
  EXPECT_NE(syntax.find("[string \"LuaState.DoString\"]:1:"), std::string::npos) << syntax;
  EXPECT_EQ(lua.Top(), 0);  // nothing left behind, errors included
}

TEST(LuaState, CJsonModulesAreFoundByRequireWithoutAFile) {
  LuaState lua;
  FakeFiles files;
  lua.SetFileReader(files.Reader());
  lua.OpenCJson();
  auto r = lua.DoString(R"(
    local cjson, safe = require "cjson", require "cjson.safe"
    local decoded = cjson.decode('{"a":[1,2,3]}')
    local bad, err = safe.decode("{broken")
    return cjson.encode({x = 1}), #decoded.a, bad, type(err)
  )");
  // cjson.safe returns nil and a message where cjson would raise, hence the empty Variant followed
  // by the type "string".
  EXPECT_EQ(r, (std::vector<Variant>{"{\"x\":1}", 3.0, Variant(), "string"}));
  // No request at all proves that require found both modules in package.loaded before it came to
  // the reader.
  EXPECT_TRUE(files.asked.empty());
}

TEST(LuaState, Amf3ModuleIsOpenedOnRequest) {
  LuaState lua;
  // A returned nil is still one result, so index 0 exists here.
  EXPECT_EQ(lua.DoString("return amf3")[0].kind(), Variant::Kind::Null);
  lua.OpenAmf3();
  // The comparison shows that require and the global give the same table, and the round trip that
  // the codec works on it.
  EXPECT_EQ(lua.DoString("local m = require 'amf3' local t = m.decode(m.encode({ 4, 5 })) return m == amf3, t[2]"),
            (std::vector<Variant>{true, 5.0}));
}

TEST(LuaState, ScriptsAndModulesReadThroughTheReplaceableReader) {
  LuaState lua;
  FakeFiles files;
  // Counts its own runs, which tells a file that was executed from one that was merely loaded.
  files.files["Lobby.lua"] = "lobbyRan = (lobbyRan or 0) + 1 return 'lobby'";
  files.files["config.json"] = "return 'json name kept'";
  // require passes the module name to the chunk as "...", so the table can show which name it was
  // loaded under.
  files.files["Game/Battle.lua"] = "return { name = ... }";
  files.files["Broken.lua"] = "this is not lua";
  lua.SetFileReader(files.Reader());

  EXPECT_EQ(lua.DoString("return dofile('Lobby')"), (std::vector<Variant>{"lobby"}));
  EXPECT_EQ(lua.DoFile("Lobby"), (std::vector<Variant>{"lobby"}));
  EXPECT_EQ(lua.DoFile("config.json"), (std::vector<Variant>{"json name kept"}));
  // Three require calls but a single read in the list below: after the first, the result comes
  // from package.loaded.
  EXPECT_EQ(lua.DoString("return require('Game.Battle').name, require('Game.Battle') == require('Game.Battle')"),
            (std::vector<Variant>{"Game.Battle", true}));
  EXPECT_EQ(lua.DoString("local f = loadfile('Lobby') return f()")[0], Variant("lobby"));
  // One run each from the script's dofile, from DoFile and from calling the function loadfile
  // returned.
  EXPECT_EQ(lua.GetValue("lobbyRan").ToDouble(), 3);
  EXPECT_EQ(files.asked, (std::vector<std::string>{"Lobby.lua", "Lobby.lua", "config.json", "Game/Battle.lua",
                                                   "Lobby.lua"}));

  // failures are Lua errors with a clear text
  EXPECT_NE(ErrorOf(lua, "dofile('Missing')").find("cannot open Missing.lua"), std::string::npos);
  EXPECT_NE(ErrorOf(lua, "require 'no.such'").find("no file 'no/such.lua'"), std::string::npos);
  EXPECT_NE(ErrorOf(lua, "dofile('Broken')").find("Broken.lua:1:"), std::string::npos);
  EXPECT_NE(ErrorOf(lua, "require 'Broken'").find("error loading module 'Broken' from file 'Broken.lua'"),
            std::string::npos);
  // loadfile reports a missing file through its results, while dofile raises.
  EXPECT_EQ(lua.DoString("return loadfile('Missing')"), (std::vector<Variant>{Variant(), "cannot open Missing.lua"}));
  try {
    lua.DoFile("Missing");
    FAIL();
  } catch (const LuaError& e) {
    // The whole text can be compared here, as DoFile raises this error outside Lua and no position
    // is put in front.
    EXPECT_STREQ(e.what(), "cannot open Missing.lua");
  }
  // a reader that throws raises a Lua error instead of unwinding through Lua
  lua.SetFileReader([](const std::string&) -> std::optional<std::string> { throw std::runtime_error("disk gone"); });
  EXPECT_NE(ErrorOf(lua, "dofile('Lobby')").find("disk gone"), std::string::npos);
}

TEST(LuaState, DottedPathsReadAndSetFieldCreatesTables) {
  LuaState lua;
  // Neither table exists yet: GameSetting and audio are created on the way and volume is set in
  // the second.
  lua.SetField("GameSetting.audio.volume", 0.5);
  lua.SetField("flat", "x");
  EXPECT_EQ(lua.DoString("return GameSetting.audio.volume, flat"), (std::vector<Variant>{0.5, "x"}));
  EXPECT_EQ(lua.GetValue("GameSetting.audio.volume"), Variant(0.5));
  EXPECT_TRUE(lua.GetTable("GameSetting.audio"));
  // The walk meets nil at "missing" and stops there; a lookup, unlike SetField, creates nothing
  // and raises nothing.
  EXPECT_FALSE(lua.GetTable("GameSetting.missing.deeper"));
  EXPECT_FALSE(lua.GetFunction("GameSetting.audio"));  // a table, not a function
  EXPECT_FALSE(lua.GetFunction("nothing"));

  // lookups honour __index (module tables built on metatables)
  lua.DoString("Base = { Hello = function() return 'hi' end } Derived = setmetatable({}, { __index = Base })");
  // Hello is not in Derived itself, so the raw walk gives up at the metatable and the lookup goes
  // through Lua's own indexing.
  auto hello = lua.GetFunction("Derived.Hello");
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->Call(), (std::vector<Variant>{"hi"}));

  try {
    // flat holds the string "x", which cannot take a field, and the message has to name that
    // segment and not the full path.
    lua.SetField("flat.inner", 1);
    FAIL();
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("'flat' is not a table"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lua.Top(), 0);
}

// A dotted lookup reads what Lua indexing reads, whether or not a metatable
// lies on the way, and sees a function replaced after an earlier lookup.
TEST(LuaState, DottedLookupsReadAsLuaIndexingDoes) {
  LuaState lua;
  // Each table stands for one way a lookup can go: plain fields, an own value beside an __index
  // function, an __index that counts its calls and finds nothing, and one that raises.
  lua.DoString(R"(
    M = { f = function() return 'first' end, n = 3, [''] = { g = function() return 'empty key' end } }
    Shadow = setmetatable({ f = function() return 'own' end },
                          { __index = function() return function() return 'meta' end end })
    Counted = setmetatable({}, { __index = function(t, k) reads = (reads or 0) + 1 return nil end })
    Failing = setmetatable({}, { __index = function() error('no such member') end })
  )");
  struct Case {
    const char* path;
    const char* result;  // what the function found returns; nullptr: no function
  } cases[] = {
      {"M.f", "first"},
      {"M.n", nullptr},              // a number
      {"M.n.f", nullptr},            // through a number
      {"M.missing.f", nullptr},      // through nil
      {"M..g", "empty key"},         // an empty segment is the key ""
      {"Shadow.f", "own"},           // the table's own value wins over __index
      {"Shadow.other", "meta"},      // a missing key goes to __index
      {"Counted.x", nullptr},        // __index runs (counted below) and gives nil
      {"nothing.at.all", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto fn = lua.GetFunction(c.path);
    if (!c.result) {
      EXPECT_FALSE(fn);
    } else {
      ASSERT_TRUE(fn);
      EXPECT_EQ(fn->Call(), (std::vector<Variant>{c.result}));
    }
    EXPECT_EQ(lua.Top(), 0);
  }
  // One lookup of Counted.x must call __index once: the raw walk gives up without running it, and
  // only the second attempt through Lua does. A value of 2 would mean that the fallback repeats
  // side effects.
  EXPECT_EQ(lua.GetValue("reads"), Variant(1.0));

  try {
    // The error comes from inside __index and must arrive as a LuaError with the stack restored,
    // which shows that the fallback is protected.
    lua.GetFunction("Failing.f");
    FAIL();
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("no such member"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lua.Top(), 0);

  // a function replaced after a lookup is what the next lookup finds
  auto before = lua.GetFunction("M.f");
  lua.DoString("M.f = function() return 'second' end");
  auto after = lua.GetFunction("M.f");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Call(), (std::vector<Variant>{"second"}));
  // A handle holds the function it found, not the path, so the earlier one still calls the old
  // function.
  EXPECT_EQ(before->Call(), (std::vector<Variant>{"first"}));

  // a globals table with __index (a strict mode) is consulted for missing globals
  lua.DoString("setmetatable(_G, { __index = function(_, k) return k == 'Late' and { f = M.f } or nil end })");
  // The globals table now has a metatable of its own, so the raw walk gives up at the very first
  // segment.
  auto late = lua.GetFunction("Late.f");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->Call(), (std::vector<Variant>{"second"}));
  EXPECT_EQ(lua.Top(), 0);
}

TEST(LuaState, VariantsRoundTripThroughLua) {
  LuaState lua;
  // Returns its arguments unchanged, so each call takes a value into Lua and back again.
  auto same = lua.DoString("return function(...) return ... end")[0].as<std::shared_ptr<LuaFunction>>();
  auto shared = std::make_shared<std::string>("client object");
  struct Case {
    const char* what;
    Variant in;
    Variant out;
  } cases[] = {
      {"null", Variant(), Variant()},
      {"bool", true, true},
      {"int", int32_t{7}, 7.0},
      {"long", int64_t{1} << 40, static_cast<double>(int64_t{1} << 40)},
      {"float", 0.5f, 0.5},
      {"double", 2.25, 2.25},
      {"text with zeros", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"bytes", Variant::Bytes{0, 1, 255}, std::string("\0\1\xff", 3)},
      {"vector2", engine::Vector2(1, 2), engine::Vector2(1, 2)},
      {"vector3", engine::Vector3(1, 2, 3), engine::Vector3(1, 2, 3)},
      {"vector4", engine::Vector4(1, 2, 3, 4), engine::Vector4(1, 2, 3, 4)},
      {"quaternion", engine::Quaternion(0, 0, 0, 1), engine::Quaternion(0, 0, 0, 1)},
      {"color", engine::Color(1, 0.5f, 0, 1), engine::Color(1, 0.5f, 0, 1)},
      {"client object", shared, shared},
  };
  // The expected value differs from the input where Lua has fewer types: integers and floats
  // return as doubles, and bytes as a string. 2 to the power 40 fits a double exactly, so it
  // returns without rounding.
  for (auto& c : cases) {
    auto r = same->Call({c.in});
    ASSERT_EQ(r.size(), 1u) << c.what;
    EXPECT_EQ(r[0], c.out) << c.what;
    // Checked separately so that a value of another kind that happened to compare equal would
    // still fail.
    EXPECT_EQ(r[0].kind(), c.out.kind()) << c.what;
  }
  // Compares pointers: the same object must return, not a copy of the string.
  EXPECT_EQ(same->Call({shared})[0].as<std::shared_ptr<std::string>>(), shared);

  // arrays and maps become tables; tables and functions come back as handles
  auto r = same->Call({engine::VariantArray{1, "two"}, engine::VariantMap{{"k", 3}}, Variant(same)});
  ASSERT_EQ(r.size(), 3u);
  auto array = r[0].as<std::shared_ptr<LuaTable>>();
  auto map = r[1].as<std::shared_ptr<LuaTable>>();
  ASSERT_TRUE(array && map);
  EXPECT_EQ(array->ToArray(), (engine::VariantArray{1.0, "two"}));
  EXPECT_EQ(map->Get("k"), Variant(3.0));
  // A function that went in through a handle comes back as that same handle object.
  EXPECT_EQ(r[2].as<std::shared_ptr<LuaFunction>>(), same);

  // more results than the list keeps in place: all of them, in order, each
  // result holding its own share of the client object
  {
    std::vector<Variant> many;
    // Puts the client object at 0, 3, 6 and so on, with numbers and strings between, so that a
    // result out of place would differ from its neighbour.
    for (size_t i = 0; i < engine::VariantList::kInline + 3; ++i)
      many.push_back(i % 3 == 0 ? Variant(shared) : i % 3 == 1 ? Variant(static_cast<double>(i)) : Variant("t"));
    // Taken after many is filled, so the increase seen below comes from the call and its results
    // alone.
    const long before = shared.use_count();
    auto back = same->Call(many);
    EXPECT_EQ(back, many);
    EXPECT_GT(shared.use_count(), before);
    const long held = shared.use_count();
    std::vector<Variant> kept = std::move(back);
    EXPECT_EQ(kept, many);
    EXPECT_EQ(shared.use_count(), held) << "moved out, not copied";
    kept.clear();
    // The 3 depends on kInline: there are kInline + 3 results, and exactly three of them (0, 3 and
    // 6) hold the object while that sum is between 7 and 9. Another inline size needs another
    // number here.
    EXPECT_EQ(shared.use_count(), held - 3) << "each result's share released";
  }

  // vectors made in Lua read as vectors; their arithmetic and text are there
  EXPECT_EQ(lua.DoString("local v = Vector3(1, 2, 3) + Vector3.New(1, 1, 1) * 2 return v, tostring(v)"),
            (std::vector<Variant>{engine::Vector3(3, 4, 5), "(3.0, 4.0, 5.0)"}));
  // Color's alpha defaults to 1, unlike the vector components, which default to 0, so leaving it
  // out gives the same color.
  EXPECT_EQ(lua.DoString("return Color(1, 0, 0) == Color.New(1, 0, 0, 1)")[0], Variant(true));
}

TEST(LuaState, ErrorInsideReentrantCallsReachesTheOutermostCallerWithTraceback) {
  LuaState lua;
  // Native.Call leads from Lua back into Lua, so calling outer stacks three protected calls, and
  // the error has to cross each one.
  lua.Register([&lua](Registry& r) {
    r.Class<LuaState>("Native").StaticMethod("Call", [&lua](const std::string& name) { lua.Call(name); });
  });
  lua.DoString(R"(
    function innermost() local x = nil; return x.field end
    function middle() Native.Call("innermost") end
    function outer() Native.Call("middle") end
  )",
               "levels");
  try {
    lua.Call("outer");
    FAIL() << "no error";
  } catch (const LuaError& e) {
    std::string message = e.message();
    EXPECT_NE(message.find("attempt to index local 'x'"), std::string::npos) << message;
    const std::string& tb = e.traceback();
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(tb.rfind("stack traceback:", 0), 0u) << tb;
    // functions called from native code have no names in Lua 5.1: find them by line
    size_t inner = tb.find("levels\"]:2:"), mid = tb.find("levels\"]:3:"), out = tb.find("levels\"]:4:");
    ASSERT_NE(inner, std::string::npos) << tb;
    ASSERT_NE(mid, std::string::npos) << tb;
    ASSERT_NE(out, std::string::npos) << tb;
    EXPECT_LT(inner, mid);
    EXPECT_LT(mid, out);
    EXPECT_NE(tb.find("in function 'Call'", inner), std::string::npos) << tb;
    EXPECT_NE(e.FullText().find(message + "\nstack traceback:"), std::string::npos);
  }
  EXPECT_EQ(lua.Top(), 0);
  // the state is still usable
  EXPECT_EQ(lua.DoString("return 3")[0], Variant(3.0));
}

TEST(LuaState, NativeCodeRunInsideACoroutineCallsBackIntoLua) {
  LuaState lua;
  lua.Register([&lua](Registry& r) {
    r.Class<LuaState>("Native").StaticMethod("Twice", [&lua](const std::shared_ptr<LuaFunction>& f) {
      // For the first call f(1) gives 10 and plusOne(1) gives 2, the 12 expected below. In the
      // second, f raises before plusOne is reached.
      return f->Invoke<double>(1.0) + lua.Call("plusOne", {1.0})[0].ToDouble();
    });
  });
  // The yield sits between the two native calls and not inside one, as Lua 5.1 cannot yield across
  // a C function.
  auto r = lua.DoString(R"(
    function plusOne(v) return v + 1 end
    local co = coroutine.create(function()
      local a = Native.Twice(function(v) return v * 10 end)
      coroutine.yield(a)
      return Native.Twice(function(v) error("inside " .. v) end)
    end)
    local ok1, first = coroutine.resume(co)
    local ok2, second = coroutine.resume(co)
    return ok1, first, ok2, second
  )");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], Variant(true));
  EXPECT_EQ(r[1], Variant(12.0));
  EXPECT_EQ(r[2], Variant(false));
  // Searched and not compared, because Lua puts a position in front. The error thrown through
  // native code ends at coroutine.resume, so DoString itself succeeds.
  EXPECT_NE(r[3].str().find("inside 1"), std::string::npos) << r[3].str();
  EXPECT_EQ(lua.Top(), 0);
}

TEST(LuaState, CloseIsIdempotentAndLaterUseIsAClearError) {
  LuaState lua;
  auto f = lua.DoString("return function() end")[0].as<std::shared_ptr<LuaFunction>>();
  lua.Close();
  lua.Close();
  EXPECT_FALSE(lua.IsOpen());
  EXPECT_EQ(lua.L(), nullptr);
  // The two failures differ by who is asked: the state refuses the call as closed, while the
  // handle was made null by Close.
  EXPECT_THROW(lua.DoString("return 1"), engine::InvalidOperationException);
  EXPECT_THROW(f->Call(), engine::NullReferenceException);
  lua.FullGC();  // nothing to collect, no failure
}

TEST(LuaState, FullCollectionKeepsWhatHandlesHold) {
  LuaState lua;
  lua.DoString("kept = function() return 'alive' end garbage = {} for i = 1, 1000 do garbage[i] = {i} end");
  // After the next line clears the global, this handle is all that keeps the function alive.
  auto kept = lua.GetFunction("kept");
  lua.DoString("kept = nil garbage = nil");
  // MemoryKB gives whole kilobytes, so a thousand tables are made to let the drop show.
  int before = lua.MemoryKB();
  lua.FullGC();
  EXPECT_LT(lua.MemoryKB(), before);
  // Calling it proves that the collection spared the function itself, not just the handle.
  EXPECT_EQ(kept->Call(), (std::vector<Variant>{"alive"}));
}

}  // namespace
