// Behaviour tied to the current folder (the music list, the error log), run in a child that moves there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "snd/snd_support.h"

namespace {

using sndtest::SoundLibrary;

// The child's functions capture nothing, so the folder reaches them through this global, which
// must be set before the child starts.
std::string g_folder;

// A child ended by a signal gives -1, which cannot be mistaken for an exit code of 0.
int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

TEST_F(SoundLibrary, MusicListNamesTheTrackFileAndItsLevel) {
  numberedWav("data/snd/theme.wav", 1000);
  numberedWav("data/snd/quiet.wav", 1000);
  writeFile("data/snd/music.ini", "[Theme]\nname=data/snd/theme.wav\nmaxvolume=0.4\n[Quiet]\nname=data/snd/quiet.wav\n");
  g_folder = dir.path();
  // An expectation that fails inside the child would be lost with it, so each check returns its
  // own code and the parent's message shows which one failed.
  const int status = testsupport::runInChild(
      [](void*) -> int {
        if (chdir(g_folder.c_str()) != 0) return 10;
        sndPlayMusic("Theme", 0, 1, nullptr);
        cSound* theme = sndState().music;
        if (!theme || theme->category() != kSndCategoryMusic || !theme->variants[0].decoder) return 11;
        if (theme->level != 0.4f || !sndIsPlaying(theme)) return 12;
        // The track's level comes from maxvolume in its section; without that key it is 1.
        if (sndGetMusic("Quiet") == nullptr || sndGetMusic("Quiet")->level != 1.0f) return 13;
        if (sndGetMusic("Missing") != nullptr) return 14;
        return 0;
      },
      nullptr);
  EXPECT_EQ(exitStatus(status), 0);
}

TEST_F(SoundLibrary, DebugListGoesToTheErrorLog) {
  cSound* effect = record(numberedWav("fx.wav", 44100), 0);
  sndStart(effect, 1);
  // This flag is what the list prints as bAuto=1. The three records also cover the labels: SOUND
  // for category 0, MUSIC for 1 and none for 2.
  sndCreate("tune", 1)->flags |= kSndReleaseWhenFinished;
  sndCreate("other", 2);
  g_folder = dir.path();
  const int status = testsupport::runInChild(
      [](void*) -> int {
        if (chdir(g_folder.c_str()) != 0) return 10;
        sndDBGOut();
        return 0;
      },
      nullptr);
  ASSERT_EQ(exitStatus(status), 0);
  const std::string log = testsupport::readFile(dir.file("gerr.log"));
  const std::string expected = "--------------- sndDBGOut() - START -------------\n"
                               "SoundLib[0]: SOUND name=" + effect->name + " bQuant=0 bAuto=0 IsPlay=1\n"
                               "SoundLib[1]: MUSIC name=tune bQuant=0 bAuto=1 IsPlay=0\n"
                               "SoundLib[2]: name=other bQuant=0 bAuto=0 IsPlay=0\n"
                               "--------------- sndDBGOut() - FINISH -------------\n";
  // A log without the list stops the test here, because substr throws when given npos. Text logged
  // before the list is cut off.
  ASSERT_NE(log.find("START"), std::string::npos) << log;
  EXPECT_EQ(log.substr(log.find("--------------- sndDBGOut")), expected);
}

}  // namespace
