/*
 * Builds the main menu and routes what happens to it. Input goes either to the dialog host or to
 * the menu's own children, and the reports of both arrive in OnCommand, which opens and closes
 * dialogs by the sender's name. The player list feeds the greeting, the "Expert" mark and the map.
 * Leaving the menu goes through the callbacks of the menu flow: Start at once, Exit through a flag
 * that Update acts on.
 */
#include "game/ui/menu/main_menu.h"

#include <new>
#include <string>

#include "engine/sys/ini.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/players/player_list.h"
#include "game/core/util/app_text.h"
#include "game/core/util/menu_flow.h"
#include "game/map/core/map_globals.h"
#include "game/ui/menu/book.h"
#include "game/ui/menu/dialog.h"
#include "game/ui/menu/menu_map.h"
#include "game/ui/menu/options_dialog.h"
#include "game/ui/menu/player_name.h"
#include "game/ui/menu/players_dialog.h"
#include "game/ui/menu/scores.h"
#include "game/ui/widgets/focus_under_pointer.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

constexpr i32 kGreetingStep = 8;      // pixels per character fewer than nine
constexpr i32 kGreetingLetters = 9;

// Guards the uses of Profile() and GetName here, since an empty list or a negative index means
// there is no current player.
bool hasPlayer() { return gPlayerList.Count() > 0 && gPlayerList.CurrentIndex() >= 0; }

}  // namespace

void UIMainMenu::LoadFromIni(const char* file, const char* section) {
  Core::UIMenuWithFade::LoadFromIni(file, section);
  for (const char* child : {"Hello", "PlayerName", "ChangePlayer"}) CreateLayoutChild(this, file, child, false);
  // The x values from the ini are kept so that ShowPlayerName can measure each shift from them;
  // otherwise repeated calls would add up.
  greetingX = iniGetInt(file, "Hello", "x", 0);
  nameX = iniGetInt(file, "PlayerName", "x", 0);
  CreateLayoutChild(this, file, "Expert", true);
  // Needs "Hello", "PlayerName" and "Expert" to exist already, as it finds them by name.
  ShowPlayerName();
  for (const char* child : {"Start", "Options", "Scores", "Book", "Exit", "Version"})
    CreateLayoutChild(this, file, child, false);
  if (UIWnd* version = FindChildByName(this, "Version"))
    version->SetTextA(iniGetString(kVersionFile, "Main", "version", ""));
  for (const char* child : {"Left", "Up", "Down", "LeftUp", "LeftDown", "LogoPad", "LogoPiece", "ButtonsPad", "Logo", "Back"})
    CreateLayoutChild(this, file, child, false);
  // Earlier children lie over later ones, so the map is added last and lies beneath.
  CreateMenuMap();
  if (!hasPlayer()) {
    Open(CreatePlayerNameDialog(&gPlayerList), kPlayers);
    return;
  }
}

void UIMainMenu::CreateMenuMap() {
  i32 index = 0, level = 0;
  if (const i32 v = GetDebugSwitch(DebugSwitch::Game_Map_Menu); v != 0) {
    // A switch value of 2 picks map 1 at level 20, whatever the player has reached.
    index = v - 1;
    level = 10 * v;
  } else if (hasPlayer()) {
    level = gPlayerList.Profile().levelMax;
    // One map for every ten levels, with 2 as the highest index: level 7 gives 0, 15 gives 1, 45
    // gives 2.
    index = level / 10 < 2 ? level / 10 : 2;
  }
  auto* menuMap = new (std::nothrow) UIMapForMainMenu;
  if (menuMap == nullptr) return;
  const cMenuMapSlot& slot = GetMenuMapSlot(index);
  menuMap->SetMap(slot.map, slot.finder);
  menuMap->ApplyLevel(level);
  if (AddChild(menuMap) == nullptr) delete menuMap;
}

void UIMainMenu::ShowPlayerName() {
  UIWnd* name = FindChildByName(this, "PlayerName");
  if (UIWnd* expert = FindChildByName(this, "Expert")) expert->SetHidden(!hasPlayer() || gPlayerList.Profile().expert == 0);
  if (name == nullptr || !hasPlayer()) return;
  name->SetTextW(gPlayerList.GetName(gPlayerList.CurrentIndex()).text);
  UIWnd* hello = FindChildByName(this, "Hello");
  if (hello == nullptr) return;
  // A four-letter name gives 8 * (9 - 4) = 40 pixels to the right, a nine-letter one none.
  const i32 shift = kGreetingStep * (kGreetingLetters - WideLength(name->text));
  // Move takes an offset, so the current x is subtracted from the target; calling this twice for
  // one name moves nothing the second time.
  hello->Move(i16(greetingX + shift) - hello->x, 0);
  name->Move(i16(nameX + shift) - name->x, 0);
}

