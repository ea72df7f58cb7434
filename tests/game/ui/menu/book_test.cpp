// The achievements book: its pads and arrows, three turns to the last page with the arrow going
// at the dark middle, presses during a turn, the pages' fade, the sparkles' curve both ways, the
// close by mode, the book without its page animation or curve points, and what it holds let go.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/anim/animation_manager.h"
#include "game/core/util/screen_calls.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/particles/particle_params.h"
#include "game/fx/registry/effect_registry.h"
#include "game/ui/menu/book.h"
#include "game/ui/menu/book_medals.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/fx/fx_fixture.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace uitest {
namespace {

std::vector<std::string> gCalls;
std::vector<f32> gFades;

constexpr Point kPath[3] = {{100, 600}, {500, 100}, {900, 600}};
constexpr Point kLeftArrow{10, 700}, kRightArrow{970, 700};

std::string bookFile() {
  std::string s = "[Main]\nx=0\ny=0\nxs=1024\nys=768\nPadX=100\nPadY=50\ndeltaX=300\ndeltaY=100\n"
                  "[Pad]\ntype=sprite\nstage=0\nxs=40\nys=20\n"
                  "[Pattern]\ntype=sprite\nstage=0\nx=5\ny=7\nxs=10\nys=10\n"
                  "[Left]\ntype=sprite\nstage=1\nx=10\ny=700\nxs=40\nys=40\n"
                  "[Right]\ntype=sprite\nstage=1\nx=970\ny=700\nxs=40\nys=40\n" +
                  button("BookClose", 500, 720) + "[Back]\ntype=sprite\nstage=0\nxs=1024\nys=768\n[page]\nx=512\ny=400\n";
  for (int i = 0; i < 3; ++i)
    s += "[p" + std::to_string(i) + "]\nx=" + std::to_string(kPath[i].x) + "\ny=" + std::to_string(kPath[i].y) + "\n";
  return s;
}

u32 alphaOf(const UIWnd* w) { return w->color >> 24; }

class Book : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    gCalls.clear();
    gFades.clear();
    text(Menu::kBookFile, bookFile());
    u8 bytes[kParticleFileSize];
    EncodeParticleParams(fxtest::StillParticles(40), bytes);
    text("still.prt", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    FxManager::LoadEffects(text("effects.ini", "[bookEffect]\nfxCount=1\n[bookEffectFx0]\npath=still.prt\n").c_str());
    iniFreeAll();
    cScreenCalls calls;
    calls.onBookClosed = [](i32 mode) { gCalls.push_back("closed " + std::to_string(mode)); };
    SetScreenCalls(calls);
    Menu::cBookMedals medals;
    medals.layout = [](const i32* counters) { gCalls.push_back("layout " + std::to_string(counters[0])); };
    medals.setFade = [](f32 alpha) { gFades.push_back(alpha); };
    Menu::SetBookMedals(medals);
  }
  void TearDown() override {
    book.reset();
    Menu::SetBookMedals({});
    SetScreenCalls({});
    FxManager::FreeEffects();
    Core::AnimationManager().Clear();
    MenuTest::TearDown();
  }
  // The page animation of the registry: 400 ms, not looping.
  void pageAnimation() {
    const std::string strip = solid("page.tga", 16, 16 * 8, 0xFFFFFF);
    const std::string xml =
        animtest::AnimationsXml({"<Animation id=\"Book_page_next\" path=\"" + strip + "\" period=\"400\" frames=\"8\" isLoop=\"0\"/>"});
    ASSERT_TRUE(Core::AnimationManager().Load(text("animations.xml", xml).c_str()));
  }
  Menu::UIBook* open(i32 mode = 0) {
    const i32 counters[23] = {7};
    book.reset(Menu::CreateBook(counters, mode));
    if (book) book->parent = &host;  // the host's report target, not its child
    return book.get();
  }
  // The pointer onto the arrow and its press; whether a turn started.
  bool press(Point arrow) {
    const i32 page = book->page, turning = book->turning;
    const u32 at = uiPoint(arrow.x + 5, arrow.y + 5);
    book->OnMouseMove(0, at);
    book->OnKeyDown(kUIKeyLeftButton, at);
    return book->turning != turning || book->page != page;
  }
  void run(int ms) {
    for (int t = 0; t < ms; t += 25) book->Update(25);
  }
  UIWnd* child(const char* name) { return FindChildByName(book.get(), name); }

  std::unique_ptr<Menu::UIBook> book;
};

