#pragma once
// The 23 achievements: per achievement an icon, two texts around its number and three medal
// thresholds; the current player's medal levels, awarded one level per counted event; the medal
// drawing (medal_item.h); and the book's pages with their medal hint window (achievement_book.cpp).
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/types.h"
#include "game/core/anim/medal_item.h"
#include "game/core/util/geometry.h"

class cAnimation;

namespace Game {

class cHintWnd;

inline constexpr i32 kAchievementCount = 23;
inline constexpr i32 kMedalKinds = 3;  // bronze, silver, gold

// The book page's layout (section "Book").
struct cBookLayout {
  i32 colsCount = 0, rowsCount = 0;
  i32 padX = 0, padY = 0;
  i32 deltaX = 0, deltaY = 0;
  i32 deltaMedal = 0;
  i32 medalOffsetX = 0, medalOffsetY = 0;
};

// Where an award goes: the level's achievement pads (item, message text, event point).
struct cAchievementHooks {
  void (*showAchievement)(const cAchievement& item, const std::u16string& text, Point at) = nullptr;
};
cAchievementHooks& AchievementHooks();

class cAchievements {
public:
  static constexpr const char* kFile = "data/interface/achievements.ini";
  static constexpr const char* kCountersFile = "data/interface/ach_counters.ini";
  static constexpr const char* kBookSection = "Book";
  static constexpr const char* kHintSection = "HintFrame";
  static constexpr Point kHintParked{1000, 1000};

  cAchievements();
  ~cAchievements();
  cAchievements(const cAchievements&) = delete;
  cAchievements& operator=(const cAchievements&) = delete;

  // Medals, icon names and texts, the book's layout, the thresholds and the hint window (its
  // file is read when the book first opens, so that the start-up loads none of its pictures).
  void Init();
  // The thresholds; a section without any of its keys is no row (its achievement awards nothing).
  void LoadCounters();
  // The medal levels the counters reach.
  void SetProgress(const i32* counters);
  // 0 to 3: the highest medal whose threshold the value reaches, as its number; 0 for none or a
  // bad index.
  i32 MedalFor(i32 achievement, i32 value) const;
  // The value reaches the threshold of the next medal (false at gold or for a bad index).
  bool IsNewMedal(i32 achievement, i32 value) const;
  // After the model raised the counter: at most one medal level, shown by the pads.
  void CountProgress(i32 achievement, i32 value, Point at);
  // The award's message: the type text, the medal's threshold, a space and the name text.
  std::u16string MessageText(i32 achievement, i32 medal) const;
  i32 Threshold(i32 achievement, i32 medal) const;
  i32 MedalLevel(i32 achievement) const;
  cAchievement MakeItem(i32 medal, i32 achievement, Point iconOffset, bool earned);
  // The achievement's icon, its picture loaded when first asked for (a book opened or a medal
  // won), so that the start-up loads none; null for a bad index or an unknown animation.
  const cAnimation* Icon(i32 achievement);

  // The book: items rebuilt from the counters; a page's hover and hint; its drawing.
  void LoadBookLayout();
  void BuildBookPositions();
  // The hint window loaded (the first time), the items rebuilt from the counters.
  void LayoutBook(const i32* counters);
  void UpdateBook(i32 page, i32 dt);
  void DrawBook(i32 page);
  // The achievement a page's cell shows; -1 for none (a bad cell or a layout without cells).
  i32 CellAchievement(i32 page, i32 column, i32 row) const;
  Point MedalPoint(i32 column, i32 row, i32 medal) const;

  std::vector<std::vector<std::vector<Point>>> bookPositions;  // [column][row][medal]
  std::vector<cAchievement> bookItems;
  const cAnimation* medalAnims[kMedalKinds] = {};
  std::u16string medalNames[kMedalKinds];
  std::vector<std::u16string> typeTexts;
  std::vector<std::u16string> nameTexts;
  std::vector<i32> medalLevels;
  std::vector<std::string> iconIds;
  std::vector<const cAnimation*> iconAnims;
  std::vector<std::vector<i32>> thresholds;
  f32 pageFade = 1.0f;
  cBookLayout book;
  Point pointer{0, 0};
  std::unique_ptr<cHintWnd> hint;
  bool hintLoaded = false;
  i32 hovered = -1;

private:
  void LoadHint();
  void HideHint();
  void HoverMedal(i32 item, Point at);
};

// The program's manager: made in start-up stage 2, deleted at shutdown.
extern cAchievements* gAchievements;

}  // namespace Game
