// The scripted scenes: the school's clipped slide-in, its texts in turn and the goods shown
// 300 ms apart, the skip per step; the shaman's late text reports; the snake's talk, its way into
// the grass and the shaman taking its place; a scene without its figures.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/quest/quest_factory.h"
#include "game/ui/quest/scene_quest.h"
#include "game/ui/widgets/typing_text.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace questtest {
namespace {

using QuestGui::UIFigureScene;

// Plays the figure scenes from layouts written per test and follows them by step number, by which
// children are shown and by where the figures stand. Two things move a scene on: slides and waits
// that last a fixed number of 25 ms updates, and typing texts that report some time after they are
// complete. Tests on the plain fixture have to call Make before they step; the snake fixture does
// so in SetUp. Loops that wait for a report are bounded, so a scene that hangs fails an
// expectation instead of blocking the run.
class Scene : public interfacetest::InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    const std::string figure = solid("figure.tga", 40, 60, 0x806040);
    // With Main at 100, 100 the figures rest at x 110 and 250 and y 150; the clip and slide
    // numbers in the tests follow from these places and the 40 by 60 size.
    figures = "[Man]\ntype=sprite\nstage=0\nx=10\ny=50\nxs=40\nys=60\nignore=" + figure +
              "\n[Shaman]\ntype=sprite\nstage=0\nx=150\ny=50\nxs=40\nys=60\nignore=" + figure + "\n";
    texts = Typing("Text1", false) + Typing("Text2", true) + Hidden("Cloud1") + Hidden("Cloud2");
  }
  void TearDown() override {
    scene.reset();
    InterfaceTest::TearDown();
  }
  // A typing text of two characters, 10 ms each, that reports `timeout` ms after it is complete.
  static std::string Typing(const char* name, bool hidden, int timeout = 100) {
    // Two characters of 10 ms and the default wait of 100 ms make a report about 120 ms after the
    // start, some five updates and well within StepWhile's limit.
    return std::string("[") + name + "]\ntype=typingText\nstage=0\nx=0\ny=0\nxs=100\nys=20\nfont=block.tga\nname=AA\n" +
           "period=10\ntimeout=" + std::to_string(timeout) + "\n" + (hidden ? "isIgnore=1\n" : "");
  }
  // The extra key lands in the section just written, so SpriteSection's text has to end with that
  // section still open.
  std::string Hidden(const char* name) { return SpriteSection(name) + "isIgnore=1\n"; }
  // The path must be the one the factory reads for this type. The result is null if the type makes
  // something other than a figure scene, so callers assert on it before stepping.
  UIFigureScene* Make(i32 type, const std::string& file, const std::string& body) {
    write(file, "[Main]\nx=100\ny=100\nxs=300\nys=200\n" + body);
    i32 style = -1;
    scene.reset(dynamic_cast<UIFigureScene*>(QuestGui::CreateQuestContent(type, 0, 0, style)));
    EXPECT_EQ(style, 1);
    return scene.get();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene->Update(25);
  }
  // Updates while the condition holds, at most 40 times.
  template <class F>
  void StepWhile(F holds) {
    for (int i = 0; i < 40 && holds(); ++i) Steps(1);
  }
  // A child that does not exist counts as not shown, so a misspelt name would also satisfy
  // EXPECT_FALSE.
  bool Shown(const char* name) { return Child(scene.get(), name) != nullptr && !Child(scene.get(), name)->IsHidden(); }
  Core::UITypingText* TextOf(const char* name) { return dynamic_cast<Core::UITypingText*>(Child(scene.get(), name)); }

  std::string figures, texts;
  std::unique_ptr<UIFigureScene> scene;
};

