/*
 * Plays a map assembly as a small state machine driven by Update. One piece goes from phase 0
 * (fade) to 1 (effect); two pieces go from 2 (fade) through 3 (slide) to 4 (seam and effect).
 * SetVariant picks the starting phase and must come before LoadFromIni, which creates children to
 * suit the variant. Drawing is split in two passes so that the effects can lie over the window's
 * frame.
 */
#include "game/ui/quest/map_quest.h"

#include <cmath>

#include "game/core/util/app_text.h"
#include "game/ui/quest/quest_ramp.h"
#include "game/ui/widgets/layout.h"

namespace QuestGui {

namespace {

bool IsEffect(const UIWnd* w) {
  return CompareNoCase(w->GetSectionName(), "Fx1") == 0 || CompareNoCase(w->GetSectionName(), "Fx2") == 0;
}

void ShowAndRestart(UIWnd* w) {
  if (w == nullptr) return;
  w->SetHidden(false);
  w->Reset();
}

}  // namespace

void UIMapQuest::SetVariant(i32 value) {
  variant = value;
  StartRamp(alphaRamp, kFadeMs, 0.0f, 255.0f);
  phase = variant == 1 ? 2 : 0;
}

// Does not call the base loader, so the section name and iniFile are set by hand at the end.
void UIMapQuest::LoadFromIni(const char* file, const char* section) {
  (void)section;
  if (variant == 0) {
    if (UIWnd* fx = CreateLayoutChild(this, file, "Fx1", true)) fx->SetHidden(true);
  } else {
    if (UIWnd* fx = CreateLayoutChild(this, file, "Fx2", true)) fx->SetHidden(true);
    if (UIWnd* right = CreateLayoutChild(this, file, "Right", true))
      StartRamp(rightRamp, kSlideMs, f32(right->x), f32(right->x) - kSlide);
  }
  if (UIWnd* left = CreateLayoutChild(this, file, "Left", true))
    StartRamp(leftRamp, kSlideMs, f32(left->x), f32(left->x) + kSlide);
  if (variant == 1) {
    if (UIWnd* seam = CreateLayoutChild(this, file, "Seam", true)) seam->SetHidden(true);
  }
  SetSectionName("MapQuest");
  iniFile = file != nullptr ? file : "";
}

int UIMapQuest::Update(int dt) {
  UIWnd* left = FindChildByName(this, "Left");
  UIWnd* right = FindChildByName(this, "Right");
  switch (phase) {
    case 0:
      // Written before the ramp advances, so the first update shows the piece fully transparent.
      SetAlpha(left, alphaRamp.current);
      if (alphaRamp.Advance(dt)) {
        ShowAndRestart(FindChildByName(this, "Fx1"));
        phase = 1;
      }
      break;
    case 2:
      SetAlpha(left, alphaRamp.current);
      SetAlpha(right, alphaRamp.current);
      if (alphaRamp.Advance(dt)) phase = 3;
      break;
    case 3:
      rightRamp.Advance(dt);
      // Both slides last kSlideMs and start together, so the end of the left one stands for both.
      if (leftRamp.Advance(dt)) {
        if (UIWnd* seam = FindChildByName(this, "Seam")) seam->SetHidden(false);
        ShowAndRestart(FindChildByName(this, "Fx2"));
        phase = 4;
      }
      if (left != nullptr) left->x = i16(std::lround(leftRamp.current));
      if (right != nullptr) right->x = i16(std::lround(rightRamp.current));
      break;
    default: break;
  }
  return UIWnd::Update(dt);
}

void UIMapQuest::DrawContent() {
  if (IsHidden()) return;
  for (int i = 0; i < ChildCount(); ++i)
    if (UIWnd* c = Child(i); c != nullptr && !IsEffect(c)) c->Draw();
}

void UIMapQuest::DrawOverFrame() {
  if (IsHidden()) return;
  for (const char* name : {"Fx1", "Fx2"})
    if (UIWnd* fx = FindChildByName(this, name)) fx->Draw();
}

}  // namespace QuestGui
