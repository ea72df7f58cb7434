// The opening logo while it clears from black, the exit question open over the menu
// background, the story screens and the achievements book at rest and mid-turn: made from the
// sample content with the generated art, drawn on the software device, against golden pictures.
// HV_UPDATE_GOLDEN=1 writes the pictures instead of comparing.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/art_files.h"
#include "engine/gr/blit.h"
#include "engine/gr/sprite_list.h"
#include "engine/gr/sprite_load.h"
#include "engine/sys/user.h"
#include "game/core/achievements/achievement_hooks.h"
#include "game/core/achievements/achievements.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/players/player_list.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/particles/random_mt.h"
#include "game/fx/registry/effect_registry.h"
#include "game/ui/menu/book.h"
#include "game/ui/menu/comics.h"
#include "game/ui/menu/dialog.h"
#include "game/ui/menu/end_screens.h"
#include "game/ui/menu/game_loading.h"
#include "game/ui/menu/global_map.h"
#include "game/ui/menu/level_loading.h"
#include "game/ui/menu/logo.h"
#include "game/ui/menu/main_menu.h"
#include "game/ui/menu/options_dialog.h"
#include "game/ui/menu/players_dialog.h"
#include "game/ui/menu/scores.h"
#include "test_paths.h"
#include "tests/gr/gr_fixture.h"
#include "tests/gr/png_writer.h"
#include "tests/ui/sample_run.h"

