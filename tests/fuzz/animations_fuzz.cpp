// The animations file: the fuzzer's bytes as data/animations.xml. Every record is looked up,
// every group loaded and released, the registry dumped; the records must stay sorted, within
// their limits, and every sprite must be given back.
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/anim/sprite_layer.h"
#include "game/core/debug/game_log.h"
#include "game/core/util/name_hash.h"

namespace {

// Sprites as counted records, without a device.
class CountingSprites final : public Core::cAnimationSpriteLayer {
public:
  CSprite* Load(const char* path, const char* alpha) override {
    fuzzsupport::check(path != nullptr, "a path to load");
    (void)alpha;
    // An empty path gives no sprite and is not counted, so alive matches the sprites that Release
    // has to take back.
    if (*path == '\0') return nullptr;
    alive += 1;
    auto* s = new CSpriteExt;
    s->width = 8;
    s->frameHeight = 8;
    return s;
  }
  void Release(CSprite* sprite) override {
    alive -= 1;
    delete grSpriteExt(sprite);
  }
  void SetAnim(CSprite* sprite, i32 period, i32 frames) override {
    fuzzsupport::check(period >= 1 && frames >= 1 && frames <= 127, "a period and frame count within limits");
    grSpriteExt(sprite)->animTime = period;
  }
  i32 GetTime(CSprite* sprite) override { return grSpriteExt(sprite)->animTime; }
  // Lives on from input to input in a static object, and must be back at zero at the end of each.
  int alive = 0;
};

}  // namespace

// The order matters: references are checked after the groups are released but before Clear removes
// the records that hold the counts, and the sprites are counted after Clear.
extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static CountingSprites sprites;
  static bool logOpen = GameLogOpen("/dev/null");
  (void)logOpen;
  Core::SetAnimationSpriteLayer(&sprites);
  const std::string file = fuzzsupport::writeFile("animations.xml", data, size);
  Core::cAnimationManager& registry = Core::AnimationManager();
  registry.Load(file.c_str());
  registry.Dump();
  // Starts with the empty group name, so that is loaded and released even if no record uses it. As
  // a set it holds each name once, which pairs one load with one release.
  std::set<std::string> groups = {""};
  for (i32 i = 0; i < registry.Count(); ++i) {
    const Core::cAnimationRecord& r = registry.Record(i);
    // Equal keys may stand side by side, so the order is not strict.
    fuzzsupport::check(i == 0 || registry.Record(i - 1).prototype.idKey <= r.prototype.idKey, "records sorted");
    fuzzsupport::check(r.id.size() < Core::cAnimationManager::kIdLimit, "an id within its limit");
    fuzzsupport::check(r.group.size() < Core::cAnimationManager::kGroupLimit, "a group within its limit");
    fuzzsupport::check(r.prototype.FrameCount() >= 1 && r.prototype.Period() >= 1, "frames and period set");
    fuzzsupport::check(r.prototype.idKey == (r.id.empty() ? 0 : HashString(r.id.c_str())), "the key of the id");
    groups.insert(r.group);
    // A record without an id has key 0 and is left out of the lookups.
    if (r.id.empty()) continue;
    const i32 found = registry.FindIndex(r.prototype.idKey);
    // Records that share a key must all lead to the first of them: with keys 5, 9, 9 the lookup
    // for index 2 has to give 1.
    fuzzsupport::check(found >= 0 && found <= i && registry.Record(found).prototype.idKey == r.prototype.idKey,
                       "the first record of a key found");
    cAnimation handle;
    handle.Assign(*registry.Get(r.id.c_str()));
    // Sets a small time and asks for a frame at a far larger one; the results don't matter, only
    // that the calls get through.
    handle.clock.SetTime(7);
    (void)handle.GetTime();
    (void)handle.FrameAt(12345);
  }
  for (const std::string& g : groups) registry.LoadGroup(g.c_str());
  registry.Dump();
  for (const std::string& g : groups) registry.ReleaseGroup(g.c_str());
  for (i32 i = 0; i < registry.Count(); ++i)
    fuzzsupport::check(registry.Record(i).refCount.load() == 0, "every reference given back");
  registry.Clear();
  fuzzsupport::check(sprites.alive == 0, "every sprite released");
  return 0;
}