TEST_F(Scene, TheSchoolSlidesInClippedThenTellsItsTextsThenShowsTheGrain) {
  const std::string goods = Hidden("GrainPad") + Hidden("Grain") + Hidden("GrainText1") + Hidden("GrainText2");
  UIFigureScene* school = Make(8, "data/quest/school.ini", texts + figures + goods);
  ASSERT_NE(school, nullptr);
  UIWnd* man = Child(school, "Man");
  UIWnd* shaman = Child(school, "Shaman");
  // The clip spans the resting places: from the man's left edge at 110 to the shaman's right edge
  // at 250 + 40 = 290, and from 150 to 150 + 60 = 210.
  EXPECT_EQ(school->clip[0], 110);
  EXPECT_EQ(school->clip[1], 150);
  EXPECT_EQ(school->clip[2], 290);
  EXPECT_EQ(school->clip[3], 210);
  Steps(1);
  // Both start outside the clip's sides and come inwards, the man from the left and the shaman
  // from the right.
  EXPECT_LT(man->x, 110);
  EXPECT_GT(shaman->x, 250);
  Steps(28);
  EXPECT_EQ(school->step, 0);
  Steps(1);
  // 30 updates of 25 ms are 750 ms.
  EXPECT_EQ(school->step, 1) << "slid in after 30 updates";
  EXPECT_EQ(man->x, 110);
  EXPECT_EQ(shaman->x, 250);
  EXPECT_TRUE(Shown("Cloud1"));
  EXPECT_FALSE(Shown("Cloud2"));
  StepWhile([&] { return !Shown("Cloud2"); });
  EXPECT_TRUE(Shown("Text2")) << "Text1 reported";
  EXPECT_EQ(school->step, 1);
  StepWhile([&] { return school->step == 1; });
  EXPECT_EQ(school->step, 2) << "Text2 reported";
  const char* goodsOrder[] = {"GrainPad", "Grain", "GrainText1", "GrainText2"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(goodsOrder[i]);
    // 300 ms are 12 updates: nothing after 11, shown at the twelfth.
    Steps(11);
    EXPECT_FALSE(Shown(goodsOrder[i]));
    Steps(1);
    EXPECT_TRUE(Shown(goodsOrder[i])) << "300 ms apart";
  }
  // One more wait of 300 ms follows the last of the goods before the step changes.
  Steps(12);
  EXPECT_EQ(school->step, 3);
}

TEST_F(Scene, TheSchoolsSkipPerStep) {
  const std::string goods = Hidden("GrainPad") + Hidden("Grain");
  UIFigureScene* school = Make(13, "data/quest/school2.ini", texts + figures + goods);
  ASSERT_NE(school, nullptr);
  school->OnKeyDown(32, 0);
  EXPECT_FALSE(Shown("Cloud1")) << "nothing during the slide-in";
  EXPECT_EQ(school->step, 0);
  Steps(30);
  school->OnKeyDown(32, 0);
  // The skip fills in the texts and shows clouds and goods but leaves the step alone; the step
  // still waits for the texts to report.
  EXPECT_EQ(school->step, 1);
  EXPECT_TRUE(Shown("Cloud1"));
  EXPECT_TRUE(Shown("Cloud2"));
  EXPECT_TRUE(Shown("GrainPad"));
  EXPECT_TRUE(Shown("Grain"));
  // The whole text is "AA", so an A at index 1 means that it is complete.
  EXPECT_EQ(TextOf("Text1")->text[1], u'A') << "complete at once";
  EXPECT_FALSE(Shown("Text2")) << "complete in advance, still hidden";
  StepWhile([&] { return !Shown("Text2"); });
  EXPECT_TRUE(Shown("Text2")) << "shown when Text1 reports";
  EXPECT_EQ(TextOf("Text2")->text[1], u'A');
}

TEST_F(Scene, TheShamansLateReportsSetItsStepsAgain) {
  const std::string goods = Hidden("Milk") + Hidden("Goal");
  std::string pair = figures;
  // This scene looks for its figures as Man1 and Man2, so the two section headers are renamed; 5
  // and 8 are the lengths of the old headers with their brackets.
  pair.replace(pair.find("[Man]"), 5, "[Man1]");
  pair.replace(pair.find("[Shaman]"), 8, "[Man2]");
  const std::string body = texts + pair + goods;
  UIFigureScene* shaman = Make(3, "data/quest/shaman1.ini", body);
  ASSERT_NE(shaman, nullptr);
  Steps(30);
  ASSERT_EQ(shaman->step, 1);
  shaman->OnKeyDown(1, 0);
  // The skip jumps to the last step, but the texts still report afterwards and set the step to 2
  // and then 3. Step 4 is therefore not final, and the number can go down.
  EXPECT_EQ(shaman->step, 4);
  EXPECT_TRUE(Shown("Milk"));
  EXPECT_TRUE(Shown("Goal"));
  StepWhile([&] { return shaman->step == 4; });
  EXPECT_EQ(shaman->step, 2) << "Text1's late report";
  StepWhile([&] { return shaman->step == 2; });
  EXPECT_EQ(shaman->step, 3) << "Text2's late report";
  // 36 updates are 900 ms, as long as three of the school's 300 ms waits: one for each of the two
  // goods and one after them.
  Steps(36);
  EXPECT_EQ(shaman->step, 4) << "the sequence runs to its end";
}

