#pragma once
// The opener's side of a modal dialog (or of a window hosted like one, the achievements book):
// at most one open window with the number that says which one it is. The dialog's parent is the owner, but it is not one of the owner's children: the
// owner passes input, updates and drawing to it through the host while it is open, and on its
// closing report the host lets it go; it is deleted after the call under way has returned.
#include "engine/ui/ui_wnd.h"

namespace Menu {

class UIDialog;

class cDialogHost {
public:
  cDialogHost() = default;
  cDialogHost(const cDialogHost&) = delete;
  cDialogHost& operator=(const cDialogHost&) = delete;
  // Deletes a dialog still open.
  ~cDialogHost();

  // Hosts the window for the owner; one already open is let go first. Null opens nothing.
  void Open(UIWnd* owner, UIWnd* window, i32 number);
  bool IsOpen() const { return dialog_ != nullptr; }
  UIWnd* Window() const { return dialog_; }
  // The open window when it is a dialog, else null.
  UIDialog* Dialog() const;
  i32 Number() const { return number_; }

  // The owner calls this for every command it gets: on the open dialog's closing report the
  // dialog is let go and its number returned; -1 for any other command (and for a window that
  // is no dialog: its owner closes it).
  i32 TakeReport();
  // Lets the open dialog go at once (one that reports without its closing animation); its
  // number, or -1 when none is open.
  i32 Close();

  // Passed to the open dialog; 0 when none is open.
  int OnKeyDown(u32 key, u32 data);
  int OnKeyUp(u32 key, u32 data);
  int OnChar(u32 character, u32 data);
  int OnMouseMove(u32 buttons, u32 position);
  int Update(int dt);
  int Draw();

private:
  void LetGo();

  UIWnd* dialog_ = nullptr;
  i32 number_ = -1;
};

}  // namespace Menu
