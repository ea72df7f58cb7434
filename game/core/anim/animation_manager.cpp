/*
 * Holds the registry of animations read from an XML file and serves their prototypes by name or
 * hash. Load checks the bytes, lets TinyXML walk the tree so that VisitEnter adds a record per
 * Animation element, then sorts the records by key, which the binary search depends on. Sprites
 * are loaded when first served or when their group is loaded, and dropped when the reference count
 * falls to 0. Handles and groups share that one count.
 */
#include "game/core/anim/animation_manager.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/sys/file.h"
#include "engine/sys/log.h"
#include "game/core/anim/sprite_layer.h"
#include "game/core/anim/xml_check.h"
#include "game/core/util/app_loading.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/game_log.h"
#include "game/core/util/name_hash.h"

namespace Core {
namespace {

// Null before the manager is made and after it is destroyed; handles test it before they count
// references.
std::atomic<cAnimationManager*> gLive{nullptr};

// Flag bit set from an attribute's value v as bit & -v; a missing or non-numeric value is 0.
void ReadFlag(const TiXmlElement& element, const char* name, u8 bit, cAnimation& anim) {
  int v = 0;
  element.QueryIntAttribute(name, &v);
  // With v = 1, -v has all bits set, so any flag is switched on; v = 2 would miss kAnimAdd, whose
  // bit is 1. An absent attribute also clears a flag that is on by default, so without isLoop the
  // animation does not loop.
  anim.SetFlag(bit, (bit & -v) != 0);
}

// The whole open file, from its start.
std::vector<char> ReadAll(std::FILE* stream) {
  std::vector<char> bytes;
  char block[4096];
  size_t n;
  while ((n = fileRead(stream, block, sizeof block)) > 0) bytes.insert(bytes.end(), block, block + n);
  return bytes;
}

}  // namespace

cAnimationRecord& cAnimationRecord::operator=(const cAnimationRecord& other) {
  if (this == &other) return *this;
  path = other.path;
  alpha = other.alpha;
  groupKey = other.groupKey;
  // Copies the key without counting a reference, so moving records about while sorting leaves the
  // counts alone. CopyFields keeps the target's own inset bit, hence the separate copy below.
  prototype.CopyFields(other.prototype);
  prototype.SetInset(other.prototype.Inset());
  refCount.store(other.refCount.load());
  id = other.id;
  group = other.group;
  return *this;
}

void cAnimationRecord::EnsureLoaded() {
  if (prototype.sprite != nullptr) return;
  WithLoaderRenderLock([this] {
    // Tested again under the lock, because another thread may have loaded the sprite after the
    // first test.
    if (prototype.sprite == nullptr) prototype.LoadSprite(path.c_str(), alpha ? alpha->c_str() : nullptr);
  });
}

void cAnimationRecord::DropSprite() {
  if (prototype.sprite == nullptr) return;
  WithLoaderRenderLock([this] {
    if (prototype.sprite != nullptr) AnimationSpriteLayer().Release(prototype.sprite);
    // Null makes the next EnsureLoaded load the sprite again; the reference count is not changed
    // here.
    prototype.sprite = nullptr;
  });
}

cAnimationManager::cAnimationManager() {
  records_.Reserve(kReserved);
  gLive = this;
}

cAnimationManager::~cAnimationManager() { gLive = nullptr; }

cAnimationManager* cAnimationManager::Live() { return gLive; }

bool cAnimationManager::Load(const char* file) {
  // Cleared before the file is opened, so a failed load leaves an empty registry and not the old
  // records.
  Clear();
  std::FILE* stream = file != nullptr && *file != '\0' ? fileOpen(file, kFileRead) : nullptr;
  if (stream == nullptr) {
    logPrintf("ERROR: animations file %s not found\n", file != nullptr ? file : "(none)");
    return false;
  }
  const std::vector<char> bytes = ReadAll(stream);
  if (const i64 bad = XmlFirstBadByte(bytes.data(), bytes.size()); bad >= 0) {
    fileClose(stream);
    logPrintf("ERROR: animations file %s: not UTF-8 text at byte %lld\n", file, static_cast<long long>(bad));
    return false;
  }
  // TinyXML parses nested elements by recursion, so the depth is limited before it sees the file.
  if (XmlElementDepth(bytes.data(), bytes.size()) > kMaxDepth) {
    fileClose(stream);
    logPrintf("ERROR: animations file %s: elements nested deeper than %d\n", file, kMaxDepth);
    return false;
  }
  // ReadAll has left the stream at its end, and the parser reads the same stream again from the
  // start.
  fileSeek(stream, 0);
  TiXmlDocument document;
  const bool parsed = document.LoadFile(stream);
  fileClose(stream);
  if (!parsed) {
    logPrintf("ERROR: animations file %s: %s at row %d, column %d\n", file, document.ErrorDesc(),
              document.ErrorRow(), document.ErrorCol());
    return false;
  }
  // Records are appended in file order here, so lookups by key work only after SortRecords.
  document.Accept(this);
  SortRecords();
  return true;
}

bool cAnimationManager::VisitEnter(const TiXmlElement& element, const TiXmlAttribute*) {
  // Returning true lets the walk go on into the children, so Animation elements are found at any
  // level.
  if (strcasecmp(element.Value(), "Animation") != 0) return true;
  cAnimationRecord& record = records_.At(AddRecord(element.Attribute("id"), element.Attribute("group")));
  if (const char* path = element.Attribute("path")) record.path = path;
  if (const char* alpha = element.Attribute("alpha")) record.alpha = std::make_shared<const std::string>(alpha);
  cAnimation& anim = record.prototype;
  int frames = 1;
  element.QueryIntAttribute("frames", &frames);
  // Only seven bits hold the count, so 128 would be stored as 0 and is caught here along with 0
  // itself; 130 passes and is stored as 2.
  if ((frames & 0x7F) == 0) {
    logPrintf("ERROR: animation %s: frames %d taken as 1\n", record.id.c_str(), frames);
    frames = 1;
  }
  anim.SetFrameCount(frames);
  int period = 1000;
  element.QueryIntAttribute("period", &period);
  // A period below 1 falls back to the default.
  anim.SetPeriod(period < 1 ? 1000 : period);
  ReadFlag(element, "isFlipX", kAnimFlipX, anim);
  ReadFlag(element, "isFlipY", kAnimFlipY, anim);
  ReadFlag(element, "isLoop", kAnimLoop, anim);
  ReadFlag(element, "isReverse", kAnimReverse, anim);
  ReadFlag(element, "isAdd", kAnimAdd, anim);
  return true;
}

i32 cAnimationManager::AddRecord(const char* id, const char* group) {
  cAnimationRecord record;
  if (id != nullptr && *id != '\0') {
    // A refused or missing id leaves key 0. The record is still added, but FindIndex never returns
    // it.
    if (std::strlen(id) < kIdLimit) {
      record.id = id;
      record.prototype.idKey = HashString(id);
    } else {
      logPrintf("ERROR: animation id longer than %d characters refused: %s\n", int(kIdLimit - 1), id);
    }
  }
  if (group != nullptr && *group != '\0') {
    if (std::strlen(group) < kGroupLimit) {
      record.group = group;
      record.groupKey = HashString(group);
    } else {
      logPrintf("ERROR: animation %s: group longer than %d characters refused: %s\n", record.id.c_str(),
                int(kGroupLimit - 1), group);
    }
  }
  const i32 before = records_.Count();
  records_.Append(record);
  // An unchanged count means the append added nothing, reported as -1.
  return records_.Count() > before ? records_.Count() - 1 : -1;
}

void cAnimationManager::SortRecords() {
  // The stable sort keeps file order among equal keys, and this is what makes the first of several
  // equal ids the one that is found.
  std::stable_sort(records_.begin(), records_.end(), [](const cAnimationRecord& a, const cAnimationRecord& b) {
    return a.prototype.idKey < b.prototype.idKey;
  });
  // Within a run of one key (different ids may share it), the ids are compared.
  std::vector<i32> run;
  for (i32 begin = 0, end = 0; begin < records_.Count(); begin = end) {
    const u32 key = records_[begin].prototype.idKey;
    for (end = begin + 1; end < records_.Count() && records_[end].prototype.idKey == key; ++end) {}
    if (key == 0 || end - begin < 2) continue;
    run.clear();
    for (i32 i = begin; i < end; ++i) run.push_back(i);
    // Only the indices are sorted by id, so the records themselves stay in file order within the
    // run.
    std::stable_sort(run.begin(), run.end(), [this](i32 a, i32 b) { return records_[a].id < records_[b].id; });
    for (size_t i = 1; i < run.size(); ++i) {
      const std::string& id = records_[run[i]].id;
      // Each repeated id is logged once: of three equal entries, i = 1 logs and i = 2 is silenced
      // by the comparison with i - 2.
      if (id == records_[run[i - 1]].id && (i < 2 || id != records_[run[i - 2]].id))
        logPrintf("ERROR: animation id %s appears more than once; the first one is used\n", id.c_str());
    }
  }
}

i32 cAnimationManager::FindIndex(u32 key) const {
  if (key == 0) return -1;
  i32 low = 0, high = records_.Count();
  // Narrows to the first record whose key is not below the wanted one. In keys 3, 7, 7, 9 a search
  // for 7 moves high to 2 and then 1, low to 1, and ends at index 1, the start of the run.
  while (low < high) {
    const i32 middle = low + (high - low) / 2;
    if (records_[middle].prototype.idKey < key) low = middle + 1;
    else high = middle;
  }
  return low < records_.Count() && records_[low].prototype.idKey == key ? low : -1;
}

i32 cAnimationManager::FindNamed(const char* name) const {
  const u32 key = HashString(name);
  const i32 first = FindIndex(key);
  if (first < 0) return -1;
  // Different names can share a hash, so the ids in the run decide.
  for (i32 i = first; i < records_.Count() && records_[i].prototype.idKey == key; ++i) {
    if (records_[i].id == name) return i;
  }
  return -1;
}

const cAnimation* cAnimationManager::Get(const char* name) { return Serve(FindNamed(name)); }

// There is no name to compare, so with a shared key the first record in file order is served.
const cAnimation* cAnimationManager::GetByHash(u32 key) { return Serve(FindIndex(key)); }

const cAnimation* cAnimationManager::Serve(i32 i) {
  if (i < 0) return nullptr;
  cAnimationRecord& record = records_[i];
  if (record.prototype.sprite == nullptr && DebugSwitchOn(DebugSwitch::Game_Dump_Animations))
    GameLogPrintf("[cAnimationManager] %s loaded on demand refNum : %d", record.id.c_str(), record.refCount.load());
  record.EnsureLoaded();
  // Serving does not raise the count. The pointer leads to the registry's own prototype; a caller
  // that copies it into a handle takes a reference through Assign.
  return &record.prototype;
}

const char* cAnimationManager::GetName(u32 key) const {
  if (key == 0) return nullptr;
  for (const cAnimationRecord& record : records_) {
    // The returned text belongs to the record, so it must not be used after the record is changed
    // or removed.
    if (record.prototype.idKey == key) return record.id.c_str();
  }
  return nullptr;
}

template <class F>
void cAnimationManager::ForGroup(const char* name, F f) {
  if (name == nullptr) return;
  const u32 key = HashString(name);
  for (cAnimationRecord& record : records_) {
    // The key comparison rules out most records cheaply; the name settles hash collisions.
    if (record.groupKey == key && record.group == name) f(record);
  }
}

// The count falls by one unless it is 0 already; true when this release brought it to 0.
static bool DropOne(std::atomic<i32>& count) {
  i32 held = count.load();
  while (held > 0) {
    // On failure the exchange puts the current count into held, and the loop tests it against 0
    // again. Just one caller sees the step from 1 to 0, so two concurrent releases cannot both
    // drop the sprite.
    if (count.compare_exchange_weak(held, held - 1)) return held == 1;
  }
  return false;
}

void cAnimationManager::LoadGroup(const char* name) {
  ForGroup(name, [](cAnimationRecord& record) {
    record.EnsureLoaded();
    // Each call adds one reference per record, so each LoadGroup needs its own ReleaseGroup.
    record.refCount += 1;
  });
}

void cAnimationManager::ReleaseGroup(const char* name) {
  ForGroup(name, [](cAnimationRecord& record) {
    // The sprite stays while handles or other group loads still hold references.
    if (DropOne(record.refCount)) record.DropSprite();
  });
}

void cAnimationManager::AddReference(u32 key) {
  const i32 i = FindIndex(key);
  if (i >= 0) records_[i].refCount += 1;
}

void cAnimationManager::Release(u32 key) {
  const i32 i = FindIndex(key);
  // A key that is 0 or no longer in the registry is ignored, so a handle may outlive its record.
  if (i >= 0 && DropOne(records_[i].refCount)) records_[i].DropSprite();
}

void cAnimationManager::Dump() const {
  static const char* const kRule = "[cAnimationManager::Dump]------------------------------------";
  GameLogPrintf("%s", kRule);
  i32 loaded = 0;
  for (const cAnimationRecord& record : records_) {
    if (record.prototype.sprite == nullptr) continue;
    GameLogPrintf("[cAnimationManager] %s - refNum: %d", record.id.c_str(), record.refCount.load());
    loaded += 1;
  }
  GameLogPrintf("[cAnimationManager] loaded %d", loaded);
  GameLogPrintf("[cAnimationManager] total %d", records_.Count());
  GameLogPrintf("%s", kRule);
}

void cAnimationManager::DropSprites() {
  // Drops sprites whatever their counts and leaves the counts as they are; Serve or LoadGroup
  // loads a sprite again when it is next needed.
  for (cAnimationRecord& record : records_) record.DropSprite();
}

void cAnimationManager::Clear() {
  // A sprite that handles still draw stays with them (the graphics layer frees it at its end).
  for (cAnimationRecord& record : records_) {
    if (record.refCount.load() <= 0) record.DropSprite();
  }
  records_.Clear();
}

}  // namespace Core
