#include "lua_api/LuaPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelScript {
namespace {

using Value = OrvaneObjectDictionary::Value;

class OrvaneObjectDictionaryTest : public ::testing::Test {
 protected:
  Value Object(const std::string& name) { return Value(engine::GameObject::Create(name)); }
  static std::vector<std::string> Keys(const OrvaneObjectDictionary& d) {
    std::vector<std::string> out;
    for (const auto& [key, value] : d) out.push_back(key);
    return out;
  }
  OmbrelClient::test::ClientWorld world;
};

// The stored order is the lookup order: entries keep the order they were
// added in, not the order of their keys, and the first entry of a key wins.
TEST_F(OrvaneObjectDictionaryTest, EntriesKeepInsertionOrderAndTheFirstEntryOfAKeyWins) {
  OrvaneObjectDictionary d;
  const Value title = Object("Title"), button = Object("Btn"), again = Object("Again");
  d.Add("Top/Title", title);
  d.Add("Btn:UIButton", button);
  d.Add("Btn", button);
  d.AddWhithoutException("Top/Title", again);
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"Top/Title", "Btn:UIButton", "Btn"}));
  EXPECT_EQ(d.values.size(), 3u);
  EXPECT_EQ(d.getItem("Top/Title"), title) << "the second add of a key changes nothing";
  EXPECT_EQ(d.IndexOf("Btn"), 2);
  EXPECT_EQ(d.IndexOf("btn"), -1) << "keys compare exactly";
  EXPECT_FALSE(world.log().Contains("is not exist"));

  d.Remove("Btn:UIButton");
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"Top/Title", "Btn"}));
  EXPECT_EQ(d.getItem("Btn"), button) << "values move with their keys";
  d.Remove("Nothing");
  EXPECT_EQ(d.keys.size(), 2u);

  OrvaneObjectDictionary one("Only", title);
  EXPECT_EQ(Keys(one), std::vector<std::string>{"Only"});
}

TEST_F(OrvaneObjectDictionaryTest, AMissingKeyWarnsWhenReadThroughTheIndexerAndIsAnErrorWhenWritten) {
  OrvaneObjectDictionary d;
  const Value title = Object("Title"), other = Object("Other");
  d.Add("Title", title);

  EXPECT_EQ(d.Get("Title"), title);
  EXPECT_FALSE(d.Get("Missing"));
  EXPECT_EQ(world.log().Count("Missing is not exist"), 1u) << world.log().Dump();
  EXPECT_FALSE(d.getItem("Gone")) << "getItem is silent";
  EXPECT_FALSE(world.log().Contains("Gone"));

  d.Set("Title", other);
  EXPECT_EQ(d.getItem("Title"), other);
  try {
    d.Set("Missing", other);
    ADD_FAILURE() << "written";
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "Missing Not Exist");
  }
  EXPECT_EQ(d.keys.size(), 1u) << "a failed write adds nothing";
}

// Arrays written from outside with unequal lengths are read up to the shorter
// one and made parallel again by the next add.
TEST_F(OrvaneObjectDictionaryTest, ArraysOfUnequalLengthsAreNeverReadPastTheShorterOne) {
  OrvaneObjectDictionary d;
  d.keys = {"a", "b", "c"};
  d.values = {Object("A")};
  EXPECT_EQ(Keys(d), std::vector<std::string>{"a"});
  EXPECT_FALSE(d.ContainsKey("c"));
  EXPECT_FALSE(d.getItem("b"));
  d.Add("d", Object("D"));
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(d.keys.size(), d.values.size());
}

TEST_F(OrvaneObjectDictionaryTest, ThePanelTypesAreRegisteredUnderTheScriptNamespace) {
  for (const char* name : {"OmbrelScript.LuaPanel", "OmbrelScript.LuaPanelManager"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(engine::TypeRegistry::FindByName(name));
  }
  EXPECT_FALSE(engine::TypeRegistry::FindByName("OmbrelClient.Framework.LuaPanel"));
}

}  // namespace
}  // namespace OmbrelScript
