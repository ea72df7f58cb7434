// Animation sets: states and layers from an ini script, layer windows and times, frame-fired
// sounds, fades, timed plays and the drawing passes.
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "game/core/anim/animation_set.h"
#include "game/core/anim/sound_port.h"
#include "game/core/util/game_sound.h"
#include "game/core/util/name_hash.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using animtest::AnimationsXml;

// "four" shows each of its frames for 400 / 4 = 100 ms and loops. The times and frames expected
// below rest on these numbers.
const char* const kAnimations[] = {
    "<Animation id=\"four\" path=\"four.tga\" frames=\"4\" period=\"400\" isLoop=\"1\"/>",
    "<Animation id=\"glow\" path=\"glow.tga\" isAdd=\"1\"/>",
};

// A state section lists its layer sections under 1, 2 and so on until a key is empty or absent,
// and may name a section of sounds. There, animN is the place of a layer in the state counted from
// 0, frameN the frame that starts the sound and numN how often it may start. Names such as
// "unknown" and "Unknown" are left undefined on purpose.
const char* const kScript =
    "[Stretch]\nperiod=2000\n1=LStretch\n"
    "[LStretch]\nanim=four\ntimeMin=0.5\ntimeMax=1\n"
    "[Cycle]\nperiod=2000\n1=LCycle\n"
    "[LCycle]\nanim=four\ntimeMin=0.25\ntimeMax=1\nisCycle=1\n"
    "[Never]\n1=LNever\n"
    "[LNever]\nanim=four\n"
    "[Work]\nperiod=2000\nx=5\n1=Saw\n2=Idle\n3=\n4=NotRead\nsounds=WorkSounds\n"
    "[Saw]\nanim=four\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
    "[Idle]\nanim=unknown\n"
    "[NotRead]\nanim=four\n"
    "[WorkSounds]\nsound0=Saw\nanim0=0\nframe0=1\nnum0=3\n"
    "sound1=Chop\nanim1=1\nframe1=0\nnum1=5\n"
    "sound2=Thud\nanim2=0\nframe2=2\n"
    "sound3=Unknown\nanim3=0\nframe3=0\nnum3=9\n"
    "sound4=Ping\nanim4=0\nframe4=3\nnum4=1\n";

class AnimationSetTest : public animtest::RegistryTest {
protected:
  animtest::FakeSoundPort sounds;
  std::string script;

  void SetUp() override {
    RegistryTest::SetUp();
    Core::SetAnimationSoundPort(&sounds);
    // "Unknown" is left out, so the script's fourth sound gets null from the port.
    sounds.bank = {"Saw", "Chop", "Thud", "Ping"};
    ASSERT_TRUE(LoadXml(AnimationsXml({kAnimations[0], kAnimations[1]})));
    script = dir.write("set.ini", kScript);
  }
  void TearDown() override {
    // The sets are locals of the tests and are gone by now, so they gave their sounds back while
    // the port was still installed.
    Core::SetAnimationSoundPort(nullptr);
    RegistryTest::TearDown();
  }
  // The clock values (before each step) at which the sound started, over n steps of 25 ms.
  std::vector<i32> FiresOver(cAnimationSet& set, const std::string& sound, int n) {
    std::vector<i32> at;
    for (int i = 0; i < n; ++i) {
      const int before = sounds.StartsOf(sound);
      // Read before Update, which moves the clock on.
      const i32 value = set.clock.value;
      set.Update(25);
      if (sounds.StartsOf(sound) != before) at.push_back(value);
    }
    return at;
  }
};

