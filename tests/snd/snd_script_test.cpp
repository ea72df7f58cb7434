/*
 * Writes small ini scripts and numbered WAV files into a temporary folder, loads them with
 * sndLoadScript and checks the records that sndFind, sndGet and sndPlay then give back. Sections
 * become records, [main] supplies defaults, and playing normally hands out a copy of a record.
 * Time stands still unless a test calls pass(), so a started sound keeps playing until then. The
 * fixture's base opens the sound library before each test and closes it afterwards, so no records
 * carry over.
 */
#include <gtest/gtest.h>

#include <string>

#include "snd/snd_support.h"

namespace {

using sndtest::SoundLibrary;

// click lasts 1000 frames (about 23 ms) and bell 2000 (about 45 ms), so one pass of 100 ms ends
// either of them. Their different sizes also tell which file a variant loaded.
class SoundScript : public SoundLibrary {
protected:
  void SetUp() override {
    SoundLibrary::SetUp();
    click = numberedWav("click.wav", 1000);
    bell = numberedWav("bell.wav", 2000);
    tune = numberedWav("tune.wav", 100000);
  }
  // Each script its own file: the ini cache keeps files it has read.
  std::string script(const std::string& text) { return writeFile("sounds" + std::to_string(++scripts) + ".ini", text); }
  // Raised before it is used, so the first script of a test is sounds1.ini.
  int scripts = 0;
  std::string click, bell, tune;
};

// Three layers of values: a key in the section wins, then [main], then a built-in default. Loops
// sets no minvolume and neither does [main], so it gets 0, while its maxvolume of 0.8 comes from
// [main].
TEST_F(SoundScript, DefaultsComeFromMainThenTheColumn) {
  const std::string file = script("[main]\nloop=1\nmaxvolume=0.8\npan=0.5\n"
                                  "[Loops]\nname=" + click + "\n"
                                  "[Plain]\nname=" + click + "\nloop=0\nminvolume=0.1\nmaxvolume=0.4\npan=-1\n"
                                  "[Tune]\nname=" + tune + "\nmode=1\nonce=1\n");
  sndLoadScript(file.c_str());
  // Lookups ignore case: the sections are written Loops and Plain.
  cSound* loops = sndFind("loops");
  cSound* plain = sndFind("PLAIN");
  cSound* tuneRecord = sndFind("Tune");
  ASSERT_TRUE(loops && plain && tuneRecord);
  // [main] only carries defaults and gets no record of its own.
  EXPECT_EQ(sndFind("main"), nullptr);
  EXPECT_TRUE(loops->loops());
  EXPECT_FALSE(plain->loops());
  EXPECT_EQ(loops->variantCount(), 1);
  EXPECT_FLOAT_EQ(loops->variants[0].maxvolume, 0.8f);
  EXPECT_FLOAT_EQ(loops->variants[0].minvolume, 0.0f);
  EXPECT_FLOAT_EQ(loops->variants[0].pan, 0.5f);
  EXPECT_FLOAT_EQ(plain->variants[0].maxvolume, 0.4f);
  EXPECT_FLOAT_EQ(plain->variants[0].minvolume, 0.1f);
  EXPECT_FLOAT_EQ(plain->variants[0].pan, -1.0f);
  EXPECT_EQ(loops->category(), 0);
  // A category 0 sound keeps no decoder once loaded. Tune has mode=1, which puts it in category 1,
  // and there the decoder stays for streaming.
  EXPECT_FALSE(loops->variants[0].decoder);
  EXPECT_EQ(tuneRecord->category(), 1);
  EXPECT_TRUE(tuneRecord->flags & kSndOnce);
  EXPECT_TRUE(tuneRecord->variants[0].decoder);
}

// The default for maxvolume in a script is 0, so even level 1 leaves the buffer at -10000, the
// value for silence. This is why most scripts here set maxvolume=1 in [main].
TEST_F(SoundScript, WithoutMaxvolumeAScriptSoundIsSilent) {
  sndLoadScript(script("[Quiet]\nname=" + click + "\n").c_str());
  cSound* quiet = sndFind("Quiet");
  ASSERT_TRUE(quiet);
  sndSetLevel(quiet, 1.0f);
  EXPECT_EQ(quiet->variants[0].buffer->volume(), -10000);
}

// The nameN keys name other sections, and each variant takes that section's file and settings.
// Listing stops at the first empty name: with name1 empty, name2=B is ignored and the count is 1.
// A repeated name counts again, so A, B, A gives 3.
TEST_F(SoundScript, VariantsAreListedUntilTheFirstEmptyName) {
  struct Case { std::string keys; int count; };
  for (const Case& c : {Case{"name0=A\nname1=B\n", 2}, Case{"name0=A\nname1=\nname2=B\n", 1},
                        Case{"name0=A\nname1=B\nname2=A\n", 3}}) {
    const std::string file = script("[main]\nmaxvolume=1\n[Multi]\n" + c.keys + "[A]\nname=" + click +
                                    "\npan=0.25\n[B]\nname=" + bell + "\nmaxvolume=0.5\n");
    sndLoadScript(file.c_str());
    cSound* multi = sndFind("Multi");
    ASSERT_TRUE(multi);
    // The list has 8 slots however many are filled, so variantCount() and not size() tells how
    // many can be used.
    EXPECT_EQ(multi->variants.size(), 8u);
    EXPECT_EQ(multi->variantCount(), c.count) << c.keys;
    EXPECT_LT(multi->variantIndex(), c.count);
    EXPECT_FLOAT_EQ(multi->variants[0].pan, 0.25f);
    // 1000 stereo frames of 16 bits make 4000 bytes, which shows that variant 0 took its file from
    // section A; bell gives 8000.
    EXPECT_EQ(multi->variants[0].buffer->size(), 4000u);
    if (c.count > 1) {
      EXPECT_FLOAT_EQ(multi->variants[1].maxvolume, 0.5f);
      EXPECT_EQ(multi->variants[1].buffer->size(), 8000u);
    }
    // Unloading takes the file name the script was loaded with. It must come before the next case,
    // which defines Multi, A and B again.
    sndUnloadScript(file.c_str());
    EXPECT_EQ(sndFind("Multi"), nullptr);
  }
}

TEST_F(SoundScript, PanAndMaxvolumeAboveOneAreClamped) {
  sndLoadScript(script("[Loud]\nname=" + click + "\npan=3\nmaxvolume=2\n").c_str());
  cSound* loud = sndFind("Loud");
  ASSERT_TRUE(loud);
  EXPECT_FLOAT_EQ(loud->variants[0].pan, 1.0f);
  EXPECT_FLOAT_EQ(loud->variants[0].maxvolume, 1.0f);
}

// An ordinary sound plays as a fresh copy flagged for release when it ends. A once sound plays on
// the script's own record, so it has no such flag and a second play is refused with null while the
// first one runs.
TEST_F(SoundScript, PlayingTwiceMakesTwoCopiesButOnceSoundsRefuse) {
  sndLoadScript(script("[main]\nmaxvolume=1\n[Click]\nname=" + click + "\n[Bell]\nname=" + bell + "\nonce=1\n").c_str());
  cSound* a = sndPlay("Click", 0);
  cSound* b = sndPlay("click", 0);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_NE(a, sndFind("Click"));
  EXPECT_TRUE(sndIsPlaying(a) && sndIsPlaying(b));
  EXPECT_TRUE(a->flags & kSndReleaseWhenFinished);

  cSound* bellRecord = sndFind("Bell");
  EXPECT_EQ(sndPlay("Bell", 0), bellRecord);
  EXPECT_FALSE(bellRecord->flags & kSndReleaseWhenFinished);
  EXPECT_EQ(sndPlay("Bell", 0), nullptr);
  // 100 ms outlast the 45 ms of bell, so the record is idle again and can be had.
  pass(100);
  EXPECT_EQ(sndGet("Bell", 0), bellRecord);
}

// Copies stay in the library after they end, until the next play collects them. Five plays and the
// script's record make 6; after the pass the sixth play removes the five and adds one, which
// leaves 2.
TEST_F(SoundScript, FinishedCopiesAreReleasedByTheNextPlay) {
  sndLoadScript(script("[main]\nmaxvolume=1\n[Click]\nname=" + click + "\n").c_str());
  for (int i = 0; i < 5; ++i) sndPlay("Click", 0);
  const auto count = [] {
    int n = 0;
    // Slots of the library can be null, so only the filled ones count.
    for (cSound* s : sndState().library) n += s != nullptr;
    return n;
  };
  EXPECT_EQ(count(), 6);
  pass(100);
  sndPlay("Click", 0);
  EXPECT_EQ(count(), 2);
  cSound* held = sndGet("Click", 0);
  // Started as a loop, so it cannot run out by itself: what stops it is sndRelease. The record can
  // still be read until sndCollectFinished runs; after that held is only compared as an address.
  sndStart(held, 1);
  sndRelease(held);
  EXPECT_FALSE(sndIsPlaying(held));
  sndCollectFinished();
  EXPECT_EQ(count(), 2);  // the script's record and the copy that still plays
  for (cSound* s : sndState().library) EXPECT_NE(s, held);
}

// A name with a known extension needs no script. Such a sound gets maxvolume 1, unlike a script
// section without the key, which is silent. Unknown, empty and null names give null.
TEST_F(SoundScript, FileNamesPlayDirectlyInAnyCase) {
  const std::string upper = writeFile("SHOUT.WAV", sndtest::wav(2, 44100, sndtest::numberedFrames(100)));
  cSound* direct = sndPlay(upper.c_str(), 0);
  ASSERT_TRUE(direct);
  EXPECT_TRUE(sndIsPlaying(direct));
  EXPECT_FLOAT_EQ(direct->variants[0].maxvolume, 1.0f);
  EXPECT_EQ(sndPlay("unknown", 0), nullptr);
  EXPECT_EQ(sndPlay("", 0), nullptr);
  EXPECT_EQ(sndPlay(nullptr, 0), nullptr);
}

// A category volume of 0.005 is low enough for the play to be refused outright, and only in that
// category: 2 still plays. TearDown sets the volumes back to 1.
TEST_F(SoundScript, QuietCategoryPlaysNothing) {
  sndSetCategoryVolume(0.005f, 0);
  EXPECT_EQ(sndPlay(click.c_str(), 0), nullptr);
  EXPECT_NE(sndPlay(click.c_str(), 2), nullptr);
}

TEST_F(SoundScript, PlayExSetsLevelPanAndFrequency) {
  sndLoadScript(script("[main]\nmaxvolume=1\npan=1\n[Click]\nname=" + click + "\n").c_str());
  cSound* sound = sndPlayEx("Click", 0, 0.5f, -0.5f, 0.5f);
  ASSERT_TRUE(sound);
  plat::AudioBuffer& buffer = *sound->variants[0].buffer;
  EXPECT_EQ(buffer.volume(), -512);
  EXPECT_EQ(buffer.pan(), -512);
  EXPECT_EQ(buffer.frequency(), 22050);
  // A negative level or frequency factor leaves that value alone: full volume is 0 and the file's
  // own rate is 44100, where the factor 0.5 above gave 22050.
  cSound* unchanged = sndPlayEx("Click", 0, -1.0f, 0.0f, -1.0f);
  EXPECT_EQ(unchanged->variants[0].buffer->volume(), 0);
  EXPECT_EQ(unchanged->variants[0].buffer->frequency(), 44100);
}

// Each of these calls must return without adding a record, so every slot of the library is still
// null.
TEST_F(SoundScript, EmptyOrMissingScriptsDoNothing) {
  sndLoadScript("");
  sndLoadScript(nullptr);
  sndLoadScript(dir.file("missing.ini").c_str());
  sndUnloadScript(dir.file("missing.ini").c_str());
  for (cSound* s : sndState().library) EXPECT_EQ(s, nullptr);
}

}  // namespace

