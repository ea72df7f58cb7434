/*
 * Moves, emits and draws raindrops from two fixed arrays, so nothing is allocated while it rains.
 * StartEmitter sets up a source, Step ages and moves the drops and then lets the sources fill free
 * slots, and Draw shows the result. The alive flag alone decides whether a slot is in use.
 */
#include "game/fx/weather/rain_drops.h"

#include <algorithm>
#include <cmath>

#include "engine/gr/blit.h"
#include "game/core/anim/animation.h"
#include "game/core/util/random_lcg.h"

namespace Fx {

namespace {

// The band above and at the top of the screen, and the fall of a drop per step.
constexpr FloatPoint kBandA{1124.0f, 0.0f};
constexpr FloatPoint kBandB{1124.0f, 100.0f};
constexpr FloatPoint kFallFrom{-2.5f, 10.0f};
constexpr FloatPoint kFallTo{-2.0f, 30.0f};

i32 Rounded(f32 v) { return i32(std::nearbyint(v)); }

}  // namespace

FloatPoint cDropShape::Sample() const {
  if (kind == kTriangle) {
    const f32 r1 = RandFloat(1.0f);
    const f32 r2 = RandFloat(1.0f);
    // Points beyond the diagonal of the parallelogram are mirrored back, which keeps the spread
    // even: r1 = 0.7 and r2 = 0.6 add up to 1.3 and become 0.3 and 0.4.
    if (r1 + r2 < 1.0f) return {p0.x + r1 * a.x + r2 * b.x, p0.y + r1 * a.y + r2 * b.y};
    return {p0.x + (1.0f - r1) * a.x + (1.0f - r2) * b.x, p0.y + (1.0f - r1) * a.y + (1.0f - r2) * b.y};
  }
  const f32 r = RandFloat(1.0f);
  return {p0.x + r * v.x, p0.y + r * v.y};
}

// The reference points into the pool; when every emitter is busy, a later call takes over the
// first one even if its starter still holds it.
cDropEmitter& cRainDrops::StartEmitter(f32 rate, const cDropStyle* style) {
  cDropEmitter* emitter = &emitters_[0];
  for (cDropEmitter& e : emitters_) {
    if (!e.alive) {
      emitter = &e;
      break;
    }
  }
  cDropEmitter& e = *emitter;
  e = cDropEmitter{};
  e.alive = true;
  e.rate = rate;
  e.style = style;
  e.position.kind = cDropShape::kTriangle;
  e.position.a = kBandA;
  e.position.b = kBandB;
  e.velocity.kind = cDropShape::kLine;
  e.velocity.p0 = kFallFrom;
  // Sample adds r x v to p0, so v is the difference of the two speeds, (0.5, 20).
  e.velocity.v = {kFallTo.x - kFallFrom.x, kFallTo.y - kFallFrom.y};
  return e;
}

void cRainDrops::Clear() {
  for (cDropEmitter& e : emitters_) e.alive = false;
  for (cDrop& d : drops_) d.alive = false;
}

void cRainDrops::Step() {
  for (cDrop& d : drops_) {
    if (!d.alive) continue;
    d.age += kStepMs;
    if (d.age > d.life) {
      d.alive = false;
      continue;
    }
    d.position.x += d.velocity.x;
    d.position.y += d.velocity.y;
    const f32 damping = d.style != nullptr ? d.style->damping : 1.0f;
    d.velocity.x *= damping;
    d.velocity.y *= damping;
  }
  // Emitting comes after the moves, so a new drop stays at age 0 and undrawn until the next step.
  for (cDropEmitter& e : emitters_) {
    if (e.alive) Emit(e);
  }
}

cDrop* cRainDrops::FreeDrop() {
  for (cDrop& d : drops_) {
    if (!d.alive) return &d;
  }
  return nullptr;
}

void cRainDrops::Emit(cDropEmitter& e) {
  if (e.clock > kClockWrap) {
    e.clock %= kClockWrap;
    // The count is rebuilt for the wrapped clock, otherwise the old total would block emission for
    // minutes.
    e.emitted = Rounded(e.rate * f32(e.clock) / 1000.0f);
  }
  e.clock += kStepMs;
  // Working from the running total keeps fractions of a drop: a rate of 10 is 0.4 per step, so the
  // first five steps owe 0, 1, 0, 1 and 0 drops.
  const i32 due = Rounded(e.rate * f32(e.clock) / 1000.0f) - e.emitted;
  for (i32 i = 0; i < due; ++i) {
    cDrop* d = FreeDrop();
    // Drops that find no free slot are not counted as emitted, so later steps still owe them.
    if (d == nullptr) break;
    // This draw is discarded but still advances the generator, so removing it would shift every
    // later random value.
    RandomLcgNext();
    const i32 r = RandomLcgNext();
    d->alive = true;
    d->style = e.style;
    d->age = 0;
    // With the default range, r = 16384 gives 1000 + 1250 = 2250 ms.
    d->life = e.lifeMin + i32(i64(r) * e.lifeRange / 32768);
    d->position = e.position.Sample();
    d->velocity = e.velocity.Sample();
    ++e.emitted;
  }
  if (e.lifetime >= 0 && e.clock >= e.lifetime) e.alive = false;
}

i32 cRainDrops::AliveDrops() const {
  return i32(std::count_if(std::begin(drops_), std::end(drops_), [](const cDrop& d) { return d.alive; }));
}

void cRainDrops::Draw() const {
  for (const cDrop& d : drops_) {
    if (!d.alive || d.age <= 0 || d.style == nullptr || d.style->sprite == nullptr) continue;
    CSprite* sprite = d.style->sprite;
    const f32 f = f32(d.age) / f32(d.life);
    const i32 alpha = std::min(255, 255 - Rounded(128.0f * f));
    const u32 a = u32(std::max(alpha, 0));
    // The alpha goes into all four bytes, so the added light dims along with it; at half of its
    // life a drop has 255 - 64 = 191.
    const u32 colour = a | a << 8 | a << 16 | a << 24;
    const i32 w = sprite->width;
    const i32 h = sprite->frameHeight;
    grDrawSpriteScaledEx(kAnimModeAdd, Rounded(d.position.x) - w / 2, Rounded(d.position.y) - h / 2, w, h, sprite, 0,
                         0, w, h, colour, d.age);
  }
}

}  // namespace Fx