TEST_F(Book, PadsAndPatternsInTheirCellsAndTheArrowsAreNoChildren) {
  pageAnimation();
  open();
  ASSERT_EQ(book->ChildCount(), 14);
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 3; ++r) {
      SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
      const UIWnd* pad = book->Child(2 * (3 * c + r));
      const UIWnd* pattern = book->Child(2 * (3 * c + r) + 1);
      EXPECT_STREQ(pad->GetSectionName(), "Pad");
      EXPECT_EQ(pad->x, 100 + 300 * c);
      EXPECT_EQ(pad->y, 50 + 100 * r);
      EXPECT_STREQ(pattern->GetSectionName(), "Pattern");
      EXPECT_EQ(pattern->x, 105 + 300 * c);
      EXPECT_EQ(pattern->y, 57 + 100 * r);
    }
  }
  EXPECT_STREQ(book->Child(12)->GetSectionName(), "BookClose");
  EXPECT_EQ(book->back, book->Child(13));
  EXPECT_STREQ(book->GetSectionName(), "Book");
  ASSERT_TRUE(book->leftArrow && book->rightArrow);
  EXPECT_EQ(book->IndexOf(book->leftArrow.get()), -1);
  EXPECT_EQ(book->leftArrow->parent, nullptr);
  EXPECT_TRUE(book->leftArrow->IsHidden());
  EXPECT_FALSE(book->rightArrow->IsHidden());
  EXPECT_EQ(book->page, 0);
  EXPECT_EQ(book->direction, 0);
  EXPECT_EQ(gCalls, std::vector<std::string>{"layout 7"});
}

// Each press turns one page; the left arrow comes with the first turn, the right one goes at the
// dark middle of the turn that reaches page 3, and no press turns further.
TEST_F(Book, ThreeRightPressesReachTheLastPage) {
  pageAnimation();
  open();
  for (int turn = 1; turn <= 3; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(press(kRightArrow));
    EXPECT_EQ(book->page, turn);
    EXPECT_EQ(book->turning, Menu::UIBook::kTurning);
    EXPECT_FALSE(book->leftArrow->IsHidden());
    run(150);  // t 0.375: alpha 15
    EXPECT_FALSE(book->rightArrow->IsHidden());
    run(50);  // t 0.5: dark
    EXPECT_EQ(book->rightArrow->IsHidden(), turn == 3);
    run(250);
    EXPECT_EQ(book->turning, 0);
    EXPECT_EQ(book->leftArrow->state, kUINormal);
  }
  EXPECT_FALSE(press(kRightArrow));
  EXPECT_EQ(book->page, 3);
  // And back: the right arrow returns with the first turn back, the left one goes at page 0.
  for (int turn = 1; turn <= 3; ++turn) {
    SCOPED_TRACE(-turn);
    ASSERT_TRUE(press(kLeftArrow));
    EXPECT_EQ(book->page, 3 - turn);
    EXPECT_FALSE(book->rightArrow->IsHidden());
    run(450);
  }
  EXPECT_TRUE(book->leftArrow->IsHidden());
  EXPECT_EQ(book->rightArrow->state, kUINormal);
}

TEST_F(Book, APressDuringATurnDoesNothing) {
  pageAnimation();
  open();
  ASSERT_TRUE(press(kRightArrow));
  EXPECT_EQ(book->leftArrow->state, kUIIgnore);
  EXPECT_EQ(book->rightArrow->state, kUIPress);
  run(100);
  for (Point arrow : {kRightArrow, kLeftArrow, kRightArrow}) {
    EXPECT_FALSE(press(arrow));
    EXPECT_EQ(book->page, 1);
    EXPECT_EQ(book->direction, -1);
  }
  run(325);
  EXPECT_EQ(book->turning, 0);
  // The pointer stands on the right arrow: it is lit, the left one is enabled.
  EXPECT_EQ(book->rightArrow->state, kUIActive);
  EXPECT_EQ(book->leftArrow->state, kUINormal);
  EXPECT_TRUE(press(kLeftArrow));
  EXPECT_EQ(book->page, 0);
}

// alpha = 1020 (t - 0.5)^2, truncated, at most 255; "Back" keeps its colour.
TEST_F(Book, ThePagesFadeOutAndInOverATurn) {
  pageAnimation();
  open();
  run(25);
  EXPECT_EQ(alphaOf(book->Child(0)), 255u);
  ASSERT_TRUE(press(kRightArrow));
  struct Case {
    int ms;  // since the press
    u32 alpha;
  } cases[] = {{25, 195}, {100, 63}, {200, 0}, {300, 63}, {375, 195}, {400, 255}};
  int at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    run(c.ms - at);
    at = c.ms;
    EXPECT_EQ(book->PageAlpha(), i32(c.alpha));
    for (const UIWnd* w : {book->Child(0), book->Child(1), book->Child(12)}) EXPECT_EQ(alphaOf(w), c.alpha);
    EXPECT_EQ(alphaOf(book->rightArrow.get()), c.alpha);
    EXPECT_EQ(book->back->color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(gFades.back(), f32(c.alpha) / 255.0f);
  }
}

