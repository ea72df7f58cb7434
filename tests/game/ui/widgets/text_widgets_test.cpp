// The colour text and the typing text: wrapping, colours and render modes, the typing steps and
// the report to the parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gr/grprim.h"
#include "game/ui/widgets/color_text.h"
#include "game/ui/widgets/typing_text.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

class TextWidgets : public WidgetSoftTest {};

std::vector<std::u16string> wrapped(const Core::UIColorText& t) {
  int starts[UITextStatic::kMaxLines], lengths[UITextStatic::kMaxLines];
  const int n = t.WrapLines(starts, lengths);
  std::vector<std::u16string> lines;
  for (int i = 0; i < n; ++i) lines.emplace_back(t.text + starts[i], static_cast<size_t>(lengths[i]));
  return lines;
}

TEST_F(TextWidgets, ColorTextWrapsAtWordEnds) {
  std::u16string forty;
  for (int i = 0; i < 40; ++i) forty += u"A<>";
  struct Case {
    std::u16string text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"AAAA AAAA AAAA", {u"AAAA AAAA", u"AAAA"}},  // the first line measures 90
      {u"AAAAAAAAAAAA AA", {u"AAAAAAAAAAAA", u"AA"}},  // a word wider than the window stays whole
      {u"AAAA<>AAAA", {u"AAAA", u"AAAA"}},
      {u"<>AAAA", {u"", u"AAAA"}},
      {forty, std::vector<std::u16string>(32, u"A")},  // the line store ends at 32
  };
  for (const Case& c : cases) {
    Core::UIColorText t;
    t.TakeFont(blockFont());
    t.xs = 100;
    t.SetTextW(reinterpret_cast<const wchar16*>(c.text.c_str()));
    EXPECT_EQ(wrapped(t), c.lines) << std::string(c.text.begin(), c.text.end());
  }
}

TEST_F(TextWidgets, ColourKeysChooseTheRenderMode) {
  const std::string file = text("c.ini",
                                "[None]\n[Red]\nr=255\n[RedMul]\nr=255\nisMul=1\n[White]\nr=255\ng=255\nb=255\n"
                                "[Wide]\nr=511\ng=-1\nb=258\n");
  struct Case {
    const char* section;
    u32 colour, mode;
  } cases[] = {
      {"None", 0xFF000000, grModeSprite},  // black: no colour was given
      {"Red", 0xFFFF0000, 0x1E010304},
      {"RedMul", 0xFFFF0000, 0x1E010404},
      {"White", 0xFFFFFFFF, grModeSprite},
      {"Wide", 0xFFFFFF02, 0x1E010304},  // the low 8 bits of each value
  };
  for (const Case& c : cases) {
    Core::UIColorText t;
    t.LoadFromIni(file.c_str(), c.section);
    EXPECT_EQ(t.color, c.colour) << c.section;
    EXPECT_EQ(t.TextMode(), c.mode) << c.section;
  }
  Core::UIColorText faded;
  faded.color = 0x80FFFFFF;  // white but not opaque: alpha and colour taken from the window
  EXPECT_EQ(faded.TextMode(), 0x1E010304u);
}

TEST_F(TextWidgets, ColorTextDrawsItsLinesCentredInItsColour) {
  const std::string file = text("d.ini", "[T]\nx=20\ny=10\nxs=100\nys=100\nxalign=-1\nyalign=0\nr=255\nname=AAAA AAAA AAAA\n");
  Core::UIColorText t;
  t.LoadFromIni(file.c_str(), "T");
  t.TakeFont(blockFont());
  EXPECT_EQ(t.Draw(), 0);
  // Two lines of 20 in a 100 high window: the first at 10 + 30, the second at 10 + 50.
  EXPECT_EQ(at(21, 41), 0xFF0000u);
  EXPECT_EQ(at(21, 61), 0xFF0000u);
  EXPECT_EQ(at(21, 39), 0u);
  EXPECT_EQ(at(21, 81), 0u);
  EXPECT_EQ(at(105, 41), 0xFF0000u);  // the first line is 90 wide
  EXPECT_EQ(at(115, 41), 0u);
  grBeginFrame();
  t.SetHidden(true);
  EXPECT_EQ(t.Draw(), 0);
  EXPECT_EQ(at(21, 41), 0u);
}

