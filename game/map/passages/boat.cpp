/*
 * Ferries crew members by switching each worker's in-boat state and hiding the boat on boarding.
 * The shaman's departure event calls Appear, which starts the fade and sets the state free; from
 * then on Update offers the whole crew to both docks, and ServeDock boards or lands whoever stands
 * inside one. drawX and drawY hold where the boat is seen, apart from the object's position, to
 * which the dock areas stay relative. Those areas are loaded and saved in ini or binary form, and
 * their directions are brought to length 1 on loading.
 */
#include "game/map/passages/boat.h"

#include <cmath>
#include <cstdio>

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/util/binary_stream.h"
#include "game/map/core/object_helpers.h"
#include "game/map/passages/worker_passage.h"

namespace Map {

namespace {

constexpr u32 kDockRed = 0xFFFF0000;
constexpr u32 kDockGreen = 0xFF00FF00;
constexpr f32 kDirectionLine = 20.0f;

// Joins the two parts into one ini key, such as "Left" and "xs" into "Leftxs". The result points
// into key, so the next call overwrites it.
const char* DockKey(char (&key)[32], const char* prefix, const char* field) {
  std::snprintf(key, sizeof key, "%s%s", prefix, field);
  return key;
}

// Turns a direction such as (3, 4) into (0.6, 0.8), so DrawDock can scale it straight to
// kDirectionLine pixels.
void Normalise(cDockArea& dock) {
  FloatPoint d{dock.dx, dock.dy};
  Vec2SetLength(d, 1.0f);
  dock.dx = d.x;
  dock.dy = d.y;
}

void ReadDockIni(cDockArea& dock, const char* file, const char* section, const char* prefix) {
  char key[32];
  dock.x = iniGetInt(file, section, DockKey(key, prefix, "x"), 0);
  dock.y = iniGetInt(file, section, DockKey(key, prefix, "y"), 0);
  dock.xs = iniGetInt(file, section, DockKey(key, prefix, "xs"), 0);
  dock.ys = iniGetInt(file, section, DockKey(key, prefix, "ys"), 0);
  dock.dx = iniGetFloat(file, section, DockKey(key, prefix, "dx"), 0.0f);
  dock.dy = iniGetFloat(file, section, DockKey(key, prefix, "dy"), 0.0f);
  Normalise(dock);
}

void WriteDockIni(const cDockArea& dock, const char* file, const char* section, const char* prefix) {
  char key[32];
  iniSetInt(file, section, DockKey(key, prefix, "x"), dock.x);
  iniSetInt(file, section, DockKey(key, prefix, "y"), dock.y);
  iniSetInt(file, section, DockKey(key, prefix, "xs"), dock.xs);
  iniSetInt(file, section, DockKey(key, prefix, "ys"), dock.ys);
  iniSetFloat(file, section, DockKey(key, prefix, "dx"), dock.dx);
  iniSetFloat(file, section, DockKey(key, prefix, "dy"), dock.dy);
}

// The fields carry no keys, so their order must match WriteDockBinary. Read failures are checked
// once, at the end of LoadBinary.
void ReadDockBinary(cDockArea& dock, cBinaryStream& s) {
  s.ReadI32(dock.x);
  s.ReadI32(dock.y);
  s.ReadI32(dock.xs);
  s.ReadI32(dock.ys);
  s.ReadF32(dock.dx);
  s.ReadF32(dock.dy);
  Normalise(dock);
}

void WriteDockBinary(const cDockArea& dock, cBinaryStream& s) {
  s.WriteI32(dock.x);
  s.WriteI32(dock.y);
  s.WriteI32(dock.xs);
  s.WriteI32(dock.ys);
  s.WriteF32(dock.dx);
  s.WriteF32(dock.dy);
}

void DrawDock(const cDockArea& dock, Point at) {
  const i32 cx = at.x + dock.x;
  const i32 cy = at.y + dock.y;
  // xs and ys are half sizes, so an xs of 30 draws a rectangle 60 wide.
  grDrawRect(cx - dock.xs, cy - dock.ys, cx + dock.xs, cy + dock.ys, kDockRed);
  grDrawLine(cx, cy, cx + i32(std::lround(dock.dx * kDirectionLine)), cy + i32(std::lround(dock.dy * kDirectionLine)),
             kDockGreen);
}

}  // namespace

cBoat::cBoat() {
  SetFlag(ObjectFlags::Operable, false);
  SetFlag(ObjectFlags::Hidden, true);
  docks.Clear();
}

void cBoat::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  if (event.id == EventShamanLeft) Appear();
}

