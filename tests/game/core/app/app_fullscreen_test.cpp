// Alt+Enter with a current player: the profile's flag flips and is stored when the mode changes.
#include "engine/sys/sys.h"
#include "game/core/app/app.h"
#include "game/core/players/player_list.h"
#include "tests/game/core/players/user_folder_fixture.h"

namespace uitest {
namespace {

class AppFullscreen : public playertest::UserFolderTest {
protected:
  void TearDown() override {
    while (gPlayerList.Count() > 0) gPlayerList.Delete(0);
    AppFrameState() = cAppFrameState{};
    UserFolderTest::TearDown();
  }
};

TEST_F(AppFullscreen, TheProfileFlagFlipsAndIsStoredWhenTheModeChanges) {
  ASSERT_EQ(sysIsFullScreen() & 1, 0);
  gPlayerList.Add(u"Ann");
  gPlayerList.Select(0);
  cPlayerProfile& profile = gPlayerList.Profile();
  profile.fullScreen = 0;
  ToggleFullscreen();
  EXPECT_EQ(profile.fullScreen, 1);
  EXPECT_TRUE(AppFrameState().fullscreenRequest);
  EXPECT_NE(readUserFile("profgame.ini").find("fullscreen=1"), std::string::npos);
  AppFrameState().fullscreenRequest = false;
  ToggleFullscreen();  // back to the mode in use: nothing to switch, nothing stored
  EXPECT_EQ(profile.fullScreen, 0);
  EXPECT_FALSE(AppFrameState().fullscreenRequest);
  EXPECT_NE(readUserFile("profgame.ini").find("fullscreen=1"), std::string::npos);
}

TEST_F(AppFullscreen, WithoutPlayersOnlyTheSwitchIsRequested) {
  ToggleFullscreen();
  EXPECT_TRUE(AppFrameState().fullscreenRequest);
  EXPECT_EQ(readUserFile("profgame.ini").find("fullscreen"), std::string::npos);
}

}  // namespace
}  // namespace uitest
