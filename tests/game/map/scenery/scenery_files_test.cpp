// The scenery's two file forms: each kind's keys read from map.ini, written to a map.bin record
// and to a map.ini section, and read again give the same fields (a negative tree period stays
// negative, the smoke's opacities stay as drawn, a wave's scale of 0 is 1); a short record fails;
// and test level 151 loads the same scenery from its map.bin and its map.ini.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/map/fog/fog.h"
#include "game/map/scenery/scenery_values.h"
#include "game/map/scenery/tree.h"
#include "game/map/scenery/volcano_smoke.h"
#include "game/map/scenery/water.h"
#include "game/map/scenery/wave.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using namespace Map;

// The scenery fields of an object (its timers' periods and rates, not their clocks).
std::string SceneryFields(const cObject& o) {
  // Floats are printed at the stream's default six significant digits, so two objects match when
  // they agree to that precision. The wording matters too, as the level test below searches this
  // text for pieces such as "flip 1 scale 2 ".
  std::ostringstream s;
  s << o.name.Text() << " at " << o.position.x << "," << o.position.y << " layer " << o.layer << " flags " << o.flags
    << " current " << o.currentAnimation;
  for (const cAnimation& a : o.anims) s << " " << a.idKey;
  if (const auto* t = dynamic_cast<const cTree*>(&o)) {
    // Prints both the keys as read and the sway worked out from them, so a form that kept the
    // period but lost the direction of the sway would still show a difference.
    s << " tree ampl " << t->sway.amplitude << " period " << t->period << " phase " << t->phase << " flip "
      << t->isFlipX << " scale " << t->scale << " sway " << t->sway.phase.from << ".." << t->sway.phase.to
      << " over " << t->sway.phase.timer.period << " rate " << t->sway.phase.rate;
  }
  if (const auto* v = dynamic_cast<const cVolcanoSmoke*>(&o)) {
    s << " smoke " << v->period1 << " " << v->period2 << " alphas " << v->alpha1 << " " << v->alpha2 << " rates "
      << v->scroll1.rate << " " << v->scroll2.rate;
  }
  if (const auto* w = dynamic_cast<const cWater*>(&o)) s << " water " << w->period << " " << w->pulse.run.period;
  if (const auto* w = dynamic_cast<const cWave*>(&o)) {
    s << " wave " << w->angle << " " << w->scaleX << " " << w->scaleY;
  }
  return s.str();
}

// Each helper builds a new object and ends with PostLoadInit, so the objects compared have gone
// through the same steps whichever form they came from.
class SceneryFiles : public ::testing::Test {
protected:
  // The object loaded from a map.ini section of the given keys.
  template <class T>
  std::unique_ptr<T> FromIni(const std::string& keys) {
    // The counter is shared with ThroughIni, so a name does not come back within a test: map0.ini,
    // then saved1.ini, then map2.ini.
    const std::string file = dir.write("map" + std::to_string(files_++) + ".ini", "[Thing]\n" + keys);
    auto object = std::make_unique<T>();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return the object.
    EXPECT_TRUE(object->LoadIni(file.c_str(), "Thing"));
    object->PostLoadInit();
    return object;
  }
  // The object's map.bin record read into a new one (type and subType are the factory's).
  template <class T>
  std::unique_ptr<T> ThroughBinary(T& from, size_t cut = 0) {
    std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { from.SaveBinary(s); });
    // Drops the last cut bytes. The cut must not exceed the record's size, or the unsigned
    // subtraction wraps.
    bytes.resize(bytes.size() - cut);
    cBinaryStream s;
    s.SetData(bytes.data(), u32(bytes.size()));
    // SaveBinary writes two words ahead of the fields and LoadBinary starts after them; without
    // these two reads it would take its fields from the wrong bytes.
    s.ReadString();
    s.ReadString();
    auto object = std::make_unique<T>();
    // Null tells the caller that the record was refused.
    if (!object->LoadBinary(s)) return nullptr;
    object->PostLoadInit();
    return object;
  }
  // The object's map.ini section read into a new one.
  template <class T>
  std::unique_ptr<T> ThroughIni(T& from) {
    const std::string file = dir.file("saved" + std::to_string(files_++) + ".ini");
    from.SaveIni(file.c_str());
    auto object = std::make_unique<T>();
    // The section is looked up by the object's own name, so SaveIni has to write it under that
    // name.
    EXPECT_TRUE(object->LoadIni(file.c_str(), from.name.Text()));
    object->PostLoadInit();
    return object;
  }
  template <class T>
  void ExpectBothFormsKeep(T& object) {
    const std::string fields = SceneryFields(object);
    auto binary = ThroughBinary(object);
    // Leaves this helper before the null pointer is used; the calling test itself goes on.
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(SceneryFields(*binary), fields);
    EXPECT_EQ(SceneryFields(*ThroughIni(object)), fields);
    EXPECT_EQ(ThroughBinary(object, 1), nullptr) << "a record one byte short";
  }
  // Runs before the members are destroyed, so the ini data is let go while the temporary folder
  // still exists.
  void TearDown() override { iniFreeAll(); }

  testsupport::TempDir dir;
  maptest::Animations animations;
  int files_ = 0;
};

