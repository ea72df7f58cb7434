// The opening logo while it clears from black, and the exit question open over the menu
// background: made from the sample content with the generated art, drawn on the software
// device, against golden pictures. HV_UPDATE_GOLDEN=1 writes the pictures instead of comparing.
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
#include "game/ui/menu/dialog.h"
#include "game/ui/menu/logo.h"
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

}  // namespace
}  // namespace uitest