TEST_F(AnimationSetTest, LayersShowInTheirWindowAtTheirOwnTime) {
  cAnimationSet set;
  // Each Load adds a state to the same set, with its layers.
  for (const char* state : {"Stretch", "Cycle", "Never"}) set.Load(script.c_str(), state);
  ASSERT_EQ(set.StateCount(), 3);
  EXPECT_EQ(set.State(2).period, 2000);  // no period key
  struct Case {
    const char* state;
    i32 value;
    bool shown;
    // Stretch is open from 1000 to 2000 and spreads the 400 ms of the animation over that: 1500 is
    // half way, so time 200 and frame 2. Cycle opens at 500 and runs at its own pace: 1300 gives
    // 800, and FrameAt wraps this to 0. Never has no time keys and so no window.
    i32 time, frame;
  } cases[] = {
      {"Stretch", 999, false, 0, 0}, {"Stretch", 1000, true, 0, 0},  {"Stretch", 1500, true, 200, 2},
      {"Stretch", 1750, true, 300, 3}, {"Cycle", 499, false, 0, 0},  {"Cycle", 500, true, 0, 0},
      {"Cycle", 700, true, 200, 2},    {"Cycle", 1300, true, 800, 0}, {"Never", 0, false, 0, 0},
      {"Never", 1000, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.value));
    set.Play(c.state, 0);
    // Set directly after Play, which chose the state, so no steps are needed to reach the moment.
    set.clock.value = c.value;
    const cAnimationSetLayer* layer = nullptr;
    // The layers of the three states share one list and are told apart by stateKey. Each state
    // here has one layer, so the search finds that one.
    for (i32 i = 0; i < set.LayerCount(); ++i)
      if (set.Layer(i).stateKey == set.stateKey) layer = &set.Layer(i);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(set.LayerShown(*layer), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(set.LayerTime(*layer), c.time);
    EXPECT_EQ(layer->anim.FrameAt(set.LayerTime(*layer)), c.frame);
  }
}

TEST_F(AnimationSetTest, LoadReadsTheStateItsLayersAndTriggers) {
  cAnimationSet set;
  set.Load(script.c_str(), "Work");
  ASSERT_EQ(set.StateCount(), 1);
  const cAnimationSetState& state = set.State(0);
  EXPECT_EQ(state.key, HashString("Work"));
  EXPECT_EQ(state.x, 5);
  ASSERT_EQ(set.LayerCount(), 2);  // the empty key "3" ends the list
  EXPECT_EQ(set.Layer(0).name, "Saw");
  EXPECT_NE(set.Layer(0).anim.sprite, nullptr);
  EXPECT_EQ(set.Layer(1).anim.sprite, nullptr);  // an id the registry lacks
  // The script gives this layer no xs, so the scale stays at 1.
  EXPECT_EQ(set.Layer(1).xs, 1.0f);
  ASSERT_EQ(state.triggers.Count(), 5);
  EXPECT_TRUE(state.triggers.OnHeap());
  // The trigger is still kept, which leaves the numbers of those after it unchanged.
  EXPECT_EQ(state.triggers[3].sound, nullptr);  // a name the bank lacks
  // Thud has no num key, and 0 plays means that it never starts.
  EXPECT_EQ(state.triggers[2].maxPlays, 0);
  EXPECT_EQ(set.file, script);
  // One reference, from the Saw layer. NotRead also uses "four", so reading past the empty key
  // would make this 2.
  EXPECT_EQ(registry.Record(registry.FindIndex(HashString("four"))).refCount.load(), 1);

  cAnimationSet none;
  // A missing file, an empty state name and a null path each leave the set as it was, without even
  // the file name.
  none.Load(dir.file("missing.ini").c_str(), "Work");
  none.Load(script.c_str(), "");
  none.Load(nullptr, "Work");
  EXPECT_EQ(none.StateCount(), 0);
  EXPECT_EQ(none.file, "");
}

