#pragma once
// Snow now and then: the rain's cycle with a darkening, between EventSnowStarted (37) and
// EventSnowEnded (38); the flakes are the effect registry's "snow" prototype, started and stopped
// here.
#include "game/fx/weather/weather.h"

namespace Fx {

class cSnow : public cWeather {
public:
  cSnow();
  // Stops the snow with its flakes cleared.
  ~cSnow() override;

  // The prototype's step (the registry steps it too).
  void UpdateAnimation(i32 dt) override;
  // The prototype's flakes, then the darkness; only while snowing.
  void Draw(const cMapDrawContext* context) override;

  void StartSnow(i32 period) { Begin(period); }
  // Without clearing, the last flakes fall out of the screen.
  void StopSnow(bool clearParticles) { End(clearParticles); }
  void StartFade(i32 timeLeft) { BeginFade(timeLeft); }

protected:
  void OnBegin(i32 period, i32 fade) override;
  void OnEnd(bool clear) override;
};

}  // namespace Fx
