/*
 * Takes an object through three states: hidden, playing its departure, and sliding. OnEvent or
 * PostLoadInit calls StartDeparture, Update waits for that animation's clock and calls StartSlide,
 * and from then on each Update runs one SlideStep until the path is used up. segment holds the
 * index of the current curve's first point and t the place along it; SlideStep advances both, and
 * Draw reads them to pose the picture on the curve.
 */
#include "game/map/vehicles/sledge.h"

#include <string>

#include "engine/gr/grprim.h"
#include "engine/sys/log.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/events/game_event.h"
#include "game/core/util/binary_stream.h"
#include "game/map/creatures/sliding_penguin.h"
#include "game/map/vehicles/vehicle_events.h"

namespace Map {

namespace {

constexpr i32 kCurveSamples = 30;

FloatPoint ToFloat(Point p) { return {f32(p.x), f32(p.y)}; }

bool SledgeTestOn() { return DebugSwitchOn(DebugSwitch::Game_Sledge_Test); }

void FillSquare(FloatPoint p, i32 half, u32 colour) {
  const Point c = RoundToPoint(p.x, p.y);
  grFillRect(c.x - half, c.y - half, c.x + half, c.y + half, colour);
}

}  // namespace

cSledge::cSledge() { SetFlag(ObjectFlags::Operable, false); }

// Only warns: both loaders call it and still succeed, so a path too short for one curve does not
// fail the load.
void cSledge::NoteShortPath() const {
  if (path.Count() < 3) {
    logPrintf("[cSledge] %s: %d path points, fewer than 3; the missing ones read (0, 0)\n", name.Text(), path.Count());
  }
}

bool cSledge::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  const std::string owner = std::string("[cSledge] ") + name.Text();
  if (!LoadPointPathIni(path, file, section, owner.c_str())) return false;
  NoteShortPath();
  return true;
}

bool cSledge::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  const std::string owner = std::string("[cSledge] ") + name.Text();
  if (!LoadPointPathBinary(path, s, owner.c_str())) return false;
  NoteShortPath();
  return true;
}

void cSledge::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  const std::string owner = std::string("[cSledge] ") + name.Text();
  SavePointPathBinary(path, s, owner.c_str());
}

void cSledge::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  SavePointPathIni(path, file, name.Text());
}

void cSledge::PostLoadInit() {
  // Hiding comes first because StartDeparture shows the sledge again; the reverse order would
  // leave a test run invisible.
  SetHidden(true);
  if (SledgeTestOn()) StartDeparture();
}

void cSledge::OnEvent(const cGameEvent& event) {
  if (event.id == EventPlantStageDone && event.value != 0) {
    SendVehicleEvent(EventSledgeBuilt);
  } else if (event.id == EventAllWorkersBoarded) {
    StartDeparture();
  }
}

void cSledge::StartDeparture() {
  SetHidden(false);
  // Update leaves the departing state once this clock reads finished, so a clock still finished
  // from an earlier run has to be rewound here.
  GetAnimation(kSlotDeparture).clock.Rewind();
  state = SledgeDeparting;
}

void cSledge::StartSlide() {
  t = 0.0f;
  segment = 0;
  // The position is set before the report below because the event carries it.
  SetPosition(path.At(0));
  SetCurrentAnimation(kSlotSlide);
  tStep = kStep;
  state = SledgeSliding;
  SendVehicleEventAt(EventSledgeLeft, RoundedPosition());
}

void cSledge::CurrentCurve(FloatPoint (&curve)[3]) const {
  for (i32 k = 0; k < 3; ++k) curve[k] = ToFloat(path.At(i32(segment) + k));
}

void cSledge::SlideStep() {
  t += tStep;
  FloatPoint curve[3];
  CurrentCurve(curve);
  const FloatPoint p = BezierPoint(curve[0], curve[1], curve[2], t);
  cObject::SetPosition(RoundToPoint(p.x, p.y));
  if (t < 1.0f) return;
  // Neighbouring curves share a point, so the next starts two further on: with 5 points the curves
  // start at 0 and 2, and at 4 the test 4 < 4 ends the slide. The signed comparison matters for an
  // empty path, where Count() - 1 is -1 and would wrap to a huge unsigned value.
  segment += 2;
  if (i64(segment) < i64(path.Count()) - 1) {
    t = 0.0f;
  } else if (SledgeTestOn()) {
    StartSlide();
  } else {
    SetHidden(true);
    state = SledgeHidden;
  }
}

// The time step is unused: t grows by tStep per call, so the slide's speed follows how often
// Update runs.
bool cSledge::Update(i32) {
  if (state == SledgeDeparting) {
    if (GetAnimation(kSlotDeparture).clock.Has(kTimerFinished)) StartSlide();
  } else if (state == SledgeSliding) {
    SlideStep();
  }
  return false;
}

void cSledge::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  if (state != SledgeSliding) {
    cObject::Draw(context);
    return;
  }
  FloatPoint curve[3];
  CurrentCurve(curve);
  DrawSlidingOnCurve(GetAnimation(i32(currentAnimation)), position, curve, t);
}

void cSledge::SetEditorPoint(Point point, i32 code) {
  cObject::SetEditorPoint(point, code);
  if (code == kEditAppend) {
    path.Append(point);
  } else if (code == kEditRemoveLast && path.Count() > 0) {
    path.RemoveAt(path.Count() - 1);
  } else if (code == kEditFirst && path.Count() > 0) {
    path.At(0) = point;
  }
}

void cSledge::DrawDebug(const cMapDrawContext* context) {
  cObject::DrawDebug(context);
  if (context == nullptr || context->target == nullptr || (debugBits & ObjectDebugBits::ShowBound) == 0) return;
  // j is the last point of a curve, so 5 points draw the curves 0 to 2 and 2 to 4.
  for (i32 j = 2; j < path.Count(); j += 2) {
    const FloatPoint a = ToFloat(path.At(j - 2)), b = ToFloat(path.At(j - 1)), c = ToFloat(path.At(j));
    for (i32 s = 0; s < kCurveSamples; ++s) FillSquare(BezierPoint(a, b, c, f32(s) / kCurveSamples), 2, kCurveColour);
  }
  for (i32 i = 0; i < path.Count(); ++i) FillSquare(ToFloat(path.At(i)), 6, kPointColour);
}

}  // namespace Map
