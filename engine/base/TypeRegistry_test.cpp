/*
 * Registers types out of order, late, or again after a lookup, and checks that base links,
 * inherited fields, nearest types and message handlers follow. Because lookups cache their answers
 * on objects and types, several checks repeat an earlier lookup after a change.
 */
#include "engine/base/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The registry is process-wide: each test uses classes of its own.
struct Node : Object {
  int32_t rootValue = 1;
};
struct Branch : Node {};
struct Twig : Branch {
  int32_t twigValue = 2;
};
struct Bud : Twig {};  // never registered: resolves to its nearest registered base

TEST(TypeRegistry, ATypeRegisteredBeforeItsBaseIsLinkedWhenTheBaseRegisters) {
  TypeRegistry::Class<Node>("test.Node").Field("rootValue", &Node::rootValue);
  // Branch is not registered yet, so Twig's base is null until the next statement links it.
  TypeRegistry::Class<Twig, Branch>("test.Twig").Field("twigValue", &Twig::twigValue);
  TypeRegistry::Class<Branch, Node>("test.Branch");

  const TypeInfo* twig = TypeRegistry::Of<Twig>();
  ASSERT_TRUE(twig);
  EXPECT_EQ(twig->base, TypeRegistry::Of<Branch>());
  EXPECT_TRUE(twig->IsSubclassOf(*TypeRegistry::Of<Node>()));
  ASSERT_TRUE(twig->FindField("rootValue")) << "inherited fields are found through the late base";
  // rootValue comes from Node and twigValue from Twig; Branch declares none.
  EXPECT_EQ(twig->AllFields().size(), 2u);

  auto bud = std::make_shared<Bud>();
  EXPECT_EQ(TypeRegistry::Of(*bud), twig) << "the nearest registered base, not the one registered last";
}

struct Animal : Object {};
struct Dog : Animal {};
struct Puppy : Dog {};

TEST(TypeRegistry, TheNearestBaseOfADynamicTypeFollowsLaterRegistrations) {
  TypeRegistry::Class<Animal>("test.Animal");
  auto puppy = std::make_shared<Puppy>();
  // This lookup also caches Animal for the object, which the next registration has to invalidate.
  EXPECT_EQ(TypeRegistry::Of(*puppy), TypeRegistry::Of<Animal>());
  TypeRegistry::Class<Dog, Animal>("test.Dog");
  EXPECT_EQ(TypeRegistry::Of(*puppy), TypeRegistry::Of<Dog>()) << "a derived type registered later is nearer";
  // From here the class has its own entry, so the search for a nearest base is no longer needed.
  TypeRegistry::Class<Puppy, Dog>("test.Puppy");
  EXPECT_EQ(TypeRegistry::Of(*puppy), TypeRegistry::Of<Puppy>());
}

struct Echo : Object {
  std::string heard;
};

TEST(TypeRegistry, AHandlerStaysAliveWhileItsTypeRegistersAgainInsideIt) {
  // The handler's own state (the captured text) is read after the
  // re-registration that replaces it.
  auto registerEcho = [](auto& self) -> void {
    std::string suffix(64, '!');  // large enough to live in the handler's heap block
    TypeRegistry::Class<Echo>("test.Echo").Message("Ping", [&self, suffix](Echo& e) {
      // The type's entry drops the running handler here; the shared pointer held by the test keeps
      // suffix alive for the next line.
      self(self);
      e.heard = "pong" + suffix;
    });
  };
  registerEcho(registerEcho);
  auto echo = std::make_shared<Echo>();
  // Holds a share of the handler, which also keeps its address from being reused before the final
  // comparison.
  auto handler = TypeRegistry::Of<Echo>()->FindMessage("Ping");
  ASSERT_TRUE(handler);
  (*handler)(*echo, nullptr);
  EXPECT_EQ(echo->heard, "pong" + std::string(64, '!'));
  EXPECT_NE(TypeRegistry::Of<Echo>()->FindMessage("Ping"), handler) << "the registration replaced it";
}

struct Bell : Object {
  std::string rang;
};
struct HandBell : Bell {};

TEST(TypeRegistry, MessageLookupsFollowHandlersAddedAfterTheFirstLookup) {
  TypeRegistry::Class<Bell>("test.Bell").Message("Ring", [](Bell& b) { b.rang += "bell;"; });
  TypeRegistry::Class<HandBell, Bell>("test.HandBell");
  auto bell = std::make_shared<HandBell>();
  const TypeInfo* type = TypeRegistry::Of(*bell);
  // Looks up both type and handler on every call, so a stale cache in either would show.
  auto ring = [&](const char* name) {
    if (auto h = TypeRegistry::Of(*bell)->FindMessage(name)) (*h)(*bell, nullptr);
  };
  ring("Ring");
  EXPECT_EQ(bell->rang, "bell;") << "inherited";
  // Asking for an unknown name does not give it an id.
  EXPECT_EQ(TypeRegistry::MessageId("NoTypeAnswersThis"), 0u);
  EXPECT_FALSE(type->FindMessage("NoTypeAnswersThis"));

  // Wraps the existing entry, because calling Class again would clear its messages. Each Message
  // call raises the generation, so the table built by the first ring is rebuilt.
  ClassBuilder<HandBell>(*TypeRegistry::Find(typeid(HandBell)))
      .Message("Ring", [](HandBell& b) { b.rang += "hand;"; })
      .Message("Shake", [](HandBell& b) { b.rang += "shake;"; });
  ring("Ring");
  ring("Shake");
  EXPECT_EQ(bell->rang, "bell;hand;shake;") << "a derived handler hides the base's; a new name is found";
  EXPECT_NE(TypeRegistry::MessageId("Shake"), TypeRegistry::MessageId("Ring"));
}

}  // namespace
}  // namespace engine
