// The achievement pads: medals handed to the first idle pad (busy pads drop them), the slide in
// to the width and its margin and back out, the medal's arc through the screen's corner growing
// to its size, the 7 s cycle, "padsCount" kept in range, a pad without "Message", and the
// sparkle on the presentation generator, on the animation registry over the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/app_text.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/particles/particle_params.h"
#include "game/fx/registry/effect_registry.h"
#include "game/ui/interface/achievement_pads.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using Interface::UIAchievementInterface;
using Interface::UIAchPad;
using plat::gr::SpriteVertex;

// Milliseconds per update. The times the tests divide by it are multiples of 25, so the update
// counts come out whole: 1000 ms is 40 updates.
constexpr int kStep = 25;

// Reads four vertices back from the shared sprite stream, beginning at vertex index `first`. The
// lock takes byte offsets, hence the multiplications by the stride, and the vertices are copied
// out before the unlock because the mapped pointer is good only until then.
std::vector<SpriteVertex> QuadAt(u32 first) {
  grVertexStream& s = grSpriteStream;
  void* p = nullptr;
  s.vertices->lock(first * s.stride, 4 * s.stride, &p, 0);
  std::vector<SpriteVertex> out(static_cast<SpriteVertex*>(p), static_cast<SpriteVertex*>(p) + 4);
  s.vertices->unlock();
  return out;
}

struct Box {
  float x0, y0, x1, y1;
  float CentreX() const { return (x0 + x1) / 2; }
  float CentreY() const { return (y0 + y1) / 2; }
};

// Grows a box from the first vertex over the others, so the order of the corners does not matter.
// The quad must not be empty.
Box BoxOf(const std::vector<SpriteVertex>& quad) {
  Box b{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
  for (const SpriteVertex& v : quad) {
    b.x0 = std::min(b.x0, v.x), b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x), b.y1 = std::max(b.y1, v.y);
  }
  return b;
}

// Narrows each character to a char, which is enough for the ASCII texts used here. A null window
// gives "(none)", so a missing child fails the comparison instead of being dereferenced.
std::string Text(const UIWnd* window) {
  std::string out;
  if (window == nullptr) return "(none)";
  for (const wchar16* c = window->text; *c != 0; ++c) out += char(*c);
  return out;
}

class AchievementPads : public animtest::AnimDrawTest {
protected:
  void SetUp() override {
    AnimDrawTest::SetUp();
    Strip("medal.tga", 40, 30, 1);
    Strip("icon.tga", 20, 20, 1);
    Strip("pad.tga", 300, 90, 1);
    ASSERT_TRUE(LoadXml({R"(<Animation id="Medal" path="@medal.tga"/>)", R"(<Animation id="Icon" path="@icon.tga"/>)"}));
    medal.medal = registry.Get("Medal");
    medal.icon = registry.Get("Icon");
    medal.earned = 1;
    cParticleParams stars;
    stars.emissionRate = 20;
    stars.systemLifeTime = -1.0f;
    stars.lifeTimeMin = stars.lifeTimeMax = 1.0f;
    stars.sizeBirth = stars.sizeDeath = 1.0f;
    stars.colourBirthAlpha = stars.colourDeathAlpha = 1.0f;
    u8 bytes[kParticleFileSize];
    EncodeParticleParams(stars, bytes);
    // The length is passed explicitly because the encoded bytes may contain zeros, which would cut
    // a plain C string short.
    dir.write("stars.prt", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    Strip("star.tga", 8, 8, 1);
    dir.write("effects.ini", "[medalFly]\npath=stars.prt\nactor=star.tga\nspreadX=30\nspreadY=30\n");
    // Entered before the effects are loaded, since "effects.ini" and the files it names are given
    // without a folder.
    folder_ = std::make_unique<maptest::ScopedFolder>(dir.path());
    FxManager::LoadEffects("effects.ini");
  }
  // The holder goes first, while the effects its pads took their sparkles from are still loaded;
  // the base fixture is torn down last.
  void TearDown() override {
    holder.reset();
    FxManager::FreeEffects();
    folder_.reset();
    iniFreeAll();
    AnimDrawTest::TearDown();
  }
  // The holder from a file of `count` pads at (1024, 100 + 100 i), the pad section given.
  void Load(const std::string& count, const std::string& pad = kPad) {
    std::string text = "[Main]\npadsCount=" + count + "\n";
    // Three position sections are written whatever the count, so a larger count leaves the later
    // pads without one.
    for (int i = 0; i < 3; ++i) text += "[Pad" + std::to_string(i) + "]\nx=1024\ny=" + std::to_string(100 + 100 * i) + "\n";
    dir.write("data/interface/achievementsInterface.ini", text + pad);
    // Drops the parsed ini files. Without it a second Load in the same test could be answered from
    // the earlier text of the same file.
    iniFreeAll();
    holder.reset(new UIAchievementInterface);
    holder->LoadFromIni(UIAchievementInterface::kFile, "Main");
  }
  UIAchPad& Pad(int i) { return *holder->achievementPads[size_t(i)]; }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) holder->Update(kStep);
  }
  // The medal's quad of the pad's draw (the medal, then its icon, come last).
  Box MedalDrawn(int i) {
    Pad(i).Draw();
    // `next` is the index after the last vertex written, and two quads take eight vertices. With
    // `next` at 408 the medal is at 400 to 403 and the icon at 404 to 407.
    return BoxOf(QuadAt(grSpriteStream.next - 8));
  }

  static constexpr const char* kPad =
      "[Pad]\ntype=sprite\nstage=0\nxs=300\nys=90\nmedalX=46\nmedalY=45\nignore=pad.tga\n"
      "[Message]\ntype=colorText\nx=92\ny=10\nxs=196\nys=70\n";
  std::unique_ptr<maptest::ScopedFolder> folder_;
  std::unique_ptr<UIAchievementInterface> holder;
  Game::cAchievement medal;
};

