/*
 * Draws a pulsing frame whose look is picked by a status number. Loading sets the size mode, scale
 * and first status, PostLoadInit then chooses the pulse to suit the mode, and Update copies the
 * status from the parent object while the marker is shown. Draw turns the pulse into either a
 * scale or a bracket distance, so PostLoadInit has to run after isSmall is known.
 */
#include "game/map/icons/focus_marker.h"

#include <cmath>
#include <new>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/core/map.h"

namespace Icon {

namespace {

constexpr f32 kHalfWave = 3.14f;
constexpr f32 kFullWave = 6.28f;

}  // namespace

cFocusMarker::cFocusMarker() {
  SetFlag(Map::ObjectFlags::Hidden, true);
  SetFlag(Map::ObjectFlags::Operable, false);
  SetFlag(Map::ObjectFlags::Pickable, false);
}

// Members left off this list take their header defaults, so a new field that clones should carry
// has to be added here.
cFocusMarker::cFocusMarker(const cFocusMarker& other) : Map::cObject(other), isSmall(other.isSmall), scale(other.scale) {}

Map::cObject* cFocusMarker::Clone() const { return new (std::nothrow) cFocusMarker(*this); }

void cFocusMarker::ApplyKeys(bool small, f32 readScale, bool green, u32 saveble) {
  isSmall = small ? 1 : 0;
  // Zero, which is also what a missing ini key reads as, means full size.
  scale = readScale != 0.0f ? readScale : 1.0f;
  // Without green the status is left alone, so a fresh marker stays at kInvisibleStatus until
  // Update finds its parent.
  if (green) status = 0;
  SetFlag(Map::ObjectFlags::Pickable, (saveble & 1) != 0);
}

bool cFocusMarker::LoadBinary(cBinaryStream& s) {
  if (!Map::cObject::LoadBinary(s)) return false;
  u32 small = 0;
  f32 readScale = 0.0f;
  u8 green = 0;
  u8 saveble = 0;
  s.ReadU32(small);
  s.ReadF32(readScale);
  s.ReadU8(green);
  s.ReadU8(saveble);
  // Nothing is applied unless all four values were read; their order and widths must match
  // SaveBinary.
  if (s.ReadFailed()) return false;
  ApplyKeys(small != 0, readScale, i8(green) != 0, saveble);
  return true;
}

bool cFocusMarker::LoadIni(const char* file, const char* section) {
  if (!Map::cObject::LoadIni(file, section)) return false;
  ApplyKeys(iniGetInt(file, section, "isSmall", 0) != 0, iniGetFloat(file, section, "scale", 0.0f),
            iniGetInt(file, section, "isGreen", 0) != 0, u32(iniGetInt(file, section, "isSaveble", 0)));
  return true;
}

void cFocusMarker::SaveBinary(cBinaryStream& s) {
  Map::cObject::SaveBinary(s);
  s.WriteU32(isSmall);
  s.WriteF32(scale);
  // Only status 0 survives a save; the others are written as not green.
  s.WriteU8(status == 0 ? 1 : 0);
  s.WriteU8(Has(Map::ObjectFlags::Pickable) ? 1 : 0);
}

void cFocusMarker::SaveIni(const char* file) {
  Map::cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "isSmall", isSmall);
  iniSetFloat(file, section, "scale", scale);
  iniSetInt(file, section, "isGreen", status == 0 ? 1 : 0);
  iniSetInt(file, section, "isSaveble", Has(Map::ObjectFlags::Pickable) ? 1 : 0);
}

void cFocusMarker::PostLoadInit() {
  Map::cObject::PostLoadInit();
  if (isSmall != 0) {
    // Over half a wave the sine stays at or above 0, so the frame only shrinks: a scale of 1 dips
    // to about 0.9 and returns.
    SineWaveSet(pulse, kPulseMs, kSmallAmplitude, 0.0f, kHalfWave);
  } else {
    // A full wave swings both ways, taking the brackets from 5 px outside boundXS to 5 px inside
    // it.
    SineWaveSet(pulse, kPulseMs, kBracketAmplitude, 0.0f, kFullWave);
  }
  pulse.phase.Restart();
}

void cFocusMarker::UpdateAnimation(i32 dt) {
  Map::cObject::UpdateAnimation(dt);
  pulse.phase.Update(dt);
}

bool cFocusMarker::Update(i32 dt) {
  objectTimer.Update(dt);
  if (Has(Map::ObjectFlags::Hidden) || gLevelMap == nullptr) return false;
  Map::cObject* parent = gLevelMap->FindObject(parentId);
  // If the parent is not found the last status stays.
  if (parent != nullptr) status = parent->GetOperationStatus();
  return false;
}

i32 cFocusMarker::BracketOffset() const { return boundXS + i32(std::nearbyint(SineWaveValue(pulse))); }

f32 cFocusMarker::SmallScale() const { return scale - SineWaveValue(pulse); }

void cFocusMarker::Draw(const cMapDrawContext* context) {
  // The status indexes anims below, so values outside 0-3 must return first.
  if (context == nullptr || context->target == nullptr || status >= kInvisibleStatus || status < 0) return;
  const Point p = OffsetRoundedPoint(position, *context);
  cAnimation& look = anims[status];
  if (isSmall != 0) {
    const f32 s = SmallScale();
    look.DrawScaledXYAlpha(p, s, s, 255);
    return;
  }
  const i32 offset = BracketOffset();
  // Both brackets are the same animation, mirrored for the right one; the flag is still set from
  // the previous draw and has to be cleared first.
  look.SetFlag(kAnimFlipX, false);
  look.Draw({p.x - offset, p.y});
  look.SetFlag(kAnimFlipX, true);
  look.Draw({p.x + offset, p.y});
}

}  // namespace Icon
