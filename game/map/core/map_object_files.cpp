// The two file forms of a map object: its block of a map.bin record and its map.ini keys.
#include <cstdio>

#include "engine/sys/ini.h"
#include "engine/sys/str.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map_object.h"

namespace Map {

namespace {

// The longest key built here, "animDelta11x", has 12 characters.
constexpr i32 kKeySize = 32;

// The buffer is passed as an array reference, so sizeof gives its 32 bytes and not a pointer's
// size. The returned pointer is that same buffer, and the next call overwrites it.
const char* SlotKey(char (&key)[kKeySize], const char* word, i32 slot, const char* suffix) {
  std::snprintf(key, sizeof key, "%s%d%s", word, slot, suffix);
  return key;
}

constexpr i32 kCoordinateLimit = cObject::kCoordinateLimit;
// 20000000 becomes 16777216; values within the limit pass unchanged.
i32 Coordinate(i32 v) { return v < -kCoordinateLimit ? -kCoordinateLimit : (v > kCoordinateLimit ? kCoordinateLimit : v); }

// 1 to 3; a stored 0 (or anything below) is 1.
i32 ClampSupports(i32 amount) { return amount < 1 ? 1 : (amount > 3 ? 3 : amount); }

// A stored vertical radius of 0 takes the horizontal one.
i16 SecondRadius(i16 radius, i16 radius2) { return radius2 == 0 ? radius : radius2; }

bool IsNullAnimationName(const char* text) {
  return text == nullptr || text[0] == '\0' || strEqualNoCase(text, "null");
}

// The record of an animation key that the registry knows; 0 and the key of "null" name none.
const cAnimation* AnimationByKey(u32 key) {
  // Static, so the word is hashed once, on the first call.
  static const u32 nullKey = HashString("null");
  if (key == 0 || key == nullKey) return nullptr;
  return Core::AnimationManager().GetByHash(key);
}

// The registry's name of the slot's animation; null when the registry does not know it.
const char* KnownAnimationName(const cAnimation& slot) {
  if (slot.idKey == 0) return nullptr;
  return Core::AnimationManager().GetName(slot.idKey);
}

struct cIniReader {
  const char* file;
  const char* section;
  // A missing key reads as 0, so a section may leave out whatever is 0; a missing supportsAmount
  // then becomes 1 through ClampSupports.
  i32 Int(const char* key) const { return iniGetInt(file, section, key, 0); }
};

struct cIniWriter {
  const char* file;
  const char* section;
  void Int(const char* key, i32 value) const { iniSetInt(file, section, key, value); }
};

}  // namespace

// Starts at the name: the type and subType that SaveBinary writes first must have been read by the
// caller. The reads follow SaveBinary's order field by field, so a change to one needs the same
// change in the other.
bool cObject::LoadBinary(cBinaryStream& s) {
  SetName(s.ReadString());
  i32 x = 0;
  i32 y = 0;
  s.ReadI32(x);
  s.ReadI32(y);
  // Clamped here because ClampGeometry leaves the position out, and because SetPosition is virtual
  // and an override should get the limited value.
  SetPosition({Coordinate(x), Coordinate(y)});
  s.ReadI32(layer);
  s.ReadI32(boundX);
  s.ReadI32(boundY);
  s.ReadI32(boundXS);
  s.ReadI32(boundYS);
  u8 byte = 0;
  s.ReadU8(byte);
  // The byte is signed: 0xFF is -1 and gives 1 support, not 3.
  supportsAmount = ClampSupports(i8(byte));
  for (Point& support : supports) {
    s.ReadI32(support.x);
    s.ReadI32(support.y);
  }
  s.ReadU8(byte);
  // Only the lowest bit counts; a stored 2 reads as off.
  SetFlag(ObjectFlags::Obstacle, (byte & 1) != 0);
  s.ReadI32(obstacleX);
  s.ReadI32(obstacleY);
  s.ReadI32(obstacleXS);
  s.ReadI32(obstacleYS);
  s.ReadU8(byte);
  SetFlag(ObjectFlags::FogArea, (byte & 1) != 0);
  s.ReadI32(fogAreaDeltaX);
  s.ReadI32(fogAreaDeltaY);
  u32 radius = 0;
  u32 radius2 = 0;
  s.ReadU32(radius);
  s.ReadU32(radius2);
  // Only the low 16 bits of the stored radius count: 70000 becomes 4464. The test for 0 in
  // SecondRadius sees the vertical radius after the same cut.
  fogAreaRadius = i16(radius);
  fogAreaRadius2 = SecondRadius(fogAreaRadius, i16(radius2));
  s.ReadU32(parentTag);
  ClampGeometry();
  // The single reads above are not checked; one that ran past the end shows up here. The object is
  // then partly filled and should not be used.
  return LoadAnimsBinary(s) && !s.ReadFailed();
}

void cObject::ClampGeometry() {
  // The radii are absent because their 16-bit type already bounds them.
  for (i32* v : {&boundX, &boundY, &boundXS, &boundYS, &obstacleX, &obstacleY, &obstacleXS, &obstacleYS,
                 &fogAreaDeltaX, &fogAreaDeltaY}) {
    *v = Coordinate(*v);
  }
  for (Point& p : supports) p = {Coordinate(p.x), Coordinate(p.y)};
}

bool cObject::LoadAnimsBinary(cBinaryStream& s) {
  for (i32 i = 0; i < kAnimSlots; ++i) {
    u32 key = 0;
    s.ReadU32(key);
    s.ReadI32(animDeltas[i].x);
    s.ReadI32(animDeltas[i].y);
    animDeltas[i] = {Coordinate(animDeltas[i].x), Coordinate(animDeltas[i].y)};
    // A key the registry does not know leaves the slot as it was and does not fail the load; the
    // slot's offset is taken all the same.
    if (const cAnimation* record = AnimationByKey(key)) anims[i].Assign(*record);
  }
  u8 current = 0;
  s.ReadU8(current);
  // Signed again, and not limited to the slots: SetCurrentAnimation copes with a bad index.
  SetCurrentAnimation(i8(current));
  return !s.ReadFailed();
}

bool cObject::LoadIni(const char* file, const char* section) {
  if (file == nullptr || file[0] == '\0' || section == nullptr || section[0] == '\0') return false;
  // The section's name is the object's name, so its tag is the value a child's parentTagStr hashes
  // to.
  SetName(section);
  const cIniReader ini{file, section};
  SetPosition({Coordinate(ini.Int("x")), Coordinate(ini.Int("y"))});
  layer = ini.Int("layer");
  boundX = ini.Int("boundX");
  boundY = ini.Int("boundY");
  boundXS = ini.Int("boundXS");
  boundYS = ini.Int("boundYS");
  supportsAmount = ClampSupports(ini.Int("supportsAmount"));
  // Stored unclamped for now, like the bounds, obstacle and fog offsets; ClampGeometry limits them
  // together at the end.
  supports[0] = {ini.Int("supportX"), ini.Int("supportY")};
  supports[1] = {ini.Int("support1X"), ini.Int("support1Y")};
  supports[2] = {ini.Int("support2X"), ini.Int("support2Y")};
  SetFlag(ObjectFlags::Obstacle, ini.Int("isObstacle") != 0);
  obstacleX = ini.Int("obstacleX");
  obstacleY = ini.Int("obstacleY");
  obstacleXS = ini.Int("obstacleXS");
  obstacleYS = ini.Int("obstacleYS");
  SetFlag(ObjectFlags::FogArea, ini.Int("isFogArea") != 0);
  fogAreaDeltaX = ini.Int("fogAreaDeltaX");
  fogAreaDeltaY = ini.Int("fogAreaDeltaY");
  fogAreaRadius = i16(ini.Int("fogAreaRadius"));
  fogAreaRadius2 = SecondRadius(fogAreaRadius, i16(ini.Int("fogAreaRadius2")));
  // The tag is stored as a signed number: 0xFFFFFFFE stands in the file as -2, and the cast
  // restores it.
  parentTag = u32(ini.Int("parentTag"));
  // A numeric tag wins; the parent's name is looked at only when the number is 0 or missing.
  if (parentTag == 0) {
    Text parentName;
    AssignObjectText(parentName, iniGetString(file, section, "parentTagStr", ""), "parentTagStr");
    parentTag = HashString(parentName.Text());
  }
  // The result is held back so that the geometry is clamped even when the animations fail to load.
  const bool loaded = LoadAnimsIni(file, section);
  ClampGeometry();
  return loaded;
}

bool cObject::LoadAnimsIni(const char* file, const char* section) {
  if (file == nullptr || file[0] == '\0' || section == nullptr || section[0] == '\0') return false;
  const cIniReader ini{file, section};
  char key[kKeySize];
  for (i32 i = 0; i < kAnimSlots; ++i) {
    const char* animName = iniGetString(file, section, SlotKey(key, "anim", i, ""), "");
    if (!IsNullAnimationName(animName)) {
      // An unknown name is passed over like an unknown key in the binary form, and the offset
      // below is still read.
      if (const cAnimation* record = Core::AnimationManager().Get(animName)) anims[i].Assign(*record);
    }
    animDeltas[i].x = Coordinate(ini.Int(SlotKey(key, "animDelta", i, "x")));
    animDeltas[i].y = Coordinate(ini.Int(SlotKey(key, "animDelta", i, "y")));
  }
  SetCurrentAnimation(ini.Int("currentAnimation"));
  return true;
}

void cObject::SaveBinary(cBinaryStream& s) {
  // The numbers after the three strings take 91 bytes and the animation block 145. A field added
  // or dropped here also changes what kMapMinRecordBytes has to be.
  s.WriteString(type.Text());
  s.WriteString(subType.Text());
  s.WriteString(name.Text());
  // The position is a float at run time but is stored whole, so an object saved between two pixels
  // comes back on one of them.
  const Point at = RoundedPosition();
  s.WriteI32(at.x);
  s.WriteI32(at.y);
  s.WriteI32(layer);
  s.WriteI32(boundX);
  s.WriteI32(boundY);
  s.WriteI32(boundXS);
  s.WriteI32(boundYS);
  s.WriteU8(u8(supportsAmount));
  for (const Point& support : supports) {
    s.WriteI32(support.x);
    s.WriteI32(support.y);
  }
  s.WriteU8(Has(ObjectFlags::Obstacle) ? 1 : 0);
  s.WriteI32(obstacleX);
  s.WriteI32(obstacleY);
  s.WriteI32(obstacleXS);
  s.WriteI32(obstacleYS);
  s.WriteU8(Has(ObjectFlags::FogArea) ? 1 : 0);
  s.WriteI32(fogAreaDeltaX);
  s.WriteI32(fogAreaDeltaY);
  // Goes through u16 so that the upper half is 0: a radius of -1 is stored as 65535, which
  // LoadBinary cuts back to -1.
  s.WriteU32(u16(fogAreaRadius));
  s.WriteU32(u16(fogAreaRadius2));
  s.WriteU32(parentTag);
  SaveAnimsBinary(s);
}

void cObject::SaveAnimsBinary(cBinaryStream& s) {
  for (i32 i = 0; i < kAnimSlots; ++i) {
    // An animation the registry cannot name is stored as 0, which loads as an empty slot. The
    // offset is written regardless, to keep each slot at 12 bytes.
    s.WriteU32(KnownAnimationName(anims[i]) != nullptr ? anims[i].idKey : 0);
    s.WriteI32(animDeltas[i].x);
    s.WriteI32(animDeltas[i].y);
  }
  // The place of the current animation; a saved object starts on slot 0 whatever it was playing.
  s.WriteU8(0);
}

// Even an empty path is written, to hold its place in the record. SaveBinary does not call this,
// so it is a separate step for whoever writes the record.
void cObject::SaveChildScript(cBinaryStream& s) { s.WriteString(""); }

void cObject::SaveIni(const char* file) {
  // The name becomes the section, so a nameless object cannot be stored, and two objects of one
  // name would write over each other's keys.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetString(file, section, "type", type.Text());
  iniSetString(file, section, "subType", subType.Text());
  const cIniWriter ini{file, section};
  const Point at = RoundedPosition();
  ini.Int("x", at.x);
  ini.Int("y", at.y);
  ini.Int("boundX", boundX);
  ini.Int("boundY", boundY);
  ini.Int("boundXS", boundXS);
  ini.Int("boundYS", boundYS);
  ini.Int("supportsAmount", supportsAmount);
  ini.Int("supportX", supports[0].x);
  ini.Int("supportY", supports[0].y);
  ini.Int("support1X", supports[1].x);
  ini.Int("support1Y", supports[1].y);
  ini.Int("support2X", supports[2].x);
  ini.Int("support2Y", supports[2].y);
  ini.Int("layer", layer);
  ini.Int("isObstacle", Has(ObjectFlags::Obstacle) ? 1 : 0);
  ini.Int("obstacleX", obstacleX);
  ini.Int("obstacleY", obstacleY);
  ini.Int("obstacleXS", obstacleXS);
  ini.Int("obstacleYS", obstacleYS);
  ini.Int("isFogArea", Has(ObjectFlags::FogArea) ? 1 : 0);
  ini.Int("fogAreaDeltaX", fogAreaDeltaX);
  ini.Int("fogAreaDeltaY", fogAreaDeltaY);
  ini.Int("fogAreaRadius", fogAreaRadius);
  ini.Int("fogAreaRadius2", fogAreaRadius2);
  ini.Int("parentTag", i32(parentTag));
  SaveAnimsIni(file, section);
}

void cObject::SaveAnimsIni(const char* file, const char* section) {
  if (file == nullptr || file[0] == '\0' || section == nullptr || section[0] == '\0') return;
  const cIniWriter ini{file, section};
  char key[kKeySize];
  for (i32 i = 0; i < kAnimSlots; ++i) {
    const char* animName = KnownAnimationName(anims[i]);
    // Unlike the binary form, a slot without a known animation is left out together with its
    // offset. The current animation is not written either, so LoadAnimsIni reads it as 0.
    if (animName == nullptr) continue;
    iniSetString(file, section, SlotKey(key, "anim", i, ""), animName);
    ini.Int(SlotKey(key, "animDelta", i, "x"), animDeltas[i].x);
    ini.Int(SlotKey(key, "animDelta", i, "y"), animDeltas[i].y);
  }
}

}  // namespace Map
