// The built-in widgets' own rules: buttons, the edit field, switches, the slider, the animated
// window and the factory's type words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/gr/font.h"
#include "engine/sys/ini.h"
#include "engine/sys/subsystems.h"
#include "engine/ui/ui_anim.h"
#include "engine/ui/ui_edit.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_progress.h"
#include "support/temp_dir.h"
#include "tests/ui/ui_probe.h"

namespace uitest {
namespace {

// A font in memory: A 10, B 12 and C 12 pixels wide, line height 20, space 10.
CGraphFont* makeFont() {
  auto* f = new CGraphFont;
  f->width = 256;
  f->frameHeight = 20;
  // Codes 65, 66 and 67 are A, B and C. C's row splits its width in three, 2 + 9 + 1 = 12. The
  // edit and wrapping tests compute their expected results from these widths, so a change here
  // changes their numbers too.
  const std::string metrics = "0 20 3\n65 0 0 10\n66 10 0 12\n67 22 0 2 9 1\n";
  f->ReadMetrics(metrics.c_str(), static_cast<int>(metrics.size()));
  return f;
}

class UIWidgets : public ::testing::Test {
protected:
  void TearDown() override {
    iniFreeAll();
    grReleaseFont(font);
  }
  // The file name is fixed, so a test that needs several files at once writes the others through
  // dir under names of their own.
  std::string ini(const std::string& text) { return dir.write("w.ini", text); }
  // A screen that records the commands reaching it, holding the widget.
  template <class W>
  W* inScreen(W* w) {
    screen.handlesCommands = true;
    screen.AddChild(w);
    return w;
  }
  // Counts the journal lines that equal "screen command " plus the name exactly. Nothing clears
  // the journal during a test, so the result is a running total and the expected numbers grow from
  // step to step.
  int commandsFrom(const char* name) const {
    int n = 0;
    for (const std::string& l : journal) n += l == std::string("screen command ") + name;
    return n;
  }

