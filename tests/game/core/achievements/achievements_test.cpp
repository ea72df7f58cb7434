// The achievements: medal levels from the thresholds, one level per counted event with its
// message, gold that stays, rows missing from the counters file, DrawMedal's alphas, and the
// book's cells, hover, growth and hint fade, on the registry over the recording device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/sys/ini.h"
#include "game/core/achievements/achievements.h"
#include "game/core/achievements/hint_wnd.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using Game::cAchievement;
using Game::cAchievements;
using plat::gr::SpriteVertex;

// Drives the achievement manager with counters, texts and book layouts written to the test's own
// folder. SetUp writes the files, installs a hook that records every award shown, and only then
// calls Init, which reads them. The progress tests feed counters through SetProgress and
// CountProgress and compare the levels and the recorded awards. The book tests go through
// LayoutBook, a pointer position, UpdateBook and DrawBook, and read the drawn quads back from the
// sprite stream.
struct Award {
  std::u16string text;
  const cAnimation* medal;
  Point at;
};

// The list lives as long as the program, so the hook needs no capture to reach it. Awards also
// stay from test to test unless they are cleared.
std::vector<Award>& Awards() {
  static std::vector<Award> awards;
  return awards;
}

// The quad written to the sprite stream from vertex index `first`.
std::vector<SpriteVertex> QuadAt(u32 first) {
  grVertexStream& s = grSpriteStream;
  void* p = nullptr;
  // The lock takes its offset and size in bytes, hence the stride; a quad is four vertices.
  s.vertices->lock(first * s.stride, 4 * s.stride, &p, 0);
  // Copied out before the unlock, after which p must not be read.
  std::vector<SpriteVertex> out(static_cast<SpriteVertex*>(p), static_cast<SpriteVertex*>(p) + 4);
  s.vertices->unlock();
  return out;
}

// The stream's next is the index after the last vertex written, so at least one quad must have
// been drawn.
std::vector<SpriteVertex> LastQuad() { return QuadAt(grSpriteStream.next - 4); }

// Every row 10/50/100 but achievement 5's, which is missing, and 7's, which is all 0.
std::string CountersFile() {
  std::string text;
  for (int i = 0; i < Game::kAchievementCount; ++i) {
    if (i == 5) continue;
    text += "[ach" + std::to_string(i) + "]\n";
    // Achievement 7 gets key 0 alone. MedalFor(7, 0) is still expected to be 3, so the two keys
    // left out have to count as 0.
    text += i == 7 ? "0=0\n" : "0=10\n1=50\n2=100\n";
  }
  return text;
}

// The book text goes in unchanged under [Book], so it must end with a newline or the [HintFrame]
// header would run into its last line. HintFrame's x and y are offsets from the hovered medal.
std::string AchievementsFile(const std::string& book) {
  std::string text;
  for (int i = 0; i < Game::kAchievementCount; ++i) {
    text += "[Icon" + std::to_string(i) + "]\nanim=Icon\ntype=#T" + std::to_string(i) + "\nname=#N" +
            std::to_string(i) + "\n";
  }
  return text + "[Book]\n" + book +
         "[HintFrame]\ntype=frame\nx=30\ny=-100\nxs=200\nys=80\n"
         "[MedalKind]\ntype=colorText\nx=10\ny=10\nxs=180\nys=20\n"
         "[MedalInfo]\ntype=colorText\nx=10\ny=40\nxs=180\nys=30\n";
}

// A medal stands at x = padX + medalOffsetX + column * deltaX + medal * deltaMedal and y = padY +
// medalOffsetY + row * deltaY.
const char* const kBook2x3 =
    "colsCount=2\nrowsCount=3\npadX=100\npadY=100\ndeltaX=300\ndeltaY=150\ndeltaMedal=60\nmedalOffsetX=20\n"
    "medalOffsetY=10\n";

