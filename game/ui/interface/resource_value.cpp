/*
 * Draws a resource picture and its number, each with its own timed scaling effect. StartLackPulse
 * and Reset arm the two timers, Update advances them, and Draw asks ImageSize and NumberScale for
 * the sizes of the moment. The effects are independent and may run together.
 */
#include "game/ui/interface/resource_value.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/font.h"
#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"

namespace Interface {

namespace {

constexpr u32 kImageMode = grMode(30, 1, 2, 4);
constexpr u32 kTintedMode = grMode(30, 1, 4, 4);

u32 AlphaOf(u32 colour) { return colour & 0xFF000000u; }

}  // namespace

UIResourceValue::UIResourceValue() {
  // Both timers begin finished, so LackPulseRunning is false until the first StartLackPulse.
  lackPulse.run = cTimerCounter{0, 0, kTimerFinished};
  lackPulse.pause = cTimerCounter{0, 0, kTimerFinished};
}

void UIResourceValue::LoadFromIni(const char* file, const char* section) {
  UIWndSprite::LoadFromIni(file, section);
  numberX = iniGetInt(file, section, "numberX", 0);
  numberY = iniGetInt(file, section, "numberY", 0);
  imageX = iniGetInt(file, section, "imageX", 0);
  imageY = iniGetInt(file, section, "imageY", 0);
}

void UIResourceValue::StartLackPulse() {
  StartCurvePulse(lackPulse, kPulseMs, 1.0f, 1.5f, 1.0f, kPulsePauseMs, kPulseRuns);
}

bool UIResourceValue::LackPulseRunning() const {
  // Testing both timers covers the gaps between pulses as well as the pulses themselves.
  return !lackPulse.run.Has(kTimerFinished) || !lackPulse.pause.Has(kTimerFinished);
}

void UIResourceValue::Reset() {
  // The fresh timer drops the finished flag, so a pop already under way starts over. With
  // popRestart at 0 it runs once.
  numberPop = cTimerCounter{0, kPopMs, 0};
  popRestart = 0;
  numberPop.Rewind();
}

int UIResourceValue::Update(int dt) {
  if (numberPop.Update(dt) && popRestart != 0) numberPop.Rewind();
  lackPulse.Update(dt);
  return UIWnd::Update(dt);
}

void UIResourceValue::ImageSize(i32& w, i32& h) const {
  const CSprite* image = StateSprite(0);
  w = image != nullptr ? image->width : 0;
  h = image != nullptr ? image->frameHeight : 0;
  if (!LackPulseRunning()) return;
  const f32 scale = lackPulse.GetValue();
  w = i32(std::nearbyint(f32(w) * scale));
  h = i32(std::nearbyint(f32(h) * scale));
}

f32 UIResourceValue::NumberScale() const {
  return NumberPopRunning() ? EvalCurve3(popKnots, popValues, numberPop.GetProgress()) : 1.0f;
}

int UIResourceValue::Draw() {
  if (IsHidden()) return 0;
  CSprite* image = StateSprite(0);
  if (image != nullptr) {
    i32 w = 0;
    i32 h = 0;
    ImageSize(w, h);
    // Half the drawn size is taken from the unscaled centre, so the picture grows around its
    // middle. A width of 40 at scale 1.5 becomes 60, and left is x + imageX + 20 - 30, ten pixels
    // further out.
    const i32 left = x + image->width / 2 + imageX - w / 2;
    const i32 top = y + image->frameHeight / 2 + imageY - h / 2;
    grDrawSpriteScaledEx(kImageMode, left, top, w, h, image, 0, 0, image->width, image->frameHeight,
                         AlphaOf(color) | 0x00FFFFFFu, 0);
  }
  if (font == nullptr) return 0;
  const f32 scale = NumberScale();
  const bool pop = NumberPopRunning();
  // While popping, only the window's alpha survives: 0x80FFFFFF becomes 0x800F9202.
  const u32 colour = pop ? (AlphaOf(color) | kPopColour) : color;
  grDrawTextScaledW(pop ? kTintedMode : kImageMode, font, x + xs / 2 + numberX, y + ys / 2 + numberY, scale, scale,
                    text, colour, 0, 0, 0);
  return 0;
}

}  // namespace Interface
