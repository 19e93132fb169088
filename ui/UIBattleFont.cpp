/*
 * Dresses the two labels of a combat number and fades them out. SetFont turns the kind into an
 * index with FontIndex, takes that entry of the lazily loaded font list and gives it to both
 * labels. FadeOut then runs the alpha tween of each label. A missing label is skipped throughout.
 */
#include "ui/UIBattleFont.h"

#include "core/settings/GlobalSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "resources/ResourceManager.h"

namespace OmbrelClient::Framework {

namespace {

// The fade of one label: its alpha tween enabled, timed and played forward.
float FadeLabel(const engine::Ref<engine::UILabel>& label, float duration) {
  if (!label) return 0;
  auto tween = label->gameObject()->GetComponent<engine::TweenAlpha>();
  if (!tween) return 0;
  tween->set_enabled(true);
  tween->duration = duration;
  tween->PlayForward();
  return tween->duration;
}

}  // namespace

// An empty list means not loaded yet. Each id adds an entry even when its load fails, so positions
// keep matching kFontIds and a failed load is not tried again.
const std::vector<engine::Ref<engine::UIFont>>& UIBattleFont::fontlist() {
  if (m_fontlist.empty()) {
    m_fontObject.clear();
    for (const char* id : kFontIds) {
      auto go = Resource::ResourceManager::Load<engine::GameObject>(id);
      m_fontObject.push_back(go);
      m_fontlist.push_back(go ? go->GetComponent<engine::UIFont>() : engine::Ref<engine::UIFont>());
    }
  }
  return m_fontlist;
}

// For example, 3 gives 4 (HuixueFont), 9 gives 2 (BaojiFont), and 7 or -1 falls back to 0.
int32_t UIBattleFont::FontIndex(int32_t type) {
  static constexpr int32_t kFirstKinds[] = {0, 1, 0, 4};
  if (type >= 0 && type <= 3) return kFirstKinds[type];
  if (type == 9) return 2;
  if (type == 8) return 3;
  return 0;
}

void UIBattleFont::SetFont(int32_t type, const std::string& wenziString, const std::string& shuziString) {
  for (auto* label : {wenzi.get(), shuzi.get()}) {
    if (!label) continue;
    label->fontSize = 33;
    label->spacingX = -9;
  }
  const int32_t index = FontIndex(type);
  // This must follow the loop above, whose spacing of -9 it replaces.
  if (type == 8 || type == 9) {
    if (shuzi) shuzi->depth = maxDepth;
    if (shuzi) shuzi->spacingX = -20;
    if (wenzi) wenzi->spacingX = -20;
    if (wenzi) wenzi->depth = maxDepth;
  }
  const auto& fonts = fontlist();
  const auto font = static_cast<size_t>(index) < fonts.size() ? fonts[index] : engine::Ref<engine::UIFont>();
  if (wenzi) wenzi->bitmapFont = font;
  if (shuzi) shuzi->bitmapFont = font;
  if (shuzi) shuzi->text = wenziString + shuziString;
}

float UIBattleFont::FadeOut() {
  const float duration = GlobalSettings::Instance() ? GlobalSettings::fadeOutDuration() : 0.0f;
  FadeLabel(wenzi, duration);
  return FadeLabel(shuzi, duration);
}

}  // namespace OmbrelClient::Framework