TEST_F(Scene, WithoutBothFiguresTheSceneStandsStill) {
  UIFigureScene* school = Make(14, "data/quest/school3.ini", texts + SpriteSection("Man", 10, 50));
  ASSERT_NE(school, nullptr);
  // 2,500 ms, far longer than the 750 ms slide, so a scene that could start would have left step
  // 0.
  Steps(100);
  EXPECT_EQ(school->step, 0);
  EXPECT_FALSE(Shown("Cloud1"));
  // There is nothing to compare; drawing just has to get through with a figure missing.
  school->Draw();
}

class SnakeScene : public Scene {
protected:
  void SetUp() override {
    Scene::SetUp();
    const std::string figure = solid("snake.tga", 40, 60, 0x40A040);
    // Text1 waits 1,000 ms before it reports, so that the talk outlasts the 30 updates, or 750 ms,
    // over which the picture changes are checked.
    std::string body = Typing("Text1", true, 1000) + Typing("Text2", true);
    for (const char* t : {"Text3", "Text4", "Text5", "Text6"}) body += Typing(t, true);
    body += Hidden("SnakeCloud") + Hidden("ManCloud") + Hidden("ManMarvel") + SpriteSection("SnakeGrass", 200, 100);
    // The shaman is 100 wide here, not 40, because his starting place is shifted by his width less
    // 40; with a width of 40 the shift would be zero and prove nothing.
    body += "[Shaman]\ntype=sprite\nstage=0\nx=150\ny=50\nxs=100\nys=60\nisIgnore=1\nignore=" + figure + "\n";
    body += "[Man]\ntype=sprite\nstage=0\nx=10\ny=50\nxs=40\nys=60\nignore=" + figure + "\n";
    body += "[Snake]\ntype=sprite\nstage=0\nx=150\ny=50\nxs=40\nys=60\nignore=" + figure + "\n";
    body += "[Snake2]\ntype=sprite\nstage=0\nx=150\ny=50\nxs=40\nys=60\nisIgnore=1\nignore=" + figure + "\n";
    snake = dynamic_cast<QuestGui::UISnakeQuest*>(Make(6, "data/quest/snake.ini", body));
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests can use
    // the pointer unchecked.
    ASSERT_NE(snake, nullptr);
  }
  UIWnd* Of(const char* name) { return Child(snake, name); }
  // Updates until the step changes, at most 80 times.
  void StepUntilNot(i32 step) {
    // 80 updates are 2,000 ms. StepWhile's 1,000 ms would end before Text1's report, due after
    // about 1,020 ms.
    for (int i = 0; i < 80 && snake->step == step; ++i) Steps(1);
  }
  QuestGui::UISnakeQuest* snake = nullptr;
};

TEST_F(SnakeScene, TheSnakeTalksInTwoPicturesEvery250Ms) {
  EXPECT_EQ(snake->clip[0], 110);
  EXPECT_EQ(snake->clip[2], 250 + 40 + 5) << "five pixels past the snake";
  Steps(29);
  EXPECT_EQ(snake->step, 0);
  Steps(1);
  ASSERT_EQ(snake->step, 1) << "the snake's 750 ms slide";
  // The last update of the slide writes the place reached after 29 advances, so both figures stop
  // a pixel short of 110 and 250.
  EXPECT_EQ(Of("Man")->x, 109) << "written before the ramp advances";
  EXPECT_EQ(Of("Snake")->x, 251);
  EXPECT_TRUE(Shown("SnakeCloud"));
  EXPECT_TRUE(Shown("Text1"));
  struct Case {
    int updates;
    bool snakeShown;
  };
  // The pictures change at updates 10, 20 and 30; the counts stop one update before and right at
  // the first two changes.
  const Case cases[] = {{9, true}, {1, false}, {9, false}, {1, true}, {10, false}};
  int at = 0;
  for (const Case& c : cases) {
    Steps(c.updates);
    at += c.updates;
    SCOPED_TRACE(::testing::Message() << at << " updates talking");
    EXPECT_EQ(Shown("Snake"), c.snakeShown);
    EXPECT_EQ(Shown("Snake2"), !c.snakeShown) << "one picture at a time";
  }
  StepUntilNot(1);
  EXPECT_EQ(snake->step, 2) << "Text1 reported";
  EXPECT_TRUE(Shown("Snake"));
  EXPECT_FALSE(Shown("Snake2"));
  EXPECT_FALSE(Shown("Man"));
  EXPECT_TRUE(Shown("ManMarvel"));
  EXPECT_TRUE(Shown("ManCloud"));
  EXPECT_TRUE(Shown("Text2"));
}

