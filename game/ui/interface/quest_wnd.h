#pragma once
// The frame of every quest dialog: three prepared styles (a background and a frame with its close
// button and border pieces) and one content at a time as the child "Content". It closes on its
// close buttons, or on any key or click once open five seconds, and reports "QuestWnd" to the
// root. Hidden styles take no key-down or move; a closed content is deleted only after the call
// under way has returned, since its own button may be the one that closed it.
#include "engine/ui/ui_wnd.h"
#include "game/core/util/timer_counter.h"

namespace QuestGui {
class UIQuestContent;
}

namespace Interface {

class UIQuestWnd : public UIWnd {
public:
  static constexpr const char* kFile = "data/interface/questWnd.ini";
  static constexpr i32 kStyleCount = 3;
  static constexpr i32 kDismissMs = 5000;

  UIQuestWnd();

  // The window's keys, then each style's background and frame with their pieces; named "QuestWnd".
  void LoadFromIni(const char* file, const char* section) override;
  // Once the dismiss time is over (and while shown) the window closes and reports; the key then
  // reaches every shown child the window had when the key arrived.
  int OnKeyDown(u32 key, u32 data) override;
  // To every child, so that a pressed button is released.
  int OnKeyUp(u32 key, u32 data) override;
  // To every shown child.
  int OnMouseMove(u32 buttons, u32 position) override;
  // A close button of a style closes the window (while shown); the command then goes on.
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  // The backgrounds, the content, the frames, then what the content draws over the frame.
  int Draw() override;

  // Shows the window with the style's background and frame (none for another style) and the
  // content (taken; null for none), restarts the dismiss time and plays "ShowQuest".
  void SetContent(QuestGui::UIQuestContent* content, i32 style);
  // Hides the window and every style; the content is retired.
  void Close();
  // True while shown.
  bool IsOpen() const { return !IsHidden(); }
  QuestGui::UIQuestContent* Content();

  cTimerCounter dismissTimer;

private:
  void CloseAndReport();
};

}  // namespace Interface
