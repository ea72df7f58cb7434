/*
 * Each update goes through the crew and fades a worker out or in by where he stands and which way
 * he walks. The direction that decides this comes from an ini section or a binary stream and is
 * normalised on both ways in. Both savers write it after the base object's own data, and the
 * binary stream must be read in the order it was written, dirX before dirY.
 */
#include "game/map/passages/cave.h"

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/core/object_helpers.h"
#include "game/map/passages/worker_passage.h"

namespace Map {

namespace {

void Normalise(f32& x, f32& y) {
  FloatPoint d{x, y};
  Vec2SetLength(d, 1.0f);
  x = d.x;
  y = d.y;
}

}  // namespace

cCave::cCave() { SetFlag(ObjectFlags::Operable, false); }

bool cCave::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  dirX = iniGetFloat(file, section, "dirX", 0.0f);
  dirY = iniGetFloat(file, section, "dirY", 0.0f);
  Normalise(dirX, dirY);
  return true;
}

bool cCave::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  s.ReadF32(dirX);
  s.ReadF32(dirY);
  if (s.ReadFailed()) return false;
  Normalise(dirX, dirY);
  return true;
}

void cCave::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteF32(dirX);
  s.WriteF32(dirY);
}

void cCave::SaveIni(const char* file) {
  cObject::SaveIni(file);
  // The base part is saved by now; without a name there is no section for the direction.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetFloat(file, name.Text(), "dirX", dirX);
  iniSetFloat(file, name.Text(), "dirY", dirY);
}

bool cCave::Update(i32) {
  const Point at = RoundedPosition();
  const Point centre{at.x + boundX, at.y + boundY};
  ForEachCrewPerson([&](cPerson& worker) {
    // A worker outside is left as he is. With a centre x of 100 and a boundXS of 20, x from 81 to
    // 119 is inside.
    if (!StrictlyInside(worker.RoundedPosition(), centre, boundXS, boundYS)) return;
    worker.SetFadedOut(WalksAlong(worker, {dirX, dirY}));
  });
  return false;
}

}  // namespace Map
