// Dialogs: opening and closing times, the one report with the last closing button, the
// children's fading alpha, buttons that pass through at once, warnings, the built children, and
// the host that forwards to the open dialog and deletes it after the call under way.
#include <gtest/gtest.h>

#include <string>

#include "engine/sys/ini.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/ui/menu/dialog.h"
#include "game/ui/menu/dialog_host.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

// Opens dialogs through a host and notes what reaches it.
class Opener : public Probe {
public:
  using Probe::Probe;
  // TakeReport tells the two kinds of command apart: a number of 0 or more is the closing report
  // of the dialog opened under that number, a negative one means a plain command passed on by the
  // dialog.
  int OnCommand(UIWnd* sender) override {
    const i32 number = host.TakeReport();
    note(std::string(number >= 0 ? "report " + std::to_string(number) : "command") + " " + sender->GetSectionName());
    return 0;
  }
  // Time goes to the hosted dialog while one is open, so the tests drive it through its opener;
  // otherwise the probe handles the step itself.
  int Update(int dt) override { return host.IsOpen() ? host.Update(dt) : Probe::Update(dt); }
  Menu::cDialogHost host;
};

class Dialog : public WidgetSoftTest {
protected:
  void SetUp() override {
    WidgetSoftTest::SetUp();
    enterTestFolder();
    // Positions are relative to [Main]: DialogYes at (20, 200) lands at (120, 250). [Exit] holds a
    // question's text, and the tests pick it by that section name.
    text("data/menu/dialog.ini",
         "[Main]\nx=100\ny=50\nxs=400\nys=300\n"
         "[Back]\ntype=sprite\nstage=0\nx=5\ny=5\nxs=390\nys=290\n"
         "[DialogYes]\ntype=sprite\nstage=1\nx=20\ny=200\nxs=80\nys=30\n"
         "[DialogNo]\ntype=sprite\nstage=1\nx=120\ny=200\nxs=80\nys=30\n"
         "[WarningOk]\ntype=sprite\nstage=1\nx=70\ny=200\nxs=80\nys=30\n"
         "[Exit]\ntype=colorText\nx=20\ny=20\nxs=300\nys=60\nname=Leave?\n");
    // Drops the ini files already parsed, so that the dialogs read the file just written.
    iniFreeAll();
  }
  void TearDown() override {
    // Closed and replaced dialogs wait for this call to be deleted. One still open belongs to the
    // host and goes with the opener after TearDown.
    DeleteRetiredWindows();
    iniFreeAll();
    WidgetSoftTest::TearDown();
  }
  // The host owns the dialog from here on, so a test must not delete it. The number comes back in
  // the report: 3 unless a test gives another.
  Menu::UIDialog* open(Menu::UIDialog* d, i32 number = 3) {
    opener.host.Open(&opener, d, number);
    return d;
  }
  // Finds any child by its section name, the question's text included; nullptr when there is none.
  UIWnd* button(Menu::UIDialog* d, const char* name) { return FindChildByName(d, name); }
  // Updates through the opener until it is told something; the step, or -1.
  int stepsUntilTold(int limit) {
    // The journal must be empty before the call, or the first step already counts as told. Sixteen
    // steps of 25 ms are 400 ms.
    for (int step = 1; step <= limit; ++step) {
      opener.Update(25);
      if (!journal.empty()) return step;
    }
    return -1;
  }

  Opener opener{&journal, "opener"};
};