namespace uitest {
namespace {

enum Result { kMatch = kGoldenMatch, kLoadProblem = 3, kNoWindow = 4 };

struct GoldenRun {
  std::string folder;
  std::shared_ptr<grtest::HostRecord> host;
  std::string golden;      // file name below tests/data/menu
  int (*draw)() = nullptr;  // draws the frame; kMatch when it could
};

int compareFrame(GoldenRun& run) {
  if (!run.host->messages.empty()) {
    for (const std::string& m : run.host->messages) std::fprintf(stderr, "%s\n", m.c_str());
    return kLoadProblem;
  }
  return compareWithGolden(std::string(HV_TEST_DATA) + "/menu/" + run.golden, run.folder);
}

int renderAndCompare(void* argument) {
  GoldenRun& run = *static_cast<GoldenRun*>(argument);
  if (chdir(run.folder.c_str()) != 0) return kNoWindow;
  grLoadSpriteList("data/fonts/fonts.ini");
  grBeginFrame();
  const int drawn = run.draw();
  if (drawn != kMatch) return drawn;
  return compareFrame(run);
}

// The first logo half a second into its clearing.
int drawLogo() {
  std::unique_ptr<UILogo> logo(CreateStartLogo());
  if (!logo || !logo->picture) return kNoWindow;
  for (int step = 0; step < 20; ++step) logo->Update(25);
  logo->Draw();
  return kMatch;
}

// The exit question, open, over the menu background.
int drawExitQuestion() {
  CSprite* background = grLoadSprite("data/menu/background.jpg", nullptr, 0);
  std::unique_ptr<Menu::UIDialog> dialog(Menu::CreateQuestionDialog("Exit"));
  if (!background || !dialog || dialog->ChildCount() != 4) return kNoWindow;
  for (int step = 0; step < 20; ++step) dialog->Update(25);
  grDrawSprite(0, 0, background, 0);
  dialog->Draw();
  grReleaseSprite(background);
  return kMatch;
}

void steps(UIWnd& window, int n) {
  for (int i = 0; i < n; ++i) window.Update(25);
}

// The start-up screen on its prompt: the fade-in, the eleven steps (no stage runs here).
int drawStartUpPrompt() {
  std::unique_ptr<Menu::UIGameLoading> screen(Menu::CreateAppLoadingScreen());
  if (!screen) return kNoWindow;
  steps(*screen, 40 + 11);
  if (screen->phase != Menu::UILoadingMenu::kWaiting) return kNoWindow;
  screen->Draw();
  return kMatch;
}

// The level-loading screen of a first lesson with its hint, the load done, on its prompt.
int drawLevelLoading() {
  std::unique_ptr<Menu::UILevelLoading> screen(Menu::CreateLevelLoadingScreen({}, 1));
  if (!screen) return kNoWindow;
  steps(*screen, 41);
  if (screen->phase != Menu::UILoadingMenu::kWaiting) return kNoWindow;
  screen->Draw();
  return kMatch;
}

// The main menu of a first start (no player, no menu map loaded) with the name dialog open.
int drawMenuWithNameDialog() {
  std::unique_ptr<Menu::UIMainMenu> menu(Menu::CreateMainMenuScreen());
  if (!menu || menu->DialogKindOpen() != Menu::UIMainMenu::kPlayers) return kNoWindow;
  steps(*menu, 40);
  menu->Draw();
  return kMatch;
}

// A dialog fully open over the menu background.
int drawOpenDialog(UIWnd* dialog) {
  std::unique_ptr<UIWnd> owned(dialog);
  CSprite* background = grLoadSprite("data/menu/background.jpg", nullptr, 0);
  if (!background || !owned) return kNoWindow;
  steps(*owned, 20);
  grDrawSprite(0, 0, background, 0);
  owned->Draw();
  grReleaseSprite(background);
  return kMatch;
}

int drawPlayers() {
  for (const char16_t* name : {u"Ada", u"Bo", u"Cyrille"}) gPlayerList.Add(name);
  auto* dialog = Menu::CreatePlayersDialog(&gPlayerList);
  if (dialog) {
    dialog->selected.Append(u"Bo");
    dialog->Refresh();
  }
  return drawOpenDialog(dialog);
}

int drawOptions() {
  cPlayerProfile profile;
  profile.musicVolume = 0.6f;
  profile.soundVolume = 0.8f;
  return drawOpenDialog(Menu::CreateOptionsDialog(&profile));
}

// The global map's windows (no world map loaded) with the box of level 3: 02:05, 1234 points.
int drawGlobalMapBox() {
  std::unique_ptr<Menu::UIGlobalMap> screen(Menu::CreateGlobalMapScreen());
  if (!screen || !screen->infoBox) return kNoWindow;
  screen->infoBox->Show(3, 1234, 125, 400, 300);
  steps(*screen, 30);
  screen->Draw();
  return kMatch;
}

void run(UIWnd& screen, int ms) {
  for (int t = 0; t < ms; t += 25) screen.Update(25);
}

// Comics 1 after its fade-in, the text half typed, the fire from a seeded generator.
int drawComics1() {
  PresentationRandom().Seed(7);
  std::unique_ptr<Menu::UIComics> comics(Menu::CreateComicsScreen(1));
  if (!comics || comics->ChildCount() != 4) return kNoWindow;
  run(*comics, 2000);
  comics->Draw();
  return kMatch;
}

// Comics 6 with its second page faded in and its text complete.
int drawComics6SecondPage() {
  std::unique_ptr<Menu::UIComics> comics(Menu::CreateComicsScreen(6));
  if (!comics || comics->ChildCount() != 5) return kNoWindow;
  run(*comics, 1025);
  comics->OnKeyDown(' ', 0);
  run(*comics, 300);
  comics->OnKeyDown(' ', 0);
  run(*comics, 100);
  comics->Draw();
  return kMatch;
}

template <class Screen>
int drawShown(Screen* (*create)()) {
  std::unique_ptr<Screen> screen(create());
  if (!screen || screen->ChildCount() != 2) return kNoWindow;
  run(*screen, 2000);
  screen->Draw();
  return kMatch;
}
int drawWin() { return drawShown(Menu::CreateWinScreen); }
int drawLast() { return drawShown(Menu::CreateLastScreen); }

// The final scores with the player's row, from a fresh user folder.
int drawFinalScores() {
  char here[4096];
  if (!getcwd(here, sizeof here)) return kNoWindow;
  sysUseUserFolder((std::string(here) + "/user").c_str());
  std::unique_ptr<Menu::UIScores> scores(Menu::CreateScoresDialog(u"Rowan", 95000, Menu::UIScores::kFinal));
  if (!scores) return kNoWindow;
  run(*scores, 500);
  scores->Draw();
  return kMatch;
}

#ifdef HV_FXGEN
// The book with a player's medals (bronze and silver of the first achievement, gold of the
// fourth), the pointer over the silver one; ms after the right arrow's press, or none.
int drawBook(int turnMs) {
  const std::string particles = std::string(HV_FXGEN) + " " + HV_CONTENT_DIR + "/fx/particles.ini data/fx/particles > /dev/null";
  if (std::system(particles.c_str()) != 0 || !Core::AnimationManager().Load()) return kLoadProblem;
  FxManager::LoadEffects();
  Game::InstallAchievementHooks();
  Game::gAchievements = new Game::cAchievements();
  Game::gAchievements->Init();
  PresentationRandom().Seed(11);
  RandomMT::SeedByValue(11);  // the particles' own generator
  i32 counters[Game::kAchievementCount] = {};
  counters[0] = Game::gAchievements->Threshold(0, 1);
  counters[3] = Game::gAchievements->Threshold(3, 2);
  std::unique_ptr<Menu::UIBook> book(Menu::CreateBook(counters, Menu::UIBook::kAfterScores));
  if (!book || !book->rightArrow) return kNoWindow;
  const Point silver = Game::gAchievements->MedalPoint(0, 0, 1);
  book->OnMouseMove(0, uiPoint(silver.x, silver.y));
  run(*book, 400);
  if (turnMs >= 0) {
    const u32 arrow = uiPoint(book->rightArrow->x + 10, book->rightArrow->y + 10);
    book->OnMouseMove(0, arrow);
    run(*book, 50);
    book->OnKeyDown(kUIKeyLeftButton, arrow);
    run(*book, turnMs);
    if (book->turning == 0) return kNoWindow;
  }
  book->Draw();
  book.reset();
  delete Game::gAchievements;
  Game::gAchievements = nullptr;
  FxManager::FreeEffects();
  return kMatch;
}
int drawBookAtRest() { return drawBook(-1); }
int drawBookMidTurn() { return drawBook(150); }
#endif

class MenuGolden : public grtest::GrTest {
protected:
  void SetUp() override {
    software = true;
    install();
    ASSERT_EQ(init(), 0);
  }
  void check(const char* golden, int (*draw)()) {
    testsupport::TempDir dir;
    ASSERT_TRUE(makeSampleRunFolder(dir));
    GoldenRun run{dir.path(), host, golden, draw};
    const int status = testsupport::runInChild(renderAndCompare, &run);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kMatch);
  }
};

TEST_F(MenuGolden, TheLogoClearingFromBlack) { check("logo_clearing.png", drawLogo); }

TEST_F(MenuGolden, TheExitQuestionOpen) { check("dialog_exit.png", drawExitQuestion); }

TEST_F(MenuGolden, TheStartUpScreenOnItsPrompt) { check("startup_prompt.png", drawStartUpPrompt); }

TEST_F(MenuGolden, TheLevelLoadingScreenWithItsHint) { check("level_loading.png", drawLevelLoading); }

TEST_F(MenuGolden, TheMainMenuOfAFirstStartWithTheNameDialog) { check("main_menu_name.png", drawMenuWithNameDialog); }

TEST_F(MenuGolden, ThePlayersWithTheSecondMarked) { check("players.png", drawPlayers); }

TEST_F(MenuGolden, TheOptions) { check("options.png", drawOptions); }

TEST_F(MenuGolden, TheGlobalMapWithALevelsBox) { check("global_map_box.png", drawGlobalMapBox); }
TEST_F(MenuGolden, ComicsOneWithItsFire) { check("comics1.png", drawComics1); }
TEST_F(MenuGolden, ComicsSixSecondPage) { check("comics6_page7.png", drawComics6SecondPage); }
TEST_F(MenuGolden, TheWinScreen) { check("win.png", drawWin); }
TEST_F(MenuGolden, TheLastScreen) { check("last.png", drawLast); }
TEST_F(MenuGolden, TheFinalScores) { check("final_scores.png", drawFinalScores); }
#ifdef HV_FXGEN
TEST_F(MenuGolden, TheBookAtRestWithAMedalsHint) { check("book_rest.png", drawBookAtRest); }
TEST_F(MenuGolden, TheBookMidTurn) { check("book_turn.png", drawBookMidTurn); }
#endif

}  // namespace
}  // namespace uitest
