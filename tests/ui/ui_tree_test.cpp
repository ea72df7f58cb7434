// The window tree: children, focus chain, key routing, commands, hit tests, update and draw order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/util/app_text.h"
#include "support/temp_dir.h"
#include "tests/ui/ui_probe.h"

namespace uitest {
namespace {

class UITree : public ::testing::Test {
protected:
  // These switches are global to all windows, so a test that sets one would change the key
  // handling or drawing of the next.
  void TearDown() override {
    UIWnd::editFlag = 0;
    UIWnd::boundsFlag = 0;
    uiSetShiftHeld(false);
  }
  // The parent owns the new probe and deletes it. The state is written directly after adding,
  // because SetState can also change the parent's focus.
  Probe* add(UIWnd& parent, const char* name, int s = kUINormal) {
    auto* p = new Probe(&journal, name);
    parent.AddChild(p);
    p->state = static_cast<i8>(s);
    return p;
  }
  Journal journal;
};

TEST_F(UITree, NewWindowDefaults) {
  UIWnd w;
  EXPECT_EQ(w.parent, nullptr);
  EXPECT_EQ(w.ChildCount(), 0);
  EXPECT_EQ(w.focus, -1);
  EXPECT_EQ(w.state, kUINormal);
  EXPECT_EQ(w.color, 0xFFFFFFFFu);
  EXPECT_EQ(w.text[0], 0);
  EXPECT_EQ(w.flags, 0);
  EXPECT_EQ(w.GetValue(), 0.0f);
}

TEST_F(UITree, TheNewestChildTakesTheFocusAndAFullListRefuses) {
  UIWnd w;
  EXPECT_EQ(w.AddChild(nullptr), nullptr);
  for (int i = 0; i < kUIMaxChildren; ++i) {
    UIWnd* c = new UIWnd;
    ASSERT_EQ(w.AddChild(c), c);
    EXPECT_EQ(w.focus, i);
    EXPECT_EQ(c->parent, &w);
  }
  // This one can live on the stack because the full list refuses it: its parent stays null and the
  // list never tries to delete it.
  UIWnd extra;
  EXPECT_EQ(w.AddChild(&extra), nullptr);
  EXPECT_EQ(w.ChildCount(), kUIMaxChildren);
  EXPECT_EQ(extra.parent, nullptr);
}

TEST_F(UITree, RemovingAChildClampsTheFocusAndTellsOfAChange) {
  struct Case {
    int focus, removed, focusAfter, changes;
  } cases[] = {
      {2, 2, 1, 1},  // the focused last child: the new last child
      {0, 2, 0, 0},
      {2, 0, 1, 0},  // the same window stays focused
      {1, 0, 1, 1},  // the index stays, the window is another
  };
  for (const Case& c : cases) {
    Probe w(&journal, "w");
    Probe* kids[3] = {add(w, "a"), add(w, "b"), add(w, "c")};
    bool deleted = false;
    kids[c.removed]->deleted = &deleted;
    // AddChild left the focus on index 2, so each case sets its own. Neither the adds nor this
    // write call OnFocusChanged, so the count checked below comes from RemoveChild alone. In the
    // third case index 2 is clamped to 1, which is still window c, so no change is reported.
    w.focus = static_cast<i8>(c.focus);
    w.RemoveChild(kids[c.removed]);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(w.ChildCount(), 2);
    EXPECT_EQ(w.focus, c.focusAfter) << c.focus << " " << c.removed;
    EXPECT_EQ(w.focusChanges, c.changes) << c.focus << " " << c.removed;
  }
  Probe w(&journal, "w");
  Probe stranger(&journal, "x");
  bool deleted = false;
  stranger.deleted = &deleted;
  add(w, "a");
  w.RemoveChild(&stranger);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(w.ChildCount(), 1);
  // The bool was declared after stranger and is destroyed before it, so the destructor must not
  // write through the pointer any more.
  stranger.deleted = nullptr;
}

// The list as the null-ended array holds it, to hold the kept count against.
struct Listing : UIWnd {
  using UIWnd::ForgetChildren;
  // Walks the array up to its null entry without asking ChildCount, so a count that has drifted
  // from the list shows up as a mismatch.
  std::string Names() const {
    std::string names;
    for (int i = 0; children[i] != nullptr; ++i) names += children[i]->GetSectionName();
    return names;
  }
};

TEST_F(UITree, TheChildCountFollowsEveryChangeOfTheList) {
  enum Op { kAdd, kRemove, kDetach, kUnlist, kForget };
  struct Step {
    Op op;
    char name;
    const char* names;  // the list afterwards
    int focus;          // the focus afterwards
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"adding", {{kAdd, 'e', "abcde", 4}}},
      {"removing the first, a stranger, the last",
       {{kRemove, 'a', "bcd", 2}, {kRemove, 'x', "bcd", 2}, {kRemove, 'd', "bc", 1}, {kAdd, 'e', "bce", 2}}},
      {"detaching all", {{kDetach, 'b', "acd", 2}, {kDetach, 'a', "cd", 1}, {kDetach, 'd', "c", 0},
                         {kDetach, 'c', "", -1}, {kAdd, 'e', "e", 0}}},
      {"unlisting keeps the focus index", {{kUnlist, 'a', "bcd", 3}, {kUnlist, 'a', "bcd", 3}, {kAdd, 'e', "bcde", 3}}},
      {"forgetting", {{kForget, 0, "", -1}, {kAdd, 'e', "e", 0}, {kAdd, 'f', "ef", 1}}},
  };
  // Each case starts with the list abcd and focus 3. Removing a leaves three windows and clamps
  // the focus to 2. Unlisting a leaves it at 3, one past the last index, until the added e takes
  // that place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<char, UIWnd*> made;
    auto make = [&](char name) {
      auto* w = new UIWnd;
      w->SetSectionName(std::string(1, name).c_str());
      made[name] = w;
      return w;
    };
    Listing list;
    for (char name : std::string("abcd")) list.AddChild(make(name));
    for (const Step& step : c.steps) {
      SCOPED_TRACE(std::string(1, step.name));
      // A name that was never made gives null, so the step for x hands RemoveChild a null pointer,
      // which must change nothing.
      UIWnd* child = made.count(step.name) != 0 ? made[step.name] : nullptr;
      switch (step.op) {
        case kAdd: list.AddChild(make(step.name)); break;
        case kRemove:
          // RemoveChild deletes a listed child, so its pointer leaves the map first; otherwise the
          // loop at the end would delete it a second time. IndexOf has to be asked while the child
          // is still in the list.
          if (list.IndexOf(child) >= 0) made.erase(step.name);
          list.RemoveChild(child);
          break;
        case kDetach: list.DetachChild(child); break;
        case kUnlist: list.UnlistChild(child); break;
        case kForget: list.ForgetChildren(); break;
      }
      EXPECT_EQ(list.Names(), step.names);
      EXPECT_EQ(list.ChildCount(), static_cast<int>(std::string(step.names).size()));
      EXPECT_EQ(list.focus, step.focus);
      std::string byIndex;
      for (int i = 0; i < list.ChildCount(); ++i) byIndex += list.Child(i)->GetSectionName();
      EXPECT_EQ(byIndex, step.names);
      // The index just past the end must give null, as the array's end mark does.
      EXPECT_EQ(list.Child(list.ChildCount()), nullptr);
    }
    // What left the list is no longer the list's to delete.
    for (auto& [name, w] : made)
      if (list.IndexOf(w) < 0) delete w;
  }
}