TEST_F(AchievementPads, ThreeMedalsOnTwoPadsShowTwo) {
  Load("2");
  ASSERT_EQ(holder->achievementPads.size(), 2u);
  holder->ShowAchievement(medal, u"first", {10, 20});
  holder->ShowAchievement(medal, u"second", {30, 40});
  holder->ShowAchievement(medal, u"third", {50, 60});
  EXPECT_EQ(Pad(0).padState, UIAchPad::kSlidingIn);
  EXPECT_EQ(Pad(1).padState, UIAchPad::kSlidingIn);
  EXPECT_EQ(Text(FindChildByName(&Pad(0), "Message")), "first");
  EXPECT_EQ(Text(FindChildByName(&Pad(1), "Message")), "second") << "the third is dropped";
  EXPECT_EQ(Pad(1).flightStart, (Point{30, 40}));
  // 281 updates: the 280th brings the pad to 7000 ms, where it is done but not yet idle, and one
  // more frees it for the next medal.
  Steps(7000 / kStep + 1);
  EXPECT_EQ(Pad(0).padState, UIAchPad::kIdle);
  holder->ShowAchievement(medal, u"fourth", {0, 0});
  EXPECT_EQ(Text(FindChildByName(&Pad(0), "Message")), "fourth") << "an idle pad takes the next";
}

TEST_F(AchievementPads, APadCyclesInSevenSecondsAndOneUpdate) {
  Load("1");
  EXPECT_EQ(Pad(0).x, 1024);
  EXPECT_EQ(Pad(0).y, 100);
  holder->ShowAchievement(medal, u"m", {500, 600});
  // Worked through for the table: at 25 ms p is 0.025, 311 * 0.025 = 7.775 is cut to 7 and x is
  // 1017. At 975 ms 303.225 is cut to 303, giving 721. The way out mirrors this, so 6025 ms gives
  // 721 again and 6975 ms gives 1017.
  struct Case {
    int ms;  // since the start
    i32 state;
    int x;
  };
  // Width 300: 1024 - trunc(311 p) in, 1024 - trunc(311 (1 - p)) out.
  const Case cases[] = {
      {25, UIAchPad::kSlidingIn, 1017},  {500, UIAchPad::kSlidingIn, 869},  {975, UIAchPad::kSlidingIn, 721},
      {1000, UIAchPad::kShowing, 713},   {5975, UIAchPad::kShowing, 713},   {6000, UIAchPad::kSlidingOut, 713},
      {6025, UIAchPad::kSlidingOut, 721}, {6975, UIAchPad::kSlidingOut, 1017}, {7000, UIAchPad::kDone, 1024},
      {7025, UIAchPad::kIdle, 1024},
  };
  int now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ms << " ms");
    // Runs only the updates since the previous case, because one pad is followed through the whole
    // table. The rows must therefore stay in ascending time.
    Steps((c.ms - now) / kStep);
    now = c.ms;
    EXPECT_EQ(Pad(0).padState, c.state);
    EXPECT_EQ(Pad(0).x, c.x);
    EXPECT_EQ(Pad(0).y, 100) << "only x moves";
    EXPECT_EQ(FindChildByName(&Pad(0), "Message")->x, c.x + 92) << "the children move with it";
  }
}

