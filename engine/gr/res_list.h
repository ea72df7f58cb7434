#pragma once
// The engine-wide lists of texture records, texture pages and sprites (fonts included).
#include "engine/sys/types.h"

struct CTexture;
struct CSpriteExt;

// A growable array of object pointers: a removed item leaves a null slot that the next
// addition reuses; the count shrinks only when the whole list is emptied.
class CBaseCounterManager {
 public:
  explicit CBaseCounterManager(int capacity = 0) { Reserve(capacity, 0); }
  CBaseCounterManager(const CBaseCounterManager&) = delete;
  CBaseCounterManager& operator=(const CBaseCounterManager&) = delete;
  ~CBaseCounterManager();

  // Stores the item in the first free slot (growing by half, at least one slot); its index.
  int Add(void* item);
  // Clears the first slot holding item; the item, or null when it is not listed.
  void* Remove(void* item);
  bool Contains(const void* item) const;
  CTexture* FindTexture(const char* name) const;
  CSpriteExt* FindSprite(const char* name) const;
  // A new array of that capacity with the first count items (all when count < 0).
  void Reserve(int capacity, int count);
  // Frees every item with memFree, then the array.
  void FreeAll();
  void DeleteTextures();
  void DeleteSprites();

  void* Get(int index) const { return index >= 0 && index < count ? items[index] : nullptr; }
  // Calls f for every used slot, in slot order; f may remove the item it is given.
  template <class T, class F>
  void ForEach(F f) const {
    for (int i = 0; i < count; ++i)
      if (items[i]) f(static_cast<T*>(items[i]));
  }

  void** items = nullptr;
  i32 count = 0;
  i32 capacity = 0;

 private:
  void Empty();
};

CBaseCounterManager& grTextureList();
CBaseCounterManager& grPageList();
CBaseCounterManager& grSpriteList();

// Makes grInit reload, and grDone release or delete, everything in the lists.
void grUseResourceLists();
// The same steps on their own (the device's hooks).
void grReloadResources();
void grFreeResourceData();
void grDeleteResources();