class Achievements : public animtest::AnimDrawTest {
protected:
  void SetUp() override {
    AnimDrawTest::SetUp();
    Awards().clear();
    Strip("medal.tga", 40, 30, 1);  // radius 15
    Strip("icon.tga", 20, 20, 1);
    // The three medals share one picture but are separate records, so their pointers still tell
    // which medal was awarded.
    ASSERT_TRUE(LoadXml({R"(<Animation id="Medal_Bronze" path="@medal.tga"/>)",
                         R"(<Animation id="Medal_Silver" path="@medal.tga"/>)",
                         R"(<Animation id="Medal_Gold" path="@medal.tga"/>)", R"(<Animation id="Icon" path="@icon.tga"/>)"}));
    dir.write("data/interface/ach_counters.ini", CountersFile());
    dir.write("data/interface/achievements.ini", AchievementsFile(kBook2x3));
    // Gold's name is left out on purpose, for the test of missing texts.
    dir.write("data/translation.ini", "#T2=Gather \n#N2=wood\n#MEDAL_BRONZE=Bronze\n#MEDAL_SILVER=Silver\n");
    iniFreeAll();
    folder_ = std::make_unique<maptest::ScopedFolder>(dir.path());
    Game::AchievementHooks().showAchievement = [](const cAchievement& item, const std::u16string& text, Point at) {
      // The text is copied, but the medal is a bare pointer into the registry and is good only
      // while that stays loaded.
      Awards().push_back({text, item.medal, at});
    };
    manager.Init();
  }
  void TearDown() override {
    // The hook is global and would go on recording awards in later tests.
    Game::AchievementHooks().showAchievement = nullptr;
    manager.hint.reset();
    folder_.reset();
    iniFreeAll();
    AnimDrawTest::TearDown();
  }

  std::unique_ptr<maptest::ScopedFolder> folder_;
  cAchievements manager;
};

TEST_F(Achievements, EachEventRaisesAtMostOneMedalLevel) {
  const i32 none[Game::kAchievementCount] = {};
  manager.SetProgress(none);
  struct Step {
    i32 value;
    i32 level;
    const char16_t* message;  // null: no award
  };
  const Step steps[] = {
      {9, 0, nullptr},
      {60, 1, u"Gather 50 wood"},  // over two thresholds: the higher medal, one level
      {61, 2, u"Gather 50 wood"},  // the level that was left out
      {99, 2, nullptr},
      {100, 3, u"Gather 100 wood"},
      {5000, 3, nullptr},  // gold stays
  };
  // The level carries over from one step to the next, so the order of the steps matters.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    Awards().clear();
    manager.CountProgress(2, s.value, {7, 8});
    EXPECT_EQ(manager.MedalLevel(2), s.level);
    if (s.message == nullptr) {
      EXPECT_TRUE(Awards().empty());
      continue;
    }
    ASSERT_EQ(Awards().size(), 1u);
    EXPECT_EQ(Awards()[0].text, s.message);
    // The picture follows the counter, not the level. At 60 the level only rises to 1, yet
    // MedalFor gives 2 and the award shows silver, index 1. Steps with a message have reached a
    // medal, so the index is never -1.
    EXPECT_EQ(Awards()[0].medal, manager.medalAnims[manager.MedalFor(2, s.value) - 1]);
    EXPECT_EQ(Awards()[0].at, (Point{7, 8}));
  }
  Awards().clear();
  // Puts the level back to 0, so the same achievement can be awarded again; a counter of exactly
  // 10 is enough for bronze.
  manager.SetProgress(none);
  manager.CountProgress(2, 10, {0, 0});
  ASSERT_EQ(Awards().size(), 1u);
  EXPECT_EQ(Awards()[0].text, u"Gather 10 wood");
  EXPECT_EQ(Awards()[0].medal, manager.medalAnims[0]);
}

TEST_F(Achievements, MedalLevelsComeFromTheThresholds) {
  struct Case {
    i32 achievement, value, medal;
  };
  // A threshold counts as reached when the counter equals it: 49 is still bronze, 50 is silver.
  // Indices outside 0 to 22 give no medal.
  const Case cases[] = {{2, 9, 0}, {2, 10, 1}, {2, 49, 1}, {2, 50, 2}, {2, 100, 3}, {2, -5, 0},
                        {7, 0, 3},   // thresholds of 0 are reached by any counter
                        {5, 500, 0},  // no row
                        {23, 500, 0}, {-1, 500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.achievement << " at " << c.value);
    EXPECT_EQ(manager.MedalFor(c.achievement, c.value), c.medal);
  }
  const i32 zeros[Game::kAchievementCount] = {};
  // SetProgress sets the levels without an award: achievement 7 goes straight to 3 here, and the
  // list is still empty at the end of the test.
  manager.SetProgress(zeros);
  EXPECT_EQ(manager.MedalLevel(7), 3);
  EXPECT_EQ(manager.MedalLevel(2), 0);
  EXPECT_FALSE(manager.IsNewMedal(5, 1000)) << "a missing row awards nothing";
  manager.CountProgress(5, 1000, {0, 0});
  manager.CountProgress(40, 1000, {0, 0});
  EXPECT_TRUE(Awards().empty());
}

TEST_F(Achievements, TextsAreOwnedWhole) {
  // Long enough to be cut if the message were put together in a short fixed buffer.
  const std::u16string longType(300, u'x');
  manager.typeTexts[2] = longType;
  EXPECT_EQ(manager.MessageText(2, 0), longType + u"10 wood");
  EXPECT_EQ(manager.medalNames[1], u"Silver");
  EXPECT_EQ(manager.medalNames[2], u"") << "a missing text is empty";
}

