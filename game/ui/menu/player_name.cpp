/*
 * Asks for a new player's name. Characters are filtered in OnChar, Update asks the player list on
 * each call whether the typed text can be added and sets the OK button and the warning to match,
 * and OK by click or Enter adds the name, selects it and starts the closing.
 */
#include "game/ui/menu/player_name.h"

#include <cstring>
#include <new>

#include "engine/ui/ui_edit.h"
#include "game/core/players/player_list.h"
#include "game/core/util/app_text.h"
#include "game/ui/widgets/focus_under_pointer.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

constexpr const char kRefused[] = " @#$%^&*()_+=\\|/'\"[]{}:;~`<>.,?";

}  // namespace

bool IsNameCharacter(u32 character) {
  if (character < 32 || character > 255) return false;
  return std::strchr(kRefused, int(character)) == nullptr;
}

void UIPlayerName::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  for (const char* child : {"EditPlayerOK", "Warning", "Str", "EditPlayer", "EnterPad", "Back"}) {
    UIWnd* made = CreateLayoutChild(this, file, child, true);
    // Starts hidden; Update shows it once a typed name is refused.
    if (made != nullptr && std::strcmp(child, "Warning") == 0) made->SetHidden(true);
  }
  if (auto* edit = dynamic_cast<UIEditIE*>(FindChildByName(this, "EditPlayer"))) {
    // The field keeps its terminator within its size: eight characters at most.
    if (edit->maxLength > kPlayerNameMax + 1) edit->maxLength = kPlayerNameMax + 1;
    MoveFocus(IndexOf(edit), 0);
  }
  StartOpening();
}

int UIPlayerName::OnChar(u32 character, u32 data) {
  if (!IsNameCharacter(character)) return 0;
  return UIWnd::OnChar(character, data);
}

int UIPlayerName::OnKeyDown(u32 key, u32 data) {
  UIWnd* ok = FindChildByName(this, "EditPlayerOK");
  // Enter works as a press of OK, but only while Update has the button enabled; a closing dialog
  // takes no second press.
  if (key == kUIKeyEnter && ok != nullptr && ok->state != kUIIgnore && dialogState != kClosing) {
    ok->state = kUIPress;
    OnCommand(ok);
  }
  return UIWnd::OnKeyDown(key, data);
}

int UIPlayerName::OnMouseMove(u32 buttons, u32 position) { return Core::FocusUnderPointer(*this, buttons, position); }

int UIPlayerName::OnCommand(UIWnd* sender) {
  if (!IsWindowNamed(sender, "EditPlayerOK")) return UIDialog::OnCommand(sender);
  UIWnd* edit = FindChildByName(this, "EditPlayer");
  // The name must be in the list before SelectByName can find it; if Add refuses, the dialog stays
  // open.
  if (list == nullptr || edit == nullptr || dialogState == kClosing || !list->Add(edit->text)) return 0;
  list->SelectByName(edit->text);
  StartClosing(sender);
  return 0;
}

int UIPlayerName::Update(int dt) {
  UIWnd* ok = FindChildByName(this, "EditPlayerOK");
  UIWnd* edit = FindChildByName(this, "EditPlayer");
  UIWnd* warning = FindChildByName(this, "Warning");
  if (ok != nullptr && edit != nullptr && warning != nullptr) {
    const bool typed = edit->text[0] != 0;
    if (list != nullptr && list->CanAdd(edit->text)) {
      // Acts only on the change from disabled, so a button already in use keeps its own state,
      // such as kUIPress.
      if (ok->state == kUIIgnore) {
        ok->SetHidden(false);
        ok->state = kUINormal;
      }
      warning->SetHidden(true);
    } else {
      ok->SetHidden(true);
      ok->state = kUIIgnore;
      // An empty field raises no warning, and neither does a closing dialog, whose name has by
      // then been added.
      if (typed && dialogState != kClosing) warning->SetHidden(false);
    }
  }
  return UIDialog::Update(dt);
}

UIPlayerName* CreatePlayerNameDialog(cPlayerList* list) {
  auto* dialog = new (std::nothrow) UIPlayerName(list);
  if (dialog) dialog->LoadFromIni(kPlayerNameFile, "Main");
  return dialog;
}

}  // namespace Menu
