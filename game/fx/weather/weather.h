#pragma once
// What rain and snow share: a random wait, then a fall of the configured length whose darkening
// fades in and out, with a started and an ended event, then the next wait. The object is created
// shown, so its first wait ends in a stop.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"
#include "game/fx/weather/weather_settings.h"
#include "game/map/core/map_object.h"

namespace Fx {

// Runs the ramp once from a to b over the duration; 0 ms or less starts it at its end value.
void RunRamp(cFloatRamp& ramp, i32 duration, f32 a, f32 b);
// trunc(share x period) held within 32 bits; 0 for a share that is not a number.
i32 FadeLength(f32 share, i32 period);

class cWeather : public Map::cObject {
public:
  static constexpr i32 kLayer = 80;
  // The length of each fall with the debug switch Game_Rain.
  static constexpr i32 kDebugPeriod = 100000;
  static constexpr i32 kScreenW = 1024;
  static constexpr i32 kScreenH = 768;

  cWeather(i32 startedEvent, i32 endedEvent);

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // Always false: the wait, the fall, its fade-out and the ramps.
  bool Update(i32 dt) override;
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  bool Falling() const { return !Has(Map::ObjectFlags::Hidden); }
  // The overlay's alpha: the darkness truncated and held within 0..255.
  i32 DarknessAlpha() const;

  cWeatherSettings settings;
  cTimerCounter cycleTimer{0, 0, 0};
  cTimerCounter fadeTimer{0, 0, kTimerFinished};
  cFloatRamp darkness;

protected:
  // Shows the fall for the period; the event comes after the kind's own start.
  void Begin(i32 period);
  // The fade-out over the time left.
  void BeginFade(i32 timeLeft);
  // Hides the fall and waits again (or falls again at once with Game_Rain); only while falling.
  void End(bool clear);
  void DrawDarkness() const;

  virtual void OnBegin(i32 /*period*/, i32 /*fade*/) {}
  virtual void OnFade(i32 /*timeLeft*/) {}
  virtual void OnEnd(bool /*clear*/) {}
  virtual void AdvanceRamps(i32 dt) { darkness.Advance(dt); }

private:
  void WaitAgain();
  void Send(i32 eventId) const;

  i32 startedEvent_;
  i32 endedEvent_;
};

}  // namespace Fx
