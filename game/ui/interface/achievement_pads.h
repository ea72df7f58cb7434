#pragma once
// The achievement pads: a medal earned in a level flies in an arc from where it was earned to
// its slot on a pad that slides in from the right screen edge with the award's text, stays five
// seconds and slides out. The holder hands each medal to its first idle pad; busy pads drop it.
#include <vector>

#include "engine/ui/ui_wnd.h"
#include "game/core/anim/medal_item.h"
#include "game/core/util/geometry.h"
#include "game/core/util/timer_counter.h"

namespace FxManager {
class cSpreadEffect;
}

namespace Interface {

class UIAchPad : public UIWnd {
public:
  enum State : i32 { kIdle = 0, kSlidingIn = 1, kShowing = 2, kSlidingOut = 3, kDone = 4 };
  static constexpr i32 kSlideMs = 1000;
  static constexpr i32 kShowMs = 5000;
  static constexpr i32 kScreenRight = 1024;
  static constexpr i32 kShownBeyondWidth = 11;

  UIAchPad();
  ~UIAchPad() override;
  UIAchPad(const UIAchPad&) = delete;
  UIAchPad& operator=(const UIAchPad&) = delete;

  // "Message" and the pad's own section as children at its corner, the medal's slot, and a copy
  // of the "medalFly" sparkle on the presentation generator (none without the prototype).
  void LoadFromIni(const char* file, const char* section) override;
  // True when the pad has just become done.
  int Update(int dt) override;
  int Draw() override;

  // From idle only: the medal and text taken, the flight started at the point.
  void Show(const Game::cAchievement& medal, const wchar16* text, Point from);
  void Start();
  // The pad's x while it slides in (p from 0 to 1) and out (p from 1 to 0).
  i32 SlideX(f32 p) const;

  i32 medalX = 0, medalY = 0;
  Point medalPoint{0, 0};
  cTimerCounter padTimer;
  Game::cAchievement padMedal;
  Point flightStart{0, 0};
  i32 padState = kIdle;
  FxManager::cSpreadEffect* sparkle = nullptr;

private:
  void Restart(i32 period);
  void Fly(f32 p);
};

class UIAchievementInterface : public UIWnd {
public:
  static constexpr const char* kFile = "data/interface/achievementsInterface.ini";
  static constexpr const char* kName = "AchievementInterface";
  static constexpr i32 kMaxPads = 16;

  UIAchievementInterface() = default;
  ~UIAchievementInterface() override;
  UIAchievementInterface(const UIAchievementInterface&) = delete;
  UIAchievementInterface& operator=(const UIAchievementInterface&) = delete;

  // "padsCount" (kept to 0..kMaxPads, logged) pads of section "Pad", each moved to its "Pad<i>".
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  int Draw() override;

  // The first idle pad takes the medal; nothing when every pad is busy.
  void ShowAchievement(const Game::cAchievement& medal, const wchar16* text, Point at);

  std::vector<UIAchPad*> achievementPads;
  std::vector<Point> padPositions;
  i32 padsCount = 0;
};

}  // namespace Interface
