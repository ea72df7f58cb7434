/*
 * Runs each pad as a small state machine driven by one timer, restarted for each phase: idle,
 * sliding in, showing, sliding out, done, and idle again. Show takes a medal and starts the
 * flight, Update moves the pad, medal and sparkle, and Draw reads the state to place the medal.
 * The holder keeps its pads in its own list, so it updates, draws and deletes them itself.
 */
#include "game/ui/interface/achievement_pads.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/app_text.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/registry/effect_registry.h"
#include "game/ui/widgets/layout.h"

namespace Interface {

namespace {

constexpr const char* kMessage = "Message";
constexpr const char* kPadSection = "Pad";

i32 Round(f32 v) { return i32(std::lround(v)); }

}  // namespace

// The timer starts out finished, as an idle pad has nothing to time.
UIAchPad::UIAchPad() { padTimer.Set(kTimerFinished, true); }

UIAchPad::~UIAchPad() { delete sparkle; }

void UIAchPad::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  CreateLayoutChild(this, file, kMessage, true);
  CreateLayoutChild(this, file, section, true);
  medalX = iniGetInt(file, section, "medalX", 0);
  medalY = iniGetInt(file, section, "medalY", 0);
  // A repeated load drops the earlier sparkle first. The pointer stays null when there is no
  // prototype or memory runs out, and its users test for that.
  delete sparkle;
  sparkle = nullptr;
  if (const FxManager::cSpreadEffect* prototype = FxManager::MedalFly()) {
    sparkle = new (std::nothrow) FxManager::cSpreadEffect(*prototype);
    if (sparkle != nullptr) sparkle->SetRandom(&PresentationRandom());
  }
}

void UIAchPad::Show(const Game::cAchievement& medal, const wchar16* text, Point from) {
  // A busy pad returns before its medal, text or start point is touched, so the running flight
  // keeps its own.
  if (padState != kIdle) return;
  padMedal.Assign(medal);
  if (UIWnd* message = FindChildByName(this, kMessage); message != nullptr && text != nullptr) message->SetTextW(text);
  flightStart = from;
  Start();
}

void UIAchPad::Start() {
  if (padState != kIdle) return;
  padState = kSlidingIn;
  Restart(kSlideMs);
  if (sparkle == nullptr) return;
  // Stops what is left of the last flight before starting at the new point.
  sparkle->Stop(true);
  sparkle->Start(f32(flightStart.x), f32(flightStart.y));
}

void UIAchPad::Restart(i32 period) {
  padTimer.period = period;
  padTimer.Rewind();
}

// With a width of 300, p = 1 gives 1024 - 311 = 713 and p = 0.5 gives 1024 - 155 = 869, the
// fraction being cut off. At p = 0 the pad lies just past the right edge.
i32 UIAchPad::SlideX(f32 p) const { return kScreenRight - i32(std::trunc(f32(xs + kShownBeyondWidth) * p)); }

// On the arc from the flight's start through the screen's corner to the slot, growing.
void UIAchPad::Fly(f32 p) {
  // The pad moves first because the slot is worked out from its new x. The arc therefore ends on
  // the slot where it is now, not where it was a step ago.
  MoveWidgetTo(this, {SlideX(p), y});
  const FloatPoint slot{f32(x + medalX), f32(y + medalY)};
  const FloatPoint at = BezierPoint({f32(flightStart.x), f32(flightStart.y)}, {0.0f, 0.0f}, slot, p);
  medalPoint = {Round(at.x), Round(at.y)};
  if (sparkle != nullptr) sparkle->MoveTo(f32(medalPoint.x), f32(medalPoint.y));
}

int UIAchPad::Update(int dt) {
  const bool finished = padTimer.Update(dt);
  const f32 p = padTimer.GetProgress();
  switch (padState) {
    // Done lasts from one update to the next: the first returns 1, the second makes the pad idle.
    // Until then Show still refuses a medal.
    case kDone: padState = kIdle; break;
    case kSlidingIn:
      if (finished) {
        // The slide ends with the whole width and its margin shown.
        MoveWidgetTo(this, {SlideX(1.0f), y});
        Restart(kShowMs);
        padState = kShowing;
        // From here the point is an offset from the pad's corner, where in flight it was a screen
        // position. Draw adds x and y in every state but sliding in, so the medal then travels
        // with the pad.
        medalPoint = {medalX, medalY};
      } else {
        Fly(p);
      }
      break;
    case kShowing:
      if (finished) {
        padState = kSlidingOut;
        Restart(kSlideMs);
      }
      break;
    case kSlidingOut:
      // The slide runs backwards through 1 - p, and its last step sets the screen edge exactly.
      if (finished) padState = kDone;
      MoveWidgetTo(this, {finished ? kScreenRight : SlideX(1.0f - p), y});
      break;
    default: break;
  }
  if (sparkle != nullptr) sparkle->Update(f32(dt) / 1000.0f);
  return padState == kDone ? 1 : 0;
}

int UIAchPad::Draw() {
  const int result = UIWnd::Draw();
  if (sparkle != nullptr) sparkle->Draw();
  if (padState == kSlidingIn) {
    // The progress makes the medal grow from 0 to full size during the flight.
    Game::DrawMedal(padMedal, 1.0f, medalPoint, padTimer.GetProgress());
  } else {
    Game::DrawMedal(padMedal, 1.0f, {x + medalPoint.x, y + medalPoint.y}, 1.0f);
  }
  return result;
}

UIAchievementInterface::~UIAchievementInterface() {
  for (UIAchPad* pad : achievementPads) delete pad;
}

void UIAchievementInterface::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  SetSectionName(kName);
  const i32 asked = iniGetInt(file, section, "padsCount", 0);
  // An asked count of 20 becomes 16 and one of -3 becomes 0.
  padsCount = asked < 0 ? 0 : asked > kMaxPads ? kMaxPads : asked;
  if (padsCount != asked) logProblem("%s [%s]: padsCount %d kept to %d\n", file, section, asked, padsCount);
  for (i32 i = 0; i < padsCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%d", kPadSection, i);
    const Point at{iniGetInt(file, name, "x", 0), iniGetInt(file, name, "y", 0)};
    auto* pad = new (std::nothrow) UIAchPad;
    if (pad == nullptr) break;
    padPositions.push_back(at);
    // The pads share one layout section, and only the corner comes from the numbered one, such as
    // "Pad0". The move must follow the load so that the numbered position wins.
    pad->LoadFromIni(file, kPadSection);
    MoveWidgetTo(pad, at);
    achievementPads.push_back(pad);
  }
}

int UIAchievementInterface::Update(int dt) {
  for (UIAchPad* pad : achievementPads) pad->Update(dt);
  return UIWnd::Update(dt);
}

int UIAchievementInterface::Draw() {
  const int result = UIWnd::Draw();
  for (UIAchPad* pad : achievementPads) {
    if (pad != nullptr) pad->Draw();
  }
  return result;
}

void UIAchievementInterface::ShowAchievement(const Game::cAchievement& medal, const wchar16* text, Point at) {
  for (UIAchPad* pad : achievementPads) {
    if (pad->padState != UIAchPad::kIdle) continue;
    pad->Show(medal, text, at);
    return;
  }
}

}  // namespace Interface