TEST_F(Dialog, OpeningDimsToOneHundredFiftyInFourHundredMilliseconds) {
  Menu::UIDialog* d = open(Menu::CreateQuestionDialog("Exit"));
  EXPECT_EQ(d->dialogState, Menu::UIDialog::kOpening);
  EXPECT_EQ(d->DimAlpha(), 0);
  // Eight steps are 200 ms, half of the opening, so the dim is half of 150. Eight more finish it,
  // and the last eight show that it stays at its end value.
  for (int i = 0; i < 8; ++i) opener.Update(25);
  EXPECT_EQ(d->DimAlpha(), 75);
  EXPECT_EQ(d->dialogState, Menu::UIDialog::kOpening);
  for (int i = 0; i < 8; ++i) opener.Update(25);
  EXPECT_EQ(d->dialogState, Menu::UIDialog::kOpen);
  EXPECT_EQ(d->DimAlpha(), 150);
  for (int i = 0; i < 8; ++i) opener.Update(25);
  EXPECT_EQ(d->DimAlpha(), 150);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Dialog, OneReportFourHundredMillisecondsAfterTheLastClosingPress) {
  struct Case {
    const char* name;
    int openSteps;        // before the first press
    const char* first;
    int between;          // steps before a second press; -1 none
    const char* second;
    int reportStep;       // after the last press
  } cases[] = {
      {"at once no", 0, "DialogNo", -1, nullptr, 16},
      {"yes when open", 20, "DialogYes", -1, nullptr, 16},
      {"no, then yes while closing", 20, "DialogNo", 6, "DialogYes", 16},
  };
  for (const Case& c : cases) {
    journal.clear();
    Menu::UIDialog* d = open(Menu::CreateQuestionDialog("Exit"));
    for (int i = 0; i < c.openSteps; ++i) opener.Update(25);
    UIWnd* pressed = button(d, c.first);
    // A press is played by the button sending itself as the command's sender, which then climbs to
    // its parent, the dialog.
    EXPECT_EQ(pressed->OnCommand(pressed), 0) << c.name;
    EXPECT_EQ(d->dialogState, Menu::UIDialog::kClosing);
    // In the first case no update has run, so the dim jumps from 0 to 150 instead of closing from
    // where the opening stood.
    EXPECT_EQ(d->DimAlpha(), 150) << c.name << ": the dim starts closing from 150";
    if (c.second) {
      for (int i = 0; i < c.between; ++i) opener.Update(25);
      pressed = button(d, c.second);
      pressed->OnCommand(pressed);
      // Six steps into closing the dim has already dropped; the second press starts the closing
      // over, so the report again takes the full 16 steps and names the second button.
      EXPECT_EQ(d->DimAlpha(), 150) << c.name;
    }
    EXPECT_EQ(stepsUntilTold(100), c.reportStep) << c.name;
    EXPECT_EQ(journal, (Journal{std::string("opener report 3 ") + pressed->GetSectionName()})) << c.name;
    EXPECT_FALSE(opener.host.IsOpen());
    journal.clear();
    d->parent = &opener;  // even an opener that kept it is told only once
    // The dialog has been let go but not yet deleted, so d may still be used until
    // DeleteRetiredWindows below.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(d->Update(25), 0) << c.name;
    EXPECT_TRUE(journal.empty()) << c.name;
    d->parent = nullptr;
    DeleteRetiredWindows();
  }
}

