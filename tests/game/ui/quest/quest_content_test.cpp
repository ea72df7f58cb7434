// The quest contents: the class and frame style of each quest type, the map's fade, slide and
// effects, the scheme's fade, the keys found so far, the skip keys and the alpha bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "game/ui/quest/baloon_quest.h"
#include "game/ui/quest/key_quest.h"
#include "game/ui/quest/map_quest.h"
#include "game/ui/quest/quest_factory.h"
#include "game/ui/quest/scene_quest.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace questtest {
namespace {

using QuestGui::UIQuestContent;

// Builds quest contents through the factory from layouts written in SetUp, then advances them in
// 25 ms updates and checks children, phases and alpha bytes. Make keeps the content in the
// fixture, so another Make replaces the one before. The keys found so far outlive a content, which
// is why they are cleared both before and after a test. The skip and alpha tests go without the
// factory: one uses two small window classes with a common log, the other calls the clamp
// directly.
class QuestContent : public interfacetest::InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    QuestGui::ClearKeysFound();
    write("data/quest/map.ini", "[Main]\nx=500\ny=500\n" + SpriteSection("Left", 10, 20) + SpriteSection("Right", 60, 20) +
                                    SpriteSection("Seam", 45, 20) + SpriteSection("Fx1", 0, 0) +
                                    SpriteSection("Fx2", 0, 0));
    write("data/quest/baloon.ini", "[Main]\nx=100\ny=50\n" + SpriteSection("Scheme", 5, 5));
    write("data/quest/key.ini", "[Main]\nx=0\ny=0\n" + SpriteSection("Key1", 0, 0) + SpriteSection("Key2", 20, 0) +
                                    SpriteSection("Key3", 40, 0));
  }
  void TearDown() override {
    // The content goes first, while the base fixture it was built on is still up.
    content.reset();
    QuestGui::ClearKeysFound();
    InterfaceTest::TearDown();
  }
  UIQuestContent* Make(i32 type) {
    // No expected style is -1, so a factory that left the style unwritten would fail the
    // comparison, even for types that make nothing.
    i32 style = -1;
    // The new content is created before reset deletes the old one, so for a moment both exist.
    content.reset(QuestGui::CreateQuestContent(type, 200, 100, style));
    lastStyle = style;
    return content.get();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) content->Update(25);
  }
  static u8 Alpha(const UIWnd* w) { return u8(w->color >> 24); }

  std::unique_ptr<UIQuestContent> content;
  i32 lastStyle = -1;
};

