#pragma once
// The type word table of the object factory: for each type word its subType entries in test
// order, each with the class it makes, where that class is allocated, the events it follows and
// the creator that constructs it. A creator that its kind's code has not filled yet is empty.
#include <new>

#include "engine/sys/types.h"

class cAllocator;
namespace Map {
class cObject;
}

enum class ObjectAllocation : u8 {
  Heap,   // always from the heap
  Arena,  // from the factory's allocator when one is set, else from the heap
};

// Constructs the class in memory of its size, or on the heap when memory is null.
struct cObjectCreator {
  u32 size = 0;
  Map::cObject* (*construct)(void* memory) = nullptr;
  bool Filled() const { return construct != nullptr; }
};

template <class T>
constexpr cObjectCreator MakeObjectCreator() {
  return {u32(sizeof(T)), [](void* memory) -> Map::cObject* {
            return memory != nullptr ? new (memory) T() : new (std::nothrow) T();
          }};
}

constexpr i32 kMaxKindEvents = 10;

struct cObjectEventList {
  i32 ids[kMaxKindEvents] = {};
  i32 count = 0;
};

// One subType entry of a row; no subType key matches any subType (the row's last entry).
struct cObjectKind {
  const u32* subTypeKey;  // ObjectTypeKey of the word, or null
  const char* subType;
  const char* className;
  ObjectAllocation allocation;
  cObjectEventList events;
  cObjectCreator creator;
};

struct cObjectTypeRow {
  const u32* typeKey;  // ObjectTypeKey of the word
  const char* type;
  const cObjectKind* kinds;
  i32 kindCount;
};

// The rows in test order.
const cObjectTypeRow* ObjectTypeRows();
i32 ObjectTypeRowCount();
// The kind of a word that no row names: a plain heap object without events.
const cObjectKind& UnknownObjectKind();

// Constructs the kind's class: from the allocator for an arena kind when one is given (fromArena
// then true), else on the heap. Null when the creator is empty or the memory could not be had.
Map::cObject* ConstructObjectKind(const cObjectKind& kind, cAllocator* allocator, bool& fromArena);

// The row of a type key and its entry for a subType key (the row's catch-all entry when no
// subType entry matches); null when no row has the type key.
const cObjectKind* FindObjectKind(u32 typeKey, u32 subTypeKey);
