#pragma once
// The fireworks show of a won level: twin cascades burst one after another at random points of
// the screen with a boom, and decaying-sine rockets rise now and then, for a number of rounds.
#include "game/core/util/grow_array.h"
#include "game/core/util/timer_counter.h"
#include "game/fx/effects/effect_random.h"

namespace FxManager {

class cCascadeEffect;
class cDecreaseSinEffect;

// The boom is heard at most once in this many milliseconds.
constexpr i32 kFireWorksBoomPeriod = 1500;
inline constexpr const char* kFireWorksBoomSound = "FireWorksBoom";

class cFireWorks {
public:
  cFireWorks();
  cFireWorks(const cFireWorks&) = delete;
  cFireWorks& operator=(const cFireWorks&) = delete;
  virtual ~cFireWorks();

  // "rocketsCount" rockets from section "rocket", "effectsCount" twins from "<section>TwinFx<n>",
  // then "multiplier" - 1 further rounds of copies of those twins. Counts below 0 are 0; more
  // than 64 rockets or twins in all are cut to 64.
  virtual void Load(const char* file, const char* section);
  // Only with twins, idle and at the first twin: twin 0 bursts at a random point with a boom,
  // rocket 0 rises.
  virtual void Start();
  virtual void Stop(bool clearParticles);
  // False while idle, else true (the step in which the show ends included).
  virtual bool Update(f32 dt);
  virtual void Draw();
  virtual bool IsRunning() const;
  // The generator of the burst points, and of the twins and rockets.
  void SetRandom(FxRandom random);

  i32 TwinCount() const { return twins_.Count(); }
  i32 RocketCount() const { return rockets_.Count(); }
  cCascadeEffect* Twin(i32 i) const { return twins_.At(i); }
  cDecreaseSinEffect* Rocket(i32 i) const { return rockets_.At(i); }
  i32 TwinIndex() const { return twinIndex_; }
  i32 Rounds() const { return rounds_; }
  i32 RoundsWanted() const { return roundsWanted_; }
  f32 Delay() const { return delay_; }
  const cTimerCounter& SoundTimer() const { return soundTimer_; }

private:
  void DeleteAll();
  // The boom at the twin's x, when the sound timer has finished; the timer restarts.
  void Boom(const cCascadeEffect& twin);
  // Twins per rocket, at least 1.
  i32 TwinsPerRocket() const;

  f32 delay_ = 0.0f;
  f32 elapsed_ = 0.0f;
  cGrowArray<cCascadeEffect*> twins_;
  cGrowArray<cDecreaseSinEffect*> rockets_;
  f32 boundX_ = 0.0f, boundY_ = 0.0f;
  i32 twinIndex_ = 0;
  i32 rounds_ = 0;
  i32 roundsWanted_ = 0;
  bool running_ = false;
  cTimerCounter soundTimer_;
  FxRandom random_;
};

}  // namespace FxManager
