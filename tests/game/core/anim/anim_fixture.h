#pragma once
// Animation tests: the registry loaded from a file written by the test, on a counting fake
// sprite layer (no device) or on the engine's sprites over the recording fake device.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/anim/animation_manager.h"
#include "game/core/anim/sound_port.h"
#include "game/core/anim/sprite_layer.h"
#include "support/temp_dir.h"
#include "tests/sprites/sprite_fixture.h"

namespace animtest {

// Sprites as plain records: loads, releases and the last animation set, by path.
class FakeSpriteLayer : public Core::cAnimationSpriteLayer {
public:
  struct Made {
    CSpriteExt sprite;
    std::string path, alpha;
    bool released = false;
  };
  ~FakeSpriteLayer() override;
  CSprite* Load(const char* path, const char* alphaPath) override;
  void Release(CSprite* sprite) override;
  void SetAnim(CSprite* sprite, i32 period, i32 frameCount) override;
  i32 GetTime(CSprite* sprite) override;

  // Paths that fail to load.
  std::vector<std::string> missing;
  std::vector<Made*> made;
  int loads = 0, releases = 0;
  // Whether another thread found the render mutex held during each load and release.
  std::vector<bool> loadsUnderLock, releasesUnderLock;
  int Alive() const;
};

// Sounds as numbered records: what each was asked to do, and automatic plays by name.
class FakeSoundPort : public Core::cAnimationSoundPort {
public:
  struct Record {
    std::string name;
    int starts = 0, stops = 0, releases = 0;
    std::vector<f32> levels, pans;
    bool playing = false;
  };
  struct AutoPlay {
    std::string name;
    i32 x;
    f32 level;
  };
  ~FakeSoundPort() override;
  cSound* Get(const char* name) override;
  void Start(cSound* sound) override;
  void Stop(cSound* sound) override;
  void Release(cSound* sound) override;
  bool IsPlaying(cSound* sound) override;
  void SetLevel(cSound* sound, f32 level) override;
  void SetPan(cSound* sound, f32 pan) override;
  void PlayAt(const char* name, i32 x, f32 level) override;

  // Names the bank knows; Get of another gives null.
  std::vector<std::string> bank;
  std::vector<Record*> records;
  std::vector<AutoPlay> autoPlays;
  Record& Of(cSound* sound);
  // Starts of all records made for a name.
  int StartsOf(const std::string& name) const;
};

// Whether another thread finds the render mutex held.
bool RenderMutexHeld();

// The animations file of a test, its lines wrapped in a root element.
std::string AnimationsXml(const std::vector<std::string>& elements);

// The registry on the fake sprite layer, emptied after each test.
class RegistryTest : public ::testing::Test {
protected:
  testsupport::TempDir dir;
  FakeSpriteLayer sprites;
  Core::cAnimationManager& registry = Core::AnimationManager();

  void SetUp() override;
  void TearDown() override;
  // Writes the file and loads it.
  bool LoadXml(const std::string& text);
};

// The registry on the engine's sprites over the recording fake device, a frame open.
class AnimDrawTest : public sprtest::SpriteTest {
protected:
  Core::cAnimationManager& registry = Core::AnimationManager();
  void SetUp() override;
  void TearDown() override;
  // Writes the file (strips named by the test as "@name" inside paths) and loads it.
  bool LoadXml(const std::vector<std::string>& elements);
  // A w x (h x frames) strip whose frame f is filled with colour f.
  std::string Strip(const std::string& name, int w, int h, int frames);
};

}  // namespace animtest
