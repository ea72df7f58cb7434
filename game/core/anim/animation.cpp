/*
 * Draws a playing animation from a sprite it does not own and keeps the handle's reference to its
 * registry record. The draw methods derive size, corner and time from the flags and the clock,
 * then hand them to the engine's blits or, when rotated, to a quad; without a sprite they draw
 * nothing. A negative size stands for a mirrored picture. References are counted by idKey in the
 * live animation manager, which can drop a sprite when its last reference goes, so handles are
 * copied through Assign.
 */
#include "game/core/anim/animation.h"

#include <cmath>
#include <cstdlib>

#include "engine/gr/blit.h"
#include "engine/gr/grprim.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/anim/sprite_layer.h"
#include "game/core/util/round_int.h"

namespace {

constexpr u32 kWhite = 0xFFFFFFFF;

// A size with the sign of its flip.
i32 Signed(i32 size, bool flip) { return flip ? -size : size; }

// The corner of a frame of the given (possibly negated) size placed at the point.
Point Corner(Point at, i32 w, i32 h, bool centred) {
  if (!centred) return at;
  // The abs keeps the offset the same for mirrored sizes: w = -64 still moves the corner 32 to the
  // left.
  return {at.x - std::abs(w / 2), at.y - std::abs(h / 2)};
}

}  // namespace

u32 AnimAlphaColour(i32 alpha) {
  // Tested before the mask, which would turn 256 into 0. Below that the colour channels follow the
  // alpha, so 128 gives 0x80808080.
  if (alpha >= 256) return kWhite;
  const u32 a = u32(alpha) & 0xFF;
  return a << 24 | a << 16 | a << 8 | a;
}

cAnimation::~cAnimation() {
  sprite = nullptr;
  ReleaseReference();
}

void cAnimation::ReleaseReference() {
  if (idKey == 0) return;
  // Live() is null once the manager is destroyed, so a handle that outlives it skips the release.
  if (Core::cAnimationManager* registry = Core::cAnimationManager::Live()) registry->Release(idKey);
}

void cAnimation::Assign(const cAnimation& from) {
  if (&from == this) return;
  // Saved before CopyFields overwrites it. The new reference is taken before the old one is given
  // back, so assigning between two handles of one record cannot bring its count to 0 and drop the
  // sprite midway.
  const u32 heldKey = idKey;
  CopyFields(from);
  if (idKey != 0) {
    if (Core::cAnimationManager* registry = Core::cAnimationManager::Live()) registry->AddReference(idKey);
  }
  if (heldKey != 0) {
    if (Core::cAnimationManager* registry = Core::cAnimationManager::Live()) registry->Release(heldKey);
  }
}

void cAnimation::CopyFields(const cAnimation& from) {
  idKey = from.idKey;
  sprite = from.sprite;
  flags = from.flags;
  clock = from.clock;
  SetFrameCount(from.FrameCount());
}

void cAnimation::SetPeriod(i32 period) {
  clock.period = period;
  // A clock that counts down starts again from the full new period; one that counts up keeps its
  // value.
  if (clock.Has(kTimerCountDown)) clock.value = period;
  if (sprite != nullptr) Core::AnimationSpriteLayer().SetAnim(sprite, period, FrameCount());
}

i32 cAnimation::GetTime() const {
  if (clock.Has(kTimerFinished)) return 0;
  // Mirrors the clock within the period: period 1000 and value 300 give 700. Value 0 gives 999,
  // because 1000 would wrap round to the first frame. This comes before the sprite-time test, so a
  // reversed animation is not rescaled.
  if (Has(kAnimReverse)) return clock.value == 0 ? clock.period - 1 : clock.period - clock.value;
  // A period of 0 must return here, as the rescaling divides by it.
  if (!Has(kAnimSpriteTime) || clock.period == 0) return clock.value;
  const f64 spriteTime = Core::AnimationSpriteLayer().GetTime(sprite);
  // With a sprite time of 2000 and a period of 1000, value 250 becomes 500.
  return RoundToInt(spriteTime / f64(clock.period) * f64(clock.value));
}

