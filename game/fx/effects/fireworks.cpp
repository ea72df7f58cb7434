/*
 * Launches cascades (the twins) at random points one after another, with a sound and, for some of
 * them, a rocket. Load builds the owned twins and rockets and resets the counters; Start launches
 * twin 0, and Update launches the next one each time delay_ has passed, until enough rounds are
 * done. Start works only from the reset state, so a running show must finish or be stopped before
 * it can start again.
 */
#include "game/fx/effects/fireworks.h"

#include <new>
#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/game_sound.h"
#include "game/core/util/round_int.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/effects/moving_effect.h"

namespace FxManager {

namespace {

constexpr i32 kMaxFireWorksEffects = 64;

// A count key: below 0 is 0; above 64 is cut with an error-log line.
i32 CountKey(const char* what, const char* section, i32 value) {
  if (value < 0) return 0;
  if (value > kMaxFireWorksEffects) {
    logPrintf("Effect \"%s\": %s %d cut to %d\n", section, what, value, kMaxFireWorksEffects);
    return kMaxFireWorksEffects;
  }
  return value;
}

}  // namespace

cFireWorks::cFireWorks() : random_(DefaultFxRandom()) {
  soundTimer_.period = kFireWorksBoomPeriod;
  soundTimer_.flags = kTimerFinished;
}

cFireWorks::~cFireWorks() { DeleteAll(); }

void cFireWorks::DeleteAll() {
  for (cCascadeEffect* twin : twins_) delete twin;
  for (cDecreaseSinEffect* rocket : rockets_) delete rocket;
  twins_.Clear();
  rockets_.Clear();
}

void cFireWorks::Load(const char* file, const char* section) {
  DeleteAll();
  const char* name = section != nullptr ? section : "";
  boundX_ = iniGetFloat(file, section, "boundX", 0.0f);
  boundY_ = iniGetFloat(file, section, "boundY", 0.0f);
  const i32 rockets = CountKey("rocketsCount", name, iniGetInt(file, section, "rocketsCount", 0));
  i32 effects = CountKey("effectsCount", name, iniGetInt(file, section, "effectsCount", 0));
  const i32 multiplier = iniGetInt(file, section, "multiplier", 0);
  const i32 iterations = iniGetInt(file, section, "iterationsCount", 0);
  roundsWanted_ = iterations < 0 ? 0 : iterations;
  delay_ = iniGetFloat(file, section, "delay", 0.0f);
  i32 rounds = multiplier < 1 ? 1 : multiplier;
  // Dividing avoids overflow in effects x rounds. With 10 effects and a multiplier of 8, 64 / 10 =
  // 6 is below 8, so the cut is logged and copying stops at 64 twins.
  if (effects > 0 && rounds > kMaxFireWorksEffects / effects) {
    logPrintf("Effect \"%s\": effectsCount %d x multiplier %d cut to %d\n", name, effects, multiplier,
              kMaxFireWorksEffects);
  }

  for (i32 i = 0; i < rockets; ++i) {
    auto* rocket = new (std::nothrow) cDecreaseSinEffect();
    if (rocket == nullptr) continue;
    rocket->SetRandom(random_);
    // Every rocket reads the same fixed section, not one derived from the show's name.
    rocket->Load(file, "rocket");
    rockets_.Append(rocket);
  }
  for (i32 i = 0; i < effects; ++i) {
    auto* twin = new (std::nothrow) cCascadeEffect();
    if (twin == nullptr) continue;
    twin->SetRandom(random_);
    const std::string sub = std::string(name) + "TwinFx" + std::to_string(i);
    twin->Load(file, sub.c_str());
    twins_.Append(twin);
  }
  // The number really made, so the copies below take only loaded twins as their source.
  effects = twins_.Count();
  for (i32 r = 1; r < rounds; ++r) {
    for (i32 i = 0; i < effects && twins_.Count() < kMaxFireWorksEffects; ++i) {
      auto* copy = new (std::nothrow) cCascadeEffect(*twins_[i]);
      if (copy != nullptr) twins_.Append(copy);
    }
  }
  elapsed_ = 0.0f;
  twinIndex_ = 0;
  rounds_ = 0;
  running_ = false;
}

// Spreads the rockets over the twins: 12 twins and 4 rockets give 3, so rockets start with twins
// 0, 3, 6 and 9. The result is at least 1, since Update divides by it.
i32 cFireWorks::TwinsPerRocket() const {
  if (rockets_.Count() == 0) return 1;
  const i32 k = twins_.Count() / rockets_.Count();
  return k < 1 ? 1 : k;
}

// Reads the twin's position, so the twin must be started first.
void cFireWorks::Boom(const cCascadeEffect& twin) {
  f32 at[2];
  twin.GetPosition(at);
  PlaySoundAtX(kFireWorksBoomSound, RoundToInt(at[0]), 1.0f);
  soundTimer_.period = kFireWorksBoomPeriod;
  soundTimer_.Rewind();
}

void cFireWorks::Start() {
  if (twins_.Count() == 0 || twinIndex_ != 0 || rounds_ != 0 || running_) return;
  elapsed_ = 0.0f;
  running_ = true;
  // Runs from boundY_ up to 768 - boundY_: with 100, a draw of 16384 gives 568 / 2 + 100 = 384.
  // Drawing y before x matches Update; swapping them changes the show for a given seed.
  const f32 y = f32(random_->Next()) * (768.0f - 2.0f * boundY_) * (1.0f / 32768.0f) + boundY_;
  const f32 x = f32(random_->Next()) * (1024.0f - 2.0f * boundX_) * (1.0f / 32768.0f) + boundX_;
  twins_[0]->Start(x, y);
  Boom(*twins_[0]);
  if (rockets_.Count() > 0) rockets_[0]->Start(0.0f, -1000.0f);
}

void cFireWorks::Stop(bool clearParticles) {
  for (cCascadeEffect* twin : twins_) twin->Stop(clearParticles);
  for (cDecreaseSinEffect* rocket : rockets_) rocket->Stop(clearParticles);
  soundTimer_.Set(kTimerFinished, true);
  elapsed_ = 0.0f;
  running_ = false;
  rounds_ = 0;
  twinIndex_ = 0;
}

bool cFireWorks::Update(f32 dt) {
  elapsed_ += dt;
  soundTimer_.Update(FxMilliseconds(dt));
  for (cCascadeEffect* twin : twins_) twin->Update(dt);
  for (cDecreaseSinEffect* rocket : rockets_) rocket->Update(dt);
  if (!running_) return false;
  if (elapsed_ >= delay_ && twins_.Count() > 0) {
    // Wrapping to 0 ends a round. With 3 twins and 2 rounds, twins 0, 1, 2, 0, 1, 2 are launched
    // and the next wrap stops the show; 0 rounds stop it after twin 0.
    twinIndex_ = (twinIndex_ + 1) % twins_.Count();
    if (twinIndex_ == 0) rounds_ += 1;
    if (rounds_ >= roundsWanted_) {
      Stop(true);
      return true;
    }
    cCascadeEffect& twin = *twins_[twinIndex_];
    // A twin that has played through rests on its last child, and Start would resume there.
    twin.Rewind();
    const i32 r1 = random_->Next();
    const i32 r2 = random_->Next();
    const f32 y = f32(r1) * (768.0f - 2.0f * boundY_) / 32768.0f + boundY_;
    const f32 x = f32(r2) * (1024.0f - 2.0f * boundX_) / 32768.0f + boundX_;
    twin.Start(x, y);
    // Launches that come before the sound period is over stay silent.
    if (soundTimer_.Has(kTimerFinished)) Boom(twin);
    const i32 k = TwinsPerRocket();
    // The quotient can pass the last rocket: 10 twins and 4 rockets give k = 2, and twin 8 would
    // ask for rocket 4.
    if (twinIndex_ % k == 0 && twinIndex_ / k < rockets_.Count()) rockets_[twinIndex_ / k]->Start(0.0f, -1000.0f);
    elapsed_ = 0.0f;
  }
  return true;
}

void cFireWorks::Draw() {
  if (!running_) return;
  for (cCascadeEffect* twin : twins_) twin->Draw();
  for (cDecreaseSinEffect* rocket : rockets_) rocket->Draw();
}

bool cFireWorks::IsRunning() const { return running_; }

void cFireWorks::SetRandom(FxRandom random) {
  // Null restores the default generator, so Start and Update can use random_ without a check.
  random_ = random != nullptr ? random : DefaultFxRandom();
  for (cCascadeEffect* twin : twins_) twin->SetRandom(random_);
  for (cDecreaseSinEffect* rocket : rockets_) rocket->SetRandom(random_);
}

}  // namespace FxManager
