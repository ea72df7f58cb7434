/*
 * Keeps the menu's view of a player list in step with the list itself. Slot clicks only change the
 * selected name; the buttons act on that name, looking it up in the list when they need an index,
 * and Refresh then repaints the slots from the list. Questions, warnings and the name dialog run
 * in one hosted sub-dialog, which takes keys, mouse moves and updates while it is open. Its
 * closing report comes back through OnCommand, where subKind tells which question a "DialogYes"
 * answers.
 */
#include "game/ui/menu/players_dialog.h"

#include <new>
#include <string>

#include "engine/gr/blit.h"
#include "game/core/players/player_list.h"
#include "game/core/util/app_text.h"
#include "game/ui/menu/player_name.h"
#include "game/ui/widgets/focus_under_pointer.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

constexpr u32 kWhite = 0xFFFFFFFFu;
constexpr u32 kGreen = 0xFF00FF00u;

// A shown "Player1".."Player8" exactly (any letter case): "Players" and "PlayersMat" are not
// slots.
bool isSlot(const UIWnd* window) {
  if (window == nullptr || window->IsHidden()) return false;
  const char* name = window->GetSectionName();
  // Once the six-letter prefix matches, name[6] is at worst the terminator, and the && chain stops
  // there before name[7] is read. "player3" passes; "Player", "Player9" and "Player10" do not.
  if (CompareNoCase(std::string(name).substr(0, 6).c_str(), "Player") != 0) return false;
  return name[6] >= '1' && name[6] <= '8' && name[7] == '\0';
}

std::string slotName(i32 number) { return "Player" + std::to_string(number); }

}  // namespace

UIPlayersMenu::UIPlayersMenu(cPlayerList* players) : list(players) {
  // With no list or no current player (a negative index) the selection starts empty.
  if (list != nullptr && list->CurrentIndex() >= 0) selected.Append(list->GetName(list->CurrentIndex()).text);
}

void UIPlayersMenu::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  for (const char* child : {"DialogYes", "DialogNo", "Back"}) CreateLayoutChild(this, file, child, true);
  StartOpening();
  for (i32 i = 1; i <= kPlayerListMax; ++i) CreateLayoutChild(this, file, slotName(i).c_str(), true);
  for (const char* child : {"Create", "SelectPlayer", "Delete", "Cancel", "Players", "PlayersMat", "Frame"})
    CreateLayoutChild(this, file, child, true);
  // Needs the slots created above, since it finds them by name.
  Refresh();
  subKind = kNoQuestion;
}

UIWnd* UIPlayersMenu::Slot(i32 index) { return FindChildByName(this, slotName(index + 1).c_str()); }

// Fills slots from the front and turns the rest off: with three players "Player4" to "Player8" are
// hidden and ignored. Call it after any change to the list or the selection.
void UIPlayersMenu::Refresh() {
  const i32 n = list != nullptr ? list->Count() : 0;
  for (i32 i = 0; i < kPlayerListMax; ++i) {
    UIWnd* slot = Slot(i);
    if (slot == nullptr) continue;
    if (i < n) {
      slot->SetTextW(list->GetName(i).text);
      slot->SetHidden(false);
      slot->state = kUINormal;
      slot->SetColor(kWhite);
    } else {
      slot->SetHidden(true);
      slot->state = kUIIgnore;
    }
  }
  // A null list also counts as zero players, so this return keeps the lookup below from going
  // through a null pointer.
  if (n == 0) return;
  const i32 at = list->Find(selected.text);
  if (UIWnd* slot = at >= 0 ? Slot(at) : nullptr) slot->SetColor(kGreen);
}

void UIPlayersMenu::OpenSub(UIDialog* dialog) { sub.Open(this, dialog, 0); }

