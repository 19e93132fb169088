#include "lua_api/LuaPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lua_host/LuaBehaviour.h"
#include "lua_host/LuaHost_test.h"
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

// ---- the panel and its index as Lua sees them

// A panel template in a running Lua state: the object tree of the index's
// naming rules, with the panel reachable from Lua as `panel`.
//   Root (LuaPanel)
//     "Btn:Close button"
//     "!Tmp" / "Label" (label)
//     "!~Top" / "Icon" (sprite)
//     "Item" / "Name"      (the first of two siblings named Item)
//     "Item" / "Name"
class LuaPanelLuaTest : public test::LuaHostTest {
 protected:
  void SetUp() override {
    LuaHostTest::SetUp();
    Write("Lobby.lua", "function Main() end\nfunction CallView() end\n");
    ASSERT_TRUE(Start());
    root = engine::GameObject::Create("Root");
    panel = root->AddComponent<LuaPanel>();
    Child(root, "Btn:Close button");
    label = Child(Child(root, "!Tmp"), "Label");
    label->AddComponent<engine::UILabel>();
    top = Child(root, "!~Top");
    icon = Child(top, "Icon");
    sprite = icon->AddComponent<engine::UISprite>();
    firstItem = Child(root, "Item");
    firstName = Child(firstItem, "Name");
    Child(Child(root, "Item"), "Name");
    lbm().m_l->SetField("panel", engine::Variant(panel));
  }
  static engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& parent, const std::string& name) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Runs Lua; the error message of a failing chunk, else empty.
  std::string LuaFails(const std::string& chunk) {
    try {
      lua->DoString(chunk);
    } catch (const engine::lua::LuaError& e) {
      return e.message();
    }
    return "";
  }
  std::vector<std::string> LuaList(const std::string& expression) {
    std::vector<std::string> out;
    auto t = Eval(expression).as<std::shared_ptr<engine::lua::LuaTable>>();
    for (int i = 1; t && i <= t->Length(); ++i) out.push_back(t->Get(i).ToString());
    return out;
  }
  bool LuaTrue(const std::string& expression) { return Eval(expression).ToString() == "True"; }

  engine::Ref<engine::GameObject> root, label, top, icon, firstItem, firstName;
  engine::Ref<LuaPanel> panel;
  engine::Ref<engine::UISprite> sprite;
};

