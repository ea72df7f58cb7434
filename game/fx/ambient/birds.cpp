/*
 * Runs a small flock in which each bird alternates between a pause and one flight across the
 * screen. Loading fills the settings and starts a first pause per bird; UpdateAnimation then
 * launches a bird when its pause ends and starts a new pause when it has left. All random values
 * come from the game's generator, so the number and order of draws here affect every later draw of
 * the game. Reading and saving share one field table.
 */
#include "game/fx/ambient/birds.h"

#include <algorithm>
#include <cmath>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"

namespace Fx {

namespace {

constexpr f32 kTwoPi = 6.28f;
constexpr f32 kSpeedDivisor = 40.0f;
constexpr f32 kTop = 100.0f;
constexpr f32 kHeight = 568.0f;

// a + (b - a) r / 32768.
f32 Uniform(f32 a, f32 b) { return a + (b - a) * f32(RandomLcgNext()) / 32768.0f; }
// round(dt x factor), held within +-1e9 ms (0 for a factor that is not a number).
i32 ScaledMs(i32 dt, f32 factor) {
  const f64 ms = std::nearbyint(f64(dt) * f64(factor));
  // Must precede the clamp, which lets NaN through to the integer cast.
  if (std::isnan(ms)) return 0;
  return i32(std::clamp(ms, -1e9, 1e9));
}
// A percent draw: r x 100 / 32768.
i32 Percent() { return RandomLcgNext() * 100 / 32768; }

// One setting of the record: an int or a float, its key.
struct cBirdField {
  // Exactly one of the two member pointers is set in each table entry; a null i marks a float.
  const char* key;
  i32 cBirds::*i = nullptr;
  f32 cBirds::*f = nullptr;
};

// The reading order of map.ini and map.bin.
const cBirdField kReadOrder[] = {
    {"timeOutMin", &cBirds::timeOutMin},          {"timeOutMax", &cBirds::timeOutMax},
    {"velMin", nullptr, &cBirds::velMin},         {"velMax", nullptr, &cBirds::velMax},
    {"sinPeriodMin", &cBirds::sinPeriodMin},      {"sinPeriodMax", &cBirds::sinPeriodMax},
    {"sinAmplMin", nullptr, &cBirds::sinAmplMin}, {"sinAmplMax", nullptr, &cBirds::sinAmplMax},
    {"animFactorMin", nullptr, &cBirds::animFactorMin}, {"animFactorMax", nullptr, &cBirds::animFactorMax},
    {"startTimeOutMin", &cBirds::startTimeOutMin}, {"startTimeOutMax", &cBirds::startTimeOutMax},
    {"amount", &cBirds::amount},                  {"firstBirdProbability", &cBirds::firstBirdProbability},
    {"scaleMin", nullptr, &cBirds::scaleMin},     {"scaleMax", nullptr, &cBirds::scaleMax},
};
// Stops the build when a setting is added to the table without raising kFields, or the reverse.
static_assert(sizeof kReadOrder / sizeof kReadOrder[0] == cBirds::kFields);

// map.ini is written in field order: the scales before the amount.
constexpr i32 kIniWriteOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 12, 13};

}  // namespace

i32 cBird::Update(i32 dt) {
  if (active != 0) {
    x += f32(dt) * speed;
    if ((speed > 0.0f && x > kRightEdge) || (speed < 0.0f && x < kLeftEdge)) {
      active = 0;
      return kLanded;
    }
    phase.Update(dt);
    // Rewinding at the end of a run makes the picture loop even when its clock is not cyclic.
    if (animation.clock.Update(ScaledMs(dt, animFactor))) animation.clock.Rewind();
  }
  // Also reached in flight, but the pause that led to the launch has already finished, so it
  // reports kWaiting until the landing rewinds it.
  return pause.Update(dt) ? kPauseEnded : kWaiting;
}

void cBird::Launch(const cAnimation& picture, f32 birdScale, f32 factor, f32 waveAmplitude, i32 wavePeriod,
                   f32 birdSpeed) {
  scale = birdScale;
  animFactor = factor;
  amplitude = waveAmplitude;
  speed = birdSpeed;
  // A bird flying left starts at the right edge with its speed negated, so the speed passed in is
  // expected to be positive.
  const bool left = Percent() < 50;
  x = left ? kRightEdge : kLeftEdge;
  if (left) speed = -speed;
  // Gives a height from 100 (draw 0) to 668 (draw 32767).
  y = kTop + f32(std::nearbyint(f32(RandomLcgNext()) / 32767.0f * kHeight));
  phase.Set(wavePeriod, 0.0f, kTwoPi);
  phase.timer.Rewind();
  animation.Assign(picture);
  animation.SetFlag(kAnimFlipX, left);
  animation.clock.Rewind();
  active = 1;
}

