#pragma once
// The high-score table: up to eight rows of name and score. Mode 0 is a dialog of the menus that
// its OK button closes at once (the opener deletes it); mode 1 is the screen after the last
// level, with its backdrop and no darkening, whose OK button leads on to the achievements book.
#include "game/core/players/score_table.h"
#include "game/ui/menu/dialog.h"

namespace Menu {

constexpr const char* kScoresFile = "data/menu/menu_scores.ini";

class UIScores : public UIDialog {
public:
  enum Mode { kDialog = 0, kFinal = 1 };

  void LoadFromIni(const char* file, const char* section) override;
  // In mode 1 "ScoresOk" asks the flow for the book; everything else as a dialog.
  int OnCommand(UIWnd* sender) override;
  int Draw() override;

  i32 mode = kDialog;
  cHighScores table;

private:
  void AddRows(const char* file, const char* section);
};

// Reads the table, enters the name's score when it earns a place, loads the window from "Main"
// of the scores file and writes the table back. Null when memory cannot be had.
UIScores* CreateScoresDialog(const wchar16* name, i32 score, i32 mode);

}  // namespace Menu
