#pragma once
// UIBattleFont: the two labels of a floating combat number (a word and a
// number) and the bitmap font, size, spacing and depth each kind of number
// takes. The five font templates ("GongjiFont", "DiaoxueFont", "BaojiFont",
// "BaojiFontLM", "HuixueFont") are loaded through the resource manager on
// the first SetFont and their font components kept in that order; a
// template that does not load leaves its entry empty (the label then draws
// with the default font). Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class UIFont;
class UILabel;
}  // namespace engine

namespace OmbrelClient::Framework {

class UIBattleFont : public engine::Behaviour {
 public:
  static constexpr std::array<const char*, 5> kFontIds = {"GongjiFont", "DiaoxueFont", "BaojiFont", "BaojiFontLM",
                                                          "HuixueFont"};

  std::vector<engine::Ref<engine::GameObject>> m_fontObject;  // the templates, loaded on first use
  std::vector<engine::Ref<engine::UIFont>> m_fontlist;        // their fonts, by index
  engine::Ref<engine::UILabel> wenzi;                         // template: the word label
  engine::Ref<engine::UILabel> shuzi;                         // template: the number label
  int32_t maxDepth = 100;

  // The font list, built on first use.
  const std::vector<engine::Ref<engine::UIFont>>& fontlist();
  // The index into the font list of a BattleFontType value (any int).
  static int32_t FontIndex(int32_t type);
  // Font, size 33 and spacing of both labels; critical hits (8, 9) draw on
  // top with tighter spacing. The number label shows word + number.
  void SetFont(int32_t type, const std::string& wenziString, const std::string& shuziString);
  // Fades both labels out with their alpha tweens over fadeOutDuration; the
  // number label's tween duration (0 without its tween).
  float FadeOut();
};

}  // namespace OmbrelClient::Framework
