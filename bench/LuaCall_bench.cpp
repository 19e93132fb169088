// The binding layer's call paths against the same calls written with the raw
// Lua C API: a bound native method called from Lua (beside two raw forms: one
// checking its userdata through the registry's named metatable, and the
// cheapest equally safe one, checking the userdata's metatable against an
// upvalue), and a Lua function called from native code (typed, and with a
// Variant list, beside a raw protected call and beside the raw call doing by
// hand what the list form must: Variants in, a new list of Variants out).
// After the usual table the program prints each measure divided by its
// baseline (CPU time).
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "bench/BenchSupport.h"

#include "engine/lua/LuaState.h"
#include "engine/lua/Registry.h"

namespace {

using engine::lua::LuaFunction;
using engine::lua::LuaState;

struct Accumulator {
  double total = 0;
  double Add(double v) { return total += v; }
};

constexpr int kCallsPerRun = 1000;

// The Lua side of the first pair: kCallsPerRun method calls.
constexpr char kLoop[] = R"(
  return function(acc, n)
    local r
    for i = 1, n do r = acc:Add(1) end
    return r
  end
)";

// --- a bound native method called from Lua -------------------------------

void BM_BoundMethod_Binding(benchmark::State& state) {
  LuaState lua;
  lua.Register([](engine::lua::Registry& r) {
    r.Class<Accumulator>("Bench.Accumulator").Constructor<>().Method("Add", &Accumulator::Add);
  });
  auto loop = lua.DoString(kLoop)[0].as<std::shared_ptr<LuaFunction>>();
  auto acc = std::make_shared<Accumulator>();
  for (auto _ : state) benchmark::DoNotOptimize(loop->Invoke<double>(acc, kCallsPerRun));
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}
BENCHMARK(BM_BoundMethod_Binding);

constexpr char kRawType[] = "Bench.RawAccumulator";

int RawAdd(lua_State* L) {
  auto* acc = *static_cast<Accumulator**>(luaL_checkudata(L, 1, kRawType));
  lua_pushnumber(L, acc->Add(luaL_checknumber(L, 2)));
  return 1;
}

// Runs the Lua loop (registry ref `loop`) over the raw accumulator userdata
// (registry ref `acc`) once per iteration, then closes the state.
void RunRawLoop(benchmark::State& state, lua_State* L, int loop, int acc) {
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
    lua_rawgeti(L, LUA_REGISTRYINDEX, acc);
    lua_pushinteger(L, kCallsPerRun);
    if (lua_pcall(L, 2, 1, 0) != 0) state.SkipWithError(lua_tostring(L, -1));
    benchmark::DoNotOptimize(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
  lua_close(L);
}

void BM_BoundMethod_RawApi(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  Accumulator accumulator;
  luaL_newmetatable(L, kRawType);
  lua_newtable(L);
  lua_pushcfunction(L, RawAdd);
  lua_setfield(L, -2, "Add");
  lua_setfield(L, -2, "__index");
  lua_pop(L, 1);
  luaL_loadstring(L, kLoop);
  lua_call(L, 0, 1);
  int loop = luaL_ref(L, LUA_REGISTRYINDEX);
  *static_cast<Accumulator**>(lua_newuserdata(L, sizeof(Accumulator*))) = &accumulator;
  luaL_getmetatable(L, kRawType);
  lua_setmetatable(L, -2);
  int acc = luaL_ref(L, LUA_REGISTRYINDEX);
  RunRawLoop(state, L, loop, acc);
}
BENCHMARK(BM_BoundMethod_RawApi);

// The cheapest raw form that still refuses a foreign value: the receiver must
// be a userdata whose metatable is the one in the function's upvalue.
int RawAddUpvalue(lua_State* L) {
  if (!lua_getmetatable(L, 1) || !lua_rawequal(L, -1, lua_upvalueindex(1))) return luaL_typerror(L, 1, kRawType);
  lua_pop(L, 1);
  auto* acc = *static_cast<Accumulator**>(lua_touserdata(L, 1));
  lua_pushnumber(L, acc->Add(luaL_checknumber(L, 2)));
  return 1;
}

void BM_BoundMethod_RawUpvalue(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  Accumulator accumulator;
  lua_newtable(L);  // the metatable
  int mt = lua_gettop(L);
  lua_newtable(L);
  lua_pushvalue(L, mt);
  lua_pushcclosure(L, RawAddUpvalue, 1);
  lua_setfield(L, -2, "Add");
  lua_setfield(L, mt, "__index");
  luaL_loadstring(L, kLoop);
  lua_call(L, 0, 1);
  int loop = luaL_ref(L, LUA_REGISTRYINDEX);
  *static_cast<Accumulator**>(lua_newuserdata(L, sizeof(Accumulator*))) = &accumulator;
  lua_pushvalue(L, mt);
  lua_setmetatable(L, -2);
  int acc = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pop(L, 1);
  RunRawLoop(state, L, loop, acc);
}
BENCHMARK(BM_BoundMethod_RawUpvalue);

// --- a Lua function called from native code --------------------------------

constexpr char kSum[] = "return function(a, b) return a + b end";

void BM_LuaFunction_BindingInvoke(benchmark::State& state) {
  LuaState lua;
  auto sum = lua.DoString(kSum)[0].as<std::shared_ptr<LuaFunction>>();
  double x = 0;
  for (auto _ : state) x = sum->Invoke<double>(x, 1.0);
  benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_LuaFunction_BindingInvoke);

void BM_LuaFunction_BindingCallVariants(benchmark::State& state) {
  LuaState lua;
  auto sum = lua.DoString(kSum)[0].as<std::shared_ptr<LuaFunction>>();
  double x = 0;
  for (auto _ : state) x = sum->Call({x, 1.0})[0].ToDouble();
  benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_LuaFunction_BindingCallVariants);

int RawTraceback(lua_State* L) {
  lua_getglobal(L, "debug");
  lua_getfield(L, -1, "traceback");
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

// The careful raw form: protected, with an error handler below the function.
void BM_LuaFunction_RawApi(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_pushcfunction(L, RawTraceback);
  int handler = luaL_ref(L, LUA_REGISTRYINDEX);
  luaL_loadstring(L, kSum);
  lua_call(L, 0, 1);
  int sum = luaL_ref(L, LUA_REGISTRYINDEX);
  double x = 0;
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
    int base = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, sum);
    lua_pushnumber(L, x);
    lua_pushnumber(L, 1.0);
    if (lua_pcall(L, 2, 1, base) != 0) state.SkipWithError(lua_tostring(L, -1));
    x = lua_tonumber(L, -1);
    lua_settop(L, base - 1);
  }
  benchmark::DoNotOptimize(x);
  lua_close(L);
}
BENCHMARK(BM_LuaFunction_RawApi);

