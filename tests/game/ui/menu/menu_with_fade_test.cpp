// The menu base: its "Fade" child over everything, and the fade's reports turned into the hooks
// of the menu states 0 and 2 only.
#include <gtest/gtest.h>

#include "game/core/util/app_text.h"
#include "game/ui/menu/menu_with_fade.h"
#include "game/ui/widgets/fade.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

// Puts a menu that counts its fade hooks on the screen and lets its fade run in 25 ms updates, or
// hands it the fade's command directly. The counters show which hook a report reached, menuState
// shows where the menu went from there, and the journal shows that the command still travelled on
// to the screen. The fade-in override passes on to the base, so the menu's own handling still
// runs; the fade-out override only counts.
class CountingMenu : public Core::UIMenuWithFade {
public:
  void OnFadeInDone() override {
    ++fadeIns;
    UIMenuWithFade::OnFadeInDone();
  }
  void OnFadeOutDone() override { ++fadeOuts; }
  int fadeIns = 0, fadeOuts = 0;
};

class MenuWithFade : public WidgetSoftTest {
protected:
  CountingMenu* menu() {
    auto* m = new CountingMenu;
    screen.handlesCommands = true;
    screen.AddChild(m);
    m->LoadFromIni(text("m.ini", "[Main]\nx=0\ny=0\nxs=1024\nys=768\n").c_str(), "Main");
    return m;
  }
};

TEST_F(MenuWithFade, TheFadeIsTheFirstChildAndClearsFromBlack) {
  CountingMenu* m = menu();
  // A child added later must not push the fade from index 0, where the tests look for it.
  m->AddChild(new Probe(&journal, "later"));
  auto* fade = dynamic_cast<Core::UIFade*>(m->Child(0));
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(CompareNoCase(fade->GetSectionName(), "fade"), 0);
  EXPECT_EQ(fade->xs, 1024);
  EXPECT_EQ(fade->ys, 768);
  EXPECT_EQ(fade->DrawnAlpha(), 255);
  // 39 updates make 975 ms, one step short of the end; the fortieth completes the 1000 ms and
  // brings the report.
  for (int i = 0; i < 39; ++i) EXPECT_EQ(m->Update(25), 0);
  EXPECT_EQ(m->menuState, 0);
  EXPECT_EQ(m->Update(25), 1);  // the fade reports and the update stops there
  EXPECT_EQ(m->menuState, 1);
  EXPECT_EQ(m->fadeIns, 1);
  EXPECT_EQ(fade->DrawnAlpha(), 0);  // it keeps drawing clear
  EXPECT_EQ(commandsFrom("Fade"), 1);
}

TEST_F(MenuWithFade, HooksRunInStatesZeroAndTwoOnly) {
  // State 0 counts one fade-in and moves to 1, state 1 counts nothing, and state 2 counts one
  // fade-out and stays 2.
  struct Case {
    i32 state;
    int fadeIns, fadeOuts;
    i32 stateAfter;
  } cases[] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {2, 0, 1, 2}};
  for (const Case& c : cases) {
    journal.clear();
    CountingMenu* m = menu();
    m->menuState = c.state;
    m->OnCommand(m->Child(0));
    EXPECT_EQ(m->fadeIns, c.fadeIns) << c.state;
    EXPECT_EQ(m->fadeOuts, c.fadeOuts) << c.state;
    EXPECT_EQ(m->menuState, c.stateAfter) << c.state;
    EXPECT_EQ(commandsFrom("Fade"), 1) << c.state;  // the command goes on in every state
    Probe other(&journal, "Other");
    // The same state with another sender: the counts must stay as they were, since the hooks
    // answer to the fade alone.
    m->OnCommand(&other);
    EXPECT_EQ(m->fadeIns, c.fadeIns) << c.state;
    EXPECT_EQ(m->fadeOuts, c.fadeOuts) << c.state;
    EXPECT_EQ(commandsFrom("Other"), 1) << c.state;
    screen.RemoveChild(m);
  }
}

TEST_F(MenuWithFade, ClosingDarkensAndCallsTheFadeOutHook) {
  CountingMenu* m = menu();
  for (int i = 0; i < 40; ++i) m->Update(25);
  m->menuState = 2;
  m->Child(0)->Activate(0, 1, 0);
  int steps = 0;
  // The limit of 100 keeps a hook that never runs from hanging the test; darkening takes 40
  // updates, as clearing does.
  while (m->fadeOuts == 0 && steps < 100) {
    m->Update(25);
    ++steps;
  }
  EXPECT_EQ(steps, 40);
  EXPECT_EQ(static_cast<Core::UIFade*>(m->Child(0))->DrawnAlpha(), 255);
}

}  // namespace
}  // namespace uitest
