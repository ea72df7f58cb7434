/*
 * Shows a totem on the global map at a size that follows the pointer. OnFocus and OnUnfocus start
 * the hover ramp, UpdateAnimation advances it and Draw turns its value into the scale. SetLitState
 * picks the visible slot or hides the object. PostLoadInit fills the light slot from the shared
 * animations, and the flip read on loading is applied both there and in SetLitState.
 */
#include "game/map/totems/world_totem.h"

#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"

namespace Map {

cTotemForWorldMap::cTotemForWorldMap() { SetFlag(ObjectFlags::Operable, true); }

bool cTotemForWorldMap::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  isFlipX = iniGetInt(file, section, "isFlipX", 0) != 0 ? 1 : 0;
  level = iniGetInt(file, section, "level", 0);
  return true;
}

bool cTotemForWorldMap::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  u8 flip = 0;
  u8 levelByte = 0;
  s.ReadU8(flip);
  s.ReadU8(levelByte);
  if (s.ReadFailed()) return false;
  isFlipX = flip != 0 ? 1 : 0;
  // Read as a signed byte, so only levels from -128 to 127 survive a save and a load.
  level = i32(static_cast<i8>(levelByte));
  return true;
}

void cTotemForWorldMap::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteU8(isFlipX != 0 ? 1 : 0);
  s.WriteU8(u8(level & 0xFF));
}

void cTotemForWorldMap::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "isFlipX", isFlipX != 0 ? 1 : 0);
  iniSetInt(file, name.Text(), "level", level);
}

void cTotemForWorldMap::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  cAnimation& light = GetAnimation(kLightSlot);
  if (light.clock.Update(dt) && light.Has(kAnimLoop)) light.SetTime(0);
  hoverScale.Advance(dt);
}

void cTotemForWorldMap::Draw(const cMapDrawContext* context) {
  if (context == nullptr) return;
  // The context is const, so the scale is set on a copy; it replaces the caller's scale and does
  // not multiply it.
  cMapDrawContext scaled = *context;
  // The ramp holds 0 until the first hover, and drawing at that scale would make the totem vanish.
  const f32 scale = hoverScale.current == 0.0f ? 1.0f : hoverScale.current;
  scaled.scaleX = scale;
  scaled.scaleY = scale;
  cObject::Draw(&scaled);
}

void cTotemForWorldMap::PostLoadInit() {
  cObject::PostLoadInit();
  if (const cAnimation* light = Core::AnimationManager().Get(kLightAnimation)) {
    GetAnimation(kLightSlot).Assign(*light);
    GetAnimation(kLightSlot).SetTime(0);
  }
  GetAnimation(i32(currentAnimation)).SetFlag(kAnimFlipX, isFlipX != 0);
}

bool cTotemForWorldMap::OnFocus(Point) {
  hoverScale.Set(kHoverMs, 1.0f, kHoverScale);
  hoverScale.Restart();
  return true;
}

void cTotemForWorldMap::OnUnfocus(Point) {
  hoverScale.Set(kHoverMs, kHoverScale, 1.0f);
  hoverScale.Restart();
}

void cTotemForWorldMap::SetLitState(i32 state) {
  litState = state;
  if (state == 0) {
    SetHidden(true);
    return;
  }
  // The state doubles as the slot number.
  SetCurrentAnimation(state);
  cAnimation& shown = GetAnimation(state);
  // The flip flag belongs to one animation, so the slot now shown needs it set again.
  shown.SetFlag(kAnimFlipX, isFlipX != 0);
  const i32 frames = shown.FrameCount();
  const i32 period = shown.Period();
  if (frames > 0) {
    const i32 f = PresentationRandom().RandInt(frames);
    // Turns a frame number into a time: with 8 frames in 800 ms, frame 3 starts at 300. The
    // product is taken in 64 bits so that a long period cannot overflow.
    shown.SetTime(i32(i64(f) * period / frames));
  } else {
    // Without frames the division above would be by zero; a period of 500 gives a time of 490.
    shown.SetTime(period - kNoFramesLead);
  }
  SetHidden(false);
}

}  // namespace Map
