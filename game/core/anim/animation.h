#pragma once
// The handle of a playing animation: a registry sprite with a frame count, a clock and flags,
// drawn onto the engine's blits. A handle holding an id key owns one reference of that record.
#include "engine/gr/gr_sprite.h"
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/util/timer_counter.h"

enum AnimFlags : u8 {
  kAnimAdd = 1,         // additive blending
  kAnimLoop = 2,        // the owner restarts the clock when its period ends
  kAnimFlipX = 4,       // mirrored horizontally
  kAnimFlipY = 8,       // mirrored vertically
  kAnimCentred = 16,    // the position names the frame's centre, else its top-left corner
  kAnimReverse = 32,    // frames run from last to first
  kAnimSpriteTime = 64  // the clock is rescaled to the sprite's own animation time
};

// Render modes of the draw family.
constexpr u32 kAnimModeNormal = 0x1E010202;
constexpr u32 kAnimModeAdd = 0x1F010201;
constexpr u32 kAnimModeAlpha = 0x1E010204;
constexpr u32 kAnimModeAlphaAdd = 0x1F010401;

// The colour word of an alpha: its low byte in all four bytes, white from 256 on.
u32 AnimAlphaColour(i32 alpha);

class cAnimation {
public:
  static constexpr i32 kMaxFrames = 127;
  static constexpr u8 kInsetBit = 0x80;

  u32 idKey = 0;
  CSprite* sprite = nullptr;  // the registry's; never owned by the handle
  u8 flags = kAnimCentred | kAnimLoop;
  cTimerCounter clock{0, 1000, kTimerFinished};
  u8 frames = 1;  // bits 0-6 frame count, bit 7 inset (DrawScaledRotated)

  cAnimation() = default;
  cAnimation(const cAnimation& other) { Assign(other); }
  cAnimation& operator=(const cAnimation& other) {
    Assign(other);
    return *this;
  }
  ~cAnimation();

  // Copies id key, sprite, flags, clock and frame count (keeping the own inset bit), takes one
  // reference of the new record and gives back the one held before.
  void Assign(const cAnimation& from);
  // Period as the clock's period (and value when counting down), passed on to a held sprite.
  void SetPeriod(i32 period);
  i32 Period() const { return clock.period; }
  i32 FrameCount() const { return frames & 0x7F; }
  // Low seven bits kept; the inset bit stays.
  void SetFrameCount(i32 count) { frames = u8((frames & kInsetBit) | (count & 0x7F)); }
  bool Inset() const { return (frames & kInsetBit) != 0; }
  void SetInset(bool on) { frames = on ? u8(frames | kInsetBit) : u8(frames & 0x7F); }
  bool Has(u8 flag) const { return (flags & flag) != 0; }
  void SetFlag(u8 flag, bool on) { flags = on ? u8(flags | flag) : u8(flags & ~flag); }

  // Clock value t (period - t when counting down); clears Finished.
  void SetTime(i32 t) { clock.SetTime(t); }
  // The time handed to the blit: a finished handle shows its first frame.
  i32 GetTime() const;
  // The frame shown at animation time t; 0 for a period of 0.
  i32 FrameAt(i32 t) const;
  // The time that shows frame f; a negative f is the current frame, f = count the last one.
  i32 FrameTime(i32 frame) const;

  // Releases the held sprite and loads another (registry use).
  void LoadSprite(const char* path, const char* alphaPath);
  // Forgets the id key and sprite without touching the registry (registry use).
  void Detach() {
    idKey = 0;
    sprite = nullptr;
  }
  // Copies every field, taking no reference (registry use).
  void CopyFields(const cAnimation& from);

  void Draw(Point at) const;
  void DrawF(FloatPoint at) const;
  void DrawFrame(Point at, i32 frame) const;
  void DrawScaledEx(Point at, f32 sx, f32 sy, u32 mode, u32 colour, i32 frame) const;
  // Scaled, but centred by the unscaled frame size.
  void DrawScaledFrame(Point at, f32 sx, f32 sy, i32 frame) const;
  // DrawScaledFrame's placement with a given mode and colour (the overlay of a layer).
  void DrawScaledFrameEx(Point at, f32 sx, f32 sy, u32 mode, u32 colour, i32 frame) const;
  void DrawScaledAlpha(Point at, i32 alpha, f32 scale) const;
  void DrawScaledXYAlpha(Point at, f32 sx, f32 sy, i32 alpha) const;
  // About the centre; a mode whose second byte is 1 takes the own mode.
  void DrawRotated(FloatPoint at, f32 angle, u32 mode, u32 colour, u32 specular) const;
  void DrawScaledRotated(FloatPoint at, f32 sx, f32 sy, f32 angle, i32 frame) const;

  u32 OwnMode() const { return Has(kAnimAdd) ? kAnimModeAdd : kAnimModeNormal; }
  u32 OwnAlphaMode() const { return Has(kAnimAdd) ? kAnimModeAlphaAdd : kAnimModeAlpha; }

private:
  void ReleaseReference();
  void Blit(Point corner, i32 w, i32 h, u32 mode, u32 colour, i32 time) const;
  void Quad(FloatPoint at, f32 hw, f32 hh, f32 angle, u32 mode, u32 colour, u32 specular, i32 time,
            bool inset) const;
};
