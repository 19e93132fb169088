/*
 * Checks how native code holds and uses Lua functions and tables: handle identity and lifetime,
 * table access, and typed calls. Values are made by short Lua chunks and fetched as shared_ptr
 * handles, whose behavior is then compared with what Lua itself reports. Several tests end by
 * checking that the Lua stack is back at height 0, since a call that leaves a slot behind would
 * otherwise go unnoticed.
 */
#include "engine/lua/LuaHandle.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"

namespace {

using engine::Variant;
using engine::lua::LuaFunction;
using engine::lua::LuaState;
using engine::lua::LuaTable;

TEST(LuaHandle, OneHandlePerLiveFunctionOrTable) {
  LuaState lua;
  lua.DoString("function f() return 1 end function g() return 2 end t = { f = f }");
  auto f1 = lua.GetFunction("f");
  auto f2 = lua.GetFunction("t.f");
  // The three routes, a global, a dotted path and a call result, must all lead to the same handle
  // object, so the shared_ptrs compare equal.
  auto viaCall = lua.DoString("return f")[0].as<std::shared_ptr<LuaFunction>>();
  EXPECT_EQ(f1, f2);
  EXPECT_EQ(f1, viaCall);
  EXPECT_NE(f1, lua.GetFunction("g"));
  EXPECT_EQ(lua.GetTable("t"), lua.DoString("return t")[0].as<std::shared_ptr<LuaTable>>());
}

TEST(LuaHandle, ReleasedHandleIsNullAndTheValueGetsANewHandle) {
  LuaState lua;
  lua.DoString("function f() return 'f' end");
  auto f = lua.GetFunction("f");
  auto alsoF = lua.GetFunction("f");
  // Release clears the registry reference and the state's record of this handle, so the next
  // lookup of the same function has to build a new one.
  f->Release();
  EXPECT_TRUE(f->IsNull());
  EXPECT_FALSE(*alsoF);  // the same canonical handle
  EXPECT_EQ(f->state(), nullptr);
  f->Release();  // again: nothing happens
  EXPECT_THROW(f->Call(), engine::NullReferenceException);

  auto fresh = lua.GetFunction("f");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, f);
  EXPECT_EQ(fresh->Call(), (std::vector<Variant>{"f"}));
  EXPECT_EQ(lua.Top(), 0);
}

TEST(LuaHandle, DroppingTheLastReferenceFreesTheValue) {
  LuaState lua;
  // The table has weak values, so it does not keep the function alive; inside the block below, the
  // handle's registry reference is what does.
  lua.DoString("probe = setmetatable({}, { __mode = 'v' }) probe[1] = function() end");
  {
    auto held = lua.DoString("return probe[1]")[0].as<std::shared_ptr<LuaFunction>>();
    lua.FullGC();
    EXPECT_EQ(lua.DoString("return probe[1] ~= nil")[0], Variant(true));  // the handle keeps it alive
  }
  // The handle went out of scope with the block and dropped its reference, so this collection can
  // clear the weak slot.
  lua.FullGC();
  EXPECT_EQ(lua.DoString("return probe[1] == nil")[0], Variant(true));
}

TEST(LuaHandle, HandlesAreNullAfterTheStateCloses) {
  std::shared_ptr<LuaFunction> f;
  std::shared_ptr<LuaTable> t;
  {
    LuaState lua;
    f = lua.DoString("return function() end")[0].as<std::shared_ptr<LuaFunction>>();
    t = lua.NewTable();
    // Covers a handle released before the close, beside t, which is first released after it. The
    // former returns early on its zero reference; the latter clears its reference and leaves the
    // closed Lua state untouched.
    auto released = lua.NewTable();
    released->Release();
    lua.Close();
    EXPECT_TRUE(f->IsNull());
    EXPECT_TRUE(t->IsNull());
    released->Release();
    t->Release();
  }
  // the state object is gone too: still safe to use as null and to destroy
  EXPECT_TRUE(f->IsNull());
  EXPECT_THROW(f->Call(), engine::NullReferenceException);
  EXPECT_THROW(t->Length(), engine::NullReferenceException);
  // The handle shares ownership of the StateCore, so its open flag can still be read after the
  // LuaState object is gone.
  f->Release();
  f.reset();
  t.reset();
}

