// The options dialog: the sliders snap at their ends and act on the sound at once, switching the
// music or sound off and on again; Cancel puts volumes, switches and flags back; OK applies,
// storing and switching the full-screen mode only when it changed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/user.h"
#include "game/ui/menu/options_dialog.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace uitest {
namespace {

// Opens the options dialog on the current player's profile and plays the user by setting a child's
// value or focus and then handing its report to the dialog. The effects are read in three places:
// the child windows, the profile, which the dialog writes while it is open, and the outputs
// recorded by the fixture. A test sets the profile before open(), because those are the settings
// the dialog shows and Cancel returns to. The profile outlives each dialog, so loops set it again
// for every case.
const char* kSwitch = "type=switch\nstage=1\nxs=40\nys=20\n0=Off\n1=On\n";

class Options : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    text(Menu::kOptionsFile, "[Main]\nx=0\ny=0\nxs=1024\nys=768\n" + button("OptionsOk", 10, 10) +
                                 button("OptionsCancel", 100, 10) +
                                 "[Music]\ntype=progress\nstage=1\nx=10\ny=50\nxs=100\nys=10\n"
                                 "[Sound]\ntype=progress\nstage=1\nx=10\ny=80\nxs=100\nys=10\n"
                                 "[Tips]\n" + kSwitch + "[Fullscreen]\n" + kSwitch +
                                 "[Off]\nxs=20\nys=20\n[On]\nxs=20\nys=20\n");
    // Comes after the file is written, so that the next dialog reads this text.
    iniFreeAll();
    players({u"Ann"});
  }
  // A reference into the player list; the dialog gets the address of the same profile, so its
  // changes are visible here without closing it.
  cPlayerProfile& profile() { return gPlayerList.Profile(); }
  std::unique_ptr<Menu::UIOptions> open() {
    std::unique_ptr<Menu::UIOptions> d(Menu::CreateOptionsDialog(&profile()));
    // Cleared after the creation, so that the recorded volumes come only from what the test does
    // next.
    volumes().clear();
    return d;
  }
  // The slider moved to v: its report.
  void slide(Menu::UIOptions& d, const char* name, float v) {
    UIWnd* s = child(&d, name);
    // Setting the value does not tell the dialog by itself; the report that follows makes it snap
    // the slider and act on the sound.
    s->SetValue(v);
    d.OnCommand(s);
  }
};

TEST_F(Options, OpensOnTheProfilesSettings) {
  profile().musicVolume = 0.4f;
  profile().soundVolume = 0.6f;
  profile().tipsOn = 0;
  profile().fullScreen = 1;
  auto d = open();
  EXPECT_FLOAT_EQ(child(d.get(), "Music")->GetValue(), 0.4f);
  EXPECT_FLOAT_EQ(child(d.get(), "Sound")->GetValue(), 0.6f);
  EXPECT_EQ(child(d.get(), "Tips")->focus, 0);
  EXPECT_EQ(child(d.get(), "Fullscreen")->focus, 1);
}

TEST_F(Options, SlidersSnapAtTheirEndsAndSwitchTheSoundWithTheirValue) {
  // The low end is tested on both sides: 0.029 snaps to 0 while 0.03 stays. Near the top, 0.971
  // already becomes 1. The sound goes off only where the value ends at 0.
  struct Case {
    const char* slider;
    float moved, value;
    bool on;
  } cases[] = {
      {"Music", 0.02f, 0.0f, false}, {"Music", 0.98f, 1.0f, true}, {"Music", 0.5f, 0.5f, true},
      {"Sound", 0.029f, 0.0f, false}, {"Sound", 0.971f, 1.0f, true}, {"Sound", 0.03f, 0.03f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(c.moved));
    // The case before may have left a switch off at volume 0. Starting from on at 0.6 keeps out
    // the restore value that turning the music back on would play first.
    profile().musicOn = profile().soundOn = 1;
    profile().musicVolume = profile().soundVolume = 0.6f;
    auto d = open();
    slide(*d, c.slider, c.moved);
    const bool music = std::string(c.slider) == "Music";
    EXPECT_FLOAT_EQ(child(d.get(), c.slider)->GetValue(), c.value);
    EXPECT_FLOAT_EQ(music ? profile().musicVolume : profile().soundVolume, c.value);
    EXPECT_EQ((music ? profile().musicOn : profile().soundOn) != 0, c.on);
    ASSERT_FALSE(volumes().empty());
    // Only the last output is compared, with the snapped value and not the one the slider was
    // moved to; how many came before it is left open.
    EXPECT_EQ(volumes().back().category, music ? kProfileMusicCategory : kProfileSoundCategory);
    EXPECT_FLOAT_EQ(volumes().back().value, c.value);
  }
}