// What the Variant-list form must do over the raw call, written by hand with
// the raw API: the arguments read from Variants, the results (as many as Lua
// returns, each by its type) handed back as a new list of Variants, here a
// std::vector with its allocation. The binding's list (engine::VariantList)
// keeps a few results in place, so it comes in under this form.
void BM_LuaFunction_RawApiVariantList(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_pushcfunction(L, RawTraceback);
  int handler = luaL_ref(L, LUA_REGISTRYINDEX);
  luaL_loadstring(L, kSum);
  lua_call(L, 0, 1);
  int sum = luaL_ref(L, LUA_REGISTRYINDEX);
  double x = 0;
  for (auto _ : state) {
    const engine::Variant args[] = {x, 1.0};
    lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
    int base = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, sum);
    for (const engine::Variant& a : args) lua_pushnumber(L, a.ToDouble());
    if (lua_pcall(L, 2, LUA_MULTRET, base) != 0) state.SkipWithError(lua_tostring(L, -1));
    std::vector<engine::Variant> results;
    const int last = lua_gettop(L);
    results.reserve(static_cast<size_t>(last - base));
    for (int i = base + 1; i <= last; ++i) {
      if (lua_type(L, i) == LUA_TNUMBER) results.emplace_back(static_cast<double>(lua_tonumber(L, i)));
      else results.emplace_back();
    }
    lua_settop(L, base - 1);
    x = results[0].ToDouble();
  }
  benchmark::DoNotOptimize(x);
  lua_close(L);
}
BENCHMARK(BM_LuaFunction_RawApiVariantList);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_BoundMethod_Binding", "BM_BoundMethod_RawApi");
  reporter.Print("BM_BoundMethod_Binding", "BM_BoundMethod_RawUpvalue");
  reporter.Print("BM_LuaFunction_BindingInvoke", "BM_LuaFunction_RawApi");
  reporter.Print("BM_LuaFunction_BindingCallVariants", "BM_LuaFunction_RawApi");
  reporter.Print("BM_LuaFunction_BindingCallVariants", "BM_LuaFunction_RawApiVariantList");
  reporter.Print("BM_LuaFunction_RawApiVariantList", "BM_LuaFunction_RawApi");
  benchmark::Shutdown();
  return 0;
}
