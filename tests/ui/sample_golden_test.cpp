// The sample widget window, loaded from the content's ini files with the generated art and
// drawn on the software device, against a golden picture.
// HV_UPDATE_GOLDEN=1 writes the picture instead of comparing.
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/art_files.h"
#include "engine/gr/font.h"
#include "engine/gr/sprite_list.h"
#include "engine/sys/ini.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_progress.h"
#include "game/core/util/app_text.h"
#include "test_paths.h"
#include "tests/gr/gr_fixture.h"
#include "tests/gr/png_writer.h"
#include "tests/ui/sample_run.h"

namespace uitest {
namespace {

constexpr const char* kWidgets = "data/interface/widgets.ini";

// The sample window: the sections named by keys "0" to "9" of "Main", each made by its type
// word, added, loaded and set to its "stage".
UIWnd* loadSampleWindow() {
  UIWnd* main = CreateEngineWidget(iniGetString(kWidgets, "Main", "type", ""));
  if (!main) return nullptr;
  main->LoadFromIni(kWidgets, "Main");
  for (int i = 0; i < 10; ++i) {
    char key[2] = {static_cast<char>('0' + i), 0};
    std::string section = iniGetString(kWidgets, "Main", key, "");
    if (section.empty()) break;
    UIWnd* w = CreateEngineWidget(iniGetString(kWidgets, section.c_str(), "type", ""));
    if (!w) continue;
    main->AddChild(w);
    w->LoadFromIni(kWidgets, section.c_str());
    w->state = static_cast<i8>(iniGetInt(kWidgets, section.c_str(), "stage", 0));
  }
  return main;
}

struct SampleRun {
  std::string folder;
  std::shared_ptr<grtest::HostRecord> host;
};

enum Result { kMatch = kGoldenMatch, kLoadProblem = 3, kNoWindow = 4 };

int renderAndCompare(void* argument) {
  SampleRun& run = *static_cast<SampleRun*>(argument);
  if (chdir(run.folder.c_str()) != 0) return kNoWindow;
  grLoadSpriteList("data/fonts/fonts.ini");
  UIWnd root;
  UIWnd* main = loadSampleWindow();
  if (!main) return kNoWindow;
  root.AddChild(main);
  main->MoveFocus(main->IndexOf(FindChildByName(main, "OptionsButton")), 1);
  if (UIWnd* edit = FindChildByName(main, "NameEdit")) {
    edit->state = kUIActive;
    edit->SetValue(kUITextSize);  // the caret after the last character
  }
  if (UIWnd* slider = FindChildByName(main, "VolumeSlider")) slider->SetValue(0.6f);
  for (int step = 0; step < 40; ++step) root.Update(25);  // one second: the caret is on
  grBeginFrame();
  root.Draw();
  if (!run.host->messages.empty()) {
    for (const std::string& m : run.host->messages) std::fprintf(stderr, "%s\n", m.c_str());
    return kLoadProblem;
  }
  return compareWithGolden(std::string(HV_TEST_DATA) + "/ui/sample_widgets.png", run.folder);
}

class SampleWindow : public grtest::GrTest {
protected:
  void SetUp() override {
    software = true;
    install();
    ASSERT_EQ(init(), 0);
  }
};

TEST_F(SampleWindow, DrawsAsTheGoldenPicture) {
  testsupport::TempDir dir;
  ASSERT_TRUE(makeSampleRunFolder(dir));
  SampleRun run{dir.path(), host};
  int status = testsupport::runInChild(renderAndCompare, &run);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kMatch);
}

}  // namespace
}  // namespace uitest