TEST(LuaTable, ReadsWritesAndWalksInLuaOrder) {
  LuaState lua;
  auto t = lua.DoString("return { 10, 20, 30, name = 'row', [0] = 'zero', [true] = 1 }")[0]
               .as<std::shared_ptr<LuaTable>>();
  ASSERT_TRUE(t);
  // Length counts the sequence 1 to 3; the keys 0, true and name do not add to it.
  EXPECT_EQ(t->Length(), 3);
  EXPECT_EQ(t->Get(2), Variant(20.0));
  EXPECT_EQ(t->Get(0), Variant("zero"));
  EXPECT_EQ(t->Get("name"), Variant("row"));
  EXPECT_EQ(t->Get(Variant(true)), Variant(1.0));
  EXPECT_TRUE(t->Get("missing").isNull());
  // Reading with a null key gives null, while writing with one throws, as checked below.
  EXPECT_TRUE(t->Get(Variant()).isNull());

  t->Set(4, "forty");
  // Storing a null value removes the entry, as assigning nil does in Lua.
  t->Set("name", Variant());
  t->Set(Variant(2.5), "half");
  EXPECT_THROW(t->Set(Variant(), 1), engine::ArgumentException);
  // Only the sequence 1 to 4 is returned; the entries under 0, 2.5 and true are left out.
  EXPECT_EQ(t->ToArray(), (engine::VariantArray{10.0, 20.0, 30.0, "forty"}));

  // entries in the order lua_next gives (the same as Lua's own next)
  lua.SetField("walked", Variant(t));
  // walked is the same table as t, and nothing changes it between the two walks, so both must give
  // the same order.
  auto order = lua.DoString(R"(
    local keys = {}
    for k in pairs(walked) do keys[#keys + 1] = k end
    return keys
  )")[0].as<std::shared_ptr<LuaTable>>();
  auto keys = t->Keys();
  auto entries = t->Entries();
  ASSERT_EQ(keys.size(), entries.size());
  EXPECT_EQ(keys, order->ToArray());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].first, keys[i]);
    EXPECT_EQ(entries[i].second, t->Get(keys[i]));
  }
  auto map = t->ToMap();
  ASSERT_EQ(map.size(), keys.size());
  // The map's keys are text, so each table key is compared in its string form.
  for (size_t i = 0; i < map.size(); ++i) EXPECT_EQ(map[i].first, keys[i].ToString());

  // nested tables come back as their canonical handles
  auto nested = lua.DoString("inner = {} return { inner, inner }")[0].as<std::shared_ptr<LuaTable>>();
  EXPECT_EQ(nested->Get(1).as<std::shared_ptr<LuaTable>>(), nested->Get(2).as<std::shared_ptr<LuaTable>>());
  EXPECT_EQ(nested->Get(1).as<std::shared_ptr<LuaTable>>(), lua.GetTable("inner"));
  EXPECT_EQ(lua.Top(), 0);
}

