/*
 * Holds one window outside its owner's child list and passes input, updates and drawing on to it.
 * Open, TakeReport and Close each give a window up through LetGo, which clears its parent and
 * hands it to RetireWindow instead of deleting it on the spot.
 */
#include "game/ui/menu/dialog_host.h"

#include "game/core/util/app_screen.h"
#include "game/ui/menu/dialog.h"

namespace Menu {

cDialogHost::~cDialogHost() { delete dialog_; }

UIDialog* cDialogHost::Dialog() const { return dynamic_cast<UIDialog*>(dialog_); }

void cDialogHost::Open(UIWnd* owner, UIWnd* dialog, i32 number) {
  // Null returns before LetGo, so a dialog that could not be created leaves the one already open
  // in place.
  if (!dialog) return;
  LetGo();
  dialog->parent = owner;
  dialog_ = dialog;
  number_ = number;
}

void cDialogHost::LetGo() {
  if (!dialog_) return;
  dialog_->parent = nullptr;
  RetireWindow(dialog_);
  dialog_ = nullptr;
  number_ = -1;
}

i32 cDialogHost::TakeReport() {
  const UIDialog* dialog = Dialog();
  if (!dialog || !dialog->HasReported()) return -1;
  // Read first, because LetGo sets the number back to -1.
  const i32 number = number_;
  LetGo();
  return number;
}

i32 cDialogHost::Close() {
  const i32 number = dialog_ ? number_ : -1;
  LetGo();
  return number;
}

int cDialogHost::OnKeyDown(u32 key, u32 data) { return dialog_ ? dialog_->OnKeyDown(key, data) : 0; }

int cDialogHost::OnKeyUp(u32 key, u32 data) { return dialog_ ? dialog_->OnKeyUp(key, data) : 0; }

int cDialogHost::OnChar(u32 character, u32 data) { return dialog_ ? dialog_->OnChar(character, data) : 0; }

int cDialogHost::OnMouseMove(u32 buttons, u32 position) {
  return dialog_ ? dialog_->OnMouseMove(buttons, position) : 0;
}

int cDialogHost::Update(int dt) { return dialog_ ? dialog_->Update(dt) : 0; }

int cDialogHost::Draw() { return dialog_ ? dialog_->Draw() : 0; }

}  // namespace Menu
