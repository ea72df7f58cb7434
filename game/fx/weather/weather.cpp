/*
 * Runs the cycle of waiting, falling and fading on two timers, with the object's hidden flag as
 * the state. PostLoadInit starts the first wait, and Update then calls Begin, BeginFade and End as
 * the timers expire. Each of these sets the shared darkness or visibility and calls a hook where
 * the derived kind adds its own part.
 */
#include "game/fx/weather/weather.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/random_lcg.h"

namespace Fx {

void RunRamp(cFloatRamp& ramp, i32 duration, f32 a, f32 b) {
  if (duration <= 0) {
    // Both ends are set to b, so the ramp holds its end value at once without dividing a zero
    // duration into steps.
    ramp.Set(0, b, b);
    ramp.timer.Set(kTimerFinished, true);
    return;
  }
  ramp.Set(duration, a, b);
  ramp.timer.Rewind();
}

i32 FadeLength(f32 share, i32 period) {
  const f64 length = std::trunc(f64(share * f32(period)));
  // Clamping would let a NaN through, and converting that to an integer is undefined, so it is
  // caught first. A normal share of 0.25 of 30000 gives 7500.
  if (std::isnan(length)) return 0;
  return i32(std::clamp(length, f64(std::numeric_limits<i32>::min()), f64(std::numeric_limits<i32>::max())));
}

cWeather::cWeather(i32 startedEvent, i32 endedEvent) : startedEvent_(startedEvent), endedEvent_(endedEvent) {
  layer = kLayer;
  SetFlag(Map::ObjectFlags::Operable, false);
  darkness.timer.Set(kTimerFinished, true);
}

bool cWeather::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  const bool read = settings.ReadBinary(s);
  // Set again after the base load, so the weather keeps its layer whatever was read.
  layer = kLayer;
  return read;
}

bool cWeather::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  settings.ReadIni(file, section);
  layer = kLayer;
  return true;
}

void cWeather::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  settings.WriteBinary(s);
}

void cWeather::SaveIni(const char* file) {
  cObject::SaveIni(file);
  // The object's name is the section for the settings, so without one they are not written.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  settings.WriteIni(file, name.Text());
}

void cWeather::PostLoadInit() {
  cObject::PostLoadInit();
  if (DebugSwitchOn(DebugSwitch::Game_Rain)) {
    Begin(kDebugPeriod);
    return;
  }
  cycleTimer.period = RandRange(settings.startPeriodMin, settings.startPeriodMax);
  cycleTimer.Rewind();
}

bool cWeather::Update(i32 dt) {
  if (!Falling()) {
    if (cycleTimer.Update(dt)) Begin(settings.period);
    return false;
  }
  // The end is tested before the fade: with a fade length of 0 both timers expire together, and
  // the fall then ends without starting a fade.
  if (cycleTimer.Update(dt)) {
    End(false);
    return false;
  }
  if (fadeTimer.Update(dt)) BeginFade(cycleTimer.period - cycleTimer.value);
  AdvanceRamps(dt);
  return false;
}

void cWeather::Begin(i32 period) {
  cObject::SetHidden(false);
  const i32 fade = FadeLength(settings.fadePeriod, period);
  cycleTimer.period = period;
  cycleTimer.Rewind();
  // The fade-out takes as long as the fade-in: a period of 30000 with a fade of 7500 starts fading
  // at 22500.
  fadeTimer.period = period - fade;
  fadeTimer.Rewind();
  RunRamp(darkness, fade, 1.0f, f32(settings.darkOpacity));
  OnBegin(period, fade);
  Send(startedEvent_);
}

void cWeather::BeginFade(i32 timeLeft) {
  // Starting from the current darkness avoids a jump when the fade is called early.
  RunRamp(darkness, timeLeft, darkness.current, 0.0f);
  OnFade(timeLeft);
  // The cycle now ends with the fade, and the finished fade timer keeps Update from starting it
  // again.
  cycleTimer.period = timeLeft;
  cycleTimer.Rewind();
  fadeTimer.Set(kTimerFinished, true);
}

void cWeather::End(bool clear) {
  if (!Falling()) return;
  cObject::SetHidden(true);
  OnEnd(clear);
  // The ended event goes out before the next wait, because with the debug switch WaitAgain begins
  // a new fall and sends the started event at once.
  Send(endedEvent_);
  WaitAgain();
}

void cWeather::WaitAgain() {
  if (DebugSwitchOn(DebugSwitch::Game_Rain)) {
    Begin(kDebugPeriod);
    return;
  }
  cycleTimer.period = RandRange(settings.startPeriodMin, settings.startPeriodMax);
  cycleTimer.Rewind();
}

void cWeather::Send(i32 eventId) const {
  cGameEvent event;
  InitGameEvent(event, eventId);
  SendGameEvent(event);
}

i32 cWeather::DarknessAlpha() const { return std::clamp(i32(darkness.current), 0, 255); }

void cWeather::DrawDarkness() const {
  // Only the top byte is set, giving black with that alpha: a darkness of 100 makes 0x64000000.
  grFillRect(0, 0, kScreenW, kScreenH, u32(DarknessAlpha()) << 24);
}

}  // namespace Fx