// Names and paths longer than any fixed field: a deep folder, a long section name.
TEST_F(SoundScript, LongNamesAndPathsStayWhole) {
  // The part below the temporary folder is 150 + 1 + 120 + 10 = 281 characters, while each folder
  // name stays short enough for common file systems.
  const std::string deep = std::string(150, 'd') + "/" + std::string(120, 'e') + "/click.wav";
  const std::string longFile = writeFile(deep, sndtest::wav(2, 44100, sndtest::numberedFrames(500)));
  const std::string longSection = "Section" + std::string(80, 'S');
  // Guards the test itself: with a shorter path the checks below would prove nothing about long
  // ones.
  ASSERT_GT(longFile.size(), 255u);
  sndLoadScript(script("[main]\nmaxvolume=1\n[" + longSection + "]\nname=" + longFile + "\n").c_str());
  struct Case {
    const char* what;
    std::string name;     // asked for
    std::string file;     // the variant's file afterwards
  };
  const Case cases[] = {
      {"script section", longSection, longFile},
      {"file played directly", longFile, longFile},
  };
  for (const Case& c : cases) {
    cSound* sound = sndPlay(c.name.c_str(), 0);
    ASSERT_TRUE(sound) << c.what;
    EXPECT_EQ(std::string(sndGetName(sound)), c.name) << c.what;
    EXPECT_EQ(sound->variants[0].fileName, c.file) << c.what;
    EXPECT_TRUE(sound->variants[0].buffer) << c.what << ": the file did not open";
  }
}
