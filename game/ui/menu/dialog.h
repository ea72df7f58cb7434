#pragma once
// The modal windows of the menus: a question with yes and no, or a message with one button.
// While it opens, a dialog darkens its area behind its children; a closing button fades the
// children and the darkening out, and only then is the opener told which button it was. The
// opener hosts the dialog (its parent, not its child) and deletes it on that report.
#include "engine/ui/ui_wnd.h"
#include "game/core/util/float_ramp.h"

namespace Menu {

constexpr const char* kDialogFile = "data/menu/dialog.ini";

class UIDialog : public UIWnd {
public:
  enum DialogState { kOpening = 0, kOpen = 1, kClosing = 2 };
  static constexpr i32 kFadeTime = 400;   // ms of the opening and of the closing
  static constexpr f32 kDimAlpha = 150.0f;

  UIDialog();

  int OnMouseMove(u32 buttons, u32 position) override;
  // "DialogYes" and "DialogNo" start the closing; any other report goes on to the opener.
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  int Draw() override;

  // The darkening rises from 0 to 150 and holds.
  void StartOpening();
  // The children fade from 255 to 0 and the darkening from 150 to 0; the button is reported.
  void StartClosing(UIWnd* button);
  // The closing has ended and the opener has been told.
  bool HasReported() const { return reported; }
  u8 DimAlpha() const;

  i32 dialogState = kOpening;
  UIWnd* pressedButton = nullptr;  // not owned
  cFloatRamp contentsFade;
  cFloatRamp dim;

private:
  bool reported = false;
};

// A message with one button: only "WarningOk" closes it.
class UIWarning : public UIDialog {
public:
  int OnCommand(UIWnd* sender) override;
};

// The dialog window of "Main" with the question's section (none for a null or empty name),
// "DialogYes", "DialogNo" and "Back", opening. Null when memory cannot be had.
UIDialog* CreateQuestionDialog(const char* question);
// The same with the message's section, "WarningOk" and "Back".
UIWarning* CreateWarningDialog(const char* message);

}  // namespace Menu