// LoadAllObjects from Lua: children before their parent, the first of two
// namesakes owning the shared paths, names cut at ":", "!" names kept in the
// paths of their children but not indexed, "!~" dropped.
TEST_F(LuaPanelLuaTest, LoadAllObjectsIndexesTheTreeByItsNamingRules) {
  lua->DoString("panel:LoadAllObjects()");
  EXPECT_EQ(LuaList("panel.orvaneObjects.keys"),
            (std::vector<std::string>{"Btn", "!Tmp/Label", "!Tmp/Label:UILabel", "Top/Icon", "Top/Icon:UISprite", "Top",
                                      "Item/Name", "Item"}));
  EXPECT_EQ(panel->orvaneObjects->getItem("Item/Name"), OrvaneObjectDictionary::Value(firstName));
  EXPECT_EQ(panel->orvaneObjects->getItem("Item"), OrvaneObjectDictionary::Value(firstItem));
  EXPECT_EQ(panel->orvaneObjects->getItem("Top/Icon:UISprite"), OrvaneObjectDictionary::Value(sprite));
  EXPECT_TRUE(LuaTrue("panel.orvaneObjects['Top/Icon:UISprite'] ~= nil")) << "Lua reaches the widget through the index";
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(LuaPanelLuaTest, SetOrvaneObjectFillsTheGivenIndexAndPutsTheUnindexedAside) {
  lua->DoString(R"(
god = OrvaneObjectDictionary.New()
aside = OrvaneObjectDictionary()
panel:SetOrvaneObject(panel.gameObject, "Win", god, aside, false)
alone = OrvaneObjectDictionary.New()
panel:SetOrvaneObject(panel.gameObject, "", alone, nil, true)
)");
  EXPECT_EQ(LuaList("god.keys").front(), "Win/Btn");
  EXPECT_EQ(LuaList("aside.keys"), std::vector<std::string>{"Win/!Tmp"});
  EXPECT_EQ(LuaList("alone.keys").size(), 8u);
  EXPECT_TRUE(panel->orvaneObjects->keys.empty()) << "the panel's own index is untouched";
  EXPECT_NE(LuaFails("panel:SetOrvaneObject(panel.gameObject, '', nil, nil, false)"), "");
}

// The indexer: a key naming no member reads the index; a missing key reads nil
// with the warning, getItem is silent, and writing a missing key is an error.
TEST_F(LuaPanelLuaTest, TheIndexerWarnsOnAMissingKeyAndGetItemDoesNot) {
  panel->LoadAllObjects();
  lua->DoString("allGo = panel.orvaneObjects");
  EXPECT_TRUE(LuaTrue("allGo.Top == allGo:getItem('Top') and allGo['Top/Icon'] ~= nil"));
  EXPECT_FALSE(world.log().Contains("is not exist"));

  EXPECT_TRUE(LuaTrue("allGo['Nowhere'] == nil"));
  EXPECT_EQ(world.log().Count("Nowhere is not exist"), 1u) << world.log().Dump();
  EXPECT_TRUE(LuaTrue("allGo:getItem('Silent') == nil"));
  EXPECT_FALSE(world.log().Contains("Silent"));

  lua->DoString("allGo['Top'] = allGo['Item']");
  EXPECT_EQ(panel->orvaneObjects->getItem("Top"), OrvaneObjectDictionary::Value(firstItem))
      << "Lua writes the panel's index itself";
  const std::string error = LuaFails("allGo['Ghost'] = allGo['Item']");
  EXPECT_NE(error.find("Ghost Not Exist"), std::string::npos) << error;
  EXPECT_FALSE(panel->orvaneObjects->ContainsKey("Ghost"));

  lua->DoString("allGo:Add('Extra', allGo.Item) allGo:Remove('Btn')");
  EXPECT_TRUE(LuaTrue("allGo:ContainsKey('Extra') and not allGo:ContainsKey('Btn') and allGo:IndexOf('Btn') == -1"));
}

TEST_F(LuaPanelLuaTest, GetNeedItemsMakesATableOfNamedLookups) {
  panel->LoadAllObjects();
  lua->DoString(R"(
need = panel.orvaneObjects:GetNeedItems({ "icon", "Top/Icon", "sprite", "Top/Icon:UISprite", "gone", "Nope" })
odd = panel.orvaneObjects:GetNeedItems({ "icon", "Top/Icon", "sprite" })
)");
  EXPECT_TRUE(LuaTrue("need.icon ~= nil and need.icon == panel.orvaneObjects['Top/Icon']"));
  EXPECT_TRUE(LuaTrue("need.sprite == panel.orvaneObjects['Top/Icon:UISprite'] and need.gone == nil"));
  EXPECT_FALSE(world.log().Contains("Nope")) << "a missing key is nil without a log";
  EXPECT_TRUE(LuaTrue("odd == nil"));
  EXPECT_EQ(Errors(), std::vector<std::string>{"number error"});
}

TEST_F(LuaPanelLuaTest, GetOrvaneObjectPathFollowsTheIndexNames) {
  struct Case {
    std::string lua, path;
  };
  lbm().m_l->SetField("icon", engine::Variant(icon));
  lbm().m_l->SetField("label", engine::Variant(label));
  lbm().m_l->SetField("btn", engine::Variant(root->transform()->GetChild(0)->gameObjectRef()));
  for (const Case& c : {Case{"panel:GetOrvaneObjectPath(icon, '')", "Top/Icon"},
                        Case{"panel:GetOrvaneObjectPath(icon, 'Deep/Leaf')", "Top/Icon/Deep/Leaf"},
                        Case{"panel:GetOrvaneObjectPath(label, '')", "!Tmp/Label"},
                        Case{"panel:GetOrvaneObjectPath(btn, 'X')", "Btn/X"}}) {
    SCOPED_TRACE(c.lua);
    EXPECT_EQ(Eval(c.lua).ToString(), c.path);
  }
  lbm().m_l->SetField("stranger", engine::Variant(engine::GameObject::Create("Stranger")));
  EXPECT_NE(LuaFails("return panel:GetOrvaneObjectPath(stranger, '')").find("not under the panel"), std::string::npos);
}

// The index travels with a template: a clone's index points at the clone's objects.
TEST_F(LuaPanelLuaTest, AClonedPanelIndexesTheClonesObjects) {
  panel->LoadAllObjects();
  auto clone = engine::Instantiate(root);
  auto index = clone->GetComponent<LuaPanel>()->orvaneObjects;
  ASSERT_NE(index, panel->orvaneObjects);
  EXPECT_EQ(index->keys, panel->orvaneObjects->keys);
  auto icon2 = index->getItem("Top/Icon");
  ASSERT_TRUE(icon2);
  EXPECT_NE(icon2, OrvaneObjectDictionary::Value(icon));
  EXPECT_EQ(clone->GetComponent<LuaPanel>()->GetOrvaneObjectPath(icon2.As<engine::GameObject>(), ""), "Top/Icon");
}

// The view publishes the panel's index itself: what Lua reads through allGo is
// what native code indexed, with the indexer's rule for a missing key.
TEST_F(LuaPanelLuaTest, TheViewPublishesTheIndexItself) {
  panel->LoadAllObjects();
  root->SetActive(false);
  auto view = root->AddComponent<LuaBehaviour>();
  view->luaModelName = "Shop";
  root->SetActive(true);
  EXPECT_TRUE(LuaTrue("Shop.allGo == panel.orvaneObjects and Shop.allGo.Top == panel.orvaneObjects:getItem('Top')"));
  EXPECT_TRUE(LuaTrue("Shop.allGo.Missing == nil"));
  EXPECT_EQ(world.log().Count("Missing is not exist"), 1u) << world.log().Dump();
  panel->orvaneObjects->Add("Later", OrvaneObjectDictionary::Value(icon));
  EXPECT_TRUE(LuaTrue("Shop.allGo.Later ~= nil")) << "entries added later are seen";
}

}  // namespace
}  // namespace OmbrelScript
