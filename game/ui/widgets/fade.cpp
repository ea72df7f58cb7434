/*
 * Runs a black rectangle's alpha along a ramp. Start sets the ramp's ends and restarts it, Update
 * advances it and reports the end through the parent's OnCommand, and Draw paints what DrawnAlpha
 * gives. Draw does not look at the hidden flag.
 */
#include "game/ui/widgets/fade.h"

#include <limits>

#include "engine/gr/grprim.h"
#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "game/ui/widgets/alpha_byte.h"

namespace Core {

namespace {

i32 magnitude(i32 v) {
  // The lowest i32 has no positive counterpart, so negating it would overflow.
  if (v == std::numeric_limits<i32>::min()) return std::numeric_limits<i32>::max();
  return v < 0 ? -v : v;
}

}  // namespace

UIFade::UIFade() {
  state = kUIIgnore;
  // Marked finished, with isFreeze false, a new fade draws nothing until a run starts.
  alpha.timer.flags = kTimerFinished;
}

void UIFade::LoadFromIni(const char* file, const char* section) {
  if (!file || !*file || !section || !*section || !fileExists(file)) return;
  UIWnd::LoadFromIni(file, section);
  start = iniGetInt(file, section, "start", 0);
  fin = iniGetInt(file, section, "fin", 0);
  isFreeze = iniGetInt(file, section, "isFreeze", 0) != 0;
  // The sign is dropped so that isFadeIn alone picks the direction of a run started here.
  alpha.Set(magnitude(iniGetInt(file, section, "period", 0)), f32(start), f32(fin));
  const bool fadeIn = iniGetInt(file, section, "isFadeIn", 0) != 0;
  if (iniGetInt(file, section, "isStart", 0) != 0) Start(alpha.timer.period, isFreeze, fadeIn);
}

int UIFade::Activate(int forward, int freeze, int) {
  Start(alpha.timer.period, freeze != 0, forward != 0);
  return 0;
}

void UIFade::Start(i32 period, bool freeze, bool forward) {
  // With start 0 and fin 255, a backward run goes from 255 to 0.
  const f32 a = f32(forward ? start : fin), b = f32(forward ? fin : start);
  alpha.Set(period, a, b);
  alpha.timer.Set(kTimerHoldAtEnd, freeze);
  alpha.Restart();
  isFreeze = freeze;
}

int UIFade::Update(int dt) {
  if (!alpha.Advance(dt)) return 0;
  if (parent) parent->OnCommand(this);
  return 1;
}

int UIFade::DrawnAlpha() const {
  if (!alpha.timer.Has(kTimerFinished)) return AlphaByte(alpha.current);
  // A frozen run holds the end it ran to, which is start after a backward run.
  return isFreeze ? AlphaByte(alpha.to) : -1;
}

int UIFade::Draw() {
  const int a = DrawnAlpha();
  if (a >= 0) grFillRect(x, y, x + xs, y + ys, WithAlpha(0, static_cast<u8>(a)));
  return 0;
}

}  // namespace Core