void cBoat::Appear() {
  alpha.Set(kAppearMs, 0.0f, 255.0f);
  alpha.Restart();
  SetHidden(false);
  state = BoatFree;
}

bool cBoat::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  ReadDockIni(docks.Left, file, section, "Left");
  ReadDockIni(docks.Right, file, section, "Right");
  return true;
}

bool cBoat::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  ReadDockBinary(docks.Left, s);
  ReadDockBinary(docks.Right, s);
  return !s.ReadFailed();
}

void cBoat::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  WriteDockBinary(docks.Left, s);
  WriteDockBinary(docks.Right, s);
}

void cBoat::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  WriteDockIni(docks.Left, file, name.Text(), "Left");
  WriteDockIni(docks.Right, file, name.Text(), "Right");
}

void cBoat::PostLoadInit() {
  cObject::PostLoadInit();
  // The boat is first seen at its own position; later landings move only drawX and drawY.
  const Point at = RoundedPosition();
  drawX = at.x;
  drawY = at.y;
}

void cBoat::SetEditorPoint(Point point, i32 code) {
  const Point at = RoundedPosition();
  if (code == kEditLeftDock || code == kEditRightDock) {
    cDockArea& dock = code == kEditLeftDock ? docks.Left : docks.Right;
    // Stored relative to the boat, so the docks move with it.
    dock.x = point.x - at.x;
    dock.y = point.y - at.y;
  }
  cObject::SetEditorPoint(point, code);
}

void cBoat::UpdateAnimation(i32 dt) {
  alpha.Advance(dt);
  cObject::UpdateAnimation(dt);
}

void cBoat::ServeDock(cPerson& worker, const cDockArea& dock, bool isLeft) {
  const Point at = RoundedPosition();
  if (!StrictlyInside(worker.RoundedPosition(), {at.x + dock.x, at.y + dock.y}, dock.xs, dock.ys)) return;
  const bool boarding = WalksAlong(worker, {dock.dx, dock.dy});
  const bool changed = worker.SetInBoat(boarding);
  SetFlag(ObjectFlags::Hidden, boarding);
  // The picture moves only when SetInBoat reports a change; a worker who was not aboard and merely
  // walks out of the area leaves it where it is.
  if (!boarding && changed) {
    const Point landed = worker.RoundedPosition();
    drawX = landed.x;
    drawY = landed.y;
  }
  // Landing at the Right dock leaves the state alone, so a boat lying there does not become free
  // for workers who need it at the Left one.
  if (isLeft) state = boarding ? BoatInUse : BoatFree;
}

bool cBoat::Update(i32 dt) {
  // Before the shaman has left, nobody is ferried and the boat stays out of sight.
  if (state != BoatUnavailable) {
    ForEachCrewPerson([&](cPerson& worker) {
      ServeDock(worker, docks.Left, true);
      ServeDock(worker, docks.Right, false);
    });
  }
  objectTimer.Update(dt);
  return Has(ObjectFlags::RemoveMe);
}

void cBoat::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  // A finished timer means opaque: the timer starts out finished, so a boat that has not faded in
  // is not drawn with the ramp's start value.
  const i32 a = alpha.timer.Has(kTimerFinished) ? 255 : i32(std::lround(alpha.current));
  GetAnimation(0).DrawScaledAlpha({drawX + context->offsetX, drawY + context->offsetY}, a, 1.0f);
}

void cBoat::DrawDebug(const cMapDrawContext* context) {
  cObject::DrawDebug(context);
  if (context == nullptr || context->target == nullptr) return;
  if (!DebugSwitchOn(DebugSwitch::Game_Map_Show_Object_Bound)) return;
  const Point at = OffsetRoundedPoint(position, *context);
  DrawDock(docks.Left, at);
  DrawDock(docks.Right, at);
}

bool cBoat::IsPathCrossingDock(const Path& path) const {
  const Point at = RoundedPosition();
  const cDockArea& dock = docks.Right;
  // Paths with fewer than two points have no segment and cross nothing; the Left dock is not
  // tested.
  for (i32 i = 0; i + 1 < path.Count(); ++i) {
    const Point a = path.At(i);
    const Point b = path.At(i + 1);
    if (SegmentHitsRect(at.x + dock.x, at.y + dock.y, dock.xs, dock.ys, a.x, a.y, b.x, b.y)) return true;
  }
  return false;
}

}  // namespace Map
