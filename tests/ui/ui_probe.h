/*
 * Passes events on to UIWnd and notes them in a shared journal under the window's section name.
 * The note is written before the base call, so a parent's entry comes ahead of its children's.
 * Public fields set what is returned after the base has run and whether commands are handled here.
 * The journal is not owned; null turns the notes off.
 */
#pragma once
// A window that records what reaches it, for the widget tests.
#include <string>
#include <vector>

#include "engine/ui/ui_wnd.h"

namespace uitest {

using Journal = std::vector<std::string>;

class Probe : public UIWnd {
public:
  Probe(Journal* journal, const char* name) : journal_(journal) { SetSectionName(name); }
  ~Probe() override {
    if (deleted) *deleted = true;
  }

  int Update(int dt) override {
    note("update");
    UIWnd::Update(dt);
    return updateResult;
  }
  int Draw() override {
    note("draw");
    UIWnd::Draw();
    return drawResult;
  }
  int OnKeyDown(u32 key, u32 data) override {
    note("down");
    return UIWnd::OnKeyDown(key, data) ? 1 : keyResult;
  }
  int OnKeyUp(u32 key, u32 data) override {
    note("up");
    return UIWnd::OnKeyUp(key, data) ? 1 : keyResult;
  }
  int OnChar(u32 c, u32 data) override {
    note("char");
    return UIWnd::OnChar(c, data);
  }
  int OnMouseMove(u32 buttons, u32 position) override {
    note("move");
    return UIWnd::OnMouseMove(buttons, position);
  }
  void OnFocusChanged() override {
    ++focusChanges;
    UIWnd::OnFocusChanged();
  }
  int OnCommand(UIWnd* sender) override {
    if (!handlesCommands) return UIWnd::OnCommand(sender);
    note(std::string("command ") + sender->GetSectionName());
    return 1;
  }

  void note(const std::string& what) {
    if (journal_) journal_->push_back(std::string(GetSectionName()) + " " + what);
  }

  int updateResult = 0, drawResult = 0, keyResult = 0, focusChanges = 0;
  bool handlesCommands = false;
  // The destructor writes through this pointer, so the bool must outlive the window or the pointer
  // must be cleared first.
  bool* deleted = nullptr;

private:
  Journal* journal_;
};

}  // namespace uitest
