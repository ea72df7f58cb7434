#include "tests/game/core/anim/anim_fixture.h"

#include <thread>

#include "game/core/util/app_loading.h"

namespace animtest {

FakeSpriteLayer::~FakeSpriteLayer() {
  for (Made* m : made) delete m;
}

// The probe runs on a second thread because a recursive mutex lets its owner lock it again, so
// try_lock on the calling thread would succeed even while it holds the mutex. The join comes
// before held is read.
bool RenderMutexHeld() {
  bool held = false;
  std::thread other([&held] {
    std::recursive_mutex& m = LoadingThreadSync().renderMutex;
    if (m.try_lock()) m.unlock();
    else held = true;
  });
  other.join();
  return held;
}

CSprite* FakeSpriteLayer::Load(const char* path, const char* alphaPath) {
  // Taken before the missing paths are looked at, so a failed load leaves its entry and its count
  // as well.
  loadsUnderLock.push_back(RenderMutexHeld());
  ++loads;
  for (const std::string& p : missing)
    if (p == path) return nullptr;
  Made* m = new Made;
  m->path = path;
  m->alpha = alphaPath != nullptr ? alphaPath : "(default)";
  m->sprite.width = 16;
  m->sprite.frameHeight = 16;
  made.push_back(m);
  return &m->sprite;
}

void FakeSpriteLayer::Release(CSprite* sprite) {
  releasesUnderLock.push_back(RenderMutexHeld());
  ++releases;
  // Matched by the address of the sprite inside the record. The record stays in the list, so a
  // second release can be reported with its path.
  for (Made* m : made)
    if (&m->sprite == sprite) {
      EXPECT_FALSE(m->released) << "released twice: " << m->path;
      m->released = true;
    }
}

void FakeSpriteLayer::SetAnim(CSprite* sprite, i32 period, i32 frameCount) {
  CSpriteExt* s = grSpriteExt(sprite);
  s->animTime = period;
  s->frameCount = static_cast<i16>(frameCount);
}

i32 FakeSpriteLayer::GetTime(CSprite* sprite) { return sprite != nullptr ? grSpriteExt(sprite)->animTime : 0; }

int FakeSpriteLayer::Alive() const {
  int n = 0;
  for (const Made* m : made) n += m->released ? 0 : 1;
  return n;
}

FakeSoundPort::~FakeSoundPort() {
  for (Record* r : records) delete r;
}

cSound* FakeSoundPort::Get(const char* name) {
  bool known = false;
  for (const std::string& b : bank) known = known || b == name;
  if (!known) return nullptr;
  // A new record for each call, so two sounds of one name keep separate counts. The cSound pointer
  // is the record's own address and Of compares it with the list.
  records.push_back(new Record);
  records.back()->name = name;
  return reinterpret_cast<cSound*>(records.back());
}

FakeSoundPort::Record& FakeSoundPort::Of(cSound* sound) {
  for (Record* r : records)
    if (reinterpret_cast<cSound*>(r) == sound) return *r;
  ADD_FAILURE() << "not a sound of the port";
  // Gives the caller something to write to after the failure has been reported.
  static Record none;
  return none;
}

void FakeSoundPort::Start(cSound* sound) {
  Record& r = Of(sound);
  r.starts += 1;
  // No time passes here: a started sound plays until Stop.
  r.playing = true;
}
void FakeSoundPort::Stop(cSound* sound) {
  Record& r = Of(sound);
  r.stops += 1;
  r.playing = false;
}
void FakeSoundPort::Release(cSound* sound) { Of(sound).releases += 1; }
bool FakeSoundPort::IsPlaying(cSound* sound) { return Of(sound).playing; }
void FakeSoundPort::SetLevel(cSound* sound, f32 level) { Of(sound).levels.push_back(level); }
void FakeSoundPort::SetPan(cSound* sound, f32 pan) { Of(sound).pans.push_back(pan); }
void FakeSoundPort::PlayAt(const char* name, i32 x, f32 level) { autoPlays.push_back({name, x, level}); }

int FakeSoundPort::StartsOf(const std::string& name) const {
  int n = 0;
  for (const Record* r : records) n += r->name == name ? r->starts : 0;
  return n;
}

std::string AnimationsXml(const std::vector<std::string>& elements) {
  std::string text = "<?xml version=\"1.0\"?>\n<Animations>\n";
  for (const std::string& e : elements) text += "  " + e + "\n";
  return text + "</Animations>\n";
}

void RegistryTest::SetUp() {
  Core::SetAnimationSpriteLayer(&sprites);
  registry.Clear();
}

void RegistryTest::TearDown() {
  // Cleared while the fake is still installed, so sprites go back to the layer that made them.
  registry.Clear();
  Core::SetAnimationSpriteLayer(nullptr);
}

bool RegistryTest::LoadXml(const std::string& text) {
  return registry.Load(dir.write("animations.xml", text).c_str());
}

void AnimDrawTest::SetUp() {
  sprtest::SpriteTest::SetUp();
  registry.Clear();
  grBeginFrame();
}

void AnimDrawTest::TearDown() {
  // Before the base teardown, while the drawing fixture is still up.
  registry.Clear();
  sprtest::SpriteTest::TearDown();
}

bool AnimDrawTest::LoadXml(const std::vector<std::string>& elements) {
  std::string text = AnimationsXml(elements);
  // "@glow.tga" becomes the test folder, a slash and "glow.tga".
  for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir.path() + "/");
  return registry.Load(dir.write("animations.xml", text).c_str());
}

std::string AnimDrawTest::Strip(const std::string& name, int w, int h, int frames) {
  // Frames are stacked downwards and numbered from 1 in the low byte: with h = 20, row 45 lies in
  // frame 2 and gets 0xFF000003.
  return tga32(name, w, h * frames, [h](int, int y) { return 0xFF000000u | static_cast<u32>(y / h + 1); });
}

}  // namespace animtest