TEST_F(UITree, DetachKeepsTheChildAlive) {
  UIWnd w;
  Probe* a = add(w, "a");
  bool deleted = false;
  a->deleted = &deleted;
  // Detaching hands the window to the caller, who has to delete it. A second call finds no such
  // child and returns false without touching it.
  EXPECT_TRUE(w.DetachChild(a));
  EXPECT_FALSE(deleted);
  EXPECT_EQ(w.ChildCount(), 0);
  EXPECT_EQ(w.focus, -1);
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_FALSE(w.DetachChild(a));
  delete a;
  EXPECT_TRUE(deleted);
}

TEST_F(UITree, HitTests) {
  struct Case {
    int x, y, xs, ys, px, py;
    bool hidden, hit;
  } cases[] = {
      {10, 20, 30, 40, 10, 20, false, true},   {10, 20, 30, 40, 39, 59, false, true},
      {10, 20, 30, 40, 40, 30, false, false},  {10, 20, 30, 40, 20, 60, false, false},
      {10, 20, 30, 40, 9, 30, false, false},   {10, 20, -50, 40, 59, 30, false, true},
      {10, 20, -50, 40, 5, 30, false, false},  {10, 20, 30, -40, 15, 59, false, true},
      {10, 20, 30, 40, 15, 30, true, false},
  };
  // The far edges are outside: x 10 with width 30 covers 10 to 39, so 40 misses. A negative size
  // counts by its absolute value and still extends right or down: width -50 covers 10 to 59, and a
  // point at 5 misses. A hidden window is never hit.
  for (const Case& c : cases) {
    UIWnd w;
    w.x = static_cast<i16>(c.x);
    w.y = static_cast<i16>(c.y);
    w.xs = static_cast<i16>(c.xs);
    w.ys = static_cast<i16>(c.ys);
    w.SetHidden(c.hidden);
    EXPECT_EQ(w.HitTest(c.px, c.py), c.hit) << c.xs << " " << c.px << "," << c.py;
  }
}