TEST_F(SceneryFiles, ATreeKeepsItsKeysInBothFormsANegativePeriodIncluded) {
  // The sway covers 6.28 starting at the phase, and a negative period swaps its ends: phase 0.5
  // runs 0.5 to 6.78, while phase 0.25 with period -1500 runs 6.53 down to 0.25. A period of 0
  // keeps the forward order. A scale that is missing or 0 gives 1.
  struct Case {
    std::string keys;
    i32 period;
    f32 from, to, scale;
  } cases[] = {
      {"ampl=3.5\nperiod=2400\nphase=0.5\nisFlipX=1\nscale=2\n", 2400, 0.5f, 6.78f, 2.0f},
      {"ampl=3\nperiod=-1500\nphase=0.25\n", -1500, 6.53f, 0.25f, 1.0f},
      {"ampl=4\nperiod=0\nphase=1\nscale=0\n", 0, 1.0f, 7.28f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto tree = FromIni<cTree>(c.keys);
    EXPECT_EQ(tree->period, c.period);
    // The tolerance is tight enough to tell a span of 6.28 from a full two pi, which would end
    // about 0.003 further on.
    EXPECT_NEAR(tree->sway.phase.from, c.from, 1e-5);
    EXPECT_NEAR(tree->sway.phase.to, c.to, 1e-5);
    EXPECT_EQ(tree->scale, c.scale);
    EXPECT_FALSE(tree->Has(ObjectFlags::Operable));
    ExpectBothFormsKeep(*tree);
  }
}

TEST_F(SceneryFiles, TheSmokesOpacitiesAreKeptAsDrawnInBothForms) {
  // A negative opacity keeps its low byte, so -1 is 255 and -200 is 56, while one above 255 is
  // held to 255: 300 does not become 44. A missing key reads as 0, not as the value a new object
  // starts with.
  struct Case {
    std::string keys;
    i32 alpha1, alpha2;
  } cases[] = {
      {"period1=4000\nperiod2=6500\nalpha1=255\nalpha2=120\n", 255, 120},
      {"period1=4000\n", 0, 0},
      {"alpha1=-1\nalpha2=300\n", 255, 255},
      {"alpha1=256\nalpha2=-200\n", 255, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto smoke = FromIni<cVolcanoSmoke>(c.keys);
    EXPECT_EQ(smoke->alpha1, c.alpha1);
    EXPECT_EQ(smoke->alpha2, c.alpha2);
    ExpectBothFormsKeep(*smoke);
  }
  // A smoke that was not loaded has its own starting values, unlike the zeros that loading gives
  // for missing opacities.
  cVolcanoSmoke fresh;
  EXPECT_EQ((std::vector<i32>{fresh.period1, fresh.period2, fresh.alpha1, fresh.alpha2}),
            (std::vector<i32>{2000, 3000, 255, 100}));
}

TEST_F(SceneryFiles, AStoredByteOf255ReadsAsOpacity255) {
  maptest::Bytes record;
  // After the common block come the two periods as 32-bit numbers and the opacities as one byte
  // each. Reading such a byte as signed would turn 255 into -1.
  record.PlainBlock("Smoke", 10, 20).I32(1000).I32(2000).U8(255).U8(7);
  cBinaryStream s;
  s.SetData(record.str().data(), u32(record.size()));
  cVolcanoSmoke smoke;
  ASSERT_TRUE(smoke.LoadBinary(s));
  EXPECT_EQ(smoke.alpha1, 255);
  EXPECT_EQ(smoke.alpha2, 7);
}

TEST_F(SceneryFiles, WaterAndWavesKeepTheirKeysAWaveScaleOf0Is1) {
  auto water = FromIni<cWater>("period=1800\n");
  // The key has to reach the timer that runs the pulse, not just the stored period.
  EXPECT_EQ(water->pulse.run.period, 1800);
  ExpectBothFormsKeep(*water);
  // The second and third cases each pair a scale of 0 with a missing one, and both come out as 1.
  // The negative angle is kept as it is.
  struct Case {
    std::string keys;
    f32 angle, sx, sy;
  } cases[] = {
      {"angle=0.2\nscaleX=1.5\nscaleY=0.5\n", 0.2f, 1.5f, 0.5f},
      {"angle=-0.3\nscaleX=0\n", -0.3f, 1.0f, 1.0f},
      {"scaleY=0\n", 0.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto wave = FromIni<cWave>(c.keys);
    EXPECT_EQ((std::vector<f32>{wave->angle, wave->scaleX, wave->scaleY}), (std::vector<f32>{c.angle, c.sx, c.sy}));
    ExpectBothFormsKeep(*wave);
  }
  // The zeros are written by hand because a wave loaded from an ini already holds 1, so a round
  // trip could not show that the binary reader applies the rule as well.
  maptest::Bytes zero;
  zero.PlainBlock("Wave", 0, 0).F32(0.5f).F32(0.0f).F32(0.0f);
  cBinaryStream s;
  s.SetData(zero.str().data(), u32(zero.size()));
  cWave wave;
  ASSERT_TRUE(wave.LoadBinary(s));
  EXPECT_EQ((std::vector<f32>{wave.scaleX, wave.scaleY}), (std::vector<f32>{1.0f, 1.0f}));
}

TEST_F(SceneryFiles, NumbersThatCannotBeDrawnAreHeldSane) {
  maptest::Bytes record;
  // In record order the amplitude is not a number, the period is a plain 1000, the phase is
  // infinite and the scale is 1e30. The first and third become 0, and the scale is cut to the
  // limit.
  record.PlainBlock("Tree", 0, 0).F32(NAN).I32(1000).F32(INFINITY).I32(0).F32(1e30f);
  cBinaryStream s;
  s.SetData(record.str().data(), u32(record.size()));
  cTree tree;
  ASSERT_TRUE(tree.LoadBinary(s));
  EXPECT_EQ(tree.sway.amplitude, 0.0f);
  EXPECT_EQ(tree.phase, 0.0f);
  EXPECT_EQ(tree.scale, kSceneryScaleLimit);
  tree.UpdateAnimation(25);  // a step at the largest size stays within the timer
  EXPECT_FALSE(tree.sway.phase.timer.Has(kTimerFinished));
}

// Test level 151 loaded in one form: its scenery lines in map order.
class SceneryLevel : public ::testing::Test {
protected:
  // The folder comes first because the animation file and the level's files are named by relative
  // paths. A failed ASSERT here skips the test body but not TearDown, which therefore has to cope
  // with a factory that was not made.
  void SetUp() override {
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    ASSERT_TRUE(animations_.Load("data/animations.xml"));
    factory_ = std::make_unique<maptest::ScopedFactory>();
    cChildTemplateCache* templates = (*factory_)->Templates();
    // The first star opens the unique_ptr and the second gives the factory inside the scoped
    // holder.
    templates->SetFactory(&**factory_);
    fog_ = std::make_unique<Map::cFog>();
    fog_->Resize(1024, 768);
    Map::gFog = fog_.get();
  }
  // The global is cleared while fog_ still owns the fog, which goes later with the fixture's
  // members. The folder is put back last, after the map file and the factory are released.
  void TearDown() override {
    Map::gFog = nullptr;
    ReleaseLevelMapFile();
    factory_.reset();
    folder_.reset();
  }
  // Runs a whole level load and ends the level again, so one test can call it once per form. The
  // lines are copies of the fields and stay valid after the objects are gone.
  std::vector<std::string> Load(bool binary) {
    const std::string bin = "dataTest/maps/151/map.bin";
    const std::string ini = "dataTest/maps/151/map.ini";
    const i32 n = PrepareLevelMap(binary, bin.c_str(), ini.c_str());
    StartLevelMap();
    // The last step is n + 2 and is included, so n = 10 makes 13 calls, 0 to 12.
    for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, binary, ini.c_str());
    std::vector<std::string> lines;
    for (i32 i = 0; i < gLevelMap->Count(); ++i) {
      const cObject* o = gLevelMap->At(i);
      if (dynamic_cast<const cTree*>(o) || dynamic_cast<const cVolcanoSmoke*>(o) || dynamic_cast<const cWater*>(o) ||
          dynamic_cast<const cWave*>(o)) {
        lines.push_back(SceneryFields(*o));
      }
    }
    EndLevelMap();
    return lines;
  }
  // Declared first, so it is built before the other members and destroyed after them.
  maptest::LevelEvents level;
  std::unique_ptr<maptest::ScopedFolder> folder_;
  maptest::Animations animations_;
  std::unique_ptr<maptest::ScopedFactory> factory_;
  std::unique_ptr<Map::cFog> fog_;
};

TEST_F(SceneryLevel, BothFormsOfLevel151GiveTheSameScenery) {
  const std::vector<std::string> fromBinary = Load(true);
  // Without a fixed count, two empty lists would pass the comparison below.
  ASSERT_EQ(fromBinary.size(), 9u);
  EXPECT_EQ(Load(false), fromBinary);
  // Matches at the start of a line and with the space after the name, so "Smoke" does not find
  // "FaintSmoke". An unknown name gives an empty string, in which the searches below find nothing
  // and fail.
  const auto line = [&](const char* name) {
    for (const std::string& l : fromBinary)
      if (l.rfind(std::string(name) + " ", 0) == 0) return l;
    return std::string();
  };
  // The closing space ends the number; without it -20000 would match as well.
  EXPECT_NE(line("BackPine").find("period -2000 "), std::string::npos) << line("BackPine");
  EXPECT_NE(line("StillPine").find(" rate 0"), std::string::npos) << line("StillPine");
  EXPECT_NE(line("BigOak").find("flip 1 scale 2 "), std::string::npos) << line("BigOak");
  EXPECT_NE(line("FaintSmoke").find("alphas 0 0 "), std::string::npos) << line("FaintSmoke");
  EXPECT_NE(line("Smoke").find("alphas 255 120 "), std::string::npos) << line("Smoke");
  EXPECT_NE(line("Wave2").find("wave -0.3 1 0.8"), std::string::npos) << line("Wave2");
  // The same number twice: the key as stored and the period of the running pulse.
  EXPECT_NE(line("Pond").find("water 1800 1800"), std::string::npos) << line("Pond");
}

}  // namespace
