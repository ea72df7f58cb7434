// The scripted scenes: the school's clipped slide-in, its texts in turn and the goods shown
// 300 ms apart, the skip per step; the shaman's late text reports; a scene without its figures.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/quest/quest_factory.h"
#include "game/ui/quest/scene_quest.h"
#include "game/ui/widgets/typing_text.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace questtest {
namespace {

using QuestGui::UIFigureScene;

class Scene : public interfacetest::InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    const std::string figure = solid("figure.tga", 40, 60, 0x806040);
    figures = "[Man]\ntype=sprite\nstage=0\nx=10\ny=50\nxs=40\nys=60\nignore=" + figure +
              "\n[Shaman]\ntype=sprite\nstage=0\nx=150\ny=50\nxs=40\nys=60\nignore=" + figure + "\n";
    texts = Typing("Text1", false) + Typing("Text2", true) + Hidden("Cloud1") + Hidden("Cloud2");
  }
  void TearDown() override {
    scene.reset();
    InterfaceTest::TearDown();
  }
  // A typing text of two characters, 10 ms each, that reports 100 ms after it is complete.
  static std::string Typing(const char* name, bool hidden) {
    return std::string("[") + name + "]\ntype=typingText\nstage=0\nx=0\ny=0\nxs=100\nys=20\nfont=block.tga\nname=AA\n" +
           "period=10\ntimeout=100\n" + (hidden ? "isIgnore=1\n" : "");
  }
  std::string Hidden(const char* name) { return SpriteSection(name) + "isIgnore=1\n"; }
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
  EXPECT_EQ(school->clip[0], 110);
  EXPECT_EQ(school->clip[1], 150);
  EXPECT_EQ(school->clip[2], 290);
  EXPECT_EQ(school->clip[3], 210);
  Steps(1);
  EXPECT_LT(man->x, 110);
  EXPECT_GT(shaman->x, 250);
  Steps(28);
  EXPECT_EQ(school->step, 0);
  Steps(1);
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
    Steps(11);
    EXPECT_FALSE(Shown(goodsOrder[i]));
    Steps(1);
    EXPECT_TRUE(Shown(goodsOrder[i])) << "300 ms apart";
  }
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
  EXPECT_EQ(school->step, 1);
  EXPECT_TRUE(Shown("Cloud1"));
  EXPECT_TRUE(Shown("Cloud2"));
  EXPECT_TRUE(Shown("GrainPad"));
  EXPECT_TRUE(Shown("Grain"));
  EXPECT_EQ(TextOf("Text1")->text[1], u'A') << "complete at once";
  EXPECT_FALSE(Shown("Text2")) << "complete in advance, still hidden";
  StepWhile([&] { return !Shown("Text2"); });
  EXPECT_TRUE(Shown("Text2")) << "shown when Text1 reports";
  EXPECT_EQ(TextOf("Text2")->text[1], u'A');
}

TEST_F(Scene, TheShamansLateReportsSetItsStepsAgain) {
  const std::string goods = Hidden("Milk") + Hidden("Goal");
  std::string pair = figures;
  pair.replace(pair.find("[Man]"), 5, "[Man1]");
  pair.replace(pair.find("[Shaman]"), 8, "[Man2]");
  const std::string body = texts + pair + goods;
  UIFigureScene* shaman = Make(3, "data/quest/shaman1.ini", body);
  ASSERT_NE(shaman, nullptr);
  Steps(30);
  ASSERT_EQ(shaman->step, 1);
  shaman->OnKeyDown(1, 0);
  EXPECT_EQ(shaman->step, 4);
  EXPECT_TRUE(Shown("Milk"));
  EXPECT_TRUE(Shown("Goal"));
  StepWhile([&] { return shaman->step == 4; });
  EXPECT_EQ(shaman->step, 2) << "Text1's late report";
  StepWhile([&] { return shaman->step == 2; });
  EXPECT_EQ(shaman->step, 3) << "Text2's late report";
  Steps(36);
  EXPECT_EQ(shaman->step, 4) << "the sequence runs to its end";
}

TEST_F(Scene, WithoutBothFiguresTheSceneStandsStill) {
  UIFigureScene* school = Make(14, "data/quest/school3.ini", texts + SpriteSection("Man", 10, 50));
  ASSERT_NE(school, nullptr);
  Steps(100);
  EXPECT_EQ(school->step, 0);
  EXPECT_FALSE(Shown("Cloud1"));
  school->Draw();
}

}  // namespace
}  // namespace questtest
