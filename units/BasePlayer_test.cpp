#include "units/BasePlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Character {
namespace {

// A player whose play and stop tell their listeners the code they were given.
class CodePlayer : public BasePlayer {
 public:
  int32_t code = 0;
  void Play() override { OnPlayCallback.Invoke(code); }
  void Stop() override { OnStopCallback.Invoke(code); }
};

TEST(BasePlayerTest, DestroyingTheObjectDropsEveryListener) {
  test::ClientWorld world;
  auto go = engine::GameObject::Create("effect");
  auto player = go->AddComponent<CodePlayer>();
  player->code = 4;
  std::vector<int32_t> heard;
  auto note = [&](int32_t c) { heard.push_back(c); };
  player->OnPlayCallback += note;
  player->OnStopCallback += note;
  player->OnDestroyCallback += note;
  player->Play();
  player->Stop();
  EXPECT_EQ(heard, (std::vector<int32_t>{4, 4}));
  std::shared_ptr<CodePlayer> kept = player.shared();  // the memory, read after the object is gone
  engine::Destroy(go);
  world.RunFrames(1);
  EXPECT_TRUE(kept->OnPlayCallback.empty());
  EXPECT_TRUE(kept->OnStopCallback.empty());
  EXPECT_TRUE(kept->OnDestroyCallback.empty());
}

}  // namespace
}  // namespace OmbrelClient::Character
