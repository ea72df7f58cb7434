// The object hint: where its window goes on the screen, the fades of the hint icon, the modes
// and layout of the window built from a small hint file, and a fill that leaves the game as it
// found it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sys/ini.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/app_text.h"
#include "game/map/icons/hint_info.h"
#include "game/map/icons/object_info.h"
#include "tests/game/map/workers/worker_world.h"

namespace {

using Icon::cHintInfo;
using Icon::cObjectInfo;

// Sizes the layout checks count on: Name 180 x 20, Status 180 x 16, the work line 180 x 14,
// the labels 40 x 24, the icons 40 x 24.
constexpr const char* kHintIni =
    "[Main]\ndistanceFromUpperEdgeToName=8\ndistanceFromNameToStatus=2\ndistanceFromStatusToRest=6\n"
    "[Name]\ntype=text\nxs=180\nys=20\n[Status]\ntype=text\nxs=180\nys=16\n"
    "[OperationStatus]\ntype=text\nxs=180\nys=14\n"
    "[Spend]\ntype=text\nx=-90\nxs=40\nys=24\n[SpendSign]\ntype=text\nx=-45\nxs=8\nys=8\n"
    "[Get]\ntype=text\nx=-90\nxs=40\nys=24\n[GetSign]\ntype=text\nx=-45\nxs=8\nys=8\n"
    "[Line]\ntype=text\nxs=170\nys=2\n"
    "[ShortFall]\ntype=text\nx=-95\nxs=50\nys=24\nsizeIncrease=12\n"
    "[ResourcesBox]\ntype=box\nx=20\nys=24\n[ResourcesBox2]\ntype=box\nys=24\n[ExchangeBox]\ntype=box\nys=24\n"
    "[Arrow]\ntype=text\nxs=20\nys=20\n"
    "[Frame]\ntype=frame\n[Frame2]\ntype=frame\n[Dot1]\ntype=text\nxs=10\nys=10\n[Dot2]\ntype=text\nxs=10\nys=10\n";

// Writes one text section of 40 x 24 for each resource. The section names come from
// GetResourceName, so the resource name table has to be created before this is called.
std::string ResourceIconsIni() {
  std::string text;
  for (i32 r = 0; r < kResourceCount; ++r) text += std::string("[") + GetResourceName(r) + "]\ntype=text\nxs=40\nys=24\n";
  return text;
}

// A worker level with the hint files written to its folder and a window loaded from them. A test
// can pass its own hint file to check what happens when parts are missing.
struct HintWorld : workertest::World {
  explicit HintWorld(std::vector<std::string> grid = workertest::OpenGrid(), const char* hintIni = kHintIni)
      : World(std::move(grid)) {
    // Must come first: the resource file written below takes its section names from this table.
    CreateResourceNameTable();
    dir.write("data/hint/hint.ini", hintIni);
    dir.write("data/hint/hintResources.ini", ResourceIconsIni());
    // Each world writes its files under the same two names but with text that may differ.
    // Forgetting both before the load keeps the window from being built on the text of an earlier
    // test.
    iniForget(cHintInfo::kFile);
    iniForget(cHintInfo::kResourcesFile);
    window = std::make_unique<cHintInfo>();
    window->LoadFromIni(cHintInfo::kFile, cHintInfo::kSection);
  }
  UIWnd* Part(const char* name) const { return window->Part(name); }
  // A part the file does not define counts as not shown, so a false answer alone does not prove
  // that the part exists and is hidden.
  bool Shown(const char* name) const { return Part(name) != nullptr && !Part(name)->IsHidden(); }
  // A hint icon for the object, its window this world's.
  cObjectInfo& HintOf(const Map::cObject& parent) {
    // The hint borrows the world's window, which is declared before it and so outlives it. A
    // second call replaces the hint and leaves the earlier reference dangling.
    hint = std::make_unique<cObjectInfo>(window.get());
    hint->parentId = parent.id;
    hint->boundXS = 100;
    hint->boundYS = 50;
    return *hint;
  }
  std::unique_ptr<cHintInfo> window;
  std::unique_ptr<cObjectInfo> hint;
};

// Resources not named keep the amount a new vector gives them; if one is named twice, the later
// amount stands.
cResourceVector Row(std::initializer_list<std::pair<i32, i32>> amounts) {
  cResourceVector row;
  for (const auto& [resource, amount] : amounts) row.At(resource) = amount;
  return row;
}

// A producer's way of answering: a request the stock covers without a cost is taken back.
class ForgetfulSite : public workertest::TestSite {
public:
  // Changes the site from inside what looks like a query. A fill that asks this question must put
  // the request back, and that is what the test using this class checks.
  bool CanPayOperation(cResourceVector&, cResourceVector&) override {
    requested = 0;
    return true;
  }
};

// The cases use a half width of 100 and a half height of 50. Away from the top the window's edges
// are held between 115 - 100 = 15 and 909 + 100 = 1009. Pinned below the top it sits at y 95 and
// keeps larger margins, from 180 - 100 = 80 to 864 + 100 = 964, so x 150 is moved there although
// it would fit lower down.
TEST(HintAnchor, TheWindowStaysOnTheScreenAndIsPinnedBelowTheTop) {
  struct Case {
    const char* what;
    Point p;
    i32 hw;
    Point anchor;
    bool pinned;
  } cases[] = {
      {"in the middle", {500, 400}, 100, {500, 400}, false},
      {"5 px from the left", {5, 400}, 100, {115, 400}, false},
      {"near the right", {950, 400}, 100, {909, 400}, false},
      {"near the top", {500, 60}, 100, {500, 95}, true},
      {"near the top and the left", {150, 60}, 100, {180, 95}, true},
      {"near the top and the right", {900, 60}, 100, {864, 95}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool pinned = false;
    const Point anchor = cObjectInfo::AnchorFor(c.p, c.hw, 50, pinned);
    EXPECT_EQ(anchor.x, c.anchor.x);
    EXPECT_EQ(anchor.y, c.anchor.y);
    EXPECT_EQ(pinned, c.pinned);
  }
}

// Whether the hint would draw now, and at what alpha.
bool Draws(const cObjectInfo& hint) {
  // Hidden overrides everything. A hint that is fading out still draws, while one that is opening
  // has to wait for its delay to finish.
  return !hint.Has(Map::ObjectFlags::Hidden) && (hint.closing || hint.delayTimer.Has(kTimerFinished));
}

// In steps of 25 ms the delay takes 12, so 11 steps (275 ms) must show nothing. The fade starts at
// 0 on the twelfth, and 6 further steps are half of its 300 ms: 255 / 2 = 127.5.
TEST(HintFade, ShownAfter300MsFadedInOver300AndOutAtOnceOrAfter1000) {
  cObjectInfo hint(nullptr);
  EXPECT_TRUE(hint.Has(Map::ObjectFlags::Hidden));
  EXPECT_FALSE(hint.Has(Map::ObjectFlags::Pickable));
  hint.SetHidden(false);
  EXPECT_FALSE(Draws(hint));
  for (int i = 0; i < 11; ++i) hint.Update(25);
  EXPECT_FALSE(Draws(hint));
  hint.Update(25);
  EXPECT_TRUE(Draws(hint));
  EXPECT_FLOAT_EQ(hint.alpha, 0.0f);
  for (int i = 0; i < 6; ++i) hint.Update(25);
  EXPECT_NEAR(hint.alpha, 127.5f, 0.01f);
  for (int i = 0; i < 6; ++i) hint.Update(25);
  EXPECT_TRUE(hint.fadeTimer.Has(kTimerFinished));

  struct Case {
    bool delayed;
    // The fade out takes 300 / 25 = 12 steps and the last one hides the hint, so it is visible
    // after 11. A delayed hide waits 1000 / 25 = 40 steps more: visible after 51 and gone after
    // 52.
    int stepsVisible;
  } cases[] = {{false, 11}, {true, 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delayed);
    cObjectInfo shown(nullptr);
    shown.SetHidden(false);
    // 24 steps are the 300 ms delay and the 300 ms fade in, so both cases start closing from a
    // fully opened hint.
    for (int i = 0; i < 24; ++i) shown.Update(25);
    shown.StartHide(c.delayed);
    for (int i = 0; i < c.stepsVisible; ++i) shown.Update(25);
    EXPECT_TRUE(Draws(shown));
    shown.Update(25);
    EXPECT_TRUE(shown.Has(Map::ObjectFlags::Hidden)) << "the last fade step hides it";
  }
}

TEST(HintWindow, FullLayoutStacksTheLinesAndRowsInsideTheFrame) {
  HintWorld w;
  const cResourceVector spend = Row({{ResourceWood, 2}});
  const cResourceVector gain = Row({{ResourceStone, 1}});
  Icon::cHintContent content;
  content.name = u"Mill";
  content.stateKey = "#SITE_WELL";
  content.spend = &spend;
  content.gain = &gain;
  w.window->Fill({500, 400}, {100, 50}, 255, content);
  w.window->Draw();
  EXPECT_EQ(w.window->x, 400);
  EXPECT_EQ(w.window->xs, 200);
  // The window's middle is x 500 and its top 400 - 50 = 350. The name, 180 wide, starts at 500 -
  // 90 = 410 and lies 8 below the top at 358. The status follows at 358 + 20 + 2 = 380 and the
  // first row at 380 + 16 + 6 = 402.
  EXPECT_EQ(w.Part("Name")->x, 410);
  EXPECT_EQ(w.Part("Name")->y, 358);
  EXPECT_EQ(w.Part("Status")->y, 380);
  EXPECT_EQ(w.Part("Spend")->x, 410);
  EXPECT_EQ(w.Part("Spend")->y, 402);
  EXPECT_EQ(w.Part("Get")->y, 426);
  EXPECT_EQ(w.Part("Line")->y, 424);
  EXPECT_EQ(w.Part("Line")->xs, 170);
  EXPECT_TRUE(w.Shown("Line"));
  EXPECT_TRUE(w.Shown("Wood"));
  // Gained resources are shown by a second set of icons with the suffix 2, so that one resource
  // can stand in both rows at once.
  EXPECT_FALSE(w.Shown("Stone"));
  EXPECT_TRUE(w.Shown("Stone2"));
  EXPECT_EQ(w.Part("Frame")->y, 350);
  // The Get row ends at 426 + 24 = 450; with 8 px below it the frame ends at 458, which is 108
  // under its top at 350.
  EXPECT_EQ(w.Part("Frame")->ys, 108);
  EXPECT_EQ(w.window->ys, 108);
  EXPECT_EQ(w.Part("Frame")->state, 0);
  EXPECT_FALSE(w.Shown("Frame2"));
}

// In the compact mode one icon narrows the window to 170 and two bring it back to 200. In a
// shortfall the window keeps 200 while the frame is drawn 12 px wider on both sides, the
// sizeIncrease of the file: 200 + 24 = 224.
TEST(HintWindow, ModesChangeTheWidthTheFrameAndTheRows) {
  struct Case {
    const char* what;
    bool getShown;
    bool lacks;
    bool exchange;
    i32 spendIcons;
    i32 width;          // the window's width at its fill
    i32 drawnFrameWidth;  // the frame's width as drawn
    bool frame2;
  } cases[] = {
      {"full", true, false, false, 1, 200, 200, false},
      {"compact, one icon", false, false, false, 1, 170, 170, true},
      {"compact, two icons", false, false, false, 2, 200, 200, true},
      {"shortfall", true, true, false, 1, 200, 224, false},
      {"exchange", true, false, true, 1, 200, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HintWorld w;
    cResourceVector spend = Row({{ResourceWood, 2}});
    if (c.spendIcons == 2) spend.At(ResourceWater) = 1;
    const cResourceVector gain = Row({{ResourceStone, 3}});
    Icon::cHintContent content;
    content.name = u"Mill";
    content.spend = &spend;
    content.gain = &gain;
    content.getShown = c.getShown;
    content.lacks = c.lacks;
    // The two flags are set together here, so these cases do not tell which of them hides the Get
    // row and which changes the frame's state.
    content.blocked = c.lacks;
    content.exchange = c.exchange;
    w.window->Fill({500, 400}, {100, 50}, 255, content);
    EXPECT_EQ(w.window->xs, c.width);
    EXPECT_EQ(w.window->x + w.window->xs, 600) << "the right edge stays";
    w.window->Draw();
    const UIWnd* frame = w.Part(c.frame2 ? "Frame2" : "Frame");
    EXPECT_EQ(frame->xs, c.drawnFrameWidth);
    EXPECT_EQ(w.Shown("Frame2"), c.frame2);
    EXPECT_EQ(w.Shown("Name"), !c.frame2);
    EXPECT_EQ(w.Shown("ShortFall"), c.lacks);
    EXPECT_EQ(w.Shown("Wood"), !c.exchange);
    // An exchange uses its own icon sets: suffix 3 for what is spent and suffix 4 for what is
    // gained, while the plain icons stay hidden.
    EXPECT_EQ(w.Shown("Wood3"), c.exchange);
    EXPECT_EQ(w.Shown("Stone4"), c.exchange);
    EXPECT_EQ(w.Shown("Stone2"), c.getShown && !c.lacks && !c.exchange);
    EXPECT_EQ(w.Shown("Get"), c.getShown && !c.lacks && !c.exchange);
    EXPECT_EQ(w.Part("Frame")->state, c.lacks ? 1 : 0);
  }
}

TEST(HintWindow, TheWorkLineHidesTheRowsAndTheBarStandsBelowIt) {
  HintWorld w;
  const cResourceVector spend = Row({{ResourceWood, 2}});
  Icon::cHintContent content;
  content.name = u"Mill";
  content.operationKey = "#SITE_WELL";
  content.spend = &spend;
  content.gain = &spend;
  w.window->SetProgress(true, 0.5f, false);
  w.window->Fill({500, 400}, {100, 50}, 255, content);
  w.window->Draw();
  EXPECT_TRUE(w.Shown("OperationStatus"));
  // The key itself has 10 characters, so a length of 8 shows that the text behind the key was put
  // in and not the key.
  EXPECT_EQ(WideLength(w.Part("OperationStatus")->text), 8);
  EXPECT_FALSE(w.Shown("Wood"));
  EXPECT_FALSE(w.Shown("Spend"));
  // Name at 358, its 20 px and 6 below: the work line 5 px above 384, the bar 10 px below.
  EXPECT_EQ(w.Part("OperationStatus")->y, 379);
  // Without a state line the rest starts at 358 + 20 + 6 = 384. The line's own 14 px, 12 more for
  // the bar and 10 below end the window at 420, which is 70 under its top.
  EXPECT_EQ(w.window->ys, 384 + 14 + 12 + 10 - 350);
}

TEST(HintWindow, AFileWithoutBoxesOrFramesFillsAndDrawsWhatItHas) {
  HintWorld w(workertest::OpenGrid(), "[Main]\n[Name]\ntype=text\nxs=100\nys=20\n[Get]\ntype=text\nxs=40\nys=20\n");
  const cResourceVector spend = Row({{ResourceWood, 2}});
  Icon::cHintContent content;
  content.name = u"Mill";
  content.spend = &spend;
  content.gain = &spend;
  // A shortfall and an exchange are asked for together, so that the fill reaches for the shortfall
  // part, the boxes and the frames this file does not define.
  content.lacks = true;
  content.exchange = true;
  w.window->SetProgress(true, 0.3f, true);
  w.window->Fill({500, 400}, {100, 50}, 128, content);
  w.window->Draw();
  EXPECT_TRUE(w.Shown("Name"));
  EXPECT_TRUE(w.Shown("Wood")) << "an icon without its box stays where it is";
}

TEST(HintFill, AFillLeavesTheRequestAndThePathCacheAsTheyWere) {
  HintWorld w;
  w.AddBarn({30, 40});
  w.SpawnWorker();
  ForgetfulSite* site = w.Add(std::make_unique<ForgetfulSite>(), Point{200, 150});
  site->requested = 1;
  // The number of free entries is the measure: if the fill had stored a path, fewer would be left
  // afterwards. Storing must also be switched on again, or later searches would no longer fill the
  // cache.
  const cPathCacheStats before = w.finder->Cache().GetStats();
  cObjectInfo& hint = w.HintOf(*site);
  EXPECT_FALSE(hint.FillHint({500, 400}, 255));
  EXPECT_EQ(site->requested, 1);
  EXPECT_EQ(w.finder->Cache().GetStats().freeEntries, before.freeEntries);
  EXPECT_TRUE(w.finder->CacheStoring());
}

TEST(HintFill, ARequestedObjectTheWorkersCannotReachShowsTheNoPathText) {
  HintWorld w(workertest::GridWithPocket(10, 5));
  // The key gets a text of known length, 6 characters, which is checked below. The file is
  // forgotten after the write so that this text is the one looked up.
  w.dir.write("data/translation.ini", "#OBJECT_HINT_NOPATH=No way\n");
  iniForget("data/translation.ini");
  w.AddBarn({30, 40});
  w.SpawnWorker();
  workertest::TestSite* site = w.AddSite({120, 70});
  site->requested = 1;
  cObjectInfo& hint = w.HintOf(*site);
  EXPECT_TRUE(hint.FillHint({500, 400}, 255));
  EXPECT_TRUE(w.Shown("OperationStatus"));
  EXPECT_EQ(WideLength(w.Part("OperationStatus")->text), 6);
  EXPECT_FALSE(w.Shown("Spend"));
  EXPECT_FALSE(w.Shown("Get"));
  EXPECT_EQ(w.Part("Frame")->state, 1);
  // Without a request the same unreachable site is an ordinary one again. The window is reused, so
  // the second fill must also take back the frame state the first one set.
  site->requested = 0;
  EXPECT_FALSE(hint.FillHint({500, 400}, 255));
  EXPECT_EQ(w.Part("Frame")->state, 0);
}

}  // namespace
