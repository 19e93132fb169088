/*
 * Checks the binding between C++ and Lua from both sides: small C++ types are registered under
 * dotted "Test." names, Lua snippets use them, and the tests compare the results, the C++ objects
 * and the error texts. The fixture registers a common set of classes before each test, and several
 * tests then register further classes or add members to those already there. Results come back as
 * Variants, while Lua errors arrive as LuaError and are mostly matched by a part of their text.
 * Static C++ data such as Counter's fields belongs to the process, not to a Lua state, so it keeps
 * its value from one test to the next.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/TypeRegistry.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/Registry.h"
#include "engine/lua/StateCore.h"

namespace {

using engine::Variant;
using engine::lua::LuaError;
using engine::lua::LuaFunction;
using engine::lua::LuaState;
using engine::lua::LuaTable;
using engine::lua::Registry;

// A small engine object.
class Probe : public engine::Object {
 public:
  Probe() : engine::Object("probe") {}
  int hits = 0;
  // Returns the running total, not the amount added: with hits at 4, Hit(3) gives 7.
  int Hit(int by) { return hits += by; }
  static engine::Ref<Probe> last;
};
engine::Ref<Probe> Probe::last;

// Sets no name of its own, so name() is still "probe" and Shout() gives "loud probe".
class LoudProbe : public Probe {
 public:
  std::string Shout() const { return "loud " + name(); }
};

// Client objects.
class Shape : public engine::SharedObject {
 public:
  virtual std::string Kind() const { return "shape"; }
  double size = 1.0;
};
class Circle : public Shape, public std::enable_shared_from_this<Circle> {
 public:
  std::string Kind() const override { return "circle"; }
  double Radius() const { return radius; }
  void SetRadius(double r) { radius = r; }
  // The default differs from the 3 that a script assigns, so a Circle that Lua has just made can
  // be recognised by its 2.0 when it is read back.
  double radius = 2.0;
};

// The values are neither zero-based nor consecutive, so reading Blue as 7 shows that Lua gets the
// enumerator's value and not its position.
enum class Tint : int32_t { Red = 1, Blue = 7 };

// Overloads told apart by count and by type.
struct Picker {
  // Each form returns the text of its own parameter list, which is how a test sees the one that
  // was called.
  static std::string Pick() { return "none"; }
  static std::string Pick(int) { return "int"; }
  static std::string Pick(const std::string&) { return "string"; }
  static std::string Pick(bool) { return "bool"; }
  static std::string Pick(engine::Vector3) { return "vector3"; }
  static std::string Pick(const std::shared_ptr<LuaTable>&) { return "table"; }
  static std::string Pick(int, int) { return "int,int"; }
  static std::string Pick(const std::string&, int) { return "string,int"; }
  static std::string Pick(double, double) { return "double,double"; }
};

// Members are static, so the tests need no instance and can compare what Lua wrote with the C++
// variable itself.
struct Counter {
  static inline int total = 0;
  // Being const, it is registered like any other static field but refuses assignment from Lua with
  // a "read-only" error.
  static inline const std::string label = "fixed";
  static int Twice() { return total * 2; }
  // A class-wide field kept behind its accessor.
  static std::string& kept() {
    // Initialised on the first call. The accessor returns a reference to this one string, so the
    // same function serves both reading and writing.
    static std::string value = "start";
    return value;
  }
};

// GoogleTest builds a new fixture object for each test, so the Lua state is new each time and
// classes registered inside one test are unknown to the next.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lua.Register([](Registry& r) {
      r.Class<Probe>("Test.Probe")
          .Constructor<>()
          .Method("Hit", &Probe::Hit)
          .Field("hits", &Probe::hits)
          .Property("name", [](const Probe& p) { return p.name(); }, [](Probe& p, std::string n) { p.set_name(n); })
          .StaticProperty("last", [] { return Probe::last; });
      // Only Shout is named here; Hit, hits and name reach Lua through Base<Probe>().
      r.Class<LoudProbe>("Test.LoudProbe").Base<Probe>().Constructor<>().Method("Shout", &LoudProbe::Shout);
      // No constructor is registered, so scripts meet Shape only through Circle. Kind is bound
      // here alone, which makes the call on a Circle depend on virtual dispatch.
      r.Class<Shape>("Test.Shape").Method("Kind", &Shape::Kind).Field("size", &Shape::size);
      r.Class<Circle>("Test.Circle")
          .Base<Shape>()
          .Constructor<>()
          .Property("radius", &Circle::Radius, &Circle::SetRadius);
      // The casts are needed because &Picker::Pick names a whole overload set, from which the
      // template could not deduce a type. The order counts too: (int, int) stands before (double,
      // double), so Pick(2, 2), which fits both, gets the first one.
      r.Class<Picker>("Test.Picker")
          .StaticMethod("Pick", static_cast<std::string (*)()>(&Picker::Pick))
          .StaticMethod("Pick", static_cast<std::string (*)(int)>(&Picker::Pick))
          .StaticMethod("Pick", static_cast<std::string (*)(const std::string&)>(&Picker::Pick))
          .StaticMethod("Pick", static_cast<std::string (*)(bool)>(&Picker::Pick))
          .StaticMethod("Pick", static_cast<std::string (*)(engine::Vector3)>(&Picker::Pick))
          .StaticMethod("Pick", static_cast<std::string (*)(const std::shared_ptr<LuaTable>&)>(&Picker::Pick))
          .StaticMethod("Pick", static_cast<std::string (*)(int, int)>(&Picker::Pick))
          .StaticMethod("Pick", static_cast<std::string (*)(const std::string&, int)>(&Picker::Pick))
          .StaticMethod("Pick", static_cast<std::string (*)(double, double)>(&Picker::Pick));
      // The dots make nested tables, so scripts reach the class as Test.Util.Counter. The full
      // dotted name is also what error messages begin with, and the tests match it literally.
      r.Class<Counter>("Test.Util.Counter")
          .StaticField("total", &Counter::total)
          .StaticField("label", &Counter::label)
          .StaticField("kept", &Counter::kept)
          .StaticMethod("Twice", &Counter::Twice)
          .Constant("Flag", 0)
          .StaticMethod("Add", [](int a, int b) { return a + b; })
          .StaticMethod("Fail", [](const std::string& why) -> int { throw std::runtime_error(why); })
          // Things thrown that are not exceptions of the standard library.
          .StaticMethod("ThrowInt", []() -> int { throw 42; })
          .StaticProperty("throwing", []() -> int { throw "a text"; }, [](int) { throw 7.5; })
          .StaticMethod("Truncate", [](int v) { return v; });
      r.Enum<Tint>("Test.Tint", {{"Red", Tint::Red}, {"Blue", Tint::Blue}});
    });
  }
  // Probe::last is static and would outlive the test. TearDown runs before the fixture's members
  // are destroyed, so the reference is dropped while the Lua state still exists.
  void TearDown() override { Probe::last.reset(); }

  // Keeps only the first result; tests that need several call DoString themselves. A chunk that
  // returns nothing and one that returns nil both give an empty Variant. A Lua error is not caught
  // here and ends the test as a failure.
  Variant Eval(const std::string& code) {
    auto r = lua.DoString(code);
    return r.empty() ? Variant() : r[0];
  }
  // The message of the Lua error the code raises (empty when none).
  std::string ErrorOf(const std::string& code) {
    // Only LuaError is turned into text; an exception of another type passes through and fails the
    // test.
    try {
      lua.DoString(code);
    } catch (const LuaError& e) {
      return e.message();
    }
    // Callers search the result for a non-empty text, which is never found in an empty string, so
    // code that unexpectedly succeeds fails the check.
    return std::string();
  }

  LuaState lua;
};

// The argument count narrows the choice first. Pick('7', 2) leaves the three two-argument forms,
// and although '7' could be read as a number, the string form matches it exactly.
TEST_F(RegistryTest, OverloadChosenByCountThenType) {
  struct Case {
    const char* call;
    const char* chosen;
  } cases[] = {
      {"Test.Picker.Pick()", "none"},
      {"Test.Picker.Pick(3)", "int"},
      {"Test.Picker.Pick('a')", "string"},
      {"Test.Picker.Pick(true)", "bool"},
      {"Test.Picker.Pick(Vector3(1, 2, 3))", "vector3"},
      {"Test.Picker.Pick({})", "table"},
      {"Test.Picker.Pick(1, 2)", "int,int"},
      {"Test.Picker.Pick('a', 2)", "string,int"},
      // a number also converts to a string, but the exact match wins; ties
      // go to the first registered
      {"Test.Picker.Pick(2, 2)", "int,int"},
      {"Test.Picker.Pick(2.5, 2)", "double,double"},
      {"Test.Picker.Pick('7', 2)", "string,int"},
  };
  for (auto& c : cases) EXPECT_EQ(Eval(std::string("return ") + c.call).str(), c.chosen) << c.call;

  // The searched text stops at "argument", so the check does not depend on how the message forms
  // its plural.
  EXPECT_NE(ErrorOf("Test.Picker.Pick(1, 2, 3)").find("no overload takes 3 argument"), std::string::npos);
  // Here the count fits three forms but the types fit none, so the error comes from the type step;
  // only the method's name is required in it.
  EXPECT_NE(ErrorOf("Test.Picker.Pick(true, 1)").find("Test.Picker.Pick"), std::string::npos);
}

TEST_F(RegistryTest, WrongArgumentTypeNamesTheMethodAndTheArgument) {
  std::string e = ErrorOf("Test.Util.Counter.Add(1, 'two')");
  EXPECT_NE(e.find("Test.Util.Counter.Add: argument 2: number expected, got string"), std::string::npos) << e;
  // the position of the Lua caller leads, as for Lua's own errors
  EXPECT_EQ(e.rfind("[string \"LuaState.DoString\"]:1:", 0), 0u) << e;

  // With '.' the 3 lands in the place of the receiver. The receiver is checked before the
  // arguments, so the message speaks of a bad self and not of a missing argument.
  e = ErrorOf("local p = Test.Probe.New(); p.Hit(3)");  // '.' instead of ':'
  EXPECT_NE(e.find("Test.Probe.Hit: bad self: Test.Probe expected, got number"), std::string::npos) << e;
}

TEST_F(RegistryTest, AnythingANativeFunctionThrowsBecomesACatchableLuaError) {
  struct Case {
    const char* call;
    const char* message;
  };
  const Case cases[] = {
      {"Test.Util.Counter.Fail('disk on fire')", "Test.Util.Counter.Fail: disk on fire"},
      {"Test.Util.Counter.ThrowInt()", "Test.Util.Counter.ThrowInt: unknown native exception"},
      {"return Test.Util.Counter.throwing", "Test.Util.Counter.throwing: unknown native exception"},
      {"Test.Util.Counter.throwing = 1", "Test.Util.Counter.throwing: unknown native exception"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.call);
    // The call runs inside pcall, and the second line of the chunk runs only if the error stayed
    // within it. The results go into globals so that C++ can read them one by one afterwards.
    lua.DoString(std::string("ok, err = pcall(function() ") + c.call + " end)\nafter = 'still running'");
    EXPECT_EQ(lua.GetValue("ok"), Variant(false));
    EXPECT_NE(lua.GetValue("err").str().find(c.message), std::string::npos) << lua.GetValue("err").str();
    EXPECT_EQ(lua.GetValue("after").str(), "still running");
    // Clears the mark, so the next case cannot pass on the value left by this one; ok and err are
    // overwritten by each run anyway.
    lua.DoString("after = nil");
  }
}

// Truncate returns its int unchanged, so the result shows the conversion alone. 2.7 and -2.7 are
// cut towards zero to 2 and -2. 2147483648 is one more than a 32-bit int holds and 0/0 is NaN;
// both must give -2147483648. C++ leaves such casts undefined, so this outcome is a rule of the
// binding layer, not of the language.
TEST_F(RegistryTest, IntegerParametersTruncateAsTheRuntimeCast) {
  struct Case {
    const char* arg;
    double expected;
  } cases[] = {{"2.7", 2}, {"-2.7", -2}, {"2147483647", 2147483647.0}, {"2147483648", -2147483648.0},
               {"0/0", -2147483648.0}};
  for (auto& c : cases)
    EXPECT_EQ(Eval(std::string("return Test.Util.Counter.Truncate(") + c.arg + ")").ToDouble(), c.expected) << c.arg;
}

TEST_F(RegistryTest, FieldsPropertiesStaticsConstantsAndEnums) {
  // The values are chosen so that each step shows: hits is set to 4 and Hit(3) makes it 7, and
  // total is set to 21 so Twice() gives 42. The old value of kept must be read before the
  // assignment, or "start" would be lost.
  auto r = lua.DoString(R"(
    local p = Test.Probe.New()
    p.hits = 4
    p:Hit(3)
    p.name = "renamed"
    Test.Util.Counter.total = 21
    local keptBefore = Test.Util.Counter.kept
    Test.Util.Counter.kept = "changed"
    return p.hits, p.name, Test.Util.Counter.Twice(), Test.Util.Counter.label, Test.Util.Counter.Flag,
           Test.Tint.Blue, keptBefore
  )");
  // ASSERT, not EXPECT: the indexing below would read past the end if fewer values came back.
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[6].str(), "start");
  EXPECT_EQ(Counter::kept(), "changed") << "a field behind its accessor is written through it";
  EXPECT_EQ(r[0].ToDouble(), 7);
  EXPECT_EQ(r[1].str(), "renamed");
  EXPECT_EQ(r[2].ToDouble(), 42);
  // Reads the C++ variable directly, which shows that Lua's assignment was not kept in a Lua
  // table.
  EXPECT_EQ(Counter::total, 21);
  EXPECT_EQ(r[3].str(), "fixed");
  EXPECT_EQ(r[4].ToDouble(), 0);
  EXPECT_EQ(r[5].ToDouble(), 7);

  EXPECT_NE(ErrorOf("Test.Util.Counter.label = 'x'").find("Test.Util.Counter.label: read-only"), std::string::npos);
  // Calling the class itself constructs an object just as New() does. Writing an unknown name is
  // an error and does not add a field as it would on a plain table.
  EXPECT_NE(ErrorOf("local p = Test.Probe(); p.nosuch = 1").find("Test.Probe: no member named 'nosuch'"),
            std::string::npos);
  EXPECT_NE(ErrorOf("local p = Test.Probe(); return p.nosuch").find("no member named 'nosuch'"), std::string::npos);
}

TEST_F(RegistryTest, ListsMapsAndBytesCrossAsTablesAndStrings) {
  // Naming a class that is already registered adds to it, so these functions join the ones from
  // SetUp for this test's state.
  lua.Register([](Registry& r) {
    r.Class<Counter>("Test.Util.Counter")
        .StaticMethod("Sum",
                      [](const std::vector<int>& v) {
                        int s = 0;
                        for (int x : v) s += x;
                        return s;
                      })
        .StaticMethod("Describe",
                      [](const engine::VariantMap& m) {
                        std::string text;
                        // The order of a map's entries should not matter to a test, so the caller
                        // passes a table with a single key.
                        for (auto& [key, v] : m) text += key + "=" + v.ToString() + ";";
                        return text;
                      })
        .StaticMethod("Range",
                      [](int n) {
                        std::vector<std::string> v;
                        // Yields the numbers 0 to n - 1 as text; for n of zero or less the list is
                        // empty.
                        for (int i = 0; i < n; ++i) v.push_back(std::to_string(i));
                        return v;
                      })
        .StaticMethod("Size", [](const Variant::Bytes& b) { return b.size(); })
        .StaticMethod("Bytes", [] { return Variant::Bytes{0, 65, 0}; });
  });
  // Elements follow the same rule as int parameters: 3.9 becomes 3, so the sum is 6 and not 6.9.
  EXPECT_EQ(lua.DoString("return Test.Util.Counter.Sum({ 1, 2, 3.9 })")[0], Variant(6.0));
  EXPECT_EQ(lua.DoString("return Test.Util.Counter.Describe({ a = 'x' })")[0], Variant("a=x;"));
  EXPECT_EQ(lua.DoString("return table.concat(Test.Util.Counter.Range(3), ',')")[0], Variant("0,1,2"));
  // Zero bytes must survive both ways. C++ turns the doubled backslash into one, so Lua sees
  // 'a\0b', which has three bytes. The expected string is built with an explicit length of 3,
  // since without it the text would end at its first zero byte.
  EXPECT_EQ(lua.DoString("return Test.Util.Counter.Size('a\\0b'), Test.Util.Counter.Bytes()"),
            (std::vector<Variant>{3.0, std::string("\0A\0", 3)}));
  // The error gives both positions, the argument and the element inside it, and both count from 1
  // as Lua does.
  std::string e = ErrorOf("Test.Util.Counter.Sum({ 1, 'two' })");
  EXPECT_NE(e.find("Test.Util.Counter.Sum: argument 1: element 2: number expected, got string"), std::string::npos)
      << e;
}

TEST_F(RegistryTest, BaseMembersAreVisibleOnDerivedClasses) {
  // Lua evaluates the returned list from left to right, so loud.hits is read as 5 before the last
  // call raises it to 6. That call also shows that a base method can be fetched from the derived
  // class's own table.
  auto r = lua.DoString(R"(
    local loud = Test.LoudProbe()
    loud:Hit(5)
    local c = Test.Circle()
    c.radius = 3
    c.size = 9
    return loud:Shout(), loud.hits, c:Kind(), c.radius, c.size, Test.LoudProbe.Hit(loud, 1)
  )");
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].str(), "loud probe");
  EXPECT_EQ(r[1].ToDouble(), 5);
  EXPECT_EQ(r[2].str(), "circle");  // virtual dispatch through the base's method
  EXPECT_EQ(r[3].ToDouble(), 3);
  EXPECT_EQ(r[4].ToDouble(), 9);
  EXPECT_EQ(r[5].ToDouble(), 6);
  // a client object read back keeps its class
  auto circle = lua.DoString("return Test.Circle()")[0].as<std::shared_ptr<Circle>>();
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->radius, 2.0);
}

TEST_F(RegistryTest, DestroyedEngineObjectSeenFromLua) {
  // These references keep the C++ objects in memory for the whole test. Destruction is only a mark
  // set on them, so Lua's userdata can still be asked whether its object is alive.
  auto a = engine::New<Probe>();
  auto b = engine::New<Probe>();
  // The function stores its arguments in globals, so Lua owns userdata made while the objects were
  // alive. Pushing them after the destruction would give nil and leave nothing to test.
  auto hold = lua.DoString("return function(x, y) held_a, held_b = x, y end")[0].as<std::shared_ptr<LuaFunction>>();
  hold->Call({a, b});
  EXPECT_EQ(lua.DoString("return held_a == held_b, IsNull(held_a), held_a:Hit(2)"),
            (std::vector<Variant>{false, false, 2.0}));

  engine::ObjectAccess::MarkDestroyed(*a);
  engine::ObjectAccess::MarkDestroyed(*b);
  // userdata Lua already holds: null-equal, and member access is a clear error
  EXPECT_EQ(lua.DoString("return held_a == held_b, IsNull(held_a), IsNull(held_b), IsNull(nil)"),
            (std::vector<Variant>{true, true, true, true}));
  // Method calls and field reads are checked separately, each with the member's name in the
  // message.
  std::string e = ErrorOf("held_b:Hit(1)");
  EXPECT_NE(e.find("Test.Probe.Hit: the Test.Probe object has been destroyed"), std::string::npos) << e;
  e = ErrorOf("return held_b.hits");
  EXPECT_NE(e.find("Test.Probe.hits: the Test.Probe object has been destroyed"), std::string::npos) << e;
  // a destroyed object never equals a live one
  auto alive = engine::New<Probe>();
  auto equalsHeld = lua.DoString("return function(x) return held_a == x end")[0].as<std::shared_ptr<LuaFunction>>();
  EXPECT_EQ(equalsHeld->Call({alive}), (std::vector<Variant>{false}));
  // pushing a destroyed object gives nil; reading one back gives a null Ref
  auto typeOf = lua.DoString("return function(x) return type(x) end")[0].as<std::shared_ptr<LuaFunction>>();
  EXPECT_EQ(typeOf->Call({a}), (std::vector<Variant>{"nil"}));
  auto back = lua.DoString("return held_a")[0];
  // Lua still holds a userdata in held_a, yet C++ receives a null value, so native code cannot
  // tell it from a plain nil.
  EXPECT_TRUE(back.isNull());
  EXPECT_EQ(back.as<engine::Ref<Probe>>(), nullptr);
}

TEST_F(RegistryTest, SameObjectCrossesAsTheSameUserdata) {
  auto probe = engine::New<Probe>();
  auto circle = std::make_shared<Circle>();
  // rawequal ignores the __eq metamethod, so true means one and the same userdata and not merely
  // two that compare equal.
  auto same = lua.DoString("return function(a, b) return rawequal(a, b) end")[0].as<std::shared_ptr<LuaFunction>>();
  EXPECT_EQ(same->Call({probe, probe})[0], Variant(true));
  EXPECT_EQ(same->Call({circle, circle})[0], Variant(true));
  // A second Probe with equal contents must still be a different userdata: identity goes by the
  // object, not its value.
  EXPECT_EQ(same->Call({probe, engine::New<Probe>()})[0], Variant(false));
  // back in C++ it is the same object again
  auto id = lua.DoString("return function(x) return x end")[0].as<std::shared_ptr<LuaFunction>>();
  EXPECT_EQ(id->Call({probe})[0].as<engine::Ref<Probe>>().raw(), probe.raw());
  // Comparing shared_ptrs compares their addresses, so this holds only if the original Circle came
  // back and not a copy.
  EXPECT_EQ(id->Call({circle})[0].as<std::shared_ptr<Circle>>(), circle);
}

TEST_F(RegistryTest, DelegateFromALuaFunctionHasItsIdentity) {
  // The registered functions capture this local by reference, so they may be called only while the
  // test body runs. As a local it is destroyed before the fixture's Lua state, and so are the
  // delegates it holds.
  engine::Event<void(int)> event;
  lua.Register([&event](Registry& r) {
    r.Class<Counter>("Test.Util.Counter")
        .StaticMethod("Listen", [&event](engine::Delegate<void(int)> d) { event.Add(std::move(d)); })
        .StaticMethod("Unlisten", [&event](engine::Delegate<void(int)> d) { return event.Remove(d); });
  });
  // f is added on both sides of g, so the order of the entries later tells which f was removed.
  lua.DoString(R"(
    seen = {}
    function f(v) seen[#seen + 1] = "f" .. v end
    function g(v) seen[#seen + 1] = "g" .. v end
    Test.Util.Counter.Listen(f)
    Test.Util.Counter.Listen(g)
    Test.Util.Counter.Listen(f)
  )");
  event.Invoke(1);
  EXPECT_EQ(lua.DoString("return table.concat(seen, ',')")[0].str(), "f1,g1,f1");
  // removal by the same Lua function takes the last equal entry, not g's
  EXPECT_EQ(lua.DoString("return Test.Util.Counter.Unlisten(f)")[0], Variant(true));
  // A new function with an empty body equals none of the entries: delegates compare by the Lua
  // function they wrap.
  EXPECT_EQ(lua.DoString("return Test.Util.Counter.Unlisten(function() end)")[0], Variant(false));
  lua.DoString("seen = {}");
  event.Invoke(2);
  // Removing the first f instead of the last would have given "g2,f2".
  EXPECT_EQ(lua.DoString("return table.concat(seen, ',')")[0].str(), "f2,g2");

  // a Lua error in the delegate reaches its native caller
  auto boom = engine::lua::MakeDelegate<int(int)>(lua.DoString("return function(v) error('bad ' .. v) end")[0]
                                                      .as<std::shared_ptr<LuaFunction>>());
  try {
    // The script's error() puts its position in front of the text, so the handler searches for
    // "bad 5" and does not compare the whole message.
    boom(5);
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("bad 5"), std::string::npos);
  }
}

// Has no data; it only gives the static functions below a class to be registered under.
struct Multi {};

TEST_F(RegistryTest, TupleResultsAreSeveralValuesAndOptionalsCrossAsNil) {
  lua.Register([](Registry& r) {
    r.Class<Multi>("Test.Multi")
        .StaticMethod("MinMax", [](int a, int b) { return std::make_tuple(std::min(a, b), std::max(a, b)); })
        .StaticMethod("Mixed", [] { return std::make_tuple(std::string("x"), true, std::optional<int>()); })
        .StaticMethod("Half", [](int v) { return v % 2 ? std::nullopt : std::optional<int>(v / 2); })
        .StaticMethod("Words", [](bool any) {
          return any ? std::optional<std::vector<std::string>>({"a", "b"}) : std::nullopt;
        })
        .StaticMethod("OrDefault", [](std::optional<std::string> s) { return s ? "got " + *s : "none"; });
  });
  // select('#', ...) counts the values a call returns. Being in the middle of the list it adds
  // just its own number, 2, and the last call then expands to 4 and 9.
  auto r = lua.DoString("return select('#', Test.Multi.MinMax(9, 4)), Test.Multi.MinMax(9, 4)");
  EXPECT_EQ(r, (std::vector<Variant>{2.0, 4.0, 9.0}));
  // every element counts, a nil one included, in order
  r = lua.DoString("return select('#', Test.Multi.Mixed()), Test.Multi.Mixed()");
  // The empty optional is the last element, where a nil could easily be lost; the count of 3 and
  // the trailing empty Variant show that it was pushed.
  EXPECT_EQ(r, (std::vector<Variant>{3.0, "x", true, Variant()}));
  // a tuple result in the middle of an expression list is cut to its first value, as in Lua
  EXPECT_EQ(lua.DoString("local t = {Test.Multi.MinMax(2, 1), 'end'} return #t, t[1]")[1], Variant(1.0));

  EXPECT_EQ(Eval("return Test.Multi.Half(8)"), Variant(4.0));
  EXPECT_EQ(Eval("return Test.Multi.Half(7) == nil"), Variant(true));
  EXPECT_EQ(Eval("return table.concat(Test.Multi.Words(true), ',')").str(), "a,b");
  EXPECT_EQ(Eval("return Test.Multi.Words(false) == nil"), Variant(true));
  EXPECT_EQ(Eval("return Test.Multi.OrDefault(nil)").str(), "none");
  // An omitted argument and an explicit nil both become an empty optional, so the function cannot
  // tell them apart.
  EXPECT_EQ(Eval("return Test.Multi.OrDefault()").str(), "none");
  EXPECT_EQ(Eval("return Test.Multi.OrDefault('k')").str(), "got k");
  // Only nil or a missing argument means "no value"; one of the wrong type is still an error.
  EXPECT_NE(ErrorOf("Test.Multi.OrDefault({})").find("Test.Multi.OrDefault: argument 1"), std::string::npos);
}

// Fields declared once, with the type registry, and seen by Lua through it.
struct Endpoint {
  std::string host = "localhost";
  int32_t port = 80;
};
class Gauge : public engine::Object {
 public:
  Gauge() : engine::Object("gauge") {}
  int32_t level = 1;
};
class BigGauge : public Gauge {
 public:
  bool lit = false;
  // Left out of the type registry and of the list given to ReflectedFields, so Lua must report it
  // as no member.
  int32_t reads = 0;
};

// Describes the types to the type registry, which belongs to no Lua state. It must run before
// ReflectedFields names these types, as that call throws for a type it cannot find. url gets a
// null setter, which makes it read-only.
void RegisterReflectedTypes() {
  engine::TypeRegistry::Class<Endpoint>("test.lua.Endpoint")
      .Field("host", &Endpoint::host)
      .Field("port", &Endpoint::port)
      .Property("url", [](const Endpoint& e) { return Variant(e.host + ":" + std::to_string(e.port)); }, nullptr);
  engine::TypeRegistry::Class<Gauge>("test.lua.Gauge").Field("level", &Gauge::level);
  engine::TypeRegistry::Class<BigGauge, Gauge>("test.lua.BigGauge").Field("lit", &BigGauge::lit);
}

TEST_F(RegistryTest, ReflectedFieldsReadAndWriteThroughTheTypeRegistrysDescriptors) {
  RegisterReflectedTypes();
  lua.Register([](Registry& r) {
    r.Class<Endpoint>("Test.Endpoint").Constructor<>().ReflectedFields();
    r.Class<BigGauge>("Test.BigGauge").Constructor<>().ReflectedFields({"level", "lit"});
  });
  // C++ keeps its own owner of each object, so the values that Lua writes can be read here without
  // crossing back.
  auto endpoint = std::make_shared<Endpoint>();
  auto gauge = engine::New<BigGauge>();
  lua.SetField("endpoint", Variant(endpoint));
  // The object is passed as a reference to its base type, yet the script can use lit, a field of
  // BigGauge, so the binding goes by the object's real class.
  lua.SetField("gauge", Variant(engine::Ref<engine::Object>(gauge)));
  lua.DoString(R"(
    endpoint.host = "example.org"
    endpoint.port = 8080.7      -- numbers convert as data files do
    gauge.level = 3             -- a field of the registered base, through its cast
    gauge.lit = true
  )");
  EXPECT_EQ(endpoint->host, "example.org");
  EXPECT_EQ(endpoint->port, 8080);
  EXPECT_EQ(gauge->level, 3);
  EXPECT_TRUE(gauge->lit);
  // url is computed from host and port at each read, so it shows both new values: 8080.7 was cut
  // to 8080 when it was stored.
  EXPECT_EQ(lua.DoString("return endpoint.url, endpoint.port, gauge.level, gauge.lit"),
            (std::vector<Variant>{"example.org:8080", 8080.0, 3.0, true}));
  EXPECT_NE(ErrorOf("endpoint.url = 'x'").find("Test.Endpoint.url: read-only"), std::string::npos);
  EXPECT_NE(ErrorOf("return gauge.reads").find("no member named 'reads'"), std::string::npos)
      << "only the named fields";

  // The type registering again replaces its descriptors; Lua follows them.
  RegisterReflectedTypes();
  lua.DoString("endpoint.port = 9090");
  EXPECT_EQ(endpoint->port, 9090);
  EXPECT_EQ(lua.DoString("return endpoint.url")[0].str(), "example.org:9090");
}

TEST_F(RegistryTest, ReflectedFieldsNeedTheTypeAndTheFieldRegistered) {
  RegisterReflectedTypes();
  // A type local to this test, which RegisterReflectedTypes() does not describe.
  struct Unregistered {
    int32_t x = 0;
  };
  const struct {
    const char* name;
    std::function<void(Registry&)> declare;
    const char* message;
  } cases[] = {
      {"type", [](Registry& r) { r.Class<Unregistered>("Test.Unregistered").ReflectedFields(); },
       "is not registered with the type registry"},
      {"field", [](Registry& r) { r.Class<Endpoint>("Test.Endpoint2").ReflectedFields({"hots"}); },
       "Test.Endpoint2.hots: not a registered field of test.lua.Endpoint"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A bare Registry without a Lua state is enough, because these mistakes are found while
    // declaring. The exception therefore arrives as it was thrown and is not wrapped in a
    // LuaError.
    Registry r;
    try {
      c.declare(r);
      ADD_FAILURE() << "no error";
    } catch (const engine::InvalidOperationException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A class of methods only indexes its method table directly; a key it lacks
// is still the no-member error, for reads and writes alike.
struct Tally {
  int n = 0;
  // Counts before returning, so the first call gives 1. The field n is never registered, which
  // leaves Tally with methods only.
  int Bump() { return ++n; }
};

// A class with an indexer: keys naming no member read and write through it.
struct Bag {
  std::vector<std::pair<std::string, double>> items;
  int Count() const { return static_cast<int>(items.size()); }
  double Get(const std::string& key) const {
    for (auto& [k, v] : items)
      if (k == key) return v;
    // Reading a missing key throws instead of returning a default, and the text reaches the script
    // as a Lua error.
    throw std::out_of_range(key + " is missing");
  }
  void Set(const std::string& key, double v) {
    // An existing key is overwritten in place, so assigning apples twice still leaves one entry
    // and Count() is not raised.
    for (auto& [k, old] : items)
      if (k == key) {
        old = v;
        return;
      }
    items.emplace_back(key, v);
  }
};
// Adds nothing of its own, so whatever indexing works on it comes from Bag.
struct BigBag : Bag {};

TEST_F(RegistryTest, MethodOnlyClassesAndIndexersResolveKeysThatNameNoMember) {
  lua.Register([](Registry& r) {
    r.Class<Tally>("Test.Tally").Constructor<>().Method("Bump", &Tally::Bump);
    r.Class<Bag>("Test.Bag").Constructor<>().Method("Count", &Bag::Count).Indexer(&Bag::Get, &Bag::Set);
    r.Class<BigBag>("Test.BigBag").Base<Bag>().Constructor<>();
  });
  // apples is set to 3 and then raised to 4, pears is 4, and the two keys make Count() 2. The
  // first Bump() result is dropped, so the one returned is 2.
  auto r = lua.DoString(R"(
    local t = Test.Tally()
    t:Bump()
    local b = Test.BigBag()
    b.apples = 3
    b['pears'] = 4
    b.apples = b.apples + 1
    return t:Bump(), b.apples, b['pears'], b:Count()
  )");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].ToDouble(), 2);
  EXPECT_EQ(r[1].ToDouble(), 4) << "the indexer of a base serves the derived class";
  EXPECT_EQ(r[2].ToDouble(), 4);
  EXPECT_EQ(r[3].ToDouble(), 2) << "a member name is the member, not a key";

  // The last case uses the name of a Tally method: Bag has no such member, so the name goes to the
  // indexer as an ordinary key, and the error is the indexer's own.
  struct Case {
    const char* lua;
    const char* error;
  } cases[] = {
      {"return Test.Tally().missing", "Test.Tally: no member named 'missing'"},
      {"Test.Tally().missing = 1", "Test.Tally: no member named 'missing'"},
      {"return Test.Bag().plums", "plums is missing"},
      {"return Test.Bag().Bump", "Bump is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lua);
    EXPECT_NE(ErrorOf(c.lua).find(c.error), std::string::npos) << ErrorOf(c.lua);
  }
}

// Receivers that are not the class's objects, of every kind and size (strings
// and tables of any length, foreign userdata of any size, light userdata):
// each is refused by name, and a number is reported as the number it is.
TEST_F(RegistryTest, ForeignReceiversAreRefusedWhateverTheirKindOrSize) {
  // Calls Hit as a plain function, so any value can stand in the receiver's place. pcall turns the
  // refusal into a returned text, and 'accepted' marks a value that was wrongly taken.
  lua.DoString(R"(
    function Refusal(self)
      local ok, err = pcall(Test.Probe.Hit, self, 1)
      if ok then return 'accepted' end
      return err
    end
  )");
  lua_State* L = lua.L();
  // Refusal(the value pushSelf pushes), called through the C API.
  auto refusal = [L](auto pushSelf) {
    // The function must be on the stack before its argument, and pushSelf has to leave exactly one
    // value, since lua_pcall is told of one argument.
    lua_getglobal(L, "Refusal");
    pushSelf();
    if (lua_pcall(L, 1, 1, 0) != 0) return std::string("call failed: ") + lua_tostring(L, -1);
    // The text is copied before the pop, because Lua may free the string once it is off the stack.
    std::string e = lua_isstring(L, -1) ? lua_tostring(L, -1) : "no message";
    lua_pop(L, 1);
    return e;
  };
  const struct {
    const char* lua;
    const char* got;
  } values[] = {{"5", "number"}, {"0", "number"}, {"nil", "nil"}, {"true", "boolean"},
                {"print", "function"}, {"io.stdout", "userdata"}, {"newproxy(false)", "userdata"}};
  for (const auto& v : values) {
    const std::string e = lua.DoString(std::string("return Refusal(") + v.lua + ")")[0].str();
    EXPECT_NE(e.find(std::string("Test.Probe.Hit: bad self: Test.Probe expected, got ") + v.got), std::string::npos)
        << v.lua << ": " << e;
  }
  // Bytes that read as a bound object's tag wherever a tag is looked for.
  static uint64_t tags[64];
  // Fills the array so that the tag is found at each 8-byte step. Its 64 entries take 512 bytes,
  // which covers the 256 bytes copied at most and the pointers moved up to 256 bytes into it.
  std::fill(std::begin(tags), std::end(tags), engine::lua::detail::Box::kMagic);
  const char* marker = reinterpret_cast<const char*>(tags);
  static const char plain[512] = {};
  // Passes through the lengths one by one, so a check that looked only at size or only at content
  // would be caught. The special size below is met only while a Box takes at most 256 bytes.
  for (int size = 0; size <= 256; ++size) {
    SCOPED_TRACE(size);
    const auto n = static_cast<size_t>(size);
    std::string e = refusal([&] { lua_pushlstring(L, marker, n); });
    EXPECT_NE(e.find("got string"), std::string::npos) << e;
    e = refusal([&] {
      lua_createtable(L, size, 0);
      for (int i = 1; i <= size; ++i) {
        lua_pushinteger(L, i);
        lua_rawseti(L, -2, i);
      }
    });
    EXPECT_NE(e.find("got table"), std::string::npos) << e;
    // (Only a userdata of exactly a bound object's size starting with the tag
    // is taken for one; native code alone can make such a value.)
    const char* bytes = n == sizeof(engine::lua::detail::Box) ? plain : marker;
    // lua_newuserdata leaves the new block on the stack, which is the one value the helper
    // expects. At a Box's own size the block holds zeros, so the size fits and the tag alone must
    // refuse it.
    e = refusal([&] { std::memcpy(lua_newuserdata(L, n), bytes, n); });
    EXPECT_NE(e.find("got userdata"), std::string::npos) << e;
    // The pointer itself leads into tag bytes, but a light userdata has length 0, so ToBox rejects
    // it by size before reading what it points to.
    e = refusal([&] { lua_pushlightuserdata(L, const_cast<char*>(marker) + size); });
    EXPECT_NE(e.find("got userdata"), std::string::npos) << e;
  }
  // Over a thousand calls went through the raw stack; a value left behind by any of them would
  // show here.
  EXPECT_EQ(lua.Top(), 0);
}

// Numbers, and texts holding one, convert; a zero in either form too; other
// values are refused with their kind.
TEST_F(RegistryTest, NumberParametersTakeNumbersAndNumericTextsOnly) {
  const struct {
    // A row with a null refusal is expected to succeed and is checked by its sum; in the others
    // the 0 is only a filler. '0x10' is read as hexadecimal, so '3' and '0x10' give 3 + 16 = 19,
    // and the spaces around ' 2 ' are ignored.
    const char* args;
    double sum;  // when taken
    const char* refusal;
  } cases[] = {
      {"3, 4", 7, nullptr},           {"0, 0", 0, nullptr},          {"'0', 0", 0, nullptr},
      {"'3', '0x10'", 19, nullptr},   {"-0, ' 2 '", 2, nullptr},     {"'', 1", 0, "argument 1: number expected, got string"},
      {"1, nil", 0, "argument 2: number expected, got nil"},
      {"false, 1", 0, "argument 1: number expected, got boolean"},
      {"{}, 1", 0, "argument 1: number expected, got table"},
      {"1, 'zero'", 0, "argument 2: number expected, got string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string call = std::string("return Test.Util.Counter.Add(") + c.args + ")";
    if (c.refusal) {
      EXPECT_NE(ErrorOf(call).find(std::string("Test.Util.Counter.Add: ") + c.refusal), std::string::npos)
          << ErrorOf(call);
    } else {
      EXPECT_EQ(Eval(call).ToDouble(), c.sum);
    }
  }
}

// A method registered with one form and later given more (a second
// registration) calls the right one, also through a reference Lua kept from
// before; errors keep their names on both paths.
TEST_F(RegistryTest, AMethodGivenMoreFormsLaterChoosesAmongAll) {
  lua.Register([](Registry& r) {
    r.Class<Tally>("Test.Later")
        .Constructor<>()
        .Method("Bump", &Tally::Bump)
        .StaticMethod("Twice", [](int v) { return 2 * v; });
  });
  // Keeps the function values in globals from before the second registration. The object is kept
  // as well, so its count carries on through the rest of the test.
  lua.DoString("later = Test.Later() keptBump = later.Bump keptTwice = Test.Later.Twice");
  EXPECT_EQ(Eval("return later:Bump()").ToDouble(), 1);
  EXPECT_NE(ErrorOf("keptBump(5)").find("Test.Later.Bump: bad self: Test.Later expected, got number"),
            std::string::npos)
      << ErrorOf("keptBump(5)");
  EXPECT_NE(ErrorOf("keptTwice('x')").find("Test.Later.Twice: argument 1: number expected, got string"),
            std::string::npos);

  // Adds a form to each name and leaves the constructor out, since the class already has one. The
  // lambda's first parameter, a Tally&, takes the place of the receiver.
  lua.Register([](Registry& r) {
    r.Class<Tally>("Test.Later")
        .Method("Bump", [](Tally& t, int by) { return t.n += by; })
        .StaticMethod("Twice", [](const std::string& s) { return s + s; });
  });
  // n is 1 at this point, so the calls give 2, then 12, 13 and 113. The kept references take the
  // new forms too: keptTwice('ab') was an error with the single int form and now gives "abab".
  auto r = lua.DoString("return later:Bump(), later:Bump(10), keptBump(later), keptBump(later, 100), "
                        "keptTwice(4), keptTwice('ab'), Test.Later.Twice('c')");
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0].ToDouble(), 2);
  EXPECT_EQ(r[1].ToDouble(), 12);
  EXPECT_EQ(r[2].ToDouble(), 13);
  EXPECT_EQ(r[3].ToDouble(), 113);
  EXPECT_EQ(r[4].ToDouble(), 8);
  EXPECT_EQ(r[5].str(), "abab");
  EXPECT_EQ(r[6].str(), "cc");
  // The receiver is not counted, so later, 1, 2 is reported as two arguments.
  EXPECT_NE(ErrorOf("keptBump(later, 1, 2)").find("Test.Later.Bump: no overload takes 2 argument"),
            std::string::npos)
      << ErrorOf("keptBump(later, 1, 2)");
}

}  // namespace
