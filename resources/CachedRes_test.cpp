/*
 * Checks the built-in object caches against files written to a temporary resource folder. The
 * tests cover cache keys, the texts of not-found errors, the self-removing spell clones and the
 * lookups that answer null instead of throwing. Files are written with an extension but asked for
 * without it, as "Misc/a.txt" is loaded by "Misc/a".
 */
#include <gtest/gtest.h>

#include "core/text/NotFoundException.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "resources/CachedRes.h"
#include "resources/ResourceWorld_test.h"
#include "skills/DestroySpellTimed.h"

namespace OmbrelClient::Resource::test {
namespace {

using engine::GameObject;

// A built-in resource folder of our own. The caches live for the whole
// process, so every test uses paths of its own.
class CachedResTest : public ResourceWorld {
 protected:
  // The engine's resource root is pointed at "res" below tmp, the same folder BuiltIn writes to.
  void SetUp() override {
    ResourceWorld::SetUp();
    engine::Resources::SetRoot(tmp / "res");
  }
  void BuiltIn(const std::string& path, const std::string& text) { Write(tmp / ("res/" + path), text); }

  // Returns the error text of a NotFoundException, or a marker text when the call returns
  // normally. Any other exception passes through and fails the test.
  template <class F>
  static std::string NotFoundText(F&& f) {
    try {
      f();
    } catch (const NotFoundException& e) {
      return e.errInfo;
    }
    return "<nothing thrown>";
  }
};

TEST_F(CachedResTest, LookupsCacheTheBuiltInObjectByPath) {
  BuiltIn("Audio/hit.txt", "not a clip");
  BuiltIn("Misc/a.txt", "a");
  auto a = CachedRes::loadRes("Misc/a");
  ASSERT_TRUE(a);
  // With the file deleted and the engine's own resources cleared, only the CachedRes map can still
  // supply the object.
  std::filesystem::remove_all(tmp / "res/Misc");
  engine::Resources::Clear();
  EXPECT_EQ(CachedRes::loadRes("Misc/a"), a) << "the second lookup never reaches the folder";
  EXPECT_EQ(CachedRes::_res().count("Misc/a"), 1u);

  EXPECT_FALSE(CachedRes::getAudio("hit")) << "a text asset is no audio clip";
  EXPECT_EQ(CachedRes::_audios().count("Audio/hit"), 1u) << "cached under \"Audio/\" + the name all the same";
  EXPECT_FALSE(CachedRes::getTex("Audio/hit")) << "a cache of its own: loaded again, and no texture";
  EXPECT_EQ(CachedRes::_textures().count("Audio/hit"), 1u);
}

TEST_F(CachedResTest, MissingBuiltInObjectsRaiseNotFound) {
  EXPECT_EQ(NotFoundText([] { CachedRes::loadRes("Nothing/here"); }), "resource:Nothing/here is not found!");
  // The message names the full path, prefix included, whereas getUITemplate below reports just the
  // bare name.
  EXPECT_EQ(NotFoundText([] { CachedRes::getAudio("none"); }), "resource:Audio/none is not found!");
  EXPECT_EQ(NotFoundText([] { CachedRes::getUITemplate("NoSuchUI"); }), "NoSuchUI");
  EXPECT_EQ(CachedRes::_res().count("Nothing/here"), 0u) << "nothing cached for a miss";

  BuiltIn("UITemplate/Item.prefab.json", R"({"name": "Item"})");
  auto item = CachedRes::getUITemplate("Item");
  ASSERT_TRUE(item);
  EXPECT_EQ(CachedRes::getUITemplate("Item"), item);
  EXPECT_EQ(CachedRes::_uiTemps().count("Item"), 1u) << "cached under the bare name";
  BuiltIn("UITemplate/Text.txt", "x");
  // The typed load rejects the text asset, so the result is the same error as for a missing file.
  EXPECT_EQ(NotFoundText([] { CachedRes::getUITemplate("Text"); }), "Text") << "a text asset is no template";
}

TEST_F(CachedResTest, ClonedSpellsCarryOneDestroySpellTimedAndRemoveThemselves) {
  BuiltIn("Spell/Plain.prefab.json", R"({"name": "Plain"})");
  // This template already carries the component, which exercises the branch that adds nothing.
  BuiltIn("Spell/Timed.prefab.json", R"({"name": "Timed", "components": [{"type": "DestroySpellTimed"}]})");
  BuiltIn("Spell/notes.txt", "x");

  auto plain = CachedRes::getClonedSpell("Spell/Plain");
  auto timed = CachedRes::getClonedSpell("Spell/Timed");
  ASSERT_TRUE(plain && timed);
  EXPECT_EQ(plain->GetComponents<DestroySpellTimed>().size(), 1u);
  EXPECT_EQ(timed->GetComponents<DestroySpellTimed>().size(), 1u) << "no second one";
  EXPECT_FALSE(CachedRes::getSpellPrefab("Spell/Plain")->GetComponent<DestroySpellTimed>())
      << "the template itself is untouched";

  // Without particle systems the spell's life is 0: gone at the end of this frame.
  world.RunFrames(1);
  // The variables still hold their references, but a reference to a destroyed engine object tests
  // as false.
  EXPECT_FALSE(plain);
  EXPECT_FALSE(timed);

  // The path is padded on the right to 15 characters: "Spell/notes" has 11, so four spaces are
  // added before the one in the format text.
  EXPECT_EQ(NotFoundText([] { CachedRes::getClonedSpell("Spell/notes"); }),
            "spellprefab:Spell/notes     is not found!");
  // Nothing exists at this path, so the error comes from getFrom, without the padding.
  EXPECT_EQ(NotFoundText([] { CachedRes::getClonedSpell("Spell/None"); }), "resource:Spell/None is not found!");
}

TEST_F(CachedResTest, UnitsAreNotCachedAndShinedFiguresNeedAName) {
  BuiltIn("Unit/U1.prefab.json", R"({"name": "U1"})");
  auto unit = CachedRes::getClonedUnit("Unit/U1");
  ASSERT_TRUE(unit);
  // The suffix shows that the result is an instance and not the template itself.
  EXPECT_EQ(unit->name(), "U1(Clone)");
  EXPECT_FALSE(CachedRes::getClonedUnit("Unit/None"));
  EXPECT_FALSE(CachedRes::getUnitAtResPath("Unit/None"));

  EXPECT_FALSE(CachedRes::GetShinedFigure(""));
  // A non-empty name does reach the lookup, and a missing texture then throws instead of giving
  // null.
  EXPECT_EQ(NotFoundText([] { CachedRes::GetShinedFigure("9"); }),
            "resource:Texture/MagicBottle/Shined_figures_9 is not found!");
  EXPECT_FALSE(CachedRes::getSkinTex(1));
  EXPECT_FALSE(CachedRes::getFullImgs(1));
}

}  // namespace
}  // namespace OmbrelClient::Resource::test
