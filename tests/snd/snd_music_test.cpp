/*
 * Checks music switching through two shared slots in the library state: the current track and a
 * queued one. Playing a name clones its script record; if a track is already sounding, the clone
 * waits in the queue until the old one has faded out. Update passes drive the fades, and each
 * default pass takes 100 off a fade counter that starts at 1000. Replaced tracks are only flagged
 * for release and disappear when finished records are collected.
 */
#include <gtest/gtest.h>

#include <string>

#include "snd/snd_support.h"
#include "test_paths.h"

namespace {

using sndtest::SoundLibrary;

// The callback is a plain function that cannot carry state, so the count is global and SetUp
// resets it.
int g_done = 0;
void countDone(cSound*) { ++g_done; }

class SoundMusic : public SoundLibrary {
protected:
  void SetUp() override {
    // The base has to run first, because the files and the script below are loaded into the
    // library it prepares.
    SoundLibrary::SetUp();
    g_done = 0;
    std::string text = "[main]\nmode=1\nloop=1\nmaxvolume=1\n";
    for (const char* track : {"menu", "level", "done"})
      text += std::string("[") + track + "]\nname=" + numberedWav(std::string(track) + ".wav", 100000) + "\n";
    sndLoadScript(writeFile("music.ini", text).c_str());
  }
  void TearDown() override {
    // Current and queued tracks are let go while the library still exists, before the base takes
    // it down.
    sndReleaseMusic();
    SoundLibrary::TearDown();
  }
  void passes(int n) {
    for (int i = 0; i < n; ++i) pass();
  }
  static cSound* music() { return sndState().music; }
  static cSound* queued() { return sndState().queued; }
};

TEST_F(SoundMusic, FirstTrackStartsWithItsFade) {
  sndPlayMusic("menu", kSndFadeIn, 1, nullptr);
  ASSERT_TRUE(music());
  EXPECT_STREQ(sndGetName(music()), "menu");
  // The current track is a clone, so fading or releasing it leaves the script's record untouched.
  EXPECT_NE(music(), sndFind("menu"));
  EXPECT_TRUE(sndIsPlaying(music()));
  EXPECT_EQ(sndGetFade(music()), kSndFadeIn);
  EXPECT_EQ(music()->variants[0].buffer->volume(), -10000);
  cSound* first = music();
  // Asking for the current track again, in whatever letter case, or for an empty name leaves it
  // playing as it is.
  sndPlayMusic("MENU", kSndFadeIn, 1, nullptr);
  EXPECT_EQ(music(), first);
  sndPlayMusic("", kSndFadeIn, 1, nullptr);
  EXPECT_EQ(music(), first);
}

TEST_F(SoundMusic, SwitchingCrossFadesIntoTheQueuedTrack) {
  sndPlayMusic("menu", kSndFadeIn, 1, nullptr);
  passes(12);
  cSound* old = music();
  sndPlayMusic("level", kSndFadeIn, 1, countDone);
  ASSERT_TRUE(queued());
  EXPECT_STREQ(sndGetName(queued()), "level");
  EXPECT_EQ(music(), old);
  EXPECT_EQ(sndGetFade(old), kSndFadeOutTimed | kSndFadeEndOnCounter);
  EXPECT_FALSE(sndIsPlaying(queued()));
  // Nine passes bring the fade counter to 100, so the old track is still heard; the tenth ends it
  // and starts the queued one.
  passes(9);
  EXPECT_TRUE(sndIsPlaying(old));
  pass();
  ASSERT_TRUE(music());
  EXPECT_STREQ(sndGetName(music()), "level");
  EXPECT_EQ(queued(), nullptr);
  EXPECT_TRUE(sndIsPlaying(music()));
  EXPECT_EQ(sndGetFade(music()), kSndFadeIn);
  EXPECT_TRUE(old->flags & kSndReleaseWhenFinished);
  EXPECT_FALSE(sndIsPlaying(old));
  passes(12);
  EXPECT_EQ(music()->variants[0].buffer->volume(), 0);
  EXPECT_EQ(g_done, 0);  // the queued callback belongs to the new track's fade
}

TEST_F(SoundMusic, QuickSwitchesReleaseTheQueuedTrack) {
  sndPlayMusic("menu", kSndFadeIn, 1, nullptr);
  passes(2);
  sndPlayMusic("level", kSndFadeIn, 1, nullptr);
  cSound* firstQueued = queued();
  passes(3);
  // Asking again for the track already queued changes nothing: three passes have taken the counter
  // from 1000 to 700, and it is not reset.
  sndPlayMusic("level", kSndFadeIn, 1, nullptr);
  EXPECT_EQ(queued(), firstQueued);
  EXPECT_EQ(music()->fadeCounter, 700);  // the fade-out goes on
  // Another name replaces the queued track but keeps the running fade, so seven more passes bring
  // it in. Its loop argument of 0 overrides loop=1 from the script.
  sndPlayMusic("done", kSndFadeIn, 0, nullptr);
  EXPECT_STREQ(sndGetName(queued()), "done");
  sndCollectFinished();
  int records = 0;
  for (cSound* s : sndState().library) records += s != nullptr;
  EXPECT_EQ(records, 3 + 2);  // the script's three, the fading track and the queued one
  passes(7);
  EXPECT_STREQ(sndGetName(music()), "done");
  EXPECT_FALSE(music()->loops());
}

TEST_F(SoundMusic, NoFadeReplacesAtOnce) {
  sndPlayMusic("menu", kSndFadeIn, 1, nullptr);
  cSound* old = music();
  sndPlayMusic("done", 0, 1, nullptr);
  EXPECT_STREQ(sndGetName(music()), "done");
  EXPECT_TRUE(sndIsPlaying(music()));
  EXPECT_EQ(queued(), nullptr);
  // The old record is only flagged and not yet collected, so it can still be read here.
  EXPECT_TRUE(old->flags & kSndReleaseWhenFinished);
}

TEST_F(SoundMusic, StoppedTrackRestartsWhenRequestedAgain) {
  sndPlayMusic("menu", 0, 1, nullptr);
  // Stopping without a fade keeps the track as the current one. Requesting the same name must then
  // restart it, unlike a request while it plays.
  sndStopMusic(0);
  EXPECT_FALSE(sndIsPlaying(music()));
  sndPlayMusic("menu", kSndFadeIn, 1, nullptr);
  EXPECT_TRUE(sndIsPlaying(music()));
  EXPECT_EQ(sndGetFade(music()), kSndFadeIn);
}

TEST_F(SoundMusic, StopMusicFadesOutOnce) {
  sndPlayMusic("menu", 0, 1, nullptr);
  sndStopMusic(kSndFadeOutTimed);
  passes(5);
  // A second stop must not restart the fade: five passes have left 500, and five more end it.
  sndStopMusic(kSndFadeOutTimed);
  EXPECT_EQ(music()->fadeCounter, 500);
  passes(5);
  EXPECT_FALSE(sndIsPlaying(music()));
}

TEST_F(SoundMusic, SwitchDuringAFadeOutStartsTheNewTrackWhenItEnds) {
  sndPlayMusic("menu", 0, 1, nullptr);
  sndStopMusic(kSndFadeOutTimed);
  passes(4);
  sndPlayMusic("level", kSndFadeIn, 1, nullptr);
  // The new track waits for the fade already running, so 600 is left rather than a fresh 1000.
  EXPECT_EQ(music()->fadeCounter, 600);
  passes(6);
  EXPECT_STREQ(sndGetName(music()), "level");
  EXPECT_TRUE(sndIsPlaying(music()));
}

TEST_F(SoundMusic, StopDuringACrossFadeDropsTheQueuedTrack) {
  sndPlayMusic("menu", 0, 1, nullptr);
  sndPlayMusic("level", kSndFadeIn, 1, nullptr);
  cSound* fading = music();
  sndStopMusic(kSndFadeOutTimed);
  // With the queue empty nothing starts when the fade ends, and the silent track stays current.
  EXPECT_EQ(queued(), nullptr);
  passes(10);
  EXPECT_EQ(music(), fading);
  EXPECT_FALSE(sndIsPlaying(fading));
}

TEST_F(SoundMusic, UnknownTracksGiveNoMusic) {
  sndPlayMusic("no-such-track", kSndFadeIn, 1, nullptr);
  EXPECT_EQ(music(), nullptr);
  EXPECT_EQ(sndGetMusic(""), nullptr);
  sndStopMusic(1);
  sndReleaseMusic();
}

TEST_F(SoundMusic, OggFileNamesAreTracks) {
  const std::string ogg = std::string(HV_TEST_DATA) + "/snd/tone_stereo_1s.ogg";
  sndPlayMusic(ogg.c_str(), 0, 0, nullptr);
  ASSERT_TRUE(music());
  EXPECT_EQ(music()->category(), 1);
  EXPECT_TRUE(music()->variants[0].decoder);
  int passes = 0;
  // The limit of 20 keeps a track that fails to end from hanging the test. This one does not loop
  // and ends on the eleventh pass.
  while (sndIsPlaying(music()) && passes < 20) {
    pass();
    ++passes;
  }
  EXPECT_EQ(passes, 11);
}

TEST_F(SoundMusic, ReleaseForgetsCurrentAndQueued) {
  sndPlayMusic("menu", kSndFadeIn, 1, nullptr);
  sndPlayMusic("level", kSndFadeIn, 1, nullptr);
  sndReleaseMusic();
  EXPECT_EQ(music(), nullptr);
  EXPECT_EQ(queued(), nullptr);
  sndCollectFinished();
  int records = 0;
  for (cSound* s : sndState().library) records += s != nullptr;
  // After collection only the script's three records remain; both clones are gone.
  EXPECT_EQ(records, 3);
}

}  // namespace