cBirds::cBirds() { SetFlag(Map::ObjectFlags::Operable, false); }

void cBirds::AfterLoad() {
  // UpdateAnimation and Draw index the bird array up to amount without a check of their own, so it
  // has to be held to the array size here.
  if (amount < 0 || amount > kBirds) {
    const i32 kept = amount < 0 ? 0 : kBirds;
    logPrintf("[cBirds] %s: amount %d read as %d\n", name.Text(), amount, kept);
    amount = kept;
  }
  // Covers all ten birds, not just the first amount, so loading takes ten draws whatever the
  // amount is.
  for (cBird& bird : birds_) {
    bird.pause.period = RandRange(startTimeOutMin, startTimeOutMax);
    bird.pause.Rewind();
  }
}

bool cBirds::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  for (const cBirdField& f : kReadOrder) {
    // A missing key reads as 0 and replaces the member's default. PostLoadInit later turns zero
    // scales back into 1, but a missing firstBirdProbability stays 0.
    if (f.i != nullptr) this->*f.i = iniGetInt(file, section, f.key, 0);
    else this->*f.f = iniGetFloat(file, section, f.key, 0.0f);
  }
  AfterLoad();
  return true;
}

bool cBirds::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  for (const cBirdField& f : kReadOrder) {
    if (f.i != nullptr) s.ReadI32(this->*f.i);
    else s.ReadF32(this->*f.f);
  }
  // Checked once after the whole record. On failure the fields may be partly filled, but no random
  // draw has been made.
  if (s.ReadFailed()) return false;
  AfterLoad();
  return true;
}

void cBirds::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  // Has to write in the same order as LoadBinary reads, since the stream carries no keys; both
  // walk the same table.
  for (const cBirdField& f : kReadOrder) {
    if (f.i != nullptr) s.WriteI32(this->*f.i);
    else s.WriteF32(this->*f.f);
  }
}

void cBirds::SaveIni(const char* file) {
  cObject::SaveIni(file);
  // The object's name is the section written to, so an unnamed object saves none of these
  // settings.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  for (i32 index : kIniWriteOrder) {
    const cBirdField& f = kReadOrder[index];
    if (f.i != nullptr) iniSetInt(file, name.Text(), f.key, this->*f.i);
    else iniSetFloat(file, name.Text(), f.key, this->*f.f);
  }
}

void cBirds::PostLoadInit() {
  cObject::PostLoadInit();
  if (scaleMin == 0.0f) scaleMin = 1.0f;
  if (scaleMax == 0.0f) scaleMax = 1.0f;
}

void cBirds::LaunchBird(cBird& bird) {
  // Percent gives 0 to 99, so a probability of 100 always picks slot 0 and a probability of 0
  // always picks slot 1.
  const cAnimation& picture = Percent() < firstBirdProbability ? anims[0] : anims[1];
  // Each draw sits in its own statement because the evaluation order of function arguments is not
  // fixed. With the side and height drawn in Launch, a launch takes eight draws.
  const f32 birdScale = Uniform(scaleMin, scaleMax);
  const f32 factor = Uniform(animFactorMin, animFactorMax);
  const f32 waveAmplitude = Uniform(sinAmplMin, sinAmplMax);
  const i32 wavePeriod = RandRange(sinPeriodMin, sinPeriodMax);
  // A velocity of 4 becomes 0.1 pixels per ms, so the 1224 pixels between the edges take about 12
  // seconds.
  const f32 birdSpeed = Uniform(velMin, velMax) / kSpeedDivisor;
  bird.Launch(picture, birdScale, factor, waveAmplitude, wavePeriod, birdSpeed);
}

void cBirds::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  for (i32 i = 0; i < amount; ++i) {
    cBird& bird = birds_[i];
    const i32 result = bird.Update(dt);
    if (result == cBird::kLanded) {
      // The new pause starts counting on the next update, and the bird stays where it left the
      // screen until then.
      bird.pause.period = RandRange(timeOutMin, timeOutMax);
      bird.pause.Rewind();
    } else if (result == cBird::kPauseEnded) {
      LaunchBird(bird);
    }
  }
}

void cBirds::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  for (i32 i = 0; i < amount; ++i) {
    const cBird& bird = birds_[i];
    // The wave is added only for drawing; y keeps the flight's base height.
    const f32 wave = std::sin(bird.phase.current) * bird.amplitude;
    const FloatPoint at{f32(i32(std::nearbyint(bird.x)) + context->offsetX),
                        f32(i32(std::nearbyint(bird.y + wave)) + context->offsetY)};
    bird.animation.DrawScaledRotated(at, bird.scale, bird.scale, 0.0f, -1);
  }
}

}  // namespace Fx