TEST_F(SnakeScene, TheSnakeGoesIntoTheGrassAndTheShamanTakesItsPlace) {
  Steps(30);
  StepUntilNot(1);
  StepUntilNot(2);
  ASSERT_EQ(snake->step, 3) << "Text2 reported";
  EXPECT_FALSE(Shown("SnakeCloud"));
  EXPECT_FALSE(Shown("Text1"));
  auto* body = dynamic_cast<UIWndSprite*>(Of("Snake"));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->x, 251) << "left where step 0 wrote it, one update behind its ramp";
  Steps(11);
  // Ten of the 20 advances: half of 110 right, 70 down, and 1.0 to 0.4.
  EXPECT_EQ(body->x, 251 + 55);
  EXPECT_EQ(body->y, 150 + 35);
  // Half-way from 1.0 to 0.4 the scale is 0.7: 40 * 0.7 = 28 wide and 60 * 0.7 = 42 high.
  EXPECT_EQ(body->xsSpr, 28);
  EXPECT_EQ(body->ysSpr, 42);
  Steps(8);
  EXPECT_EQ(snake->step, 3);
  // The twentieth update since step 3 began: 11 + 8 + 1, at 25 ms each.
  Steps(1);
  ASSERT_EQ(snake->step, 4) << "500 ms into the grass";
  EXPECT_FALSE(Shown("Snake"));
  EXPECT_EQ(Of("Shaman")->x, 250 + 100 - 40) << "his width less 40 to the right of his place";
  Steps(1);
  EXPECT_TRUE(Shown("Shaman"));
  // Still at the start, because the place is written before the ramp's first advance.
  EXPECT_EQ(Of("Shaman")->x, 310);
  Steps(28);
  EXPECT_EQ(snake->step, 4);
  Steps(1);
  ASSERT_EQ(snake->step, 5) << "his 750 ms slide";
  // He covers 60 pixels in 30 updates, 2 in each; after 29 advances he is at 310 - 58 = 252, with
  // 250 as his goal.
  EXPECT_EQ(Of("Shaman")->x, 252) << "trailing his ramp by one update";
  EXPECT_TRUE(Shown("SnakeCloud"));
  EXPECT_TRUE(Shown("Text3"));
  EXPECT_FALSE(Shown("Text2"));
  // Step 5 spans two texts, so the loop runs through Text3's report and ends with Text4's.
  StepUntilNot(5);
  EXPECT_EQ(snake->step, 6) << "Text3, then Text4 reported";
  EXPECT_FALSE(Shown("Text3"));
  EXPECT_FALSE(Shown("Text4"));
  EXPECT_TRUE(Shown("Text5"));
}

TEST_F(SnakeScene, TheSkipFinishesTheStepsTexts) {
  struct Case {
    i32 step;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{1, "Text1", "Text2"}, {2, "Text1", "Text2"}, {5, "Text3", "Text4"}, {6, "Text5", "Text6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // The step is set by hand, without playing the scene up to it; the skip looks at the number to
    // choose its pair of texts. Steps 1 and 2 share the first pair.
    snake->step = c.step;
    snake->OnKeyDown(32, 0);
    EXPECT_EQ(TextOf(c.first)->text[1], u'A');
    EXPECT_EQ(TextOf(c.second)->text[1], u'A');
    EXPECT_EQ(snake->step, c.step);
  }
}

TEST_F(SnakeScene, NoSkipWhileTheFiguresMove) {
  for (i32 step : {0, 3, 4}) {
    SCOPED_TRACE(step);
    snake->step = step;
    const char* texts[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
    // Ends the text after its first character, so that a skip which finished it would show by
    // putting the A back.
    for (const char* t : texts) TextOf(t)->text[1] = u'\0';
    snake->OnKeyDown(32, 0);
    for (const char* t : texts) EXPECT_EQ(TextOf(t)->text[1], u'\0') << t << " not finished";
  }
}

TEST_F(Scene, ASnakeSceneWithoutTheSnakeStandsStill) {
  // This local pointer hides the fixture's member of the same name, which still owns the scene and
  // is what Steps updates. The plain fixture is used because the snake fixture would build the
  // full layout first.
  UIFigureScene* scene = Make(6, "data/quest/snake.ini", texts + SpriteSection("Man", 10, 50));
  ASSERT_NE(scene, nullptr);
  Steps(100);
  EXPECT_EQ(scene->step, 0);
  // The man stands at his resting place, 100 + 10; a slide that had begun would have moved him to
  // the left of it.
  EXPECT_EQ(Child(scene, "Man")->x, 110) << "no slide without both figures";
  scene->Draw();
}

}  // namespace
}  // namespace questtest