TEST_F(QuestContent, EachTypeItsClassAndFrameStyle) {
  struct Case {
    i32 type;
    bool made;
    i32 style;
    const char* kind;
  } cases[] = {{0, false, 0, ""},   {1, true, 0, "map"},   {2, true, 0, "map"},    {4, true, 2, "pick"},
               {7, true, 0, "scheme"}, {9, true, 0, "scheme"}, {10, true, 0, "key"},  {11, true, 0, "key"},
               {12, true, 0, "key"},  {6, true, 1, "snake"}, {15, false, 0, ""},  {-1, false, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    UIQuestContent* made = Make(c.type);
    EXPECT_EQ(made != nullptr, c.made);
    EXPECT_EQ(lastStyle, c.style);
    // Held as a string so that the comparisons below compare text and not pointers.
    const std::string kind = c.kind;
    if (kind == "map") {
      EXPECT_NE(dynamic_cast<QuestGui::UIMapQuest*>(made), nullptr);
    }
    if (kind == "pick") {
      EXPECT_NE(dynamic_cast<QuestGui::UIHarvestOptionQuest*>(made), nullptr);
    }
    if (kind == "scheme") {
      EXPECT_NE(dynamic_cast<QuestGui::UIBaloon*>(made), nullptr);
    }
    if (kind == "key") {
      EXPECT_NE(dynamic_cast<QuestGui::UIKey*>(made), nullptr);
    }
    if (kind == "snake") {
      EXPECT_NE(dynamic_cast<QuestGui::UISnakeQuest*>(made), nullptr);
    }
  }
}

TEST_F(QuestContent, TwoMapPiecesFadeSlideAndShowTheSeamAndTheEffect) {
  auto* map = dynamic_cast<QuestGui::UIMapQuest*>(Make(2));
  ASSERT_NE(map, nullptr);
  EXPECT_STREQ(map->GetSectionName(), "MapQuest");
  // The layout's Main says x=500, but the map stands at the x given to Make, and its pieces count
  // from there: Left is at 200 + 10.
  EXPECT_EQ(map->x, 200) << "the section's own keys are not read";
  UIWnd* left = Child(map, "Left");
  UIWnd* right = Child(map, "Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->x, 210);
  EXPECT_TRUE(Child(map, "Seam")->IsHidden());
  EXPECT_TRUE(Child(map, "Fx2")->IsHidden());
  EXPECT_EQ(Child(map, "Fx1"), nullptr) << "one effect per variant";
  Steps(1);
  EXPECT_EQ(Alpha(left), 0) << "the alphas trail the ramp by one step";
  Steps(58);
  // 59 updates so far; the fade takes 60, which is 1,500 ms.
  EXPECT_EQ(map->phase, 2);
  Steps(1);
  EXPECT_EQ(map->phase, 3) << "faded in after 60 steps";
  // The 60th update writes the ramp as the 59th left it: 255 * 59 / 60 = 250.75, rounded to 251.
  EXPECT_EQ(Alpha(right), u8(std::lround(255.0f * 59 / 60)));
  Steps(39);
  EXPECT_EQ(map->phase, 3);
  EXPECT_TRUE(Child(map, "Seam")->IsHidden());
  Steps(1);
  EXPECT_EQ(map->phase, 4) << "slid after 40 steps";
  // The pieces close in by 15 pixels each: Left from 210 to 225, Right from 260 to 245.
  EXPECT_EQ(left->x, 225);
  EXPECT_EQ(right->x, 245);
  EXPECT_FALSE(Child(map, "Seam")->IsHidden());
  EXPECT_FALSE(Child(map, "Fx2")->IsHidden());
}

TEST_F(QuestContent, OneMapPieceFadesThenPlaysItsEffect) {
  auto* map = dynamic_cast<QuestGui::UIMapQuest*>(Make(1));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(Child(map, "Right"), nullptr);
  EXPECT_EQ(Child(map, "Seam"), nullptr);
  Steps(59);
  EXPECT_TRUE(Child(map, "Fx1")->IsHidden());
  Steps(1);
  // With one piece the fade leads straight to phase 1 and the effect; there is no slide and no
  // seam to wait for.
  EXPECT_EQ(map->phase, 1);
  EXPECT_FALSE(Child(map, "Fx1")->IsHidden());
  EXPECT_EQ(Child(map, "Left")->x, 210) << "one piece does not slide";
}

TEST_F(QuestContent, TheSchemeFadesInOverOneSecond) {
  UIQuestContent* scheme = Make(7);
  UIWnd* picture = Child(scheme, "Scheme");
  ASSERT_NE(picture, nullptr);
  // Unlike the map, the scheme takes its place from its own section: 100 + 5, not the 200 given to
  // Make.
  EXPECT_EQ(picture->x, 105);
  Steps(20);
  // 500 of 1,000 ms give 127.5, rounded up to 128. There is no lag of one update here as there is
  // with the map.
  EXPECT_EQ(Alpha(picture), 128);
  Steps(20);
  EXPECT_EQ(Alpha(picture), 255);
  Steps(5);
  EXPECT_EQ(Alpha(picture), 255) << "once";
}

TEST_F(QuestContent, AnEarlierKeyStandsTheNewOneFadesAndANewLevelForgetsThem) {
  // This content is replaced at once; it is made so that key 1 counts as found when the next one
  // is built.
  Make(10);
  Make(11);
  UIWnd* first = Child(content.get(), "Key1");
  UIWnd* second = Child(content.get(), "Key2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Child(content.get(), "Key3"), nullptr);
  EXPECT_FALSE(first->IsHidden());
  EXPECT_TRUE(second->IsHidden());
  Steps(40);
  EXPECT_FALSE(second->IsHidden());
  // Half-way after 1,000 ms, when a scheme would already be full: the new key stays hidden for a
  // while before its fade.
  EXPECT_EQ(Alpha(second), 128);
  EXPECT_EQ(Alpha(first), 255) << "the earlier key stands";
  QuestGui::ClearKeysFound();
  Make(12);
  EXPECT_EQ(Child(content.get(), "Key1"), nullptr);
  EXPECT_EQ(Child(content.get(), "Key2"), nullptr);
  EXPECT_NE(Child(content.get(), "Key3"), nullptr);
}

// Counts the skips and the keys its focused child got.
class Skipping : public UIQuestContent {
public:
  // Writes to the same log as the focused child, so the text shows the order of the two as well as
  // whether they ran.
  void SkipStep() override { log += "skip "; }
  std::string log;
};

class KeyProbe : public UIWnd {
public:
  explicit KeyProbe(std::string* log) : log_(log) {}
  int OnKeyDown(u32, u32) override {
    *log_ += "key ";
    return 0;
  }
  // Borrowed from the Skipping window, whose log is destroyed before its base class part; the
  // probe must not write to it from a destructor.
  std::string* log_;
};

TEST_F(QuestContent, TheSkipKeysSkipBeforeTheFocusedButton) {
  struct Case {
    u32 key;
    const char* log;
  } cases[] = {{1, "skip key "}, {2, "skip key "}, {32, "skip key "}, {27, "skip key "}, {13, "key "}, {65, "key "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Skipping skipping;
    skipping.AddChild(new KeyProbe(&skipping.log));
    // Focus is a child index; 0 is the probe just added. A skip does not use up the key, so the
    // probe gets it as well.
    skipping.focus = 0;
    skipping.OnKeyDown(c.key, 0);
    EXPECT_EQ(skipping.log, c.log);
  }
}

TEST_F(QuestContent, AlphaBytesAreClampedNotWrapped) {
  struct Case {
    f32 value;
    u8 byte;
  } cases[] = {{0.0f, 0},      {127.6f, 128}, {255.0f, 255}, {256.0f, 255}, {1e9f, 255},
               {-3.0f, 0},     {std::numeric_limits<f32>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // 127.6 is rounded, not cut. A plain conversion would wrap 256 to 0, and for 1e9, -3 or NaN it
    // is undefined in C++, so the limits have to be applied before the cast.
    EXPECT_EQ(QuestGui::AlphaByte(c.value), c.byte);
  }
}

}  // namespace
}  // namespace questtest