// The sparkles start at the pressed arrow's end of the curve and fly to the other end.
TEST_F(Book, TheSparklesFlyTheCurveBothWays) {
  pageAnimation();
  open();
  ASSERT_NE(book->effect, nullptr);
  const auto bezier = [](Point a, Point c, Point b, f32 t) {
    const f32 u = 1 - t;
    return FloatPoint{u * u * a.x + 2 * t * u * c.x + t * t * b.x, u * u * a.y + 2 * t * u * c.y + t * t * b.y};
  };
  struct Case {
    Point arrow;
    i32 direction;
    Point from, to;
  } cases[] = {{kRightArrow, -1, kPath[2], kPath[0]}, {kLeftArrow, 1, kPath[0], kPath[2]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    ASSERT_TRUE(press(c.arrow));
    EXPECT_EQ(book->direction, c.direction);
    EXPECT_FLOAT_EQ(book->effect->X(), f32(c.from.x));
    EXPECT_FLOAT_EQ(book->effect->Y(), f32(c.from.y));
    for (int k = 0; k < 4; ++k) {
      book->Update(100);  // moved by the clock before this update
      const FloatPoint expected = bezier(c.from, kPath[1], c.to, 0.25f * k);
      EXPECT_NEAR(book->effect->X(), expected.x, 0.01f) << k;
      EXPECT_NEAR(book->effect->Y(), expected.y, 0.01f) << k;
    }
    book->Update(25);
    EXPECT_EQ(book->turning, 0);
  }
  EXPECT_EQ(book->effect->Random(), &PresentationRandom());
}

// Mode 0 reports to the host, which deletes the book; modes 1 and 2 go to the flow.
TEST_F(Book, TheCloseButtonByMode) {
  pageAnimation();
  struct Case {
    i32 mode;
    std::vector<std::string> calls;
    int hostCommands;
  } cases[] = {{0, {}, 1}, {1, {"closed 1"}, 0}, {2, {"closed 2"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    open(c.mode);
    gCalls.clear();
    journal.clear();
    const int result = book->OnCommand(child("BookClose"));
    EXPECT_EQ(gCalls, c.calls);
    int commands = 0;
    for (const std::string& l : journal) commands += l == "host command BookClose";
    EXPECT_EQ(commands, c.hostCommands);
    if (c.mode != 0) {
      EXPECT_EQ(result, 1);
    }
    // Any other report goes to the host in every mode.
    journal.clear();
    book->OnCommand(child("Back"));
    EXPECT_EQ(journal, std::vector<std::string>{"host command Back"});
  }
}

// Without the page animation the book's own 1,000 ms clock runs once per turn (said once in the
// log); missing curve points are (0, 0), missing pads and patterns give no windows.
TEST_F(Book, WithoutThePageAnimationOrItsCurveTurnsStillEnd) {
  std::filesystem::copy_file(std::string(HV_TEST_DATA) + "/menu/book_plain.ini", dir.file(Menu::kBookFile),
                             std::filesystem::copy_options::overwrite_existing);
  iniFreeAll();
  open();
  EXPECT_EQ(book->ChildCount(), 2);  // BookClose and Back
  for (const FloatPoint& p : book->path) EXPECT_EQ(p, (FloatPoint{0, 0}));
  for (int turn = 1; turn <= 2; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(press(kRightArrow));
    run(975);
    EXPECT_EQ(book->turning, Menu::UIBook::kTurning);
    run(50);
    EXPECT_EQ(book->turning, 0);
    EXPECT_EQ(book->page, turn);
  }
  const std::string log = testsupport::readFile(dir.file("gerr.log"));
  const size_t line = log.find("no animation \"Book_page_next\"");
  EXPECT_NE(line, std::string::npos) << log;
  EXPECT_EQ(line, log.rfind("no animation \"Book_page_next\""));
  EXPECT_NE(log.find(Menu::kBookFile), std::string::npos);
}

// The page animation's reference is given back, the arrows and the sparkles go with the book.
TEST_F(Book, DeletingTheBookGivesBackWhatItHeld) {
  pageAnimation();
  Core::cAnimationManager& registry = Core::AnimationManager();
  const i32 record = registry.FindNamed(Menu::kBookPageAnimation);
  ASSERT_GE(record, 0);
  const i32 before = registry.Record(record).refCount;
  open();
  EXPECT_EQ(registry.Record(record).refCount, before + 1);
  ASSERT_TRUE(press(kRightArrow));
  run(100);
  book->Draw();
  book.reset();
  EXPECT_EQ(registry.Record(record).refCount, before);
}

}  // namespace
}  // namespace uitest