// The caller must have checked the list for null. The selection keeps its place where it can: of
// three players, deleting index 1 selects the new index 1, while deleting index 2 leaves two and
// selects index 1. An emptied list leads straight to the name dialog.
void UIPlayersMenu::DeleteSelected() {
  const i32 at = list->Find(selected.text);
  if (at < 0) return;
  list->Delete(at);
  const i32 n = list->Count();
  selected.Clear();
  if (n > 0) selected.Append(list->GetName(at < n ? at : n - 1).text);
  Refresh();
  if (n == 0) OpenSub(CreatePlayerNameDialog(list));
  list->Save();
}

int UIPlayersMenu::OnCommand(UIWnd* sender) {
  if (sender == nullptr) return 0;
  // Taken for each non-null sender before the names are compared, because this dialog has
  // "DialogYes" and "DialogNo" children of its own; only this flag tells them from the
  // sub-dialog's answers.
  const bool fromSub = sub.TakeReport() >= 0;  // the sub-dialog's closing report
  if (isSlot(sender)) {
    selected.Clear();
    selected.Append(sender->text);
    Refresh();
  } else if (IsWindowNamed(sender, "Delete")) {
    const i32 current = list != nullptr ? list->CurrentIndex() : -1;
    if (current >= 0 && list->GetName(current).Equals(selected.text)) {
      OpenSub(CreateWarningDialog("YouCantDelete"));
    } else if (list != nullptr && list->Find(selected.text) >= 0) {
      OpenSub(CreateQuestionDialog("DeletePlayer"));
      // Arms the deletion: a "DialogYes" from the sub-dialog deletes only while this is set, and
      // either answer clears it.
      subKind = kDeleteQuestion;
    }
  } else if (IsWindowNamed(sender, "Create")) {
    if (list != nullptr && list->Count() < kPlayerListMax) OpenSub(CreatePlayerNameDialog(list));
    else OpenSub(CreateWarningDialog("YouCantCreate"));
  } else if (IsWindowNamed(sender, "SelectPlayer")) {
    if (list != nullptr) {
      list->SelectByName(selected.text);
      list->Save();
    }
  } else if (IsWindowNamed(sender, "EditPlayerOK")) {
    Refresh();
  } else if (IsWindowNamed(sender, "DialogNo")) {
    if (!fromSub) return UIDialog::OnCommand(sender);
    subKind = kNoQuestion;
    return 1;
  } else if (IsWindowNamed(sender, "DialogYes")) {
    if (!fromSub) return UIDialog::OnCommand(sender);
    if (subKind == kDeleteQuestion && list != nullptr) DeleteSelected();
    subKind = kNoQuestion;
    return 1;
  } else if (IsWindowNamed(sender, "WarningOk")) {
    return 1;
  }
  // Calls UIWnd directly, so UIDialog's own command handling is passed over for these senders.
  return UIWnd::OnCommand(sender);
}

int UIPlayersMenu::OnKeyDown(u32 key, u32 data) {
  return sub.IsOpen() ? sub.OnKeyDown(key, data) : UIDialog::OnKeyDown(key, data);
}

int UIPlayersMenu::OnKeyUp(u32 key, u32 data) {
  return sub.IsOpen() ? sub.OnKeyUp(key, data) : UIDialog::OnKeyUp(key, data);
}

int UIPlayersMenu::OnChar(u32 character, u32 data) {
  return sub.IsOpen() ? sub.OnChar(character, data) : UIDialog::OnChar(character, data);
}

int UIPlayersMenu::OnMouseMove(u32 buttons, u32 position) {
  return sub.IsOpen() ? sub.OnMouseMove(buttons, position) : Core::FocusUnderPointer(*this, buttons, position);
}

int UIPlayersMenu::Update(int dt) { return sub.IsOpen() ? sub.Update(dt) : UIDialog::Update(dt); }

int UIPlayersMenu::Draw() {
  UIDialog::Draw();
  // Drawn last so that the sub-dialog lies on top.
  sub.Draw();
  return 0;
}

UIPlayersMenu* CreatePlayersDialog(cPlayerList* list) {
  auto* dialog = new (std::nothrow) UIPlayersMenu(list);
  if (dialog) dialog->LoadFromIni(kPlayersFile, "Main");
  return dialog;
}

}  // namespace Menu