TEST_F(Achievements, DrawMedalFadesUnearnedMedals) {
  struct Case {
    bool earned;
    f32 factor;
    u32 colour;
  };
  // All four channels carry the same alpha. An unearned medal starts from 50 (0x32), an earned one
  // from 255, and the factor multiplies that: 50 * 2 = 100 (0x64), 255 * 0.5 = 127.5, cut to 127
  // (0x7F). The result is held between 0 and 255, so 2.0 on an earned medal stays 0xFF and -1.0
  // gives 0.
  const Case cases[] = {{false, 1.0f, 0x32323232u}, {true, 1.0f, 0xFFFFFFFFu}, {true, 2.0f, 0xFFFFFFFFu},
                        {true, 0.5f, 0x7F7F7F7Fu},  {false, 2.0f, 0x64646464u}, {true, -1.0f, 0u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.earned << " x " << c.factor);
    cAchievement item = manager.MakeItem(1, 2, {3, -4}, c.earned);
    const u32 before = grSpriteStream.next;
    Game::DrawMedal(item, c.factor, {200, 100}, 1.0f);
    ASSERT_EQ(grSpriteStream.next, before + 8) << "the medal, then the icon";
    auto icon = LastQuad();
    EXPECT_EQ(icon[0].diffuse, c.colour);
    // The icon is centred on the medal's point plus its own offset: 200 + 3, less half its 20 px
    // width, less half a pixel, is 192.5.
    EXPECT_FLOAT_EQ(icon[0].x, 200 + 3 - 10 - 0.5f);
    EXPECT_FLOAT_EQ(icon[0].y, 100 - 4 - 10 - 0.5f);
  }
  cAchievement bare = manager.MakeItem(1, 2, {0, 0}, true);
  // With the icon gone the medal must not be drawn either.
  bare.icon = nullptr;
  const u32 before = grSpriteStream.next;
  Game::DrawMedal(bare, 1.0f, {0, 0}, 1.0f);
  EXPECT_EQ(grSpriteStream.next, before) << "nothing without both pictures";
}

