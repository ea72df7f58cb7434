// The sample hint window, from the content's hint files with the generated art, filled for a
// broken producer (name, state line, spend and gain rows) and for one at work (the work line and
// its bar), drawn on the software device against a golden picture.
// HV_UPDATE_GOLDEN=1 writes the picture instead of comparing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/gr/gr.h"
#include "engine/gr/sprite_list.h"
#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/economy/resource_names.h"
#include "game/map/icons/hint_info.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tests/gr/gr_fixture.h"
#include "tests/ui/sample_run.h"

namespace {

namespace fs = std::filesystem;

struct HintRun {
  std::string folder;
};

int DrawHints(void* argument) {
  const HintRun& run = *static_cast<HintRun*>(argument);
  if (chdir(run.folder.c_str()) != 0) return 4;
  grLoadSpriteList("data/fonts/fonts.ini");
  CreateResourceNameTable();
  if (!Core::AnimationManager().Load()) return 5;
  Icon::cHintInfo window;
  window.LoadFromIni(Icon::cHintInfo::kFile, Icon::cHintInfo::kSection);
  cResourceVector spend;
  spend.At(ResourceWood) = 4;
  spend.At(ResourceStone) = 2;
  cResourceVector gain;
  gain.At(ResourceWater) = 3;
  Icon::cHintContent broken;
  broken.name = u"Water tower";
  broken.stateKey = "#OBJECT_HINT_BROKEN";
  broken.spend = &spend;
  broken.gain = &gain;
  grBeginFrame();
  window.Fill({300, 300}, {130, 50}, 255, broken);
  window.Draw();
  Icon::cHintContent working;
  working.name = u"Sawmill";
  working.operationKey = "#OBJECT_HINT_REPAIR";
  working.spend = &spend;
  working.gain = &gain;
  window.SetProgress(true, 0.4f, false);
  window.Fill({700, 300}, {130, 50}, 255, working);
  window.Draw();
  window.SetProgress(false, 0.0f, false);
  Icon::cHintContent compact;
  compact.spend = &spend;
  compact.getShown = false;
  window.Fill({500, 600}, {130, 50}, 255, compact);
  window.Draw();
  return uitest::compareWithGolden(std::string(HV_TEST_DATA) + "/ui/hint_window.png", run.folder);
}

class HintGolden : public grtest::GrTest {
protected:
  void SetUp() override {
    software = true;
    install();
    ASSERT_EQ(init(), 0);
  }
};

TEST_F(HintGolden, TheFilledHintsDrawAsTheGoldenPicture) {
  testsupport::TempDir dir;
  fs::copy(HV_RUN_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  HintRun run{dir.path()};
  const int status = testsupport::runInChild(DrawHints, &run);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), uitest::kGoldenMatch);
}

}  // namespace