// Turning the music on from off plays the switch's restore value first; the next report sets the
// slider's value.
TEST_F(Options, MusicOffThenHalfPlaysSevenTenthsFirst) {
  profile().musicOn = 0;
  profile().musicVolume = 0.0f;
  auto d = open();
  slide(*d, "Music", 0.5f);
  EXPECT_EQ(profile().musicOn, 1);
  EXPECT_FLOAT_EQ(profile().musicVolume, 0.7f);
  EXPECT_FLOAT_EQ(volumes().back().value, 0.7f);
  slide(*d, "Music", 0.5f);
  EXPECT_FLOAT_EQ(profile().musicVolume, 0.5f);
  EXPECT_FLOAT_EQ(volumes().back().value, 0.5f);
}

TEST_F(Options, CancelPutsVolumesSwitchesAndFlagsBack) {
  profile().musicOn = profile().soundOn = 1;
  profile().musicVolume = 0.6f;
  profile().soundVolume = 0.6f;
  profile().tipsOn = 1;
  profile().fullScreen = 0;
  auto d = open();
  slide(*d, "Sound", 0.2f);
  slide(*d, "Music", 0.0f);  // the music switch goes off
  // The focus is the switch's choice, 0 for Off and 1 for On as in kSwitch; the click then reports
  // it to the dialog.
  child(d.get(), "Tips")->MoveFocus(0, 0);
  click(d.get(), "Tips");
  child(d.get(), "Fullscreen")->MoveFocus(1, 0);
  click(d.get(), "Fullscreen");
  EXPECT_EQ(profile().musicOn, 0);
  EXPECT_EQ(profile().tipsOn, 0);
  EXPECT_EQ(profile().fullScreen, 1);
  // Drops the outputs of the slides, so that the two checked below are Cancel's own: the sound
  // first, then the music.
  volumes().clear();
  click(d.get(), "OptionsCancel");
  EXPECT_FLOAT_EQ(profile().soundVolume, 0.6f);
  EXPECT_FLOAT_EQ(profile().musicVolume, 0.6f);
  EXPECT_EQ(profile().musicOn, 1);
  EXPECT_EQ(profile().soundOn, 1);
  EXPECT_EQ(profile().tipsOn, 1);
  EXPECT_EQ(profile().fullScreen, 0);
  ASSERT_EQ(volumes().size(), 2u);
  EXPECT_EQ(volumes()[0].category, kProfileSoundCategory);
  EXPECT_FLOAT_EQ(volumes()[0].value, 0.6f);
  EXPECT_EQ(volumes()[1].category, kProfileMusicCategory);
  EXPECT_FLOAT_EQ(volumes()[1].value, 0.6f);
  // A later apply keeps the music playing.
  profile().Apply();
  EXPECT_EQ(profile().musicOn, 1);
  EXPECT_FLOAT_EQ(profile().musicVolume, 0.6f);
}

TEST_F(Options, OkStoresAndSwitchesTheScreenModeOnlyWhenItChanged) {
  for (bool change : {false, true}) {
    SCOPED_TRACE(change);
    switches() = 0;
    // 7 is a value the dialog never stores for this setting. Finding it again after OK proves that
    // nothing was written, which a 0 could not tell from a rewritten 0.
    profGameSetInt("main", "fullscreen", 7);
    // Set before opening, so that the click on the switch is a real change from 0 to 1 and the
    // other case leaves the flag as it was.
    profile().fullScreen = 0;
    auto d = open();
    if (change) {
      child(d.get(), "Fullscreen")->MoveFocus(1, 0);
      click(d.get(), "Fullscreen");
    }
    click(d.get(), "OptionsOk");
    i32 stored = 0;
    profGameGetInt("main", "fullscreen", &stored);
    EXPECT_EQ(stored, change ? 1 : 7);
    EXPECT_EQ(switches(), change ? 1 : 0);
  }
}

TEST_F(Options, OkAndCancelGoOnToTheHostAtOnce) {
  for (const char* name : {"OptionsOk", "OptionsCancel"}) {
    SCOPED_TRACE(name);
    journal.clear();
    Menu::UIOptions* d = Menu::CreateOptionsDialog(&profile());
    // The host takes the raw pointer and keeps the dialog until Close, unlike the tests that hold
    // theirs in a unique_ptr.
    host.host.Open(&host, d, 3);
    click(d, name);
    // No update runs between the click and this check, and the entry says "command" instead of
    // "report 3": the button's command passes straight through without waiting for a closing.
    EXPECT_EQ(journal, Journal{std::string("host command ") + name});
    host.host.Close();
  }
}

}  // namespace
}  // namespace uitest