TEST_F(Achievements, BookCellsFillAColumnThenTheNext) {
  // The achievement is page * 6 + column * 3 + row, as a page holds 2 x 3 cells: page 1, column 1,
  // row 0 is 6 + 3 = 9. Page 3, column 1, row 2 would be 23, one past the last.
  EXPECT_EQ(manager.CellAchievement(1, 0, 0), 6);
  EXPECT_EQ(manager.CellAchievement(1, 1, 0), 9);
  EXPECT_EQ(manager.CellAchievement(1, 1, 2), 11);
  EXPECT_EQ(manager.CellAchievement(3, 1, 1), 22);
  EXPECT_EQ(manager.CellAchievement(3, 1, 2), -1) << "past the last achievement";
  EXPECT_EQ(manager.CellAchievement(-1, 0, 0), -1);
  // Comes to (540, 410).
  EXPECT_EQ(manager.MedalPoint(1, 2, 2), (Point{100 + 20 + 300 + 120, 100 + 10 + 300}));

  struct Case {
    const char* book;
    size_t columns;
  };
  // A count of zero or less in either direction leaves no columns. Huge counts are cut to 23
  // columns, one for each achievement; their product would not fit in 32 bits.
  const Case cases[] = {{"colsCount=0\nrowsCount=3\n", 0}, {"colsCount=2\nrowsCount=-1\n", 0},
                        {"colsCount=-4\nrowsCount=-4\n", 0}, {"colsCount=2000000000\nrowsCount=2000000000\n", 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    dir.write("data/interface/achievements.ini", AchievementsFile(c.book));
    // The file was just rewritten, so the cached copy has to go before the layout is read again.
    iniFreeAll();
    manager.LoadBookLayout();
    manager.BuildBookPositions();
    EXPECT_EQ(manager.bookPositions.size(), c.columns);
    // Null counters, an update and a draw must all get through, even with no cells.
    manager.LayoutBook(nullptr);
    manager.UpdateBook(0, 25);
    manager.DrawBook(0);
  }
}

TEST_F(Achievements, TheHoveredMedalGrowsWhenEarnedAndShowsTheHint) {
  i32 counters[Game::kAchievementCount] = {};
  counters[2] = 10;  // bronze earned
  manager.LayoutBook(counters);
  ASSERT_EQ(manager.bookItems.size(), 69u);
  // Items are numbered achievement * 3 + medal, so 6 is the bronze of achievement 2 and 7 its
  // silver. The radius is half the picture's 30 px height.
  EXPECT_FLOAT_EQ(manager.bookItems[6].radius, 15.0f);
  EXPECT_EQ(manager.bookItems[7].iconOffset, (Point{0, -4})) << "silver's icon sits higher";
  const Point bronze = manager.MedalPoint(0, 2, 0);
  const Point silver = manager.MedalPoint(0, 2, 1);
  Game::cHintWnd& hint = *manager.hint;
  EXPECT_TRUE(hint.IsHidden());
  // Until the first hover the hint waits 1000 px to the right of its anchor.
  EXPECT_EQ(hint.x, 30 + 1000);

  struct Case {
    const char* what;
    Point pointer;
    i32 hovered;
    f32 bronzeScale, silverScale;
    i32 alpha;
  };
  // The cases build on each other. Each 25 ms update over the same medal adds 20 to the hint's
  // alpha, and a change of medal starts again at 20. A distance of 15 still hits and 16 misses.
  // Only the earned bronze grows; silver is hovered but keeps its scale of 1.
  const Case cases[] = {
      {"at the radius", {bronze.x + 15, bronze.y}, 6, 1.1f, 1.0f, 20},
      {"staying", {bronze.x + 15, bronze.y}, 6, 1.1f, 1.0f, 40},
      {"onto the unearned silver", {silver.x, silver.y + 9}, 7, 1.0f, 1.0f, 20},
      {"beyond the radius", {silver.x + 16, silver.y}, -1, 1.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager.pointer = c.pointer;
    manager.UpdateBook(0, 25);
    EXPECT_EQ(manager.hovered, c.hovered);
    EXPECT_FLOAT_EQ(manager.bookItems[6].scale, c.bronzeScale);
    EXPECT_FLOAT_EQ(manager.bookItems[7].scale, c.silverScale);
    EXPECT_EQ(hint.alpha, c.alpha);
    // The alpha sits in the top byte over white: 20 gives 0x14FFFFFF.
    EXPECT_EQ(hint.color, (u32(c.alpha) << 24) | 0xFFFFFFu);
    EXPECT_EQ(hint.IsHidden(), c.hovered == -1);
    if (c.hovered != -1) {
      const Point medal = c.hovered == 6 ? bronze : silver;
      // The hint is placed from the medal, not the pointer: bronze at (120, 410) puts it at (150,
      // 310).
      EXPECT_EQ(hint.x, medal.x + 30);
      EXPECT_EQ(hint.y, medal.y - 100);
      EXPECT_EQ(std::u16string(hint.FindChild("MedalKind")->text), c.hovered == 6 ? u"Bronze" : u"Silver");
      EXPECT_EQ(std::u16string(hint.FindChild("MedalInfo")->text), c.hovered == 6 ? u"Gather 10 wood" : u"Gather 50 wood");
    }
  }
  EXPECT_EQ(hint.x, 30) << "hidden at its anchor";

  // Page 1 shows achievements 6 to 11: the pointer over page 0's medal hovers nothing there.
  manager.pointer = bronze;
  manager.UpdateBook(1, 25);
  // The index runs through the whole book, not the page: 6 + 2 = 8, and 8 * 3 + 0 = 24.
  EXPECT_EQ(manager.hovered, 24) << "page 1's cell (0, 2) shows achievement 8";
}

TEST_F(Achievements, AnEnlargedMedalIsDrawnLast) {
  i32 counters[Game::kAchievementCount] = {};
  counters[0] = 1000;
  manager.LayoutBook(counters);
  const Point bronze = manager.MedalPoint(0, 0, 0);
  manager.pointer = bronze;
  manager.UpdateBook(0, 25);
  ASSERT_EQ(manager.hovered, 0);
  // UpdateBook has just shown the hint, whose own quads would spoil the vertex count below.
  manager.hint->SetHidden(true);
  const u32 first = grSpriteStream.next;
  manager.DrawBook(0);
  ASSERT_EQ(grSpriteStream.next - first, u32(6 * 3 * 2 * 4)) << "six cells of three medals and icons";
  // Cell (0, 0) first: silver, gold, then the enlarged bronze (44 px wide at 1.1).
  const f32 lefts[3] = {f32(bronze.x + 60 - 20), f32(bronze.x + 120 - 20), f32(bronze.x - 22)};
  // Each medal takes eight vertices, its own quad and then its icon's, so 8 * m is where medal m
  // begins. With bronze at x = 120 the left edges are 160, 220 and 98, each less half a pixel.
  for (int m = 0; m < 3; ++m) EXPECT_FLOAT_EQ(QuadAt(first + u32(8 * m))[0].x, lefts[m] - 0.5f) << m;
}

}  // namespace