TEST_F(UITree, UpdateGoesFromTheLastChildAndStopsAtAReport) {
  Probe w(&journal, "w");
  add(w, "a");
  Probe* b = add(w, "b");
  add(w, "c");
  EXPECT_EQ(w.Update(25), 0);
  EXPECT_EQ(journal, (Journal{"w update", "c update", "b update", "a update"}));
  EXPECT_EQ(w.time, 25);
  EXPECT_EQ(b->time, 25);
  journal.clear();
  b->updateResult = 1;
  // The qualified call skips the probe's own override, so there is no "w update" entry and the
  // result is the base's, not updateResult. The window's own time still advances to 50 although
  // the round over the children is cut short.
  EXPECT_EQ(w.UIWnd::Update(25), 1);
  EXPECT_EQ(journal, (Journal{"c update", "b update"}));  // a is skipped in this step
  EXPECT_EQ(w.time, 50);
}

TEST_F(UITree, DrawingGoesFromTheLastChildSoTheFirstIsOnTop) {
  Probe w(&journal, "w");
  Probe* a = add(w, "a");
  add(*a, "a1");
  add(*a, "a2");
  Probe* b = add(w, "b");
  add(w, "c");
  // A window draws before its children, and each child's whole subtree is finished before the next
  // sibling starts. Later drawing covers earlier, so a1 ends up on top of everything.
  w.Draw();
  EXPECT_EQ(journal, (Journal{"w draw", "c draw", "b draw", "a draw", "a2 draw", "a1 draw"}));
  journal.clear();
  b->drawResult = 1;
  EXPECT_EQ(w.UIWnd::Draw(), 1);
  EXPECT_EQ(journal, (Journal{"c draw", "b draw"}));
}

TEST_F(UITree, KeysGoDownTheFocusChain) {
  Probe root(&journal, "root");
  Probe* screen = add(root, "screen");
  Probe* panel = add(*screen, "panel");
  add(*screen, "other");
  // Adding "other" moved the focus to it, so it is set back to the panel. Root and panel have one
  // child each, which took the focus when added.
  screen->focus = 0;
  add(*panel, "button");
  root.OnKeyDown(65, 0);
  root.OnKeyUp(65, 0);
  root.OnChar(65, 0);
  root.OnMouseMove(0, uiPoint(3, 4));
  EXPECT_EQ(journal, (Journal{"root down", "screen down", "panel down", "button down", "root up", "screen up",
                              "panel up", "button up", "root char", "screen char", "panel char", "button char",
                              "root move", "screen move", "panel move", "button move"}));
  journal.clear();
  // Without a focused child the chain ends at the screen, and the panel below it hears nothing.
  screen->focus = -1;
  EXPECT_EQ(root.OnKeyDown(65, 0), 0);
  EXPECT_EQ(journal, (Journal{"root down", "screen down"}));
}

