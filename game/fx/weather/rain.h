#pragma once
// Rain now and then: after a random wait, drops over the whole screen, a darkening and the looping
// sound "rain" for the configured time, fading in and out, between EventRainStarted (35) and
// EventRainEnded (36). The area of a rain drop is an inert map object.
#include <memory>

#include "game/core/util/float_ramp.h"
#include "game/fx/weather/rain_drops.h"
#include "game/fx/weather/weather.h"

struct cSound;

namespace Fx {

class cRain : public cWeather {
public:
  static constexpr const char* kSound = "rain";
  // The rate the fade-out ends at.
  static constexpr f32 kFadeRate = 10.0f;

  cRain();
  ~cRain() override;

  // The sound kept playing, one 40 ms drop step, the emitter's rate, the sound's level.
  void UpdateAnimation(i32 dt) override;
  // The drops, then the darkness over the screen; only while raining.
  void Draw(const cMapDrawContext* context) override;
  // Stops the sound, or starts it again while raining.
  void SetActive(bool active) override;

  void StartRain(i32 period) { Begin(period); }
  void StopRain() { End(false); }
  void StartFade(i32 timeLeft) { BeginFade(timeLeft); }

  const cRainDrops& Drops() const { return *drops_; }
  cSound* Sound() const { return sound_; }

  cDropEmitter* emitter = nullptr;
  cFloatRamp rateRamp;
  cFloatRamp volumeRamp;

protected:
  void OnBegin(i32 period, i32 fade) override;
  void OnFade(i32 timeLeft) override;
  void OnEnd(bool clear) override;
  void AdvanceRamps(i32 dt) override;

private:
  void ReleaseSound();
  // Starts the looping sound when it exists, is not playing and object sounds are on.
  void ResumeSound();

  std::unique_ptr<cRainDrops> drops_;
  cSound* sound_ = nullptr;
};

class cRainDropArea : public Map::cObject {
public:
  static constexpr i32 kLayer = -30;
  cRainDropArea();
  void Draw(const cMapDrawContext*) override {}
  void PostLoadInit() override {}
};

}  // namespace Fx
