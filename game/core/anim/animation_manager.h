#pragma once
// The registry of named animations read from data/animations.xml: one record per animation,
// sorted by id key, its sprite loaded on demand or per group and released when the record's
// reference count falls to 0.
#include <tinyxml.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/util/grow_array.h"

namespace Core {

struct cAnimationRecord {
  std::string path;                          // colour image file
  std::shared_ptr<const std::string> alpha;  // alpha image file, shared by copies; null = none
  u32 groupKey = 0;                          // 0 = no group
  cAnimation prototype;                      // holds no reference of its own
  std::atomic<i32> refCount{0};              // handles copied from it and group loads
  std::string id;
  std::string group;

  cAnimationRecord() = default;
  cAnimationRecord(const cAnimationRecord& other) { *this = other; }
  cAnimationRecord& operator=(const cAnimationRecord& other);
  ~cAnimationRecord() { prototype.Detach(); }

  // Loads the sprite when the record has none (under the render mutex while the loader runs).
  void EnsureLoaded();
  // Releases the sprite and forgets it (under the render mutex while the loader runs).
  void DropSprite();
};

class cAnimationManager : public TiXmlVisitor {
public:
  static constexpr i32 kReserved = 700;
  static constexpr size_t kIdLimit = 50;     // ids are shorter
  static constexpr size_t kGroupLimit = 10;  // group names are shorter
  static constexpr i32 kMaxDepth = 256;      // element nesting of a readable file
  static constexpr const char* kFile = "data/animations.xml";

  cAnimationManager();
  ~cAnimationManager() override;
  cAnimationManager(const cAnimationManager&) = delete;
  cAnimationManager& operator=(const cAnimationManager&) = delete;

  // The instance while it lives, else null (handles destroyed at exit ask this).
  static cAnimationManager* Live();

  // Replaces the records by those of the file (after Clear); false (registry empty, error
  // logged) for a missing, malformed, too deeply nested or not UTF-8 file.
  bool Load(const char* file = kFile);
  bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override;
  // Appends a record with that id and group (texts within their limits); returns its index.
  i32 AddRecord(const char* id, const char* group);
  // Sorts by id key, stable, and logs each duplicated id once (ids that share a key are told
  // apart by their text).
  void SortRecords();

  // Index of the first record of the key in file order, or -1; key 0 is never found.
  i32 FindIndex(u32 key) const;
  // Index of the first record of the id in file order, or -1.
  i32 FindNamed(const char* name) const;
  // The record's prototype, its sprite loaded on demand; null and silent for an unknown name.
  const cAnimation* Get(const char* name);
  // The same for the first record of the key.
  const cAnimation* GetByHash(u32 key);
  // The id text of a key, or null.
  const char* GetName(u32 key) const;

  void LoadGroup(const char* name);
  void ReleaseGroup(const char* name);
  void AddReference(u32 key);
  // One reference less, never below 0; the sprite goes when the count reaches 0.
  void Release(u32 key);
  // The registry's records with sprites and its counts, in the game log.
  void Dump() const;

  // Releases every sprite, keeping the records and counts (the game's shutdown, before grDone).
  void DropSprites();
  // Empties the registry, releasing the sprites no handle holds.
  void Clear();

  i32 Count() const { return records_.Count(); }
  // A bad index yields the static default record.
  cAnimationRecord& Record(i32 i) { return records_.At(i); }
  const cAnimationRecord& Record(i32 i) const { return records_.At(i); }

private:
  // The prototype of record i (its sprite loaded on demand), or null for -1.
  const cAnimation* Serve(i32 i);
  // Runs f on every record of the group.
  template <class F>
  void ForGroup(const char* name, F f);

  cGrowArray<cAnimationRecord> records_;
};

// The one registry of the run, one of the start-up objects (static_init.cpp).
cAnimationManager& AnimationManager();

}  // namespace Core
