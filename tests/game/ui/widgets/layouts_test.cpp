// The box and table layouts: where they place the windows they list, hidden windows, fonts and
// the way commands take through them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gr/font.h"
#include "engine/sys/ini.h"
#include "game/ui/widgets/box_layout.h"
#include "game/ui/widgets/table_layout.h"
#include "support/temp_dir.h"
#include "tests/ui/ui_probe.h"

namespace {

using uitest::Journal;
using uitest::Probe;

// An owner holding its windows, listed in a container that is also its child.
template <class Container>
struct Owner {
  // The container becomes the owner's first child, ahead of the windows it will list, so child 0
  // is the container and w0 is child 1. A window with no matching height gets 10.
  explicit Owner(std::vector<int> widths, std::vector<int> heights = {}) {
    owner.handlesCommands = true;
    container = new Container;
    owner.AddChild(container);
    for (size_t i = 0; i < widths.size(); ++i) {
      auto* w = new Probe(&journal, ("w" + std::to_string(i)).c_str());
      w->xs = static_cast<i16>(widths[i]);
      w->ys = static_cast<i16>(i < heights.size() ? heights[i] : 10);
      windows.push_back(w);
      owner.AddChild(w);
    }
  }
  // Listing is kept apart from construction so that a test can set the container's geometry and
  // hide windows first. Adding a window already arranges the container, so no Reset is needed
  // afterwards.
  void listAll() {
    for (UIWnd* w : windows) container->AddChild(w);
  }
  std::vector<int> xs() const {
    std::vector<int> v;
    for (UIWnd* w : windows) v.push_back(w->x);
    return v;
  }
  std::vector<int> ys() const {
    std::vector<int> v;
    for (UIWnd* w : windows) v.push_back(w->y);
    return v;
  }