TEST_F(UITree, InEditModeKeysReachEveryChild) {
  UIWnd::editFlag = 1;
  Probe w(&journal, "w");
  add(w, "a");
  Probe* b = add(w, "b");
  add(w, "c");
  // Key presses go from the first child to the last, releases from the last to the first. A child
  // that returns nonzero ends the round: b takes the release, so a never sees it.
  EXPECT_EQ(w.UIWnd::OnKeyDown(65, 0), 0);
  EXPECT_EQ(journal, (Journal{"a down", "b down", "c down"}));
  journal.clear();
  b->keyResult = 1;
  EXPECT_EQ(w.UIWnd::OnKeyUp(65, 0), 1);
  EXPECT_EQ(journal, (Journal{"c up", "b up"}));
}

// A button in a panel in a screen: the release bubbles up and the screen tells senders apart
// by their section names, ignoring case.
TEST_F(UITree, CommandsBubbleToTheParentThatHandlesThem) {
  Probe screen(&journal, "screen");
  screen.handlesCommands = true;
  Probe* panel = add(screen, "panel");
  // The buttons are real sprite windows, not probes, because the press and release handling under
  // test is theirs. They add nothing to the journal.
  auto* ok = new UIWndSprite;
  ok->SetSectionName("OkButton");
  auto* cancel = new UIWndSprite;
  cancel->SetSectionName("cancelButton");
  panel->AddChild(ok);
  panel->AddChild(cancel);
  for (UIWndSprite* b : {ok, cancel}) {
    b->xs = b->ys = 10;
    // Adding the second button took the focus, so each is focused in turn before Enter is sent.
    // The key travels down from the screen; the command travels up from the button through the
    // panel, which does not handle it.
    panel->focus = static_cast<i8>(panel->IndexOf(b));
    b->state = kUIActive;
    EXPECT_EQ(screen.OnKeyDown(kUIKeyEnter, 0), 1);
    EXPECT_EQ(b->state, kUIPress);
    EXPECT_EQ(screen.OnKeyUp(kUIKeyEnter, 0), 1);
    EXPECT_EQ(b->state, kUIActive);
  }
  Journal commands;
  // The journal also holds the key notes of screen and panel, so only the command entries are kept
  // for comparison.
  for (const std::string& line : journal)
    if (line.rfind("screen command", 0) == 0) commands.push_back(line);
  EXPECT_EQ(commands, (Journal{"screen command OkButton", "screen command cancelButton"}));
  EXPECT_EQ(FindChildByName(panel, "OKBUTTON"), ok);
  EXPECT_EQ(FindChildByName(panel, "CancelButton"), cancel);
  // The whole name has to match; a leading part is not enough.
  EXPECT_EQ(FindChildByName(panel, "Ok"), nullptr);
  EXPECT_EQ(CompareNoCase(ok->GetSectionName(), "okbutton"), 0);
  UIWnd orphan;
  // Without a parent there is nowhere to pass a command, and the result is 0.
  EXPECT_EQ(orphan.OnCommand(&orphan), 0);
}

TEST_F(UITree, MoveFocusFindsTheNextNormalChild) {
  struct Case {
    std::vector<int> states;
    int focus, index, step, expect;
  } cases[] = {
      {{1, 1, 1}, -1, 1, 1, 1},
      {{1, 0, 0, 1, 2}, 4, 2, 0, 0},  // downward from 2: 2, 1, 0
      {{0, 0, 0, 1, 2}, 4, 2, 0, 4},  // 2, 1, 0, then 4, which went back to normal first
      {{1, 0, 1}, -1, 5, 1, 2},       // the index is taken modulo the count
      {{0, 0}, -1, 0, 1, -1},         // none in state 1
      {{1, 2}, 1, 1, 1, 1},           // the focused child itself
  };
  // The search starts at index modulo the count, so 5 among three children starts at 2. It wraps
  // round and accepts only children in the normal state. The focused child returns from active to
  // normal before the search, which is why it can be found again, as in the last case.
  for (const Case& c : cases) {
    Probe w(&journal, "w");
    for (int s : c.states) add(w, "c", s);
    w.focus = static_cast<i8>(c.focus);
    w.MoveFocus(c.index, c.step);
    EXPECT_EQ(w.focus, c.expect) << c.index << " " << c.step;
    if (c.expect >= 0) {
      EXPECT_EQ(w.Child(c.expect)->state, kUIActive);
    }
    if (c.focus >= 0 && c.focus != c.expect && c.states[c.focus] == kUIActive) {
      EXPECT_EQ(w.Child(c.focus)->state, kUINormal);
    }
  }
  UIWnd empty;
  // An empty list must be handled before the index is taken modulo the count, as that would divide
  // by zero. A stale focus is reset to -1.
  empty.focus = 3;
  empty.MoveFocus(0, 1);
  EXPECT_EQ(empty.focus, -1);
}