TEST(LuaFunction, TypedInvokeConvertsArgumentsAndFirstResult) {
  LuaState lua;
  auto f = lua.DoString("return function(a, b, s) return a + b, 'ignored' end")[0].as<std::shared_ptr<LuaFunction>>();
  // The sum is 5.5; asking for int cuts it to 5, and the second result is dropped.
  EXPECT_EQ(f->Invoke<int>(2, 3.5, "x"), 5);
  EXPECT_EQ(f->Invoke<double>(2, 3.5, std::string("x")), 5.5);
  f->Invoke(1, 2, "void result");
  auto none = lua.DoString("return function() end")[0].as<std::shared_ptr<LuaFunction>>();
  EXPECT_TRUE(none->Invoke<Variant>().isNull());
  EXPECT_THROW(none->Invoke<int>(), engine::ArgumentException);  // nil is not a number
  EXPECT_EQ(lua.Top(), 0);

  // Floating-point results take a path of their own: the same conversions.
  auto echo = lua.DoString("return function(v) return v end")[0].as<std::shared_ptr<LuaFunction>>();
  // A numeric string is accepted as a number. "0" is the delicate case: lua_tonumber also gives 0
  // for a failed conversion, so a zero from a non-number goes through a second, strict check,
  // which must let this one pass.
  const struct {
    Variant value;
    double expected;
  } numbers[] = {{Variant(0.0), 0.0}, {Variant(-2.5), -2.5}, {Variant("12"), 12.0}, {Variant("0"), 0.0}};
  for (auto& n : numbers) {
    SCOPED_TRACE(n.value.ToString());
    EXPECT_EQ(echo->Invoke<double>(n.value), n.expected);
    EXPECT_EQ(echo->Invoke<float>(n.value), static_cast<float>(n.expected));
  }
  // Each of these reads as 0 through lua_tonumber, so without the strict check it would pass for a
  // real zero.
  for (const Variant& bad : {Variant(), Variant("zero"), Variant(true)}) {
    SCOPED_TRACE(bad.ToString());
    EXPECT_THROW(echo->Invoke<double>(bad), engine::ArgumentException);
  }
  EXPECT_EQ(lua.Top(), 0);
}

// Invoke with many arguments, from native code and from inside bound
// functions holding many values: the stack grows as the call needs.
template <size_t... I>
double InvokeWithCount(const LuaFunction& f, std::index_sequence<I...>) {
  // Expands to the arguments 0.0, 1.0 and so on up to the count less one.
  return f.Invoke<double>(static_cast<double>(I)...);
}
// Global because RelayCount is a plain C function and cannot capture the handle.
std::shared_ptr<LuaFunction> g_count;
template <size_t N>
int RelayCount(lua_State* L) {
  int before = lua_gettop(L);
  double n = InvokeWithCount(*g_count, std::make_index_sequence<N>{});
  lua_pushnumber(L, n);
  // The height is read before the flag itself is pushed: it should be the held arguments plus the
  // number just pushed, which shows that Invoke left nothing behind.
  lua_pushboolean(L, lua_gettop(L) == before + 1);
  return 2;
}

TEST(LuaFunction, InvokeHasRoomForItsArgumentsAtAnyStackDepth) {
  LuaState lua;
  g_count = lua.DoString("return function(...) return select('#', ...) end")[0].as<std::shared_ptr<LuaFunction>>();
  // From an empty stack this needs 2 + 250 + 4 = 256 slots, far beyond LUA_MINSTACK, so the stack
  // has to be grown.
  EXPECT_EQ(InvokeWithCount(*g_count, std::make_index_sequence<250>{}), 250.0);
  lua_pushcfunction(lua.L(), &RelayCount<8>);
  lua_setglobal(lua.L(), "relay8");
  lua_pushcfunction(lua.L(), &RelayCount<250>);
  lua_setglobal(lua.L(), "relay250");
  // The held values are the relay's own arguments and fill its stack frame. With 8 arguments a
  // call needs held + 14 slots against a LUA_MINSTACK of 20, so 0 and 5 fit without a check, while
  // 12 and more take the lua_checkstack path.
  for (int held : {0, 5, 12, 19, 40}) {
    std::string args;
    for (int i = 0; i < held; ++i) args += (i ? ", " : "") + std::to_string(i);
    for (const char* relay : {"relay8", "relay250"}) {
      SCOPED_TRACE(std::string(relay) + " holding " + std::to_string(held));
      auto r = lua.DoString(std::string("return ") + relay + "(" + args + ")");
      ASSERT_EQ(r.size(), 2u);
      EXPECT_EQ(r[0], Variant(relay == std::string("relay8") ? 8.0 : 250.0));
      EXPECT_EQ(r[1], Variant(true)) << "the stack is as it was";
    }
  }
  // Drops the global's reference while the state is still open, so it does not outlive this test.
  g_count.reset();
  EXPECT_EQ(lua.Top(), 0);
}

}  // namespace