void UIMainMenu::OnPlayerChanged() {
  ShowPlayerName();
  if (auto* menuMap = dynamic_cast<UIMapForMainMenu*>(FindChildByName(this, "MenuMap")))
    menuMap->ApplyLevel(hasPlayer() ? gPlayerList.Profile().levelMax : 0);
}

UIWnd* UIMainMenu::OpenDialog() const { return dialogs.Window(); }

void UIMainMenu::Open(UIWnd* dialog, i32 kind) {
  dialogs.Open(this, dialog, kind);
}

int UIMainMenu::OnCommand(UIWnd* sender) {
  if (sender == nullptr) return 0;
  if (IsWindowNamed(sender, "Start")) {
    CallMenuFlow(GetMenuFlow().onStartPressed);
    return 1;
  }
  if (IsWindowNamed(sender, "Exit") && !dialogs.IsOpen()) {
    Open(CreateQuestionDialog("Exit"), kExitQuestion);
  } else if (IsWindowNamed(sender, "EditPlayerOK")) {
    dialogs.Close();
    OnPlayerChanged();
  } else if (IsWindowNamed(sender, "DialogNo") || IsWindowNamed(sender, "OptionsOk") ||
             IsWindowNamed(sender, "OptionsCancel") || IsWindowNamed(sender, "ScoresOk") ||
             IsWindowNamed(sender, "BookClose")) {
    dialogs.Close();
  } else if (IsWindowNamed(sender, "DialogYes")) {
    // Close gives back the kind of the closed dialog, so only the exit question's Yes sets the
    // flag.
    if (dialogs.Close() == kExitQuestion) exitConfirmed = true;
  } else if (IsWindowNamed(sender, "SelectPlayer") || IsWindowNamed(sender, "Cancel")) {
    dialogs.Close();
    ShowPlayerName();
  } else if (IsWindowNamed(sender, "Options") && !dialogs.IsOpen()) {
    Open(CreateOptionsDialog(hasPlayer() ? &gPlayerList.Profile() : nullptr), kOptions);
  } else if (IsWindowNamed(sender, "ChangePlayer") && !dialogs.IsOpen()) {
    Open(CreatePlayersDialog(&gPlayerList), kPlayers);
  } else if (IsWindowNamed(sender, "Scores") && !dialogs.IsOpen()) {
    Open(CreateScoresDialog(nullptr, 0, 0), kScores);  // the table as it stands
  } else if (IsWindowNamed(sender, "Book") && !dialogs.IsOpen()) {
    Open(CreateBook(hasPlayer() ? gPlayerList.Profile().achievements : nullptr, UIBook::kHosted), kBook);
  }
  // The fade's report must reach the base, which moves menuState on it. Other senders reach the
  // base only while a dialog is open, including one opened just above.
  if (dialogs.IsOpen() || IsWindowNamed(sender, "Fade")) return Core::UIMenuWithFade::OnCommand(sender);
  return 1;
}

int UIMainMenu::OnKeyDown(u32 key, u32 data) {
  if (dialogs.IsOpen()) dialogs.OnKeyDown(key, data);
  else UIWnd::OnKeyDown(key, data);
  return 0;
}

int UIMainMenu::OnKeyUp(u32 key, u32 data) {
  if (dialogs.IsOpen()) dialogs.OnKeyUp(key, data);
  else UIWnd::OnKeyUp(key, data);
  return 0;
}

int UIMainMenu::OnChar(u32 character, u32 data) {
  if (dialogs.IsOpen()) return dialogs.OnChar(character, data);
  return UIWnd::OnChar(character, data);
}

int UIMainMenu::OnMouseMove(u32 buttons, u32 position) {
  if (dialogs.IsOpen()) dialogs.OnMouseMove(buttons, position);
  else Core::FocusUnderPointer(*this, buttons, position);
  return 0;
}

int UIMainMenu::Update(int dt) {
  if (dialogs.IsOpen()) dialogs.Update(dt);
  // A non-zero result ends this update first; exitConfirmed stays set, so a later update can still
  // call the flow.
  if (UIWnd::Update(dt)) return 1;
  if (!exitConfirmed) return 0;
  CallMenuFlow(GetMenuFlow().onExitConfirmed);
  return 1;
}

int UIMainMenu::Draw() {
  // The menu comes first so that an open dialog is painted over it.
  UIWnd::Draw();
  dialogs.Draw();
  return 0;
}

UIMainMenu* CreateMainMenuScreen() {
  auto* menu = new (std::nothrow) UIMainMenu;
  if (menu) menu->LoadFromIni(kMainMenuFile, "Main");
  return menu;
}

}  // namespace Menu
