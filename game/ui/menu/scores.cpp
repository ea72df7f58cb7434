/*
 * Builds a score window from a table that is loaded, given the new score and saved again around
 * the window's creation. The rows are made once, while the window loads, so the table must be
 * complete and the mode set before LoadFromIni. The mode then decides how the OK button and the
 * backdrop behave: as in any dialog, or handed to the screen callback and drawn without the
 * dialog's own drawing.
 */
#include "game/ui/menu/scores.h"

#include <initializer_list>
#include <new>

#include "engine/sys/ini.h"
#include "game/core/util/app_text.h"
#include "game/core/util/screen_calls.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

constexpr u32 kScoreColor = 0xFF96FF96;  // light green

bool named(const UIWnd* w, const char* name) { return w && CompareNoCase(w->GetSectionName(), name) == 0; }

void addChildren(UIWnd* window, const char* file, std::initializer_list<const char*> sections) {
  for (const char* section : sections) CreateLayoutChild(window, file, section, true);
}

}  // namespace

void UIScores::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  addChildren(this, file, {"DialogYes", "DialogNo", "Back"});
  StartOpening();
  AddRows(file, section);
  addChildren(this, file, {"Scores", "ScoresOk", "ScoresMat", "Frame"});
  SetSectionName("MenuScores");
}

// The names stand in the "PlayerScores" widgets at the "playerStr" places and the numbers in
// the "PlayerStr" widgets at the "playerScores" places, as the content files expect.
void UIScores::AddRows(const char* file, const char* section) {
  // Row i stands i * deltaY below the first: with playerStrY 100 and deltaY 30, the third name is
  // at y 160. A missing key reads as 0.
  const i32 deltaY = iniGetInt(file, section, "deltaY", 0);
  const i32 nameY = iniGetInt(file, section, "playerStrY", 0);
  const i32 nameX = iniGetInt(file, section, "playerStrX", 0);
  const i32 valueY = iniGetInt(file, section, "playerScoresY", 0);
  const i32 valueX = iniGetInt(file, section, "playerScoresX", 0);
  const i32 rows = table.Count() < kHighScoreCount ? table.Count() : kHighScoreCount;
  for (i32 i = 0; i < rows; ++i) {
    const cHighScoreEntry& entry = table.Get(i);
    // The rows share one widget name, so each is placed and filled through the pointer returned
    // here, not by a later search.
    if (UIWnd* name = CreateLayoutChild(this, file, "PlayerScores", true)) {
      MoveWidgetTo(name, {i16(nameX), i16(nameY + i * deltaY)});
      // An empty name leaves the text the widget was loaded with.
      if (entry.name.text[0]) name->SetTextW(entry.name.text);
    }
    if (UIWnd* value = CreateLayoutChild(this, file, "PlayerStr", true)) {
      MoveWidgetTo(value, {i16(valueX), i16(valueY + i * deltaY)});
      value->SetTextF("%d", entry.value);
      value->SetColor(kScoreColor);
    }
  }
}

int UIScores::OnCommand(UIWnd* sender) {
  if (mode == kFinal && named(sender, "ScoresOk")) {
    // The callback may be unset. Returning 1 here keeps UIDialog from handling the button as well.
    if (GetScreenCalls().onFinalScoresClosed) GetScreenCalls().onFinalScoresClosed();
    return 1;
  }
  return UIDialog::OnCommand(sender);
}

int UIScores::Draw() {
  UIWnd* back = FindChildByName(this, "Back");
  if (mode != kFinal || back == nullptr) return UIDialog::Draw();
  // "Back" is shown just long enough to be drawn beneath the rest, then hidden so that UIWnd::Draw
  // does not draw it again.
  back->SetHidden(false);
  back->Draw();
  back->SetHidden(true);
  UIWnd::Draw();
  return 0;
}

UIScores* CreateScoresDialog(const wchar16* name, i32 score, i32 mode) {
  auto* scores = new (std::nothrow) UIScores;
  if (!scores) return nullptr;
  scores->table.Load();
  // Must come before LoadFromIni, or the new score would be saved without appearing in the rows.
  scores->table.Insert(name, score);
  scores->mode = mode;
  scores->LoadFromIni(kScoresFile, "Main");
  scores->table.Save();
  return scores;
}

}  // namespace Menu
