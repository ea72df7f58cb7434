/*
 * Moves and draws a set of dots stored as offsets from the object's position. Loading and resizing
 * scatter them through Respawn; after that UpdateAnimation jitters them and Update shifts them by
 * a step that OnHover sets off and that shrinks with each call. Scattering and jitter cover all
 * kDots entries, while Update and Draw touch just the first amount of them. The dots therefore use
 * up 40 numbers of the RandomLcgNext sequence per scatter or jitter, whatever amount is.
 */
#include "game/fx/ambient/flies.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"

namespace Fx {

namespace {

// round(r / 32767 x 2 half) - half.
f32 RandomOffset(i32 half) { return f32(i32(std::nearbyint(f32(RandomLcgNext()) / 32767.0f * f32(2 * half))) - half); }
// [-1, 1).
f32 RandomStep() { return f32(RandomLcgNext()) * 2.0f / 32768.0f - 1.0f; }

// The u8 conversion keeps the low 8 bits, so 300 reads as 44 and cannot spill into a neighbouring
// channel.
u8 Channel(const char* file, const char* section, const char* key) {
  return u8(iniGetInt(file, section, key, 0));
}

}  // namespace

cFlies::cFlies() { SetFlag(Map::ObjectFlags::Operable, true); }

// Update and Draw index dots_ up to amount without a check, so it must stay within 0 to kDots: -3
// becomes 0 and 25 becomes 20.
void cFlies::AfterLoad() {
  if (amount < 0 || amount > kDots) {
    const i32 kept = amount < 0 ? 0 : kDots;
    logPrintf("[cFlies] %s: amount %d read as %d\n", name.Text(), amount, kept);
    amount = kept;
  }
  Respawn();
}

bool cFlies::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  amount = iniGetInt(file, section, "amount", 0);
  colour = u32(Channel(file, section, "a")) << 24 | u32(Channel(file, section, "r")) << 16 |
           u32(Channel(file, section, "g")) << 8 | Channel(file, section, "b");
  AfterLoad();
  return true;
}

bool cFlies::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  s.ReadI32(amount);
  s.ReadColor(colour);
  if (s.ReadFailed()) return false;
  AfterLoad();
  return true;
}

void cFlies::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteI32(amount);
  s.WriteColor(colour);
}

void cFlies::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "amount", amount);
  iniSetInt(file, section, "r", i32(colour >> 16 & 0xFF));
  iniSetInt(file, section, "g", i32(colour >> 8 & 0xFF));
  iniSetInt(file, section, "b", i32(colour & 0xFF));
  iniSetInt(file, section, "a", i32(colour >> 24));
}

void cFlies::SetHalfSize(Point half) {
  cObject::SetHalfSize(half);
  Respawn();
}

void cFlies::Respawn() {
  for (FloatPoint& dot : dots_) {
    // Whole pixels from -half to half: with half 50 a draw of 0 gives -50 and 32767 gives 50.
    dot.x = RandomOffset(std::abs(boundXS));
    dot.y = RandomOffset(std::abs(boundYS));
  }
}

void cFlies::ClampDot(FloatPoint& dot) const {
  dot.x = ClampX(dot.x);
  dot.y = ClampY(dot.y);
}

// std::clamp needs its low bound not above its high one, which abs ensures for a negative extent.
f32 cFlies::ClampX(f32 x) const { return std::clamp(x, -f32(std::abs(boundXS)), f32(std::abs(boundXS))); }
f32 cFlies::ClampY(f32 y) const { return std::clamp(y, -f32(std::abs(boundYS)), f32(std::abs(boundYS))); }

void cFlies::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  for (FloatPoint& dot : dots_) {
    // Up to one pixel per axis per call, whatever dt is, so the pace follows the call rate.
    dot.x += RandomStep();
    dot.y += RandomStep();
    ClampDot(dot);
  }
}

void cFlies::OnHover(Point point) {
  speed = 1.0f;
  target = point;
}

bool cFlies::Update(i32) {
  // After a hover the steps are 0.7, 0.49, 0.343 and so on, about 2.33 pixels in total.
  speed *= kDecay;
  for (i32 i = 0; i < amount; ++i) {
    FloatPoint& dot = dots_[i];
    FloatPoint d{f32(target.x) - position.x + dot.x, f32(target.y) - position.y + dot.y};
    const f32 length = std::sqrt(d.x * d.x + d.y * d.y);
    // A zero length has no direction, so the dot takes no step instead of dividing by zero.
    const FloatPoint u = length > 0.0f ? FloatPoint{d.x / length, d.y / length} : FloatPoint{};
    dot.x = ClampX(dot.x + u.x * speed);
    dot.y = ClampY(dot.y) + u.y * speed;
  }
  return false;
}

void cFlies::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  for (i32 i = 0; i < amount; ++i) {
    const i32 x = i32(std::nearbyint(position.x + f32(context->offsetX) + dots_[i].x));
    const i32 y = i32(std::nearbyint(position.y + f32(context->offsetY) + dots_[i].y));
    grFillRect(x - 1, y - 1, x + 1, y + 1, colour);
  }
}

}  // namespace Fx
