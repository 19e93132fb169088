#include <gtest/gtest.h>

#include "core/settings/Constants.h"
#include "core/text/CommonUtils.h"
#include "core/text/NotFoundException.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/test/World.h"

namespace OmbrelClient::Utils {
namespace {

class CommonUtilsTest : public ::testing::Test {
 protected:
  engine::test::World world;
};

TEST_F(CommonUtilsTest, DestroyTakesEffectAtTheEndOfTheFrameOrAfterTheDelay) {
  auto now = engine::GameObject::Create("now");
  auto later = engine::GameObject::Create("later");
  CommonUtils::DestroyObject(now);
  CommonUtils::DestroyObject(later, 1.0f);
  EXPECT_TRUE(now) << "still there until the destruction phase";
  world.RunFrames(1);
  EXPECT_FALSE(now);
  EXPECT_TRUE(later);
  world.RunFrames(40);
  EXPECT_FALSE(later);
  CommonUtils::DestroyObject(engine::Ref<engine::Object>());  // null is ignored
}

TEST_F(CommonUtilsTest, SetActive) {
  auto go = engine::GameObject::Create("go");
  CommonUtils::SetActive(go, false);
  EXPECT_FALSE(go->activeSelf());
  CommonUtils::SetActive(go, true);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_THROW(CommonUtils::SetActive(engine::Ref<engine::GameObject>(), true), engine::NullReferenceException);
  CommonUtils::DestroyObject(go);
  world.RunFrames(1);
  EXPECT_THROW(CommonUtils::SetActive(go, true), engine::MissingReferenceException);
}

TEST_F(CommonUtilsTest, LayerMasksComeFromTheLayerNames) {
  int32_t unit = engine::LayerMask::NameToLayer("Unit");
  int32_t monster = engine::LayerMask::NameToLayer("Monster");
  ASSERT_GE(unit, 0);
  ASSERT_GE(monster, 0);
  EXPECT_EQ(Constants::LAYER_HM(), (1 << unit) | (1 << monster));
  int32_t select = engine::LayerMask::NameToLayer("EntityelectObj");
  EXPECT_EQ(Constants::LAYER_EntityelectObj(), select < 0 ? 0 : 1 << select);
}

TEST(NotFoundException, CarriesItsTextApartFromTheDefaultMessage) {
  try {
    throw NotFoundException("resource:Prefab/X is not found!");
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "Exception of type 'NotFoundException' was thrown.");
    auto* nf = dynamic_cast<const NotFoundException*>(&e);
    ASSERT_NE(nf, nullptr);
    EXPECT_EQ(nf->errInfo, "resource:Prefab/X is not found!");
  }
}

}  // namespace
}  // namespace OmbrelClient::Utils