TEST_F(Dialog, ChildrenFadeOutAndNeverGoBelowZero) {
  Menu::UIDialog* d = open(Menu::CreateQuestionDialog("Exit"));
  UIWnd* yes = button(d, "DialogYes");
  UIWnd* text = button(d, "Exit");
  yes->OnCommand(yes);
  // One above the highest alpha, so the first step passes the strict comparison even at 255.
  int last = 256;
  // Stops at step 15, because step 16 sends the report and the host lets the dialog go.
  for (int step = 1; step < 16; ++step) {
    opener.Update(25);
    const int alpha = static_cast<int>(text->color >> 24);
    EXPECT_LT(alpha, last) << step;
    EXPECT_GE(alpha, 0);
    EXPECT_EQ(text->color & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(yes->color, text->color);
    last = alpha;
  }
  EXPECT_EQ(last, 16);  // 255 x (1 - 375 / 400), rounded
  // Without a lower limit, -40 kept in the eight alpha bits would read as 216, and a faded child
  // would flash up again.
  d->contentsFade.current = -40.0f;  // a value past its end still gives 0
  d->contentsFade.timer.Rewind();
  d->dim.timer.period = 1000;
  d->dim.timer.Rewind();
  // With both timers rewound, a step of 0 ms keeps the dialog from reaching the end of its closing
  // during this check.
  d->Update(0);
  EXPECT_EQ(text->color >> 24, 0u);
}

TEST_F(Dialog, OtherButtonsReachTheOpenerAtOnce) {
  Menu::UIDialog* d = open(Menu::CreateQuestionDialog("Exit"));
  auto* own = new Probe(&journal, "Options");
  d->AddChild(own);
  own->OnCommand(own);
  // The word "command" shows that no report was pending: the sender is passed on while the dialog
  // stays open and goes on opening.
  EXPECT_EQ(journal, (Journal{"opener command Options"}));
  EXPECT_EQ(d->dialogState, Menu::UIDialog::kOpening);
  EXPECT_TRUE(opener.host.IsOpen());
}

TEST_F(Dialog, WarningsCloseOnlyOnTheirButton) {
  Menu::UIWarning* w = Menu::CreateWarningDialog("Exit");
  open(w, 7);
  EXPECT_EQ(button(w, "DialogYes"), nullptr);
  // This button lives on the stack and only points at the warning as its parent. It is not added
  // as a child, so the warning never owns it.
  Probe yes(&journal, "DialogYes");
  yes.parent = w;
  yes.OnCommand(&yes);  // not a closing button of a warning: passed on
  EXPECT_EQ(journal, (Journal{"opener command DialogYes"}));
  journal.clear();
  UIWnd* ok = button(w, "WarningOk");
  ok->OnCommand(ok);
  EXPECT_EQ(w->dialogState, Menu::UIDialog::kClosing);
  EXPECT_EQ(stepsUntilTold(100), 16);
  EXPECT_EQ(journal, (Journal{"opener report 7 WarningOk"}));
}

TEST_F(Dialog, ChildrenFromTheContentFile) {
  struct Case {
    const char* question;
    std::vector<std::string> children;
  } cases[] = {
      {"Exit", {"Exit", "DialogYes", "DialogNo", "Back"}},
      {nullptr, {"DialogYes", "DialogNo", "Back"}},
      {"", {"DialogYes", "DialogNo", "Back"}},
      {"NoSuchQuestion", {"DialogYes", "DialogNo", "Back"}},
  };
  for (const Case& c : cases) {
    Menu::UIDialog* d = Menu::CreateQuestionDialog(c.question);
    std::vector<std::string> names;
    for (int i = 0; i < d->ChildCount(); ++i) names.push_back(d->Child(i)->GetSectionName());
    EXPECT_EQ(names, c.children) << (c.question ? c.question : "(null)");
    EXPECT_EQ(d->x, 100);
    UIWnd* yes = button(d, "DialogYes");
    EXPECT_EQ(yes->x, 120);  // placed from the dialog's corner
    EXPECT_EQ(yes->y, 250);
    EXPECT_EQ(yes->state, kUINormal);
    // These dialogs were never given to a host, so the test deletes them itself.
    delete d;
  }
  Menu::UIWarning* w = Menu::CreateWarningDialog("Exit");
  std::vector<std::string> names;
  for (int i = 0; i < w->ChildCount(); ++i) names.push_back(w->Child(i)->GetSectionName());
  EXPECT_EQ(names, (std::vector<std::string>{"Exit", "WarningOk", "Back"}));
  delete w;
}

TEST_F(Dialog, DrawsTheDimOverItsAreaThenItsChildren) {
  Menu::UIDialog* d = open(Menu::CreateQuestionDialog(nullptr));
  for (int i = 0; i < 16; ++i) opener.Update(25);
  // On white, a dim of 150 leaves about 255 - 150 = 105 in each channel, with 2 allowed for
  // rounding.
  grFillRect(0, 0, 1024, 768, 0xFFFFFFFF);
  EXPECT_EQ(opener.host.Draw(), 0);
  const u32 dimmed = at(110, 60);
  EXPECT_NEAR(static_cast<int>(dimmed & 0xFF), 255 - 150, 2);
  // The dialog covers x from 100 up to but not including 500, so 99 and 500 are the nearest
  // columns outside it and must stay white.
  EXPECT_EQ(at(99, 60), 0xFFFFFFu);
  EXPECT_EQ(at(500, 60), 0xFFFFFFu);
  (void)d;
}

TEST_F(Dialog, TheHostForwardsAndDeletesAfterTheCall) {
  bool deleted = false;
  class Watched : public Menu::UIDialog {
  public:
    // Reports the moment of deletion through a flag outside the dialog, which can still be read
    // once the dialog is gone.
    ~Watched() override { *flag = true; }
    bool* flag = nullptr;
  };
  auto* d = new Watched;
  d->flag = &deleted;
  // This dialog is built by hand rather than from the content file, so its size and the start of
  // its opening are set here.
  d->xs = 200;
  d->ys = 100;
  auto* child = new Probe(&journal, "child");
  // The child needs an area under the pointer at (10, 10), or the mouse move would not reach it.
  child->xs = child->ys = 50;
  d->AddChild(child);
  d->StartOpening();
  open(d, 11);
  EXPECT_EQ(d->parent, &opener);
  EXPECT_EQ(opener.ChildCount(), 0);  // hosted, not a child
  opener.host.OnKeyDown('A', 0);
  opener.host.OnKeyUp('A', 0);
  opener.host.OnChar('a', 0);
  opener.host.OnMouseMove(0, uiPoint(10, 10));
  opener.host.Update(25);
  opener.host.Draw();
  EXPECT_EQ(journal, (Journal{"child down", "child up", "child char", "child move", "child update", "child draw"}));
  journal.clear();
  auto* yes = new Probe(&journal, "DialogYes");
  // Added only after the forwarding check, since this probe writes to the same journal and would
  // add its own lines there.
  d->AddChild(yes);
  d->StartClosing(yes);
  for (int i = 0; i < 16; ++i) opener.host.Update(25);
  // Only the last entry is compared, because the child probes also note the updates they get while
  // the dialog closes.
  EXPECT_EQ(journal.back(), "opener report 11 DialogYes");
  EXPECT_FALSE(deleted);  // still alive until the call under way returns
  DeleteRetiredWindows();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(opener.host.OnKeyDown('A', 0), 0);  // nothing open: nothing forwarded
  EXPECT_EQ(opener.host.Draw(), 0);
}

TEST_F(Dialog, OpeningAnotherDialogLetsTheFirstGo) {
  Menu::UIDialog* first = open(Menu::CreateQuestionDialog(nullptr), 1);
  Menu::UIDialog* second = open(Menu::CreateQuestionDialog("Exit"), 2);
  // Replacing a dialog cuts its link to the opener, so the first can no longer report. It stays
  // readable until the retired windows are deleted.
  EXPECT_EQ(first->parent, nullptr);
  EXPECT_EQ(opener.host.Dialog(), second);
  EXPECT_EQ(opener.host.Number(), 2);
  DeleteRetiredWindows();  // the first is deleted here; the second by the host
}

}  // namespace
}  // namespace uitest