TEST_F(UITree, DisablingTheFocusedChildLeavesTheParentWithoutFocus) {
  UIWnd w;
  add(w, "a");
  Probe* b = add(w, "b");
  EXPECT_EQ(w.focus, 1);
  // The focus does not jump to the other child, although a is normal and could take it.
  b->SetState(kUIIgnore);
  EXPECT_EQ(w.focus, -1);
  EXPECT_EQ(b->state, kUIIgnore);
}

TEST_F(UITree, FocusAtFocusesTheChildUnderThePointer) {
  UIWnd w;
  Probe* a = add(w, "a");
  Probe* b = add(w, "b");
  // Window a covers 0 to 9 on both axes and b covers x 20 to 29, which leaves a gap between them.
  // Pointing at nothing keeps the focus where it is; only pointing at another child moves it.
  a->xs = a->ys = b->xs = b->ys = 10;
  b->x = 20;
  w.focus = -1;
  w.FocusAt(0, uiPoint(25, 5));
  EXPECT_EQ(w.focus, 1);
  EXPECT_EQ(b->state, kUIActive);
  b->state = kUIPress;
  w.FocusAt(0, uiPoint(50, 50));  // nothing under it: the pressed child returns to active
  EXPECT_EQ(w.focus, 1);
  EXPECT_EQ(b->state, kUIActive);
  w.FocusAt(0, uiPoint(5, 5));
  EXPECT_EQ(w.focus, 0);
  EXPECT_EQ(a->state, kUIActive);
  EXPECT_EQ(b->state, kUINormal);
}

TEST_F(UITree, EditModeKeysMoveResizeAndSaveTheSelectedWindow) {
  testsupport::TempDir dir;
  const std::string file = dir.write("layout.ini", "[Box]\nx=1\n");
  UIWnd w;
  w.LoadFromIni(file.c_str(), "Box");
  // The section gives no size, and the click at (5, 5) can select the window only if that point
  // lies inside it.
  w.xs = w.ys = 20;
  EXPECT_EQ(w.EditModeKey(kUIKeyRight, 0), 0);  // not selected
  EXPECT_EQ(w.EditModeKey(kUIKeyLeftButton, uiPoint(5, 5)), 1);
  EXPECT_TRUE(w.flags & kUIEditSelected);
  struct Case {
    u32 key, data;
    bool shift;
    int x, y, xs, ys;
  } cases[] = {
      {kUIKeyRight, 0, false, 2, 0, 20, 20},
      {kUIKeyRight, kUIKeyAltBit, true, 2, 0, 30, 20},
      {kUIKeyDown, 0, true, 2, 10, 30, 20},
      {kUIKeyUp, kUIKeyAltBit, false, 2, 10, 30, 19},
      {kUIKeyLeft, 0, false, 1, 10, 30, 19},
      {'Q', 0, false, 1, 10, 30, 19},  // swallowed
  };
  // The cases build on one another in the same window. An arrow moves by 1, or by 10 with shift
  // held, and the Alt bit makes it change the size instead: Right with both takes xs from 20 to
  // 30. While the window is selected, other keys are taken as well and return 1.
  for (const Case& c : cases) {
    uiSetShiftHeld(c.shift);
    EXPECT_EQ(w.EditModeKey(c.key, c.data), 1);
    EXPECT_EQ(w.x, c.x);
    EXPECT_EQ(w.y, c.y);
    EXPECT_EQ(w.xs, c.xs);
    EXPECT_EQ(w.ys, c.ys);
  }
  EXPECT_EQ(w.EditModeKey(kUIKeyF2, 0), 1);
  EXPECT_FALSE(w.flags & kUIEditSelected);
  iniFreeAll();
  // The text is read straight from the file, not through the ini functions, to show that F2 really
  // stored the layout.
  std::string saved = testsupport::readFile(file);
  EXPECT_NE(saved.find("x=1"), std::string::npos);
  EXPECT_NE(saved.find("y=10"), std::string::npos);
  EXPECT_NE(saved.find("xs=30"), std::string::npos);
  EXPECT_NE(saved.find("ys=19"), std::string::npos);
}