TEST_F(AnimationSetTest, TriggersFireOncePerAppearanceUpToTheirNumber) {
  struct Case {
    // Saw starts on frame 1, which its cycling layer reaches at 100, 500, 900, 1300 and 1700 of
    // each 2000 ms period. With 3 plays it stops after 900. With 7 there are five in the first
    // period and two in the next.
    i32 num;
    std::vector<i32> fires;  // clock values over two cycles
  } cases[] = {
      {3, {100, 500, 900}},
      {7, {100, 500, 900, 1300, 1700, 100, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    std::string text = kScript;
    text.replace(text.find("num0=3"), 6, "num0=" + std::to_string(c.num));
    const std::string file = dir.write("set" + std::to_string(c.num) + ".ini", text);
    cAnimationSet set;
    set.Load(file.c_str(), "Work");
    set.position.x = 100;
    set.Play("Work", 0);
    // 160 steps of 25 ms make 4000 ms, two periods. The clock's wrap doesn't give plays back, or
    // the case of 3 would start again at 100.
    EXPECT_EQ(FiresOver(set, "Saw", 160), c.fires);
    // Play and Restart give the triggers back their plays.
    set.Play("Work", 0);
    EXPECT_EQ(FiresOver(set, "Saw", 8), (std::vector<i32>{100}));
    set.Restart();
    EXPECT_EQ(FiresOver(set, "Saw", 8), (std::vector<i32>{100}));
    EXPECT_EQ(sounds.StartsOf("Chop"), 0);  // its layer is never shown
    EXPECT_EQ(sounds.StartsOf("Thud"), 0);  // no num
    const animtest::FakeSoundPort::Record& saw = sounds.Of(set.State(0).triggers[0].sound);
    // The pan is set once for each start, from the x of the set.
    EXPECT_EQ(saw.pans.size(), static_cast<size_t>(saw.starts));
    EXPECT_EQ(saw.pans[0], GetSoundPan(100));
    EXPECT_EQ(saw.levels.back(), 1.0f);
  }
}

TEST_F(AnimationSetTest, AnUnplacedSetPlaysUnpanned) {
  cAnimationSet set;
  set.Load(script.c_str(), "Work");
  // A set without a place still starts its sound, but SetPan isn't called for it.
  set.position.x = kSoundNoPosition;
  set.Play("Work", 0);
  FiresOver(set, "Saw", 8);
  const animtest::FakeSoundPort::Record& saw = sounds.Of(set.State(0).triggers[0].sound);
  EXPECT_EQ(saw.starts, 1);
  EXPECT_TRUE(saw.pans.empty());
}

TEST_F(AnimationSetTest, HiddenMutedOrSilentSetsAdvanceWithoutSound) {
  struct Case {
    const char* what;
    u8 hidden, soundOn;
    f32 volume;
  } cases[] = {{"hidden", 1, 1, 1.0f}, {"sound off", 0, 0, 1.0f}, {"volume 0", 0, 1, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cAnimationSet set;
    set.Load(script.c_str(), "Work");
    set.Play("Work", 0);
    set.hidden = c.hidden;
    set.soundOn = c.soundOn;
    set.volume = c.volume;
    // 40 steps reach 1000, past the places where Saw would have started at 100, 500 and 900. The
    // clock check that follows shows that the set kept running in silence.
    EXPECT_TRUE(FiresOver(set, "Saw", 40).empty());
    EXPECT_EQ(set.clock.value, 1000);
  }
}

TEST_F(AnimationSetTest, AFadeReachesSoundsAlreadyPlaying) {
  cAnimationSet set;
  set.Load(script.c_str(), "Work");
  set.Play("Work", 0);
  // The steps begin at 0, 25, 50, 75 and 100, so the fifth is the one that starts the sound.
  FiresOver(set, "Saw", 5);  // fired at 100, still playing
  set.fading = 1;
  int steps = 0;
  // The fade takes about 100 steps of 25 ms, roughly 0.01 each, and one step either way is allowed
  // for rounding. The limit of 200 ends the loop if the volume never gets to 0.
  while (set.volume > 0.0f && steps < 200) {
    set.Update(25);
    ++steps;
  }
  EXPECT_GE(steps, 99);
  EXPECT_LE(steps, 101);
  set.Update(25);
  EXPECT_EQ(set.volume, 0.0f);
  const animtest::FakeSoundPort::Record& saw = sounds.Of(set.State(0).triggers[0].sound);
  EXPECT_EQ(saw.levels.back(), 0.0f);  // silent, not left at the last step
  // Holds only if the playing sound gets a level at about every step: 50 entries from the end is
  // then half way through the fade.
  EXPECT_NEAR(saw.levels[saw.levels.size() - 50], 0.5f, 0.05f);
}

TEST_F(AnimationSetTest, ATimedPlayEndsOnceAndStops) {
  cAnimationSet set;
  set.Load(script.c_str(), "Work");
  // The given time becomes the clock's period and the clock doesn't wrap: 3000 / 25 = 120 steps to
  // the end.
  set.Play("Work", 3000);
  EXPECT_FALSE(set.clock.Has(kTimerCyclic));
  int ends = 0, at = -1;
  // Goes 80 steps past the end, to show that Update reports the end once and not at each later
  // step.
  for (int i = 1; i <= 200; ++i)
    if (set.Update(25)) {
      ++ends;
      at = i;
    }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(at, 120);
  EXPECT_TRUE(set.clock.Has(kTimerFinished));
  set.Play("Work", 0);
  // A time of 0 brings back the state's own period and lets the clock wrap again.
  EXPECT_EQ(set.clock.period, 2000);
  EXPECT_TRUE(set.clock.Has(kTimerCyclic));
  set.Play("Absent", 0);  // no such state: the period stays
  EXPECT_EQ(set.clock.period, 2000);
  set.Play(nullptr, 500);
  set.Play("", 500);
  // Play took the key of "Absent" although no such state exists, while the null and empty names
  // after it changed nothing.
  EXPECT_EQ(set.stateKey, HashString("Absent"));
}

TEST_F(AnimationSetTest, ClearStopsAndGivesBackEverySound) {
  // On the heap so that the destructor can be run in the middle of the test.
  auto set = std::make_unique<cAnimationSet>();
  set->Load(script.c_str(), "Work");
  set->Load(script.c_str(), "Cycle");
  set->Play("Work", 0);
  set->Clear();
  EXPECT_EQ(set->LayerCount(), 0);
  EXPECT_EQ(set->StateCount(), 0);
  EXPECT_TRUE(set->clock.Has(kTimerFinished));
  // Work has five triggers, but the port makes no record for "Unknown", and Cycle has no sounds.
  ASSERT_EQ(sounds.records.size(), 4u);
  for (const auto* r : sounds.records) {
    // Each sound is stopped once, started or not.
    EXPECT_EQ(r->stops, 1) << r->name;
    EXPECT_EQ(r->releases, 1) << r->name;
  }
  // The layers of both states used "four", and both references have come back.
  EXPECT_EQ(registry.Record(registry.FindIndex(HashString("four"))).refCount.load(), 0);
  set->Load(script.c_str(), "Work");
  set.reset();  // the destructor clears too
  // The records from 4 on belong to the second load. Those before it were given back by Clear.
  for (size_t i = 4; i < sounds.records.size(); ++i) EXPECT_EQ(sounds.records[i]->releases, 1);
}

// Drawing on the recording fake device.
class AnimationSetDraw : public animtest::AnimDrawTest {
protected:
  std::string script;
  void SetUp() override {
    AnimDrawTest::SetUp();
    Strip("strip.tga", 40, 20, 4);
    Strip("glow.tga", 16, 16, 1);
    ASSERT_TRUE(LoadXml({"<Animation id=\"strip\" path=\"@strip.tga\" frames=\"4\" period=\"400\"/>",
                         "<Animation id=\"glow\" path=\"@glow.tga\" isAdd=\"1\"/>"}));
    // Back has a negative layer number and goes with the back pass, while Front and Glow go with
    // the front pass. Glow ends at half of the period, and Missing names an animation that isn't
    // in the registry.
    script = dir.write("draw.ini",
                       "[Show]\nperiod=1000\nx=10\ny=20\n1=Back\n2=Front\n3=Glow\n4=Missing\n"
                       "[Back]\nanim=strip\nlayer=-5\ntimeMin=0\ntimeMax=1\n"
                       "[Front]\nanim=strip\nx=1\ny=2\nxs=2\nys=2\nlayer=3\ntimeMin=0\ntimeMax=1\n"
                       "[Glow]\nanim=glow\nlayer=4\ntimeMin=0\ntimeMax=0.5\n"
                       "[Missing]\nanim=none\nlayer=1\ntimeMin=0\ntimeMax=1\n");
  }
  // The device keeps a running record, so the tests compare the count before and after a call.
  int Draws() const { return rec->count("DrawPrimitive"); }
};

TEST_F(AnimationSetDraw, BackAndFrontPassesWithTheOverlay) {
  cAnimationSet set;
  set.Load(script.c_str(), "Show");
  set.Play("Show", 0);
  int before = Draws();
  set.DrawBack({100, 100}, true, 0x1E010702, 0x80FF8000);
  EXPECT_EQ(Draws() - before, 2);  // the back layer and its tint
  before = Draws();
  set.DrawFront({100, 100}, false, 0, 0);
  EXPECT_EQ(Draws() - before, 2);  // front and glow; the missing one is not drawn
  before = Draws();
  set.DrawFront({100, 100}, true, 0x1E010702, 0x80FF8000);
  EXPECT_EQ(Draws() - before, 3);  // front, its tint, and the additive glow without one
}

TEST_F(AnimationSetDraw, TheTintLiesOverTheLayer) {
  cAnimationSet set;
  set.Load(script.c_str(), "Show");
  set.Play("Show", 0);
  set.clock.value = 600;  // the glow's window is over; strip frame 2 (600 mod 400 = 200)
  const int before = Draws();
  // The range 3 to 3 picks Front alone, so the two draws are that layer and its tint.
  set.DrawLayers({100, 100}, 3, 3, true, 0x1E010702, 0x80FF8000);
  ASSERT_EQ(Draws() - before, 2);
  grVertexStream& s = grSpriteStream;
  void* p = nullptr;
  // next is the place after the last vertex written, so the last 8 are two quads of four: the
  // layer first, then the tint.
  s.vertices->lock(static_cast<u32>(s.next - 8) * s.stride, 8 * s.stride, &p, 0);
  auto* v = static_cast<plat::gr::SpriteVertex*>(p);
  // (100, 100) + state (10, 20) + layer (1, 2), less the unscaled half size; twice the size.
  EXPECT_FLOAT_EQ(v[0].x, 91 - 0.5f);
  // Worked out: x is 100 + 10 + 1 - 20 = 91 and y is 100 + 20 + 2 - 10 = 112. At twice the size
  // the quad is 80 by 40, which puts the far corner at 171 and 152. Each edge lies half a pixel
  // less.
  EXPECT_FLOAT_EQ(v[0].y, 112 - 0.5f);
  EXPECT_FLOAT_EQ(v[3].x, 171 - 0.5f);
  EXPECT_FLOAT_EQ(v[3].y, 152 - 0.5f);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(v[4 + k].x, v[k].x);
    EXPECT_EQ(v[4 + k].y, v[k].y);
    // The same v means that the tint covers the same frame of the strip.
    EXPECT_EQ(v[4 + k].v, v[k].v);
  }
  EXPECT_EQ(v[0].diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(v[4].diffuse, 0x80FF8000u);
  s.vertices->unlock();
  // The tint is drawn last, so its render mode is the one left set.
  EXPECT_EQ(grCachedRenderMode(), 0x1E010702u);
}

TEST_F(AnimationSetDraw, NothingIsDrawnWhenHiddenOrFinished) {
  cAnimationSet set;
  set.Load(script.c_str(), "Show");
  const int before = Draws();
  set.DrawFront({100, 100}, false, 0, 0);  // never played: finished
  set.Play("Show", 400);
  set.hidden = 1;
  set.DrawFront({100, 100}, false, 0, 0);
  // Shown again, so the ended clock is the one reason left for drawing nothing.
  set.hidden = 0;
  // 16 steps of 25 ms are the 400 ms that Play was given.
  for (int i = 0; i < 16; ++i) set.Update(25);
  set.DrawFront({100, 100}, false, 0, 0);  // the timed play is over
  // One comparison covers the three calls: any draw in between would raise the count.
  EXPECT_EQ(Draws(), before);
}

}  // namespace
