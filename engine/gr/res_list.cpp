// The growable pointer lists and the three graphics resource lists.
#include "engine/gr/res_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gr/gr.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/gr_sprite.h"
#include "engine/gr/gr_stats.h"
#include "engine/gr/sprite_load.h"
#include "engine/gr/texture.h"
#include "engine/sys/mem.h"
#include "engine/sys/path.h"
#include "engine/sys/subsystems.h"

namespace {

// A full list of this size grows to 300 slots and then to 450, as Add adds half of the capacity
// each time.
constexpr int kInitialCapacity = 200;

// The typed "vexoplar" keyword reaches the graphics dump through the shell's hook.
const bool g_dumpHooked = (sysSubsystems().grDBGOut = grDBGOut, true);

void traceLeak(const char* name) {
  char line[320];
  std::snprintf(line, sizeof line, "CBaseCounterManager: %s\n", name);
  grGetHost().trace(line);
}

// The first listed item whose name equals name (case and slash kind ignored).
template <class T>
T* findNamed(void* const* items, int count, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < count; ++i) {
    auto* item = static_cast<T*>(items[i]);
    if (item && pathCompare(item->name.c_str(), name) == 0) return item;
  }
  return nullptr;
}

// Deletes every listed item, tracing those still referenced.
template <class T>
void deleteEach(void** items, int count) {
  for (int i = 0; i < count; ++i) {
    auto* item = static_cast<T*>(items[i]);
    if (!item) continue;
    // The slot is cleared before the delete, so a destructor that searches the list no longer
    // meets the dying item.
    items[i] = nullptr;
    // A reference count other than 0 is only traced; the item is deleted all the same, and its
    // holders' pointers go stale.
    if (item->refCount != 0) traceLeak(item->name.c_str());
    delete item;
  }
}

}  // namespace

// Only the array is released here. The listed objects must be deleted beforehand through one of
// the Delete methods or FreeAll.
CBaseCounterManager::~CBaseCounterManager() { Empty(); }

// The item array is the list's own (plain heap, also safe while the process exits).
void CBaseCounterManager::Empty() {
  std::free(items);
  items = nullptr;
  count = capacity = 0;
}

// Duplicates are not looked for, so an item added twice takes two slots and needs two calls of
// Remove.
int CBaseCounterManager::Add(void* item) {
  for (int i = 0; i < count; ++i)
    if (!items[i]) {
      items[i] = item;
      return i;
    }
  if (count >= capacity) {
    // Half of 0 or 1 rounds down to 0, which would never grow the list, so at least one slot is
    // added: 0, 1, 2, 3, 4, 6, 9.
    int grow = capacity / 2;
    Reserve(capacity + (grow < 1 ? 1 : grow), count);
  }
  items[count] = item;
  return count++;
}

void* CBaseCounterManager::Remove(void* item) {
  if (!item) return nullptr;
  for (int i = 0; i < count; ++i)
    if (items[i] == item) {
      // The slot is emptied and not closed up, so the other indices stay valid and a running
      // ForEach skips nothing.
      items[i] = nullptr;
      return item;
    }
  return nullptr;
}

bool CBaseCounterManager::Contains(const void* item) const {
  for (int i = 0; item && i < count; ++i)
    if (items[i] == item) return true;
  return false;
}

CTexture* CBaseCounterManager::FindTexture(const char* name) const { return findNamed<CTexture>(items, count, name); }

CSpriteExt* CBaseCounterManager::FindSprite(const char* name) const {
  return findNamed<CSpriteExt>(items, count, name);
}

void CBaseCounterManager::Reserve(int newCapacity, int keep) {
  if (newCapacity <= 0) {
    Empty();
    return;
  }
  // Clamping keep to both the old count and the new capacity keeps the memcpy inside both arrays.
  // Shrinking drops the pointers past the end without deleting their objects.
  if (keep < 0 || keep > count) keep = count;
  if (keep > newCapacity) keep = newCapacity;
  auto** array = static_cast<void**>(std::calloc(static_cast<size_t>(newCapacity), sizeof(void*)));
  if (!array) return;
  if (keep > 0) std::memcpy(array, items, sizeof(void*) * static_cast<size_t>(keep));
  std::free(items);
  items = array;
  count = keep;
  capacity = newCapacity;
}

// The items are handed back as raw memory and no destructor runs, so objects with destructors
// belong in DeleteTextures or DeleteSprites.
void CBaseCounterManager::FreeAll() {
  for (int i = 0; i < count; ++i)
    if (items[i]) memFree(items[i]);
  Empty();
}

void CBaseCounterManager::DeleteTextures() {
  deleteEach<CTexture>(items, count);
  Empty();
}

void CBaseCounterManager::DeleteSprites() {
  deleteEach<CSpriteExt>(items, count);
  Empty();
}

CBaseCounterManager& grTextureList() {
  static CBaseCounterManager list(kInitialCapacity);
  return list;
}

CBaseCounterManager& grPageList() {
  static CBaseCounterManager list(kInitialCapacity);
  return list;
}

CBaseCounterManager& grSpriteList() {
  static CBaseCounterManager list(kInitialCapacity);
  return list;
}

void grReloadResources() {
  grSpriteList().ForEach<CSpriteExt>([](CSpriteExt* s) { s->Load(); });
  // Each texture gets its own time and frame count back, so Load finds the count unchanged and
  // keeps the animation as it is.
  grTextureList().ForEach<CTexture>([](CTexture* t) { t->Load(t->animTime, t->frameCount); });
}

// The records stay listed with their names and file names, which is all that grReloadResources
// needs to fill them again.
void grFreeResourceData() {
  grSpriteList().ForEach<CSpriteExt>([](CSpriteExt* s) { s->FreeTiles(); });
  grTextureList().ForEach<CTexture>([](CTexture* t) { t->Free(); });
}

void grDeleteResources() {
  // Sprites go before the pages because their destructors hand tiles back through page pointers,
  // which must still be valid then.
  grSpriteList().DeleteSprites();
  grTextureList().DeleteTextures();
  // Pages outlive their sprites only when a sprite's tiles were lost; free them too.
  CBaseCounterManager& pages = grPageList();
  pages.ForEach<CTexturePage>([](CTexturePage* p) { grDeleteTexturePage(p); });
  // Keeping 0 items resets the count and leaves a fresh array of null slots, ready for the next
  // load.
  pages.Reserve(kInitialCapacity, 0);
  grSpriteList().Reserve(kInitialCapacity, 0);
  grTextureList().Reserve(kInitialCapacity, 0);
}

// Called on every sprite or texture load. Repeating it only stores the same functions again.
void grUseResourceLists() {
  grSetResourceHooks({grReloadResources, grFreeResourceData, grDeleteResources});
  sysSubsystems().grDBGOut = grDBGOut;
}
