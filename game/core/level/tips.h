#pragma once
// The tutorial box of the first levels: twelve tips fixed in code, each opened by one game event
// of its level and closed by OK, by a click beside the box (a tip without a close tag) or by
// ordering the object it names, optionally with an arrow beside a map object. Built from
// "data/tips/tips.ini"; it lives with the game view, which draws it, passes it input and hands
// it every event first.
#include "engine/ui/ui_wnd.h"
#include "game/core/anim/animation.h"
#include "game/core/events/observer.h"

namespace Game {

class cTips : public cObserver, public UIWnd {
public:
  static constexpr i32 kTipCount = 12;
  static constexpr i32 kNone = 12;
  static constexpr const char* kFile = "data/tips/tips.ini";
  static constexpr const char* kArrowAnimation = "ObjectHint_Arrow";
  static constexpr i32 kArrowGap = 50;
  static constexpr i32 kScreenMiddle = 512;
  static constexpr f32 kDegree = 0.017453292f;
  static constexpr f32 kHalfTurn = 3.1415927f;
  static constexpr i32 kTipStockRule = 5;

  // The arrow animation from the registry, its clock restarted.
  cTips();
  ~cTips() override;

  void OnEvent(const cGameEvent& event) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  int Draw() override;

  // The box of one tip: the window, its children and the tip's placement.
  void Load(i32 tip);
  // Closes an open tip, then, while enabled and unless that opened the next tip of its chain,
  // opens this one with the arrow at the target (by tag name or id; none for null and -1).
  void ShowTip(i32 tip, const char* targetName, i32 targetId);
  // Closes the open tip (reading the tick box when asked) and posts EventTipClosed.
  void Close(bool readTickBox);
  // The arrow beside the target, on the side of the screen's middle; false without one.
  bool PlaceArrowAt(const char* targetName, i32 targetId);
  bool Showing() const { return current != kNone; }
  // The close tag of a tip (0 for none).
  static u32 CloseTag(i32 tip);

  i32 current = kNone;
  bool shown[kTipCount] = {};
  i32 level = 0;
  bool arrowOn = false;
  i32 arrowX = 0;
  i32 arrowY = 0;
  f32 arrowAngle = 0.0f;
  cAnimation arrow;
  bool enabled = true;

private:
  // The closing rules of every level; true when the event closed the open tip.
  bool CloseOnEvent(const cGameEvent& event);
  bool OpenOnLevel1(const cGameEvent& event);
  bool OpenOnLevel2(const cGameEvent& event);
  bool OpenOnLevel3(const cGameEvent& event);
  bool OpenOnLevel4(const cGameEvent& event);
  // Opens the tip once only (when not shown before); true when it matched.
  bool OpenOnce(i32 tip, const char* targetName);
  void RemoveAllChildren();
};

// Fills the tips slots of the level hooks.
void InstallTipsHooks();

}  // namespace Game
