/*
 * Lets a fuzz target run animations and sounds on fake layers that only keep records. InstallOnce
 * must come first: it hands the layers to Core and loads the registry, and Sounds relies on the
 * port it set. WriteScript then turns each input into a script file and its section names. Sound
 * records gather in the one shared port over all inputs, so a target checks their counts after its
 * set is cleared and then calls Forget, or the next input would meet the old records.
 */
#pragma once
// What the animation-set and object-sound-set targets share: sprites and sounds as counted
// records without a device, a small registry, and the section names of a fuzzed script.
#include <cstring>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "fuzz_support.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/anim/sound_port.h"
#include "game/core/anim/sprite_layer.h"

namespace fuzzanim {

class CountingSprites final : public Core::cAnimationSpriteLayer {
public:
  CSprite* Load(const char* path, const char*) override {
    if (path == nullptr || *path == '\0') return nullptr;
    auto* s = new CSpriteExt;
    s->width = 24;
    s->frameHeight = 12;
    return s;
  }
  void Release(CSprite* sprite) override { delete grSpriteExt(sprite); }
  // The period is kept as the sprite's time, so GetTime gives back a value that depends on the
  // last SetAnim.
  void SetAnim(CSprite* sprite, i32 period, i32) override { grSpriteExt(sprite)->animTime = period; }
  i32 GetTime(CSprite* sprite) override { return grSpriteExt(sprite)->animTime; }
};

// Sounds as records that count what was asked of them; every name is known.
class CountingSounds final : public Core::cAnimationSoundPort {
public:
  struct Record {
    int starts = 0, releases = 0;
    bool playing = false;
  };
  ~CountingSounds() override { Forget(); }
  cSound* Get(const char* name) override {
    fuzzsupport::check(name != nullptr && *name != '\0', "a sound name to get");
    records.push_back(new Record);
    // The record's address serves as the sound handle. Of finds it again by comparing addresses,
    // so nothing here reads it as a real cSound.
    return reinterpret_cast<cSound*>(records.back());
  }
  void Start(cSound* s) override {
    Of(s).starts += 1;
    Of(s).playing = true;
  }
  void Stop(cSound* s) override { Of(s).playing = false; }
  // Only counts and keeps the record, so a second release of the same sound can still be seen
  // afterwards.
  void Release(cSound* s) override { Of(s).releases += 1; }
  bool IsPlaying(cSound* s) override { return Of(s).playing; }
  void SetLevel(cSound* s, f32 level) override {
    (void)Of(s);
    fuzzsupport::check(level >= 0.0f && level <= 1.0f, "a level within 0 and 1");
  }
  void SetPan(cSound* s, f32 pan) override {
    (void)Of(s);
    fuzzsupport::check(pan >= -1.0f && pan <= 1.0f, "a pan within -1 and 1");
  }
  void PlayAt(const char* name, i32, f32 level) override {
    fuzzsupport::check(name != nullptr && *name != '\0', "a sound name to play");
    fuzzsupport::check(level >= 0.0f && level <= 1.0f, "a level within 0 and 1");
    plays += 1;
  }
  Record& Of(cSound* s) {
    for (Record* r : records)
      if (reinterpret_cast<cSound*>(r) == s) return *r;
    fuzzsupport::check(false, "a sound of the port");
    return *records.front();
  }
  // Handles given out before are invalid after this.
  void Forget() {
    for (Record* r : records) delete r;
    records.clear();
    plays = 0;
  }
  std::vector<Record*> records;
  int plays = 0;
};

// The fake layers installed and a registry of four animations, made once.
inline void InstallOnce() {
  // The static's initialiser runs on the first call only, and the layers are static too because
  // Core goes on using them after it returns.
  static bool done = [] {
    static CountingSprites sprites;
    static CountingSounds sounds;
    Core::SetAnimationSpriteLayer(&sprites);
    Core::SetAnimationSoundPort(&sounds);
    const char xml[] =
        "<A><Animation id=\"a\" path=\"a.tga\" frames=\"4\" period=\"400\"/>"
        "<Animation id=\"b\" path=\"b.tga\" isAdd=\"1\" isFlipX=\"1\"/>"
        "<Animation id=\"c\" path=\"c.tga\" frames=\"127\" period=\"1\" isReverse=\"1\"/>"
        "<Animation id=\"d\" path=\"d.tga\" frames=\"3\" period=\"1000\" isFlipY=\"1\"/></A>";
    // The size less one leaves out the closing zero byte of the literal.
    const std::string file = fuzzsupport::writeFile("animations.xml", xml, sizeof xml - 1);
    fuzzsupport::check(Core::AnimationManager().Load(file.c_str()), "the registry of the target loads");
    return true;
  }();
  (void)done;
}

inline CountingSounds& Sounds() { return static_cast<CountingSounds&>(Core::AnimationSoundPort()); }

// The fuzzed bytes as the script file "script.ini", read afresh, with its section names.
inline std::vector<std::string> WriteScript(const u8* data, size_t size, std::string& path) {
  path = fuzzsupport::writeFile("script.ini", data, size);
  // Comes between writing and reading because each input reuses the same file name.
  iniFreeAll();
  std::vector<char> buffer(1 << 16, '\0');
  // One byte less than the buffer is offered, so the last byte stays zero and the walk below ends.
  // At most 40 names are returned, which bounds the work per input.
  iniGetSections(path.c_str(), buffer.data(), static_cast<int>(buffer.size()) - 1);
  std::vector<std::string> names;
  for (const char* p = buffer.data(); *p != '\0' && names.size() < 40; p += std::strlen(p) + 1) names.push_back(p);
  return names;
}

}  // namespace fuzzanim
