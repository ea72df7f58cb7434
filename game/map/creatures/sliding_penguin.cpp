/*
 * Takes a penguin from its idle life into a single slide along joined curves. PostLoadInit starts
 * the wait; when it ends, Update marks the slide as due and plays an action, and the slide begins
 * once UpdateAnimation has cleared inAction. From then on segment and t say where the penguin is:
 * AdvanceSlide moves them and Draw takes the turn from the same curve.
 */
#include "game/map/creatures/sliding_penguin.h"

#include <cmath>
#include <string>

#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/object_helpers.h"
#include "game/map/core/point_path_files.h"

namespace Map {

namespace {

constexpr f32 kLookAhead = 0.05f;
constexpr f32 kQuarterTurn = 1.57f;

FloatPoint ToFloat(Point p) { return {f32(p.x), f32(p.y)}; }

}  // namespace

f32 SlideAngle(FloatPoint d) {
  // Only x matters, so up and down give the same angle. For x = 1 the result is acos(-1) - 1.57,
  // about 1.57. The clamp is needed because rounding can leave a unit vector slightly over 1,
  // where acos gives NaN.
  f32 c = -d.x;
  if (c < -1.0f) c = -1.0f;
  if (c > 1.0f) c = 1.0f;
  return std::acos(c) - kQuarterTurn;
}

void DrawSlidingOnCurve(const cAnimation& animation, FloatPoint at, const FloatPoint (&curve)[3], f32 t) {
  const FloatPoint here = BezierPoint(curve[0], curve[1], curve[2], t);
  FloatPoint d;
  // The direction comes from a second sample, ahead in the first half and behind in the second, so
  // that it stays on the curve: t 0.5 looks at 0.55, t 0.96 at 0.91. Both differences point the
  // way of travel.
  if (t <= 0.5f) {
    const FloatPoint ahead = BezierPoint(curve[0], curve[1], curve[2], t + kLookAhead);
    d = {ahead.x - here.x, ahead.y - here.y};
  } else {
    const FloatPoint behind = BezierPoint(curve[0], curve[1], curve[2], t - kLookAhead);
    d = {here.x - behind.x, here.y - behind.y};
  }
  Vec2SetLength(d, 1.0f);
  animation.DrawScaledRotated(at, 1.0f, 1.0f, SlideAngle(d), -1);
}

void cSlidingPenguin::CurrentCurve(FloatPoint (&curve)[3]) const {
  for (i32 k = 0; k < 3; ++k) curve[k] = ToFloat(path.At(i32(segment) + k));
}

void cSlidingPenguin::PostLoadInit() {
  cSimpleCreature::PostLoadInit();
  RestartTimer(slideTimer, RandRange(kSlideWaitMin, kSlideWaitMax));
}

void cSlidingPenguin::StartSlide() {
  sliding = true;
  // An empty path has no point 0: its curve reads (0, 0) throughout.
  path.At(0) = RoundedPosition();
  SetCurrentAnimation(kSlotSlide);
}

void cSlidingPenguin::AdvanceSlide() {
  // The step is per call and takes no account of dt: 16 calls reach 0.96 and the 17th, at 1.02,
  // ends the curve.
  t += kStep;
  FloatPoint curve[3];
  CurrentCurve(curve);
  const FloatPoint p = BezierPoint(curve[0], curve[1], curve[2], t);
  cObject::SetPosition(RoundToPoint(p.x, p.y));
  if (t < 1.0f) return;
  // Neighbouring curves share an end point, hence 2 and not 3. With 5 points, segment 0 is
  // followed by 2, and 4 hides the penguin. The signed comparison makes an empty path give -1 and
  // end as well.
  segment += 2;
  if (i64(segment) >= i64(path.Count()) - 1) {
    SetHidden(true);
  } else {
    t = 0.0f;
  }
}

bool cSlidingPenguin::Update(i32 dt) {
  if (sliding && !Has(ObjectFlags::Hidden)) AdvanceSlide();
  if (slideTimer.Update(dt)) {
    slideDue = true;
    StartAction();
  }
  // The sliding flag stays set, so the slide cannot start a second time.
  if (!sliding && slideDue && !inAction) StartSlide();
  return false;
}

void cSlidingPenguin::UpdateAnimation(i32 dt) {
  // The phase switching would replace the slide's slot, so it stops during the slide.
  if (!sliding) cSimpleCreature::UpdateAnimation(dt);
  if (!isAnim) return;
  cAnimation& current = GetAnimation(i32(currentAnimation));
  if (current.clock.Update(dt) && current.Has(kAnimLoop)) current.SetTime(0);
}

void cSlidingPenguin::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  if (!sliding) {
    cSimpleCreature::Draw(context);
    return;
  }
  FloatPoint curve[3];
  CurrentCurve(curve);
  DrawSlidingOnCurve(GetAnimation(i32(currentAnimation)), position, curve, t);
}

void cSlidingPenguin::AppendPoint(Point p) { path.Append(p); }

std::string cSlidingPenguin::Owner() const { return std::string("[cSlidingPenguin] ") + name.Text(); }

bool cSlidingPenguin::LoadIni(const char* file, const char* section) {
  if (!cSimpleCreature::LoadIni(file, section)) return false;
  return LoadPointPathIni(path, file, section, Owner().c_str());
}

bool cSlidingPenguin::LoadBinary(cBinaryStream& s) {
  if (!cSimpleCreature::LoadBinary(s)) return false;
  return LoadPointPathBinary(path, s, Owner().c_str());
}

void cSlidingPenguin::SaveBinary(cBinaryStream& s) {
  cSimpleCreature::SaveBinary(s);
  SavePointPathBinary(path, s, Owner().c_str());
}

void cSlidingPenguin::SaveIni(const char* file) {
  cSimpleCreature::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  SavePointPathIni(path, file, name.Text());
}

}  // namespace Map