i32 cAnimation::FrameAt(i32 t) const {
  const i32 period = clock.period;
  if (period == 0) return 0;
  // Time wraps at the period and its sign is ignored. With period 1000 and 8 frames, t = 1300
  // leaves 300, and 0.3 x 8 = 2.4 is cut to frame 2.
  const f64 within = std::fmod(std::fabs(f64(t)), std::fabs(f64(period)));
  const i32 frame = i32(within / std::fabs(f64(period)) * f64(FrameCount()));
  return frame < FrameCount() ? frame : FrameCount() - 1;
}

i32 cAnimation::FrameTime(i32 frame) const {
  if (frame < 0) return GetTime();
  // A count of 0 is taken as 1 to keep the division defined; 64 bits hold the product of frame and
  // period.
  const i64 count = FrameCount() > 0 ? FrameCount() : 1;
  const i64 period = clock.period;
  // The first time inside frame f: ceil(f x period / count).
  auto start = [&](i64 f) {
    const i64 n = f * period;
    // Rounds up, since a time rounded down would still lie in the frame before. With period 1000
    // and 3 frames, frame 1 starts at 334; at 333 FrameAt still gives 0. For a negative n plain
    // division already rounds towards zero, which is up.
    return n >= 0 ? (n + count - 1) / count : n / count;
  };
  if (frame == count) {
    // Just before the period ends, but never before the last frame starts.
    const i64 late = period - 10, last = start(count - 1);
    // Period 1000 with 4 frames gives 990, later than the last start of 750. Period 20 gives 10
    // against 15, so 15 is used.
    return i32(late > last ? late : last);
  }
  return i32(start(frame));
}

void cAnimation::LoadSprite(const char* path, const char* alphaPath) {
  Core::cAnimationSpriteLayer& layer = Core::AnimationSpriteLayer();
  if (sprite != nullptr) layer.Release(sprite);
  sprite = layer.Load(path, alphaPath);
  // The sprite takes its timing from this handle, so a period and frame count set before loading
  // take effect here. After a failed load the sprite is null and the draw methods return early.
  if (sprite != nullptr) layer.SetAnim(sprite, clock.period, FrameCount());
}

void cAnimation::Blit(Point corner, i32 w, i32 h, u32 mode, u32 colour, i32 time) const {
  grDrawSpriteScaledEx(mode, corner.x, corner.y, w, h, sprite, 0, 0, sprite->width, sprite->frameHeight, colour, time);
}

void cAnimation::Draw(Point at) const { DrawFrame(at, -1); }

void cAnimation::DrawF(FloatPoint at) const {
  if (sprite == nullptr) return;
  const i32 w = Signed(sprite->width, Has(kAnimFlipX)), h = Signed(sprite->frameHeight, Has(kAnimFlipY));
  f32 x = at.x, y = at.y;
  if (Has(kAnimCentred)) {
    // The position keeps its fraction, but the centring offset is in whole pixels, as in Corner.
    x -= f32(std::abs(w / 2));
    y -= f32(std::abs(h / 2));
  }
  grDrawSpriteScaledF(OwnMode(), x, y, f32(w), f32(h), sprite, 0, 0, sprite->width, sprite->frameHeight, kWhite,
                      kWhite, kWhite, kWhite, 0, 0, 0, 0, GetTime());
}

void cAnimation::DrawFrame(Point at, i32 frame) const {
  if (sprite == nullptr) return;
  const i32 w = Signed(sprite->width, Has(kAnimFlipX)), h = Signed(sprite->frameHeight, Has(kAnimFlipY));
  Blit(Corner(at, w, h, Has(kAnimCentred)), w, h, OwnMode(), kWhite, FrameTime(frame));
}

void cAnimation::DrawScaledEx(Point at, f32 sx, f32 sy, u32 mode, u32 colour, i32 frame) const {
  if (sprite == nullptr) return;
  const i32 w = Signed(RoundToInt(f64(sprite->width) * sx), Has(kAnimFlipX));
  const i32 h = Signed(RoundToInt(f64(sprite->frameHeight) * sy), Has(kAnimFlipY));
  // The corner comes from the scaled size, so a centred picture grows evenly about its point.
  Blit(Corner(at, w, h, Has(kAnimCentred)), w, h, mode, colour, FrameTime(frame));
}