TEST_F(AchievementPads, TheMedalArcsThroughTheCornerAndGrows) {
  Load("1");
  const Point start{600, 500};
  holder->ShowAchievement(medal, u"m", start);
  Steps(500 / kStep);
  // p = 0.5: the pad at x 869, its slot at (869 + 46, 100 + 45); a quarter of the start and of
  // the slot, half of the corner (0, 0).
  const Point slot{869 + 46, 145};
  // The added 2 rounds the division by 4 to the nearest whole. For x it is (600 + 915 + 2) / 4 =
  // 379, for y (500 + 145 + 2) / 4 = 161.
  EXPECT_EQ(Pad(0).medalPoint, (Point{(start.x + slot.x + 2) / 4, (start.y + slot.y + 2) / 4}));
  const Box half = MedalDrawn(0);
  EXPECT_FLOAT_EQ(half.x1 - half.x0, 20.0f) << "half of the 40 x 30 medal";
  EXPECT_FLOAT_EQ(half.y1 - half.y0, 15.0f);
  EXPECT_NEAR(half.CentreX(), Pad(0).medalPoint.x, 1.0f);
  EXPECT_NEAR(half.CentreY(), Pad(0).medalPoint.y, 1.0f);
  Steps(500 / kStep);
  ASSERT_EQ(Pad(0).padState, UIAchPad::kShowing);
  // From here on the point no longer holds screen coordinates. With the pad resting at (713, 100)
  // the offset puts the medal's centre at (759, 145), as the drawn quad confirms below.
  EXPECT_EQ(Pad(0).medalPoint, (Point{46, 45})) << "afterwards an offset from the pad";
  const Box whole = MedalDrawn(0);
  EXPECT_FLOAT_EQ(whole.x1 - whole.x0, 40.0f);
  EXPECT_NEAR(whole.CentreX(), 713 + 46, 1.0f);
  EXPECT_NEAR(whole.CentreY(), 145, 1.0f);
}

TEST_F(AchievementPads, TheSparkleDrawsThePresentationGeneratorOnly) {
  Load("2");
  ASSERT_NE(Pad(0).sparkle, nullptr);
  EXPECT_NE(Pad(0).sparkle, Pad(1).sparkle) << "each pad its own copy";
  // Both states are taken after loading and before the first medal, so a difference at the end can
  // come only from showing, updating and drawing the pads.
  const u32 game = RandomLcg().State();
  const u32 presentation = PresentationRandom().State();
  holder->ShowAchievement(medal, u"a", {100, 100});
  holder->ShowAchievement(medal, u"b", {200, 100});
  // 284 updates cover 7100 ms, which is past the 7025 ms at which a pad is idle again, so the
  // sparkle is followed through each phase.
  for (int i = 0; i < 7100 / kStep; ++i) {
    holder->Update(kStep);
    holder->Draw();
  }
  EXPECT_NE(PresentationRandom().State(), presentation);
  EXPECT_EQ(RandomLcg().State(), game) << "never the game's";
}

TEST_F(AchievementPads, PadsCountIsKeptInRange) {
  struct Case {
    const char* asked;
    size_t pads;
  };
  // Negative counts become 0 and large ones stop at 16. The order matters too: the position checks
  // after the loop look at the holder left by the last case, the one with 16 pads.
  const Case cases[] = {{"0", 0}, {"-1", 0}, {"3", 3}, {"1000", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    Load(c.asked);
    EXPECT_EQ(holder->achievementPads.size(), c.pads);
    EXPECT_EQ(size_t(holder->padsCount), c.pads);
    // Also run with no pads at all, where showing, updating and drawing must simply find nothing
    // to do.
    holder->ShowAchievement(medal, u"m", {0, 0});
    Steps(10);
    holder->Draw();
  }
  EXPECT_EQ(holder->padPositions[2], (Point{1024, 300}));
  EXPECT_EQ(holder->padPositions[9], (Point{0, 0})) << "a pad without its section at (0, 0)";
}

TEST_F(AchievementPads, APadWithoutMessageStillFliesItsMedal) {
  // The same pad section as kPad but with no "[Message]" after it, so the text has no window to go
  // to.
  Load("1", "[Pad]\ntype=sprite\nstage=0\nxs=300\nys=90\nmedalX=46\nmedalY=45\nignore=pad.tga\n");
  EXPECT_EQ(FindChildByName(&Pad(0), "Message"), nullptr);
  holder->ShowAchievement(medal, u"m", {0, 0});
  Steps(1000 / kStep);
  EXPECT_EQ(Pad(0).padState, UIAchPad::kShowing);
  const Box drawn = MedalDrawn(0);
  EXPECT_NEAR(drawn.CentreX(), 713 + 46, 1.0f);
}

TEST_F(AchievementPads, WithoutTheSparklePrototypeThePadsStillWork) {
  // Freed before Load because a pad gets its sparkle while it is loaded. TearDown frees the
  // effects a second time, so that call must accept an empty registry.
  FxManager::FreeEffects();
  Load("1");
  EXPECT_EQ(Pad(0).sparkle, nullptr);
  holder->ShowAchievement(medal, u"m", {0, 0});
  Steps(7025 / kStep);
  EXPECT_EQ(Pad(0).padState, UIAchPad::kIdle);
}

}  // namespace
