#pragma once
// The opener's side of a modal dialog: at most one open dialog with the number that says which
// one it is. The dialog's parent is the owner, but it is not one of the owner's children: the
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

  // Hosts the dialog for the owner; a dialog already open is let go first. Null opens nothing.
  void Open(UIWnd* owner, UIDialog* dialog, i32 number);
  bool IsOpen() const { return dialog_ != nullptr; }
  UIDialog* Dialog() const { return dialog_; }
  i32 Number() const { return number_; }

  // The owner calls this for every command it gets: on the open dialog's closing report the
  // dialog is let go and its number returned; -1 for any other command.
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

  UIDialog* dialog_ = nullptr;
  i32 number_ = -1;
};

}  // namespace Menu
