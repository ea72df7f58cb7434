/*
 * Gives quest contents their default drawing and skip hooks, and the helpers that turn a ramp
 * value into a window's alpha.
 */
#include "game/ui/quest/quest_content.h"

#include <cmath>

namespace QuestGui {

namespace {

constexpr u32 kRightButton = 2;
constexpr u32 kSpace = 32;
constexpr u32 kEscape = 27;

}  // namespace

bool IsSkipKey(u32 key) { return key == kUIKeyLeftButton || key == kRightButton || key == kSpace || key == kEscape; }

int UIQuestContent::OnKeyDown(u32 key, u32 data) {
  // The key still goes on to the base afterwards, so a click that skips can also press a button.
  if (IsSkipKey(key)) SkipStep();
  return UIWnd::OnKeyDown(key, data);
}

void UIQuestContent::DrawContent() { Draw(); }

void UIQuestContent::DrawOverFrame() {}

void UIQuestContent::SkipStep() {}

u8 AlphaByte(f32 value) {
  // Written as a negation so that NaN, which fails every comparison, gives 0 too.
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<u8>(std::lround(value));
}

void SetAlpha(UIWnd* window, f32 alpha) {
  if (window == nullptr) return;
  // With alpha 127.5, which rounds to 128, the colour 0xFF336699 becomes 0x80336699.
  window->color = (window->color & 0x00FFFFFFu) | (u32(AlphaByte(alpha)) << 24);
}

}  // namespace QuestGui