void cAnimation::DrawScaledFrame(Point at, f32 sx, f32 sy, i32 frame) const {
  DrawScaledFrameEx(at, sx, sy, OwnMode(), kWhite, frame);
}

void cAnimation::DrawScaledFrameEx(Point at, f32 sx, f32 sy, u32 mode, u32 colour, i32 frame) const {
  if (sprite == nullptr) return;
  // Here the corner comes from the unscaled size and stays put as the scale changes. A centred,
  // unflipped frame 64 wide at scale 2 runs from 32 left of the point to 96 right of it.
  const Point corner = Corner(at, sprite->width, sprite->frameHeight, Has(kAnimCentred));
  const i32 w = Signed(RoundToInt(f64(sprite->width) * sx), Has(kAnimFlipX));
  const i32 h = Signed(RoundToInt(f64(sprite->frameHeight) * sy), Has(kAnimFlipY));
  Blit(corner, w, h, mode, colour, FrameTime(frame));
}

void cAnimation::DrawScaledAlpha(Point at, i32 alpha, f32 scale) const {
  if (sprite == nullptr) return;
  DrawScaledEx(at, scale, scale, OwnAlphaMode(), AnimAlphaColour(alpha), -1);
}

void cAnimation::DrawScaledXYAlpha(Point at, f32 sx, f32 sy, i32 alpha) const {
  if (sprite == nullptr) return;
  DrawScaledEx(at, sx, sy, OwnAlphaMode(), AnimAlphaColour(alpha), -1);
}

void cAnimation::DrawRotated(FloatPoint at, f32 angle, u32 mode, u32 colour, u32 specular) const {
  if (sprite == nullptr) return;
  if (((mode >> 8) & 0xFF) == 1) mode = OwnMode();
  // A negated half size swaps the quad's corners about the centre, which mirrors the picture. The
  // point is the centre here, whether or not kAnimCentred is set.
  const f32 hw = f32(Signed(sprite->width, Has(kAnimFlipX))) / 2, hh = f32(Signed(sprite->frameHeight, Has(kAnimFlipY))) / 2;
  Quad(at, hw, hh, angle, mode, colour, specular, GetTime(), false);
}

void cAnimation::DrawScaledRotated(FloatPoint at, f32 sx, f32 sy, f32 angle, i32 frame) const {
  if (sprite == nullptr) return;
  const f32 w = f32(sprite->width) * sx, h = f32(sprite->frameHeight) * sy;
  const f32 hw = (Has(kAnimFlipX) ? -w : w) / 2, hh = (Has(kAnimFlipY) ? -h : h) / 2;
  Quad(at, hw, hh, angle, OwnMode(), kWhite, 0, FrameTime(frame), Inset());
}

void cAnimation::Quad(FloatPoint at, f32 hw, f32 hh, f32 angle, u32 mode, u32 colour, u32 specular, i32 time,
                      bool inset) const {
  const f32 c = std::cos(angle), s = std::sin(angle);
  // Corners run top left, top right, bottom right, bottom left, and the texture coordinates passed
  // below must keep that order.
  const f32 lx[4] = {-hw, hw, hw, -hw}, ly[4] = {-hh, -hh, hh, hh};
  f32 x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    // With y growing downwards, a positive angle turns anticlockwise: after a quarter turn the
    // offset (hw, 0) becomes (0, -hw), straight up.
    x[i] = at.x + lx[i] * c + ly[i] * s;
    y[i] = at.y + ly[i] * c - lx[i] * s;
  }
  const f32 w = sprite->width, h = sprite->frameHeight;
  // The inset leaves out the picture's outermost pixels: a width of 64 is sampled from 1 to 62.
  const f32 u0 = inset ? 1 : 0, u1 = inset ? w - 2 : w, v0 = inset ? 1 : 0, v1 = inset ? h - 2 : h;
  grDrawQuad(mode, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], sprite, u0, v0, u1, v0, u1, v1, u0, v1, colour,
             colour, colour, colour, specular, specular, specular, specular, time);
}
