// The achievements book's pages: the medal items built from the counters, their places in the
// page's cells, the hover that grows an earned medal and shows the hint, and the page's drawing.
#include <cmath>

#include "engine/sys/ini.h"
#include "game/core/achievements/achievements.h"
#include "game/core/achievements/hint_wnd.h"

namespace Game {

namespace {

// Lays the achievements out on pages of cells, each cell holding one achievement's medals side by
// side. BuildBookPositions turns the loaded layout into points, and LayoutBook builds one item per
// medal in the order achievement, then kind. UpdateBook and DrawBook both walk the cells, ask
// CellAchievement what belongs there and find the item from that shared order. The hovered index
// and the item scales carry the pointer's effect from the update to the drawing.
constexpr Point kSilverIconOffset{0, -4};

// The differences are taken in floating point so that large coordinates cannot overflow. The
// result is cut to a whole number: a distance of 5.9 counts as 5.
i32 Distance(Point a, Point b) {
  const f64 dx = f64(a.x) - f64(b.x);
  const f64 dy = f64(a.y) - f64(b.y);
  return i32(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

void cAchievements::LoadBookLayout() {
  const auto key = [](const char* name) { return iniGetInt(kFile, kBookSection, name, 0); };
  book.colsCount = key("colsCount");
  book.rowsCount = key("rowsCount");
  book.padX = key("padX");
  book.padY = key("padY");
  book.deltaX = key("deltaX");
  book.deltaY = key("deltaY");
  book.deltaMedal = key("deltaMedal");
  book.medalOffsetX = key("medalOffsetX");
  book.medalOffsetY = key("medalOffsetY");
}

// Uses the values from LoadBookLayout, so that must run first. Fewer than one column or row leaves
// no positions, and the book then has no cells to update or draw.
void cAchievements::BuildBookPositions() {
  bookPositions.clear();
  if (book.colsCount < 1 || book.rowsCount < 1) return;
  // More cells than achievements would show nothing more.
  const i32 cols = book.colsCount < kAchievementCount ? book.colsCount : kAchievementCount;
  const i32 rows = book.rowsCount < kAchievementCount ? book.rowsCount : kAchievementCount;
  for (i32 c = 0; c < cols; ++c) {
    std::vector<std::vector<Point>>& column = bookPositions.emplace_back();
    for (i32 r = 0; r < rows; ++r) {
      std::vector<Point>& cell = column.emplace_back();
      for (i32 m = 0; m < kMedalKinds; ++m) {
        // With padX 20, medalOffsetX 5, deltaX 200 and deltaMedal 40, medal 2 in column 1 is at 20
        // + 5 + 200 + 80 = 305.
        cell.push_back({book.padX + book.medalOffsetX + c * book.deltaX + m * book.deltaMedal,
                        book.padY + book.medalOffsetY + r * book.deltaY});
      }
    }
  }
}

Point cAchievements::MedalPoint(i32 column, i32 row, i32 medal) const {
  if (column < 0 || column >= i32(bookPositions.size())) return {0, 0};
  const auto& cells = bookPositions[size_t(column)];
  if (row < 0 || row >= i32(cells.size()) || medal < 0 || medal >= kMedalKinds) return {0, 0};
  return cells[size_t(row)][size_t(medal)];
}

// Cells are numbered down each column, then across, then page by page. With 2 columns and 3 rows,
// page 1, column 1, row 2 gives 6 + 3 + 2 = 11. Cells past the last achievement give -1, which
// callers skip.
i32 cAchievements::CellAchievement(i32 page, i32 column, i32 row) const {
  const i32 cols = i32(bookPositions.size());
  const i32 rows = cols > 0 ? i32(bookPositions[0].size()) : 0;
  if (page < 0 || column < 0 || column >= cols || row < 0 || row >= rows) return -1;
  // The 64-bit sum keeps a large page number from wrapping round to a valid index.
  const i64 a = i64(page) * cols * rows + i64(column) * rows + row;
  return a < kAchievementCount ? i32(a) : -1;
}

// The flag is set only after a real load, so a call made while hint is null does not prevent a
// later one.
void cAchievements::LoadHint() {
  if (hint == nullptr || hintLoaded) return;
  hint->LoadFromIni(kFile, kHintSection);
  hint->Park(kHintParked);
  hintLoaded = true;
}

void cAchievements::LayoutBook(const i32* counters) {
  LoadHint();
  bookItems.clear();
  SetProgress(counters);
  for (i32 a = 0; a < kAchievementCount; ++a) {
    for (i32 m = 0; m < kMedalKinds; ++m) {
      const Point offset = m == 1 ? kSilverIconOffset : Point{0, 0};
      // A level counts the medals earned from the first kind up: level 2 marks medals 0 and 1 as
      // earned.
      bookItems.push_back(MakeItem(m, a, offset, m + 1 <= MedalLevel(a)));
    }
  }
}

void cAchievements::HideHint() {
  if (hint != nullptr) hint->Park({0, 0});
}

// The item index splits back into achievement and kind; if there are three kinds, item 7 is
// achievement 2, medal 1. Only an earned medal grows, but the hint is set for an unearned one too.
void cAchievements::HoverMedal(i32 item, Point at) {
  cAchievement& medal = bookItems[size_t(item)];
  if (medal.earned != 0) medal.scale = medal.hoverScale;
  const i32 a = item / kMedalKinds;
  const i32 m = item % kMedalKinds;
  if (hint != nullptr) hint->SetMedal(at.x, at.y, MessageText(a, m).c_str(), false, medalNames[m].c_str());
  hovered = item;
}

void cAchievements::UpdateBook(i32 page, i32 dt) {
  const i32 cols = i32(bookPositions.size());
  for (i32 c = 0; c < cols; ++c) {
    for (i32 r = 0; r < i32(bookPositions[size_t(c)].size()); ++r) {
      const i32 a = CellAchievement(page, c, r);
      if (a < 0) continue;
      for (i32 m = 0; m < kMedalKinds; ++m) {
        const i32 k = a * kMedalKinds + m;
        // Before LayoutBook has run there are no items, and this check keeps the index within the
        // list.
        if (k >= i32(bookItems.size())) break;
        cAchievement& item = bookItems[size_t(k)];
        const Point at = MedalPoint(c, r, m);
        if (f32(Distance(pointer, at)) > item.radius) {
          item.scale = item.baseScale;
          // Only the medal that holds the hover may clear it; the others are also out of range and
          // must leave it alone.
          if (hovered == k) hovered = -1;
        } else if (hovered != k) {
          HoverMedal(k, at);
        }
      }
    }
  }
  if (hovered == -1) {
    HideHint();
  } else if (hint != nullptr) {
    hint->Update(dt);
  }
}

void cAchievements::DrawBook(i32 page) {
  const i32 cols = i32(bookPositions.size());
  for (i32 c = 0; c < cols; ++c) {
    for (i32 r = 0; r < i32(bookPositions[size_t(c)].size()); ++r) {
      const i32 a = CellAchievement(page, c, r);
      if (a < 0) continue;
      i32 enlarged = -1;
      for (i32 m = 0; m < kMedalKinds; ++m) {
        const i32 k = a * kMedalKinds + m;
        if (k >= i32(bookItems.size())) break;
        const cAchievement& item = bookItems[size_t(k)];
        // The enlarged medal is held back and drawn after its neighbours in the cell, so that they
        // do not cover its larger picture.
        if (item.scale > item.baseScale && enlarged == -1) {
          enlarged = m;
          continue;
        }
        DrawMedal(item, pageFade, MedalPoint(c, r, m), 1.0f);
      }
      if (enlarged != -1) DrawMedal(bookItems[size_t(a * kMedalKinds + enlarged)], pageFade, MedalPoint(c, r, enlarged), 1.0f);
    }
  }
  // The hint comes after all cells so that it lies over the medals.
  if (hint != nullptr && !hint->IsHidden()) hint->Draw();
}

}  // namespace Game
