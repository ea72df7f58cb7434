/*
 * Builds question and warning dialogs and takes them through opening, open and closing. The dim
 * ramp is their clock: when it ends, Update moves from opening to open, or from closing to the
 * report. A button's command is therefore delayed: StartClosing remembers the button, and the
 * parent receives it only after the fade.
 */
#include "game/ui/menu/dialog.h"

#include <new>

#include "engine/gr/grprim.h"
#include "game/core/util/app_text.h"
#include "game/ui/widgets/layout.h"
#include "game/ui/widgets/alpha_byte.h"
#include "game/ui/widgets/focus_under_pointer.h"

namespace Menu {

namespace {

bool named(const UIWnd* w, const char* name) { return w && CompareNoCase(w->GetSectionName(), name) == 0; }

// The window of "Main", the text child (when named) and the two sections after it, each placed at
// the dialog's position; then the opening starts.
template <class Dialog>
Dialog* buildDialog(const char* text, const char* button, const char* second) {
  auto* dialog = new (std::nothrow) Dialog;
  if (!dialog) return nullptr;
  dialog->LoadFromIni(kDialogFile, "Main");
  // A null or empty name gives a dialog without a text child; a null section below is skipped
  // likewise, as for the warning's second button.
  if (text && *text) CreateLayoutChild(dialog, kDialogFile, text, true);
  for (const char* section : {button, second, static_cast<const char*>("Back")})
    if (section) CreateLayoutChild(dialog, kDialogFile, section, true);
  dialog->StartOpening();
  return dialog;
}

}  // namespace

UIDialog::UIDialog() {
  // Finished ramps stand still until StartOpening or StartClosing sets them.
  contentsFade.timer.flags = kTimerFinished;
  dim.timer.flags = kTimerFinished;
}

void UIDialog::StartOpening() {
  dim.Set(kFadeTime, 0.0f, kDimAlpha);
  // Draw reads the ramp's current value on every frame, so the end value has to last while the
  // dialog is open.
  dim.timer.Set(kTimerHoldAtEnd, true);
  dim.Restart();
}

void UIDialog::StartClosing(UIWnd* button) {
  contentsFade.Set(kFadeTime, 255.0f, 0.0f);
  contentsFade.timer.Set(kTimerHoldAtEnd, true);
  contentsFade.Restart();
  // Uses the same time as the contents' ramp, so both fade together; the end of this one triggers
  // the report.
  dim.Set(kFadeTime, kDimAlpha, 0.0f);
  dim.timer.Set(kTimerHoldAtEnd, true);
  dim.Restart();
  dialogState = kClosing;
  pressedButton = button;
}

int UIDialog::OnMouseMove(u32 buttons, u32 position) { return Core::FocusUnderPointer(*this, buttons, position); }

int UIDialog::OnCommand(UIWnd* sender) {
  if (named(sender, "DialogYes") || named(sender, "DialogNo")) {
    StartClosing(sender);
    return 0;
  }
  return UIWnd::OnCommand(sender);
}

// The report is the dialog's last act: the opener deletes it.
int UIDialog::Update(int dt) {
  if (dim.Advance(dt)) {
    if (dialogState == kOpening) {
      dialogState = kOpen;
    } else if (dialogState == kClosing && parent) {
      // Set before the call, because the dialog may no longer exist when the call returns; for the
      // same reason the method returns at once.
      reported = true;
      parent->OnCommand(pressedButton);
      return 1;
    }
  }
  // The children's colours are rewritten only while closing, so the contents do not fade in during
  // the opening.
  if (dialogState == kClosing) {
    contentsFade.Advance(dt);
    const u32 white = Core::WithAlpha(0xFFFFFF, Core::AlphaByte(contentsFade.current));
    for (int i = 0; i < ChildCount(); ++i) children[i]->SetColor(white);
  }
  return UIWnd::Update(dt);
}

u8 UIDialog::DimAlpha() const { return Core::AlphaByte(dim.current); }

int UIDialog::Draw() {
  // Drawn before the children so that it lies behind them, over the dialog's own rectangle.
  grFillRect(x, y, x + xs, y + ys, Core::WithAlpha(0, DimAlpha()));
  return UIWnd::Draw();
}

int UIWarning::OnCommand(UIWnd* sender) {
  if (named(sender, "WarningOk")) {
    StartClosing(sender);
    return 0;
  }
  return UIWnd::OnCommand(sender);
}

UIDialog* CreateQuestionDialog(const char* question) {
  return buildDialog<UIDialog>(question, "DialogYes", "DialogNo");
}

UIWarning* CreateWarningDialog(const char* message) { return buildDialog<UIWarning>(message, "WarningOk", nullptr); }

}  // namespace Menu