struct TypingRun {
  std::vector<int> charSteps;  // steps on which a character appeared
  int reportStep = -1;
};

// Resets the typing text and updates it up to steps times.
TypingRun runTyping(Core::UITypingText& t, const Journal& journal, int steps, int showAllAt = -1) {
  TypingRun run;
  t.Reset();
  for (int step = 1; step <= steps && run.reportStep < 0; ++step) {
    if (step == showAllAt) t.ShowAll();
    const u32 before = t.index;
    const int result = t.Update(25);
    if (t.index != before) run.charSteps.push_back(step);
    if (!journal.empty()) {
      EXPECT_EQ(result, 1);
      run.reportStep = step;
    }
  }
  return run;
}

TEST_F(TextWidgets, TypingReportsOnStepNPlusOneTimesSPlusTMinusOne) {
  struct Case {
    const char* text;
    int period, timeout;
    std::vector<int> charSteps;
    int report;
  } cases[] = {
      {"abc", 30, 1000, {2, 4, 6}, 47},
      {"abc", 25, 25, {1, 2, 3}, 4},
      {"ab", 100, 60, {4, 8}, 14},
      {"", 0, 0, {}, 1},
      {"ab", -50, -10, {1, 2}, 3},
  };
  for (const Case& c : cases) {
    const std::string file = text("t.ini", "[Story]\nname=" + std::string(c.text) + "\nperiod=" +
                                               std::to_string(c.period) + "\ntimeout=" + std::to_string(c.timeout) + "\n");
    iniFreeAll();
    journal.clear();
    screen.handlesCommands = true;
    auto* t = new Core::UITypingText;
    screen.AddChild(t);
    t->LoadFromIni(file.c_str(), "Story");
    EXPECT_EQ(t->text[0], 0) << c.text;
    for (int i = 0; i < 3; ++i) t->Update(25);  // nothing is typed before the reset
    EXPECT_EQ(t->index, 0u) << c.text;
    TypingRun run = runTyping(*t, journal, 200);
    EXPECT_EQ(run.charSteps, c.charSteps) << c.text;
    EXPECT_EQ(run.reportStep, c.report) << c.text;
    EXPECT_EQ(journal, (Journal{"screen command Story"})) << c.text;
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(t->text)), testsupport::widen(c.text));
    screen.RemoveChild(t);
  }
}

TEST_F(TextWidgets, ShowAllRevealsTheRestAndTheTimeoutFollows) {
  const std::string file = text("s.ini", "[Story]\nname=abcdef\nperiod=100\ntimeout=100\n");
  screen.handlesCommands = true;
  auto* t = new Core::UITypingText;
  screen.AddChild(t);
  t->LoadFromIni(file.c_str(), "Story");
  // Characters at steps 4 and 8; at step 10 the rest shows at once, typing stops at the next
  // character step (12), and the timeout of 4 steps reports 3 steps later.
  TypingRun run = runTyping(*t, journal, 100, 10);
  EXPECT_EQ(run.charSteps, (std::vector<int>{4, 8}));
  EXPECT_EQ(run.reportStep, 15);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(t->text)), u"abcdef");
  // Activate shows everything too, whatever its arguments.
  Core::UITypingText other;
  other.LoadFromIni(file.c_str(), "Story");
  EXPECT_EQ(other.Activate(7, 8, 9), 0);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(other.text)), u"abcdef");
}

TEST_F(TextWidgets, TypingWithoutParentNeverReportsAndHiddenDrawsNothing) {
  const std::string file = text("h.ini", "[Story]\nname=A\nperiod=25\ntimeout=25\nx=0\ny=0\nxs=100\nys=20\nxalign=-1\nyalign=-1\n");
  Core::UITypingText t;
  t.LoadFromIni(file.c_str(), "Story");
  t.TakeFont(blockFont());
  t.SetHidden(true);
  t.Reset();
  EXPECT_FALSE(t.IsHidden());  // the reset shows it
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t.Update(25), 0);
  EXPECT_EQ(t.Draw(), 0);
  EXPECT_EQ(at(1, 1), 0xFFFFFFu);
  grBeginFrame();
  t.SetHidden(true);
  t.Draw();
  EXPECT_EQ(at(1, 1), 0u);
}

}  // namespace
}  // namespace uitest
