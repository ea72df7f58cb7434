// A map object's animation step, highlight pulse, drawing and debug overlays.
#include <cmath>
#include <cstdio>

#include "engine/gr/grprim.h"
#include "game/core/debug/debug_switches.h"
#include "game/map/core/map_object.h"

namespace Map {

namespace {

constexpr i32 kPulsePeriod = 1000;
constexpr i32 kPulseRepeats = 3;
constexpr u32 kWhite = 0xFFFFFFFF;
constexpr u32 kFaintWhite = 0x64FFFFFF;
constexpr u32 kRed = 0xFFFF0000;
constexpr u32 kBlack = 0xFF000000;
constexpr i32 kFogAreaDots = 200;

Point Offset(Point p, i32 dx, i32 dy) { return {p.x + dx, p.y + dy}; }

// The pulse overlay: alpha 0x32, red and green trunc(100 v), blue trunc(50 v).
u32 PulseColour(f32 v) {
  const u32 base = cObject::kOverlayPulseColour;
  const u32 r = u32(f32((base >> 16) & 0xFF) * v);
  const u32 g = u32(f32((base >> 8) & 0xFF) * v);
  const u32 b = u32(f32(base & 0xFF) * v);
  // Alpha is taken over unscaled. A v of 0.5 gives 50, 50 and 25, that is 0x32323219; v has to
  // stay between 0 and 2.55, or red would spill into the alpha bits.
  return (base & 0xFF000000) | r << 16 | g << 8 | b;
}

}  // namespace

void cObject::UpdateAnimation(i32 dt) {
  cAnimation& current = GetAnimation(i32(currentAnimation));
  // A looping animation starts over when its clock ends; without the flag nothing here rewinds it.
  if (current.clock.Update(dt) && (current.flags & kAnimLoop) != 0) current.SetTime(0);
  if (!Has(ObjectFlags::Highlighted)) return;
  // Sampled before the timer advances, so the first step shows the pulse at time 0.
  overlayColour = PulseColour(highlightPulse.GetValue());
  if (highlightPulse.Update(dt)) {
    SetFlag(ObjectFlags::Highlighted, false);
    // The resting colour has to come back because a focused object goes on drawing the overlay
    // after the pulse has ended.
    overlayColour = kOverlayColour;
  }
}

void cObject::SetHighlight(bool on) {
  SetFlag(ObjectFlags::Highlighted, on);
  if (!on) return;
  // A fresh timer drops the progress of an earlier pulse, so highlighting again starts from the
  // first of the three.
  highlightPulse = cCurveTimer{};
  highlightPulse.run = cTimerCounter{0, kPulsePeriod, 0};
  // The curve reaches 1 halfway, at 500 ms of the 1000; the values at both ends keep the timer's
  // defaults.
  highlightPulse.knots[1] = 0.5f;
  highlightPulse.knots[2] = 1.0f;
  highlightPulse.values[1] = 1.0f;
  // A pause of no length, finished from the start, so the pulses follow each other without a gap.
  highlightPulse.pause = cTimerCounter{0, 0, kTimerFinished};
  highlightPulse.repeatCount = kPulseRepeats;
}

void cObject::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  cAnimation& current = GetAnimation(i32(currentAnimation));
  const Point delta = GetAnimDelta(i32(currentAnimation));
  const Point at = Offset(OffsetRoundedPoint(position, *context), delta.x, delta.y);
  // A faded object is drawn without the highlight, even when it has the focus.
  if (context->alpha != 255) {
    current.DrawScaledXYAlpha(at, context->scaleX, context->scaleY, context->alpha);
    return;
  }
  current.DrawScaledXYAlpha(at, context->scaleX, context->scaleY, 255);
  // The overlay is a second pass over the same picture at the same place and scale; animations
  // with kAnimAdd get none.
  if (IsHighlighted() && (current.flags & kAnimAdd) == 0) {
    current.DrawScaledEx(at, context->scaleX, context->scaleY, overlayMode, overlayColour, -1);
  }
}

void cObject::DrawDebug(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const Point at = OffsetRoundedPoint(position, *context);
  if ((debugBits & ObjectDebugBits::ShowBound) != 0) DrawBoundBox(at);
  if (DebugSwitchOn(DebugSwitch::Game_Map_Show_Object_Support_Point) ||
      (debugBits & ObjectDebugBits::ShowSupportPoints) != 0) {
    DrawSupportPoints(at);
  }
  if (DebugSwitchOn(DebugSwitch::Game_Map_Show_Object_Id) || (debugBits & ObjectDebugBits::ShowId) != 0) {
    DrawIdText(at);
  }
  // The area disappears from the debug view once revealed, since RevealFogArea clears the flag.
  if (DebugSwitchOn(DebugSwitch::Game_Map_Show_Object_Fog_Area) && Has(ObjectFlags::FogArea)) DrawFogArea(at);
}

void cObject::DrawBoundBox(Point at) const {
  // Spans the half sizes around the offset centre: at x 100 with boundX 5 and boundXS 10 it runs
  // from 95 to 115. HitTest excludes these edges.
  grDrawRect(at.x + boundX - boundXS, at.y + boundY - boundYS, at.x + boundX + boundXS, at.y + boundY + boundYS,
             Has(ObjectFlags::Focused) ? kFaintWhite : kWhite);
}

void cObject::DrawSupportPoints(Point at) const {
  // supportsAmount is a public field, so the second test keeps a larger value inside the array.
  for (i32 i = 0; i < supportsAmount && i < kSupportPoints; ++i) {
    const Point s = Offset(at, supports[i].x, supports[i].y);
    grDrawRect(s.x - 4, s.y - 4, s.x + 4, s.y + 4, kRed);
  }
}

void cObject::DrawIdText(Point at) const {
  grFillRect(at.x, at.y, at.x + 30, at.y + 20, kWhite);
  char text[16];
  // The longest id, -2147483648, takes 12 bytes with its terminator.
  std::snprintf(text, sizeof text, "%d", id);
  grDrawDebugText(at.x + 5, at.y + 2, text, kBlack);
}

void cObject::DrawFogArea(Point at) const {
  const Point centre = Offset(at, fogAreaDeltaX, fogAreaDeltaY);
  for (i32 i = 0; i < kFogAreaDots; ++i) {
    // The angle grows by 0.0628 per dot and ends near 12.5, almost two turns, so dots 100 to 199
    // nearly retrace the first hundred.
    const f32 a = f32(i) / 100.0f * 2.0f * 3.14f;
    const Point q = Offset(centre, i32(std::nearbyint(f32(fogAreaRadius) * std::cos(a))),
                           i32(std::nearbyint(f32(fogAreaRadius2) * std::sin(a))));
    grFillRect(q.x - 2, q.y - 2, q.x + 2, q.y + 2, kRed);
  }
}

}  // namespace Map
