/*
 * Moves a path's points between a SmallPointVector and two stored forms: an ini section with one
 * key pair per point, and a byte stream holding a count byte and then x and y of each point as
 * 32-bit values. cPathKeys builds the key names for both ini functions, so loading and saving
 * agree on them.
 */
#include "game/map/core/point_path_files.h"

#include <cstdio>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"

namespace {

// For i = 3 the keys are "path3x" and "path3y"; 32 bytes leave room for the digits and sign of any
// i32.
struct cPathKeys {
  char x[32];
  char y[32];
  explicit cPathKeys(i32 i) {
    std::snprintf(x, sizeof x, "path%dx", i);
    std::snprintf(y, sizeof y, "path%dy", i);
  }
};

}  // namespace

bool LoadPointPathIni(SmallPointVector& path, const char* file, const char* section, const char* owner) {
  const i32 count = iniGetInt(file, section, "pathLen", 0);
  // Tested before the first Append, so a refused path leaves the vector as it was. A negative
  // count passes and adds nothing.
  if (count > kMaxPathPoints) {
    logPrintf("%s: %d path points, more than %d, not loaded\n", owner, count, kMaxPathPoints);
    return false;
  }
  for (i32 i = 0; i < count; ++i) {
    const cPathKeys keys(i);
    path.Append({iniGetInt(file, section, keys.x, 0), iniGetInt(file, section, keys.y, 0)});
  }
  return true;
}

bool LoadPointPathBinary(SmallPointVector& path, cBinaryStream& s, const char* owner) {
  u8 byte = 0;
  if (!s.ReadU8(byte)) return false;
  // Read as signed: 0x7F is 127 points, while 0x80 is -128 and counts as no points.
  const i32 count = i8(byte);
  if (count <= 0) return true;
  // A point takes 8 bytes, so 3 points need 24 bytes left in the stream.
  if (u32(count) * 8 > s.Remaining()) {
    logPrintf("%s: %d path points, the record ends before them\n", owner, count);
    return false;
  }
  for (i32 i = 0; i < count; ++i) {
    Point p;
    s.ReadI32(p.x);
    s.ReadI32(p.y);
    path.Append(p);
  }
  return !s.ReadFailed();
}

void SavePointPathBinary(const SmallPointVector& path, cBinaryStream& s, const char* owner) {
  i32 count = path.Count();
  if (count > kMaxPathPoints) {
    logPrintf("%s: %d path points, the first %d written\n", owner, count, kMaxPathPoints);
    count = kMaxPathPoints;
  }
  s.WriteU8(u8(count));
  for (i32 i = 0; i < count; ++i) {
    s.WriteI32(path.At(i).x);
    s.WriteI32(path.At(i).y);
  }
}

void SavePointPathIni(const SmallPointVector& path, const char* file, const char* section) {
  iniSetInt(file, section, "pathLen", path.Count());
  for (i32 i = 0; i < path.Count(); ++i) {
    const cPathKeys keys(i);
    iniSetInt(file, section, keys.x, path.At(i).x);
    iniSetInt(file, section, keys.y, path.At(i).y);
  }
}