  // The order of these members matters: screen holds a pointer to journal, and members are
  // destroyed in reverse, so screen goes first while the journal is still alive.
  testsupport::TempDir dir;
  CGraphFont* font = makeFont();
  Journal journal;
  Probe screen{&journal, "screen"};
};

// The button covers x 10 to 60 and y 10 to 30, so (20, 15) hits it while (5, 5) and (80, 15) miss.
// A press only changes the state; the command goes out on the release, and a release outside
// leaves the button pressed without a command.
TEST_F(UIWidgets, ButtonPressesAndReportsOnRelease) {
  auto* b = inScreen(new UIWndSprite);
  b->SetSectionName("Go");
  b->x = 10;
  b->y = 10;
  b->xs = 50;
  b->ys = 20;
  struct Step {
    int state;
    u32 key, data;
    bool down;
    int result, stateAfter, commands;
  } steps[] = {
      {kUINormal, kUIKeyEnter, 0, true, 0, kUINormal, 0},               // only an active button
      {kUIActive, kUIKeyLeftButton, uiPoint(5, 5), true, 0, kUIActive, 0},  // outside
      {kUIActive, kUIKeyLeftButton, uiPoint(20, 15), true, 1, kUIPress, 0},
      {kUIPress, kUIKeyLeftButton, uiPoint(80, 15), false, 0, kUIPress, 0},  // released outside
      {kUIPress, kUIKeyLeftButton, uiPoint(20, 15), false, 1, kUIActive, 1},
      {kUIActive, kUIKeyEnter, 0, true, 1, kUIPress, 1},
      {kUIPress, kUIKeyEnter, 0, false, 1, kUIActive, 2},
      {kUIIgnore, kUIKeyEnter, 0, true, 0, kUIIgnore, 2},
      {kUIPress, 'A', 0, false, 0, kUIPress, 2},
  };
  for (const Step& s : steps) {
    // The state is forced before each step, so a row does not depend on how the one before it
    // ended. Only the command count carries over.
    b->state = static_cast<i8>(s.state);
    int r = s.down ? screen.OnKeyDown(s.key, s.data) : screen.OnKeyUp(s.key, s.data);
    EXPECT_EQ(r, s.result) << s.state << " " << s.key;
    EXPECT_EQ(b->state, s.stateAfter) << s.state << " " << s.key;
    EXPECT_EQ(commandsFrom("Go"), s.commands);
  }
  // With the edit flag set, even an active button refuses Enter. The flag is static and shared by
  // all widgets, so it has to go back to 0 or it would leak into the tests that follow.
  UIWnd::editFlag = 1;
  b->state = kUIActive;
  EXPECT_EQ(b->OnKeyDown(kUIKeyEnter, 0), 0);
  UIWnd::editFlag = 0;
}

TEST_F(UIWidgets, PromptShowsOnlyWhileTheButtonIsFocused) {
  const std::string file = ini("[B]\nxs=40\nprompt=P\n[P]\nx=100\nname=Hint\n");
  auto* b = new UIWndButtonIE;
  // The font is given before loading, because the prompt is created during the load and is
  // expected to hold the same font afterwards.
  b->TakeFont(font);
  b->LoadFromIni(file.c_str(), "B");
  ASSERT_NE(b->prompt, nullptr);
  EXPECT_EQ(b->prompt->state, kUIIgnore);
  EXPECT_EQ(b->prompt->x, 100);
  EXPECT_EQ(b->prompt->font, font);
  EXPECT_EQ(std::u16string(b->prompt->text), u"Hint");
  EXPECT_TRUE(b->prompt->IsHidden());  // until the button is focused
  // The plain window takes index 0 and the button index 1, so the focus can first rest on
  // something other than the button and the prompt's hidden state is checked with a real focus
  // elsewhere.
  screen.AddChild(new UIWnd);
  screen.AddChild(b);
  screen.MoveFocus(0, 1);
  EXPECT_TRUE(b->prompt->IsHidden());
  screen.MoveFocus(1, 1);
  EXPECT_EQ(b->state, kUIActive);
  EXPECT_FALSE(b->prompt->IsHidden());
}

// A prompt section that names itself or a button whose prompt names it back: one prompt, loaded once.
TEST_F(UIWidgets, APromptHasNoPromptOfItsOwn) {
  // Following prompt= at every level would never end here: Self leads to Self, and C to D and back
  // to C. The load stops after one level, so the prompt's own prompt stays null while its name is
  // still read.
  const std::string file = ini("[Self]\nprompt=Self\nname=S\n[C]\nprompt=D\n[D]\nprompt=C\nname=D\n");
  for (const char* section : {"Self", "C"}) {
    UIWndButtonIE b;
    b.LoadFromIni(file.c_str(), section);
    ASSERT_NE(b.prompt, nullptr) << section;
    EXPECT_EQ(b.prompt->prompt, nullptr) << section;
    EXPECT_NE(b.prompt->text[0], 0) << section;
  }
}

// With A 10 and B 12 pixels wide, "AB" takes 22 pixels. In the 25-pixel field an added A makes 32,
// which is too wide: the letter is kept, but the caret stays at 2 and the result is 0. The same
// backspace code deletes when it comes as a key and does nothing when it comes as a character.
TEST_F(UIWidgets, EditInsertsDeletesAndMovesTheCaret) {
  enum Op { Key, Char };
  struct Case {
    const char16_t* text;
    int caret, xs;
    Op op;
    u32 code;
    const char16_t* textAfter;
    int caretAfter, result;
  } cases[] = {
      {u"AB", 2, 100, Char, 'C', u"ABC", 3, 1},
      {u"AB", 0, 100, Char, 'B', u"BAB", 1, 1},
      {u"AB", 1, 100, Char, 'Z', u"AB", 1, 0},      // no glyph
      {u"AB", 1, 100, Char, kUIKeyBack, u"AB", 1, 0},  // control characters are not text
      {u"AB", 2, 25, Char, 'A', u"ABA", 2, 0},      // too wide: inserted, the caret stays
      {u"AB", 1, 100, Key, kUIKeyBack, u"B", 0, 1},
      {u"AB", 0, 100, Key, kUIKeyBack, u"AB", 0, 0},
      {u"AB", 0, 100, Key, kUIKeyDelete, u"B", 0, 1},
      {u"AB", 2, 100, Key, kUIKeyDelete, u"AB", 2, 0},
      {u"AB", 0, 100, Key, kUIKeyLeft, u"AB", 0, 0},
      {u"AB", 1, 100, Key, kUIKeyLeft, u"AB", 0, 1},
      {u"AB", 2, 100, Key, kUIKeyRight, u"AB", 2, 0},
      {u"AB", 1, 100, Key, kUIKeyRight, u"AB", 2, 1},
      {u"AB", 2, 100, Key, kUIKeyHome, u"AB", 0, 1},
      {u"AB", 0, 100, Key, kUIKeyEnd, u"AB", 2, 1},
      {u"AB", 0, 100, Key, 'X', u"AB", 0, 0},
      {u"AB", 5, 100, Key, kUIKeyLeft, u"AB", 1, 1},  // a caret left past a shorter text
      {u"AB", 5, 100, Key, kUIKeyBack, u"A", 1, 1},
  };
  for (const Case& c : cases) {
    UIEditIE e;
    e.TakeFont(font);
    e.SetTextW(c.text);
    // The caret is written directly, so a row can put it past the end of the text. From 5 in "AB"
    // it is first brought back to 2, and then Left moves it to 1, or backspace removes the B.
    e.caret = static_cast<i16>(c.caret);
    e.xs = static_cast<i16>(c.xs);
    int r = c.op == Key ? e.OnKeyDown(c.code, 0) : e.OnChar(c.code, 0);
    EXPECT_EQ(std::u16string(e.text), std::u16string(c.textAfter)) << c.code;
    EXPECT_EQ(e.caret, c.caretAfter) << c.code;
    EXPECT_EQ(r, c.result) << c.code;
  }
}

// strsize counts the terminating zero, so 5 leaves room for four letters and the last two of the
// six are refused. The field is 500 pixels wide, so the 40 pixels of text cannot be what stops
// them.
TEST_F(UIWidgets, EditLengthLimitAndCaretValue) {
  const std::string file = ini("[E]\nxs=500\nstrsize=5\n[F]\nstrsize=2000\n");
  UIEditIE e;
  e.TakeFont(font);
  e.LoadFromIni(file.c_str(), "E");
  EXPECT_EQ(e.maxLength, 5);
  EXPECT_EQ(e.cursorColor, 0xFFFFFFFFu);
  for (int i = 0; i < 6; ++i) e.OnChar('A', 0);
  EXPECT_EQ(std::u16string(e.text), u"AAAA");
  // The value of an edit field is its caret: it is rounded to the nearest position, 1.6 to 2, and
  // then held between 0 and the text length, here 4.
  e.SetValue(1.6f);
  EXPECT_EQ(e.caret, 2);
  e.SetValue(99.0f);
  EXPECT_EQ(e.caret, 4);
  e.SetValue(-3.0f);
  EXPECT_EQ(e.caret, 0);
  UIEditIE f;
  f.LoadFromIni(file.c_str(), "F");
  // A strsize beyond the text buffer is cut down to the buffer's size.
  EXPECT_EQ(f.maxLength, kUITextSize);
}

TEST_F(UIWidgets, EditConfirmsWithEnter) {
  auto* e = inScreen(new UIEditIE);
  e->SetSectionName("Name");
  EXPECT_EQ(screen.OnKeyUp('A', 0), 0);
  EXPECT_EQ(screen.OnKeyUp(kUIKeyEnter, 0), 1);
  EXPECT_EQ(commandsFrom("Name"), 1);
}

// Key 3 is missing, so reading stops there and P4 is not loaded although key 4 exists. That leaves
// three positions, with index 2 as the current one. A position's own x is added to the switch's:
// 100 + 5 = 105.
TEST_F(UIWidgets, SwitchPositionsStopAtTheFirstEmptyKeyAndTheLastIsCurrent) {
  const std::string file =
      ini("[S]\nx=100\ny=50\n0=P0\n1=P1\n2=P2\n4=P4\n[P0]\nxs=30\nys=20\n[P1]\nx=5\n[P2]\n[P4]\n");
  auto* s = inScreen(new UISwitch);
  s->LoadFromIni(file.c_str(), "S");
  ASSERT_EQ(s->ChildCount(), 3);
  EXPECT_EQ(s->focus, 2);
  EXPECT_EQ(s->xs, 30);  // taken from the first position
  EXPECT_EQ(s->Child(1)->xs, 30);  // and given to the others
  EXPECT_EQ(s->Child(1)->ys, 20);
  EXPECT_EQ(s->Child(1)->x, 105);
  EXPECT_EQ(s->Child(1)->y, 50);
  EXPECT_EQ(s->Child(0)->state, kUINormal);
}

// Loading leaves the focus on 2, so stepping forward wraps to 0 and stepping back wraps to 2
// again, with one command for each step.
TEST_F(UIWidgets, SwitchStepsWrapAndReportOnce) {
  const std::string file = ini("[S]\nxs=10\nys=10\n0=P0\n1=P1\n2=P2\n[P0]\n[P1]\n[P2]\n");
  auto* s = inScreen(new UISwitch);
  s->LoadFromIni(file.c_str(), "S");
  s->SelectNext();
  EXPECT_EQ(s->focus, 0);
  EXPECT_EQ(commandsFrom("S"), 1);
  s->SelectPrev();
  EXPECT_EQ(s->focus, 2);
  EXPECT_EQ(commandsFrom("S"), 2);
  struct Step {
    u32 key;
    bool down;
    int focus, state;
  } steps[] = {
      {kUIKeyRight, true, 2, kUIPress}, {kUIKeyRight, false, 0, kUIActive},
      {kUIKeyLeft, true, 0, kUIPress},  {kUIKeyLeft, false, 2, kUIActive},
      {kUIKeyEnter, true, 2, kUIPress}, {'Q', false, 2, kUIActive},
  };
  // Unlike the button's table, these steps build on each other: the state and focus left by one
  // row are the start of the next. Arrows move the focus on release, not on press, and the release
  // of Q ends the press without moving or reporting, so the total grows from 2 to 4.
  s->state = kUIActive;
  for (const Step& st : steps) {
    if (st.down) s->OnKeyDown(st.key, 0);
    else s->OnKeyUp(st.key, 0);
    EXPECT_EQ(s->focus, st.focus) << st.key;
    EXPECT_EQ(s->state, st.state) << st.key;
    EXPECT_EQ(s->Focused()->state, s->state) << st.key;
  }
  EXPECT_EQ(commandsFrom("S"), 4);
}

// The arrows sit at the two ends: the right one starts at 100 + 200 - 24 = 276. The positions get
// what is left, 200 - 20 - 24 = 156 pixels, and start after the left arrow plus their own x: 100 +
// 20 + 2 = 122.
TEST_F(UIWidgets, SelectSwitchFitsPositionsBetweenItsArrows) {
  const std::string file = ini(
      "[Sel]\nx=100\ny=40\nxs=200\nys=30\n0=A\n1=B\n[left]\nxs=20\nys=30\n[right]\nxs=24\nys=30\n[A]\nx=2\n[B]\n");
  auto* s = inScreen(new UISwitchSelect);
  s->LoadFromIni(file.c_str(), "Sel");
  EXPECT_EQ(s->left.x, 100);
  EXPECT_EQ(s->right.x, 276);
  EXPECT_EQ(s->right.y, 40);
  ASSERT_EQ(s->ChildCount(), 2);
  EXPECT_EQ(s->Child(0)->xs, 156);
  EXPECT_EQ(s->Child(0)->ys, 30);
  EXPECT_EQ(s->Child(0)->x, 122);
  EXPECT_EQ(s->Child(0)->y, 40);
  EXPECT_EQ(s->focus, 1);
  s->SetState(kUIActive);
  EXPECT_EQ(s->left.state, kUIActive);
  EXPECT_EQ(s->Focused()->state, kUIActive);
  EXPECT_EQ(s->OnKeyDown(kUIKeyLeftButton, uiPoint(280, 50)), 1);  // on the right arrow
  EXPECT_EQ(s->right.state, kUIPress);
  EXPECT_EQ(s->OnKeyUp(kUIKeyLeftButton, uiPoint(280, 50)), 1);
  EXPECT_EQ(s->focus, 0);
  EXPECT_EQ(commandsFrom("Sel"), 1);
  EXPECT_EQ(commandsFrom("right"), 1);  // the arrow's own release bubbles up too
  // Move shifts the arrows and the positions but leaves the switch's own x alone, so code that
  // reads s->x afterwards still sees the loaded place.
  s->Move(5, 0);
  EXPECT_EQ(s->x, 100);
  EXPECT_EQ(s->left.x, 105);
  EXPECT_EQ(s->Child(0)->x, 127);
}

class UISlider : public UIWidgets {
protected:
  void SetUp() override {
    const std::string file =
        ini("[Bar]\nx=100\ny=10\nxs=200\nys=40\n0=T\n1=F\n2=H\n[T]\nxs=200\n[F]\nxs=200\n[H]\nxs=20\n"
            "[V]\nx=0\ny=100\nxs=20\nys=200\nvertical=1\n");
    bar = inScreen(new UIProgress);
    // The section name is what the command counts look for.
    bar->SetSectionName("Bar");
    bar->LoadFromIni(file.c_str(), "Bar");
    bar->state = kUIActive;
    vbar = new UIProgress;
    vbar->LoadFromIni(file.c_str(), "V");
    screen.AddChild(vbar);
  }
  UIProgress* bar = nullptr;
  UIProgress* vbar = nullptr;
};

// The track is shortened by half the 20-pixel handle at each end, so it starts at 110 and is 180
// wide. A press at 200 gives (200 - 110) / 180 = 0.5. A move with 0 as its first argument is no
// drag and leaves the value alone.
TEST_F(UISlider, TrackAndPointer) {
  EXPECT_EQ(bar->TrackLeft(), 110);
  EXPECT_EQ(bar->TrackWidth(), 180);
  EXPECT_EQ(bar->OnKeyDown(kUIKeyLeftButton, uiPoint(200, 20)), 1);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
  EXPECT_EQ(bar->state, kUIPress);
  EXPECT_EQ(commandsFrom("Bar"), 1);
  EXPECT_EQ(bar->OnMouseMove(1, uiPoint(400, 20)), 1);  // dragged past the end: clamped
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
  EXPECT_EQ(bar->OnMouseMove(1, uiPoint(20, 20)), 1);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
  EXPECT_EQ(bar->OnMouseMove(0, uiPoint(200, 20)), 0);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
  bar->state = kUIActive;
  EXPECT_EQ(bar->OnKeyDown(kUIKeyLeftButton, uiPoint(500, 20)), 1);  // outside: nothing
  EXPECT_EQ(bar->state, kUIActive);
  bar->state = kUIIgnore;
  EXPECT_EQ(bar->OnMouseMove(1, uiPoint(200, 20)), 0);
  vbar->state = kUIActive;
  // The vertical slider has no handle, so its track is the full 200 pixels, and it counts from the
  // bottom: y 150 lies 50 below the top, which gives 1 - 50 / 200 = 0.75.
  vbar->OnKeyDown(kUIKeyLeftButton, uiPoint(10, 150));
  EXPECT_FLOAT_EQ(vbar->GetValue(), 0.75f);
}

// An arrow moves the value by 0.1 and the result is held to 0..1, so 0.95 goes to 1 and not to
// 1.05. The key is released after each case to end its repeat before the next one starts.
TEST_F(UISlider, KeysStepAndClamp) {
  struct Case {
    float start;
    u32 key;
    float expect;
  } cases[] = {{0.5f, kUIKeyRight, 0.6f}, {0.95f, kUIKeyRight, 1.0f}, {0.05f, kUIKeyLeft, 0.0f}};
  for (const Case& c : cases) {
    bar->SetValue(c.start);
    bar->state = kUIActive;
    EXPECT_EQ(bar->OnKeyDown(c.key, 0), 1);
    EXPECT_FLOAT_EQ(bar->GetValue(), c.expect);
    bar->OnKeyUp(c.key, 0);
  }
  bar->SetValue(7.0f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
  bar->SetValue(-7.0f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
}

TEST_F(UISlider, AHeldArrowRepeatsEvery200ms) {
  bar->time = 100;
  bar->OnKeyDown(kUIKeyRight, 0);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.1f);
  // Eighteen updates of 25 ms make 450 ms, which holds two repeats, at 200 and 400. With the step
  // made by the press itself that is three steps and three commands. After the release, repeat is
  // 0 and a further second changes nothing.
  for (int t = 0; t < 450; t += 25) bar->Update(25);
  EXPECT_NEAR(bar->GetValue(), 0.3f, 1e-6);
  EXPECT_EQ(commandsFrom("Bar"), 3);
  bar->OnKeyUp(kUIKeyRight, 0);
  EXPECT_EQ(bar->repeat, 0);
  for (int t = 0; t < 1000; t += 25) bar->Update(25);
  EXPECT_NEAR(bar->GetValue(), 0.3f, 1e-6);
}

TEST_F(UIWidgets, AnimatedWindowFollowsItsKeys) {
  const std::string keys = dir.write("keys.ini",
                                     "[0]\ntime=0\nx=0\ny=10\nvisible=1\n[1]\ntime=1000\nx=100\ny=30\nvisible=0\n"
                                     "[2]\ntime=1500\nx=100\ny=30\n[3]\ntime=0\n[4]\ntime=9000\n");
  const std::string file = ini("[A]\nanimkey=" + keys + "\n[One]\nx=7\nanimkey=" + dir.file("one.ini") + "\n");
  dir.write("one.ini", "[0]\ntime=500\nx=50\nvisible=1\n");
  UIAnimWnd a;
  a.LoadFromIni(file.c_str(), "A");
  // Key 3 goes back to time 0, which ends the list, so key 4 is not read either and three keys
  // remain.
  EXPECT_EQ(a.keyCount, 3);
  struct Case {
    int time, x, y;
    bool hidden;
  } cases[] = {{500, 50, 20, false},
               {250, 25, 15, false},
               {1000, 100, 30, false},  // the first pair that holds the time: keys 0 and 1
               {1200, 100, 30, true},   // keys 1 and 2: key 1 is not visible
               {2000, 50, 20, false}};  // the time is taken modulo the last key's
  // Update places the window by the time it finds and advances the clock afterwards: at 500 it is
  // halfway, x 50 and y 20, and time then reads 525. The clock itself is not wrapped: 2000 is
  // placed as 2000 % 1500 = 500 but goes on to 2025.
  for (const Case& c : cases) {
    a.time = c.time;
    a.Update(25);
    EXPECT_EQ(a.x, c.x) << c.time;
    EXPECT_EQ(a.y, c.y) << c.time;
    EXPECT_EQ(a.IsHidden(), c.hidden) << c.time;
    EXPECT_EQ(a.time, c.time + 25);
  }
  a.time = 1200;
  a.Update(25);
  UIAnimWnd one;
  one.LoadFromIni(file.c_str(), "One");
  EXPECT_EQ(one.keyCount, 1);
  one.time = 250;
  one.Update(25);
  EXPECT_EQ(one.x, 7);  // fewer than two keys: it never moves
  // Keys twenty minutes apart: the 1/4096 steps of a long span still interpolate.
  const std::string slow = dir.write("slow.ini", "[0]\ntime=0\nx=0\nvisible=1\n[1]\ntime=1200000\nx=100\nvisible=1\n");
  const std::string slowFile = dir.write("slow_window.ini", "[Slow]\nanimkey=" + slow + "\n");
  UIAnimWnd s;
  s.LoadFromIni(slowFile.c_str(), "Slow");
  // 900000 of 1200000 is 0.75, or 3072 steps of 4096, which gives x 75. The product 900000 * 4096
  // is about 3.7 billion, more than a signed 32-bit int can hold, so this case also guards the
  // width of the arithmetic.
  s.time = 900000;
  s.Update(25);
  EXPECT_EQ(s.x, 75);
}

// "AA" is 20 pixels wide and "AA AA" is 50 with the space, so 45 takes one word to a line and 55
// takes two. At scale 2 the pair needs 100 and splits again. The mark <> forces a break and, like
// the space at a wrap, belongs to neither line.
TEST_F(UIWidgets, TextWrapsAtSpacesToTheWidth) {
  struct Case {
    const char16_t* text;
    int xs;
    float scale;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"AA AA AA", 45, 1.0f, {u"AA", u"AA", u"AA"}},
      {u"AA AA AA", 55, 1.0f, {u"AA AA", u"AA"}},
      {u"AA AA", 55, 2.0f, {u"AA", u"AA"}},
      {u"AAAAAA", 30, 1.0f, {u"AAAAAA"}},  // one word wider than the window stays whole
      {u"A<>B", 100, 1.0f, {u"A", u"B"}},
      {u"", 100, 1.0f, {u""}},
  };
  for (const Case& c : cases) {
    UITextStatic t;
    t.TakeFont(font);
    t.SetTextW(c.text);
    t.xs = static_cast<i16>(c.xs);
    t.xFont = c.scale;
    int starts[UITextStatic::kMaxLines], lengths[UITextStatic::kMaxLines];
    int n = t.WrapLines(starts, lengths);
    std::vector<std::u16string> lines;
    for (int i = 0; i < n; ++i) lines.emplace_back(t.text + starts[i], static_cast<size_t>(lengths[i]));
    EXPECT_EQ(lines, c.lines) << c.xs;
  }
  std::u16string many;
  for (int i = 0; i < 40; ++i) many += u"A<>";
  UITextStatic t;
  t.SetTextW(many.c_str());
  int starts[UITextStatic::kMaxLines], lengths[UITextStatic::kMaxLines];
  // The forty forced breaks ask for more lines than the two arrays hold. WrapLines has to stop at
  // kMaxLines, or it would write past their ends.
  EXPECT_EQ(t.WrapLines(starts, lengths), UITextStatic::kMaxLines);
}

TEST(UIDebugKeywords, ToggleTheBoundsAndEditFlags) {
  // The hook table is global and handed out by reference, so it is copied here and put back at the
  // end. Each flag is toggled twice for the same reason: both finish at 0 for the tests that
  // follow.
  SysSubsystemHooks saved = sysSubsystems();
  uiUseDebugKeywords();
  sysCallToggleWidgetBounds();
  EXPECT_EQ(UIWnd::boundsFlag, 1);
  sysCallToggleWidgetEditMode();
  EXPECT_EQ(UIWnd::editFlag, 1);
  sysCallToggleWidgetBounds();
  sysCallToggleWidgetEditMode();
  EXPECT_EQ(UIWnd::boundsFlag, 0);
  EXPECT_EQ(UIWnd::editFlag, 0);
  sysSubsystems() = saved;
}

TEST(UIFactory, TypeWordsIgnoreCase) {
  struct Case {
    const char* word;
    const std::type_info* type;
  } cases[] = {
      {"sprite", &typeid(UIWndSprite)},     {"SPRITE", &typeid(UIWndSprite)},
      {"iebutton", &typeid(UIWndButtonIE)}, {"Text", &typeid(UITextStatic)},
      {"sWitch", &typeid(UISwitch)},        {"PROGRESS", &typeid(UIProgress)},
      {"SwitchSelect", &typeid(UISwitchSelect)}, {"IEEDIT", &typeid(UIEditIE)},
      {"animwnd", &typeid(UIAnimWnd)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<UIWnd> w(CreateEngineWidget(c.word));
    ASSERT_NE(w, nullptr) << c.word;
    // typeid on the dereferenced pointer gives the dynamic type, so a widget of a derived class
    // would not pass for its base.
    EXPECT_EQ(typeid(*w), *c.type) << c.word;
  }
  // A word has to match as a whole: "sprites" does not count as "sprite", nor "button" as
  // "iebutton". An unknown, empty or null word yields null instead of a default widget.
  for (const char* word : {"button", "", "sprites", "frame"}) EXPECT_EQ(CreateEngineWidget(word), nullptr) << word;
  EXPECT_EQ(CreateEngineWidget(nullptr), nullptr);
}

}  // namespace
}  // namespace uitest