  // Must stay declared before the owner: the owner takes its address on construction, and members
  // are destroyed in reverse order, so the journal outlives every probe that writes to it.
  Journal journal;
  Probe owner{&journal, "owner"};
  Container* container;
  // Plain pointers for the tests to look through; the windows belong to the owner they were added
  // to.
  std::vector<UIWnd*> windows;
};

TEST(BoxLayout, RowsAndColumns) {
  // The vectors x and y hold the expected positions, one per window. An x of -1 marks a hidden
  // window, which must keep its initial 0.
  struct Case {
    const char* name;
    i32 layout, orient, step;
    std::vector<int> widths, heights, hidden;
    std::vector<int> x, y;
  };
  // The box spans x 100 to 400, so its centre is 250. The centred row is 40 + 60 + 40 plus two
  // steps of 10, 160 in all, and starts at 250 - 80 = 170; the next windows follow at 170 + 40 +
  // 10 = 220 and 220 + 60 + 10 = 290. With the middle one hidden, its width and one step drop out:
  // 90 wide, from 205. The column adds heights instead: 30, 30 + 10 + 2 = 42, 42 + 20 + 2 = 64.
  const Case cases[] = {
      {"centred row", 0, 0, 10, {40, 60, 40}, {}, {}, {170, 220, 290}, {30, 30, 30}},
      {"centred row, one hidden", 0, 0, 10, {40, 60, 40}, {}, {1}, {205, -1, 255}, {30, -1, 30}},
      {"row from the left", 1, 0, 5, {40, 60, 40}, {}, {}, {100, 145, 210}, {30, 30, 30}},
      {"column from the top", 1, 1, 2, {40, 60, 40}, {10, 20, 30}, {}, {100, 100, 100}, {30, 42, 64}},
      {"centred column stays", 0, 1, 2, {40, 60}, {}, {}, {0, 0}, {0, 0}},
      {"layout 2 stays", 2, 0, 2, {40, 60}, {}, {}, {0, 0}, {0, 0}},
      {"negative layout stays", -1, 0, 2, {40}, {}, {}, {0}, {0}},
  };
  for (const Case& c : cases) {
    Owner<Core::UIBoxLayout> o(c.widths, c.heights);
    Core::UIBoxLayout& box = *o.container;
    box.x = 100;
    box.y = 30;
    box.xs = 300;
    box.layout = c.layout;
    box.orient = c.orient;
    box.step = c.step;
    // Hiding comes before listing because the arrangement made on adding reads the flag; hiding
    // later would leave the positions as they were.
    for (int h : c.hidden) o.windows[h]->SetHidden(true);
    o.listAll();
    for (size_t i = 0; i < c.x.size(); ++i) {
      if (c.x[i] < 0) {
        EXPECT_EQ(o.windows[i]->x, 0) << c.name << " hidden window " << i << " stays";
        continue;
      }
      EXPECT_EQ(o.windows[i]->x, c.x[i]) << c.name << " window " << i;
      EXPECT_EQ(o.windows[i]->y, c.y[i]) << c.name << " window " << i;
    }
  }
}

TEST(BoxLayout, HiddenWindowTakesRoomOnlyAfterReset) {
  Owner<Core::UIBoxLayout> o({40, 60, 40});
  o.container->x = 100;
  o.container->xs = 300;
  o.container->step = 10;
  o.windows[1]->SetHidden(true);
  o.listAll();
  EXPECT_EQ(o.xs(), (std::vector<int>{205, 0, 255}));
  o.windows[1]->SetHidden(false);
  EXPECT_EQ(o.xs(), (std::vector<int>{205, 0, 255}));  // nothing until the owner resets the box
  // Reset measures the row again with all three windows, so the start moves back from 205 to 170.
  o.container->Reset();
  EXPECT_EQ(o.xs(), (std::vector<int>{170, 220, 290}));
}

TEST(BoxLayout, MoveTakesTheVisibleWindowsAlong) {
  Owner<Core::UIBoxLayout> o({40, 60, 40});
  o.container->x = 100;
  o.container->xs = 300;
  o.container->step = 10;
  o.listAll();
  o.windows[2]->SetHidden(true);
  // Hidden only after the first arrangement, so this window already has a place, 290, and the move
  // must leave it there.
  const int hiddenX = o.windows[2]->x;
  EXPECT_EQ(o.container->Move(15, -5), 0);
  EXPECT_EQ(o.container->x, 115);
  // The centre is now 115 + 150 = 265 and the two visible windows take 40 + 10 + 60 = 110, so the
  // row starts at 265 - 55 = 210. Merely shifting the old places by 15 would have given 185 and
  // 235.
  EXPECT_EQ(o.xs(), (std::vector<int>{210, 260, hiddenX}));  // re-arranged: the hidden one stays
  EXPECT_EQ(o.ys(), (std::vector<int>{-5, -5, 0}));
}

TEST(BoxLayout, AddKeepsTheWindowsFontAndCommandsReachTheOwner) {
  CGraphFont boxFont, ownFont;
  boxFont.refCount = ownFont.refCount = 1;
  Owner<Core::UIBoxLayout> o({40});
  o.container->font = &boxFont;
  o.windows[0]->font = &ownFont;
  // Adding hands back the window it was given, and null for null. The box becomes the parent but
  // does not pass on its own font, so both reference counts stay at 1.
  EXPECT_EQ(o.container->AddChild(o.windows[0]), o.windows[0]);
  EXPECT_EQ(o.windows[0]->font, &ownFont);
  EXPECT_EQ(ownFont.refCount, 1);
  EXPECT_EQ(boxFont.refCount, 1);
  EXPECT_EQ(o.windows[0]->parent, o.container);
  EXPECT_EQ(o.container->AddChild(nullptr), nullptr);
  // The command climbs from the window to its new parent, the box, which lets it through to the
  // owner; one journal line shows that it is handled once.
  o.windows[0]->OnCommand(o.windows[0]);
  EXPECT_EQ(o.journal, (Journal{"owner command w0"}));
  // Both fonts are locals assigned without taking a reference, so the pointers are cleared before
  // the owner and its windows are destroyed.
  o.windows[0]->font = nullptr;
  o.container->font = nullptr;
}

TEST(BoxLayout, PassesNothingOnAndDeletesNothing) {
  Journal journal;
  bool deleted = false;
  auto* w = new Probe(&journal, "w");
  w->deleted = &deleted;
  {
    Core::UIBoxLayout box;
    box.AddChild(w);
    EXPECT_TRUE(box.IsHidden());
    EXPECT_EQ(box.state, kUIIgnore);
    EXPECT_EQ(box.Update(25), 0);
    EXPECT_EQ(box.Draw(), 0);
    EXPECT_EQ(box.OnKeyDown(kUIKeyEnter, 0), 0);
    EXPECT_EQ(box.OnKeyUp(kUIKeyEnter, 0), 0);
    EXPECT_EQ(box.OnMouseMove(0, 0), 0);
    // Update was given 25 and the box's own clock still reads 0, so the call neither counts time
    // nor reaches the listed window.
    EXPECT_EQ(box.time, 0);
    box.OnFocusChanged();
    EXPECT_EQ(w->focusChanges, 0);
  }
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(journal.empty());
  // The box only lists the window and went out of scope without deleting it, so the test has to.
  // The journal and the flag are still alive here, as the probe holds pointers to both.
  delete w;
}

// The owner deletes its children in order, the listed ones before the box: the focus changes on
// the way reach no deleted window (the sanitizers watch).
TEST(BoxLayout, AnOwnerMayDeleteTheListedWindowsBeforeTheBox) {
  Journal journal;
  auto* owner = new Probe(&journal, "owner");
  auto* first = new Probe(&journal, "first");
  auto* second = new Probe(&journal, "second");
  owner->AddChild(first);
  owner->AddChild(second);
  // Added to the owner last, so it is deleted last and for a while still lists windows that are
  // gone.
  auto* box = new Core::UIBoxLayout;
  owner->AddChild(box);
  box->AddChild(first);
  box->AddChild(second);
  // Focus index 0 is the first window, which is also made active, so its deletion is the one that
  // sets off a focus change.
  owner->focus = 0;
  first->state = kUIActive;
  delete owner;
  SUCCEED();
}

TEST(TableLayout, ColumnsFromTheRightAndFromTheLeft) {
  struct Case {
    const char* name;
    i32 layout, rows, stepX, stepY;
    int count;
    std::vector<int> hidden;
    std::vector<int> x, y;
  };
  // Places are multiples of the steps; the window sizes play no part. From the right, five windows
  // in columns of two need three columns, so the first stands at 2 * 50 = 100 and the last at 0.
  // Hiding the fifth still leaves three columns.
  const Case cases[] = {
      {"right, rows 2", 2, 2, 50, 20, 5, {}, {100, 100, 50, 50, 0}, {0, 20, 0, 20, 0}},
      {"right, a hidden one counts for the first column", 2, 2, 50, 20, 5, {4}, {100, 100, 50, 50, -1}, {0, 20, 0, 20, -1}},
      {"left, rows 2", 0, 2, 50, 20, 5, {}, {0, 0, 50, 50, 100}, {0, 20, 0, 20, 0}},
      {"left, rows 3: two and one in turn", 1, 3, 50, 20, 5, {}, {0, 0, 50, 100, 100}, {0, 20, 0, 0, 20}},
      {"left, rows 1: one column", 1, 1, 50, 20, 3, {}, {0, 0, 0}, {0, 20, 40}},
      {"left, a hidden one counts but takes no place", 1, 2, 50, 20, 4, {1}, {0, -1, 0, 0}, {0, -1, 20, 40}},
      {"rows 0 acts as 1", 1, 0, 50, 20, 3, {}, {0, 0, 0}, {0, 20, 40}},
      {"rows -3 acts as 1, from the right", 2, -3, 50, 20, 3, {}, {100, 50, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Owner<Core::UITableLayout> o(std::vector<int>(static_cast<size_t>(c.count), 10));
    Core::UITableLayout& t = *o.container;
    t.layout = c.layout;
    t.rows = c.rows;
    t.stepX = c.stepX;
    t.stepY = c.stepY;
    for (int h : c.hidden) o.windows[h]->SetHidden(true);
    o.listAll();
    for (size_t i = 0; i < c.x.size(); ++i) {
      if (c.x[i] < 0) continue;
      EXPECT_EQ(o.windows[i]->x, c.x[i]) << c.name << " window " << i;
      EXPECT_EQ(o.windows[i]->y, c.y[i]) << c.name << " window " << i;
    }
  }
}

TEST(TableLayout, LoadReadsItsKeysAndLogsRowsBelowOne) {
  testsupport::TempDir dir;
  const std::string file = dir.write("t.ini", "[T]\nx=4\ny=6\nstepX=30\nstepY=12\nrows=2\n[Bad]\nrows=0\n[Plain]\n");
  Core::UITableLayout fresh;
  EXPECT_EQ(fresh.layout, 1);  // the constructor's value, which every load overwrites
  struct Case {
    const char* section;
    i32 stepX, stepY, rows;
  } cases[] = {{"T", 30, 12, 2}, {"Bad", 0, 0, 0}, {"Plain", 0, 0, 0}};
  // A missing key loads as 0, which also replaces the constructor's layout of 1. The 0 in rows is
  // stored as it is; only the arranging treats it as 1.
  for (const auto& c : cases) {
    Core::UITableLayout t;
    t.LoadFromIni(file.c_str(), c.section);
    EXPECT_EQ(t.stepX, c.stepX) << c.section;
    EXPECT_EQ(t.stepY, c.stepY) << c.section;
    EXPECT_EQ(t.rows, c.rows) << c.section;
    EXPECT_EQ(t.layout, 0) << c.section;
  }
  Core::UIBoxLayout box;
  const std::string boxFile = dir.write("b.ini", "[B]\nstep=7\norient=1\nlayout=1\n");
  box.LoadFromIni(boxFile.c_str(), "B");
  EXPECT_EQ(box.step, 7);
  EXPECT_EQ(box.orient, 1);
  EXPECT_EQ(box.layout, 1);
  iniFreeAll();
}

TEST(TableLayout, ExtremeStepsWrapLikePositionsInsteadOfOverflowing) {
  Owner<Core::UITableLayout> o(std::vector<int>(4, 10));
  o.container->layout = 2;
  o.container->rows = 1;
  o.container->stepX = INT32_MAX;
  o.container->stepY = INT32_MIN;
  o.listAll();
  // Four columns put the first window at three steps, 6442450941, which needs 64 bits. Its low 16
  // bits are 0xFFFD, so the stored position is -3; the last window is at zero steps.
  const i64 first = 3LL * INT32_MAX;
  EXPECT_EQ(o.windows[0]->x, static_cast<i16>(first));
  EXPECT_EQ(o.windows[3]->x, 0);
}

}  // namespace