TEST_F(UITree, TextsAndSectionNamesAreCut) {
  UIWnd w;
  std::string longText(2000, 'a');
  // The last element is kept for the terminator, so at most kUITextSize - 1 characters survive.
  w.SetTextA(longText.c_str());
  EXPECT_EQ(w.text[kUITextSize - 2], 'a');
  EXPECT_EQ(w.text[kUITextSize - 1], 0);
  w.SetTextF("%d<>%s", 12, "x");
  EXPECT_EQ(std::u16string(w.text), u"12<>x");
  // A byte above 0x7F must widen to 0xE9. Where char is signed, a plain conversion would give
  // 0xFFE9.
  w.SetTextA("\xE9");
  EXPECT_EQ(w.text[0], 0xE9);
  // Null and empty names are ignored; any other name is kept whole.
  const std::string longName = "ThisNameIsFarLongerThanTwentyFourCharacters";
  struct Case {
    const char* set;
    const char* expected;
  };
  const Case cases[] = {{"Fine", "Fine"}, {"", "Fine"}, {nullptr, "Fine"}, {longName.c_str(), longName.c_str()}};
  // The window is shared by the cases, so "Fine" must survive the empty and the null name that
  // follow it.
  for (const Case& c : cases) {
    w.SetSectionName(c.set);
    EXPECT_STREQ(w.GetSectionName(), c.expected) << (c.set ? c.set : "null");
  }
}

TEST_F(UITree, ColourReachesEveryDescendant) {
  UIWnd w;
  Probe* a = add(w, "a");
  Probe* a1 = add(*a, "a1");
  // The grandchild a1 shows that the colour is passed down through every level, not only to direct
  // children.
  w.SetColor(0x80FF0000);
  EXPECT_EQ(a->color, 0x80FF0000u);
  EXPECT_EQ(a1->color, 0x80FF0000u);
}

TEST(AppText, CompareNoCaseFoldsOnlyAsciiLetters) {
  struct Case {
    const char *a, *b;
    int expect;
  } cases[] = {
      {"abc", "ABC", 0}, {"abc", "abd", -1}, {"b", "A", 1}, {"ab", "abc", -1},
      {"\xE9", "\xC9", 1}, {"_", "a", 1},  // against "A": letters fold to capitals
      {nullptr, "a", 1}, {"a", nullptr, 1},
  };
  // Folding to capitals decides how letters rank against the signs between the two cases: '_' is
  // 0x5F, above 'A' at 0x41 but below 'a' at 0x61. Bytes beyond ASCII are compared unfolded. Null
  // on either side gives 1, so the result does not turn round when the arguments are swapped.
  for (const Case& c : cases) EXPECT_EQ(CompareNoCase(c.a, c.b), c.expect) << (c.a ? c.a : "null");
}

TEST(AppText, WideHelpers) {
  // Filled with nonzero values, so the zero at index 3 must have been written by the copy.
  wchar16 buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  NarrowToWideCopy("h\xFFi", buffer);
  EXPECT_EQ(buffer[1], 0xFF);
  EXPECT_EQ(buffer[3], 0);
  EXPECT_EQ(WideLength(buffer), 3);
  wchar16 copy[8] = {};
  WideCopy(copy, buffer);
  EXPECT_EQ(std::u16string(copy), std::u16string(buffer));
  // Null on either side must be harmless; these two calls pass simply by returning.
  WideCopy(nullptr, buffer);
  WideCopy(copy, nullptr);
  EXPECT_EQ(WideLength(nullptr), 0);
  EXPECT_FLOAT_EQ(SqrtF(16.0f), 4.0f);
}

}  // namespace
}  // namespace uitest
