#pragma once
// Makes every object that stands on a map from its type and subType words: its class by the
// type word table, its memory (the level arena or the heap), its id, words and keys, its event
// subscriptions and its child icons cloned from the templates.
#include <memory>
#include <vector>

#include "engine/sys/types.h"
#include "game/core/util/fixed_string.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"

class cAllocator;
class cBinaryStream;
class cChildTemplateCache;
namespace Map {
class cObject;
}
namespace Icon {
class cHintInfo;
}

// The objects one factory call made: the object first, then its children.
using cObjectList = cSmallVector<Map::cObject*, 10>;

class cObjectFactory {
public:
  static constexpr i32 kTemplateLists = 100;

  enum class HintWindowMode : u8 { Made, None };

  // Creates the template cache and, unless told None (a tool without graphics), the shared hint
  // window under the render mutex.
  explicit cObjectFactory(HintWindowMode hintWindow = HintWindowMode::Made);
  cObjectFactory(const cObjectFactory&) = delete;
  cObjectFactory& operator=(const cObjectFactory&) = delete;
  // Forgets the allocator, deletes the hint window and the template cache with its templates.
  ~cObjectFactory();

  // One object; never null. Neither subscribed, loaded nor positioned.
  Map::cObject* Create(const char* type, const char* subType);
  // The object of one ini section and its children, appended to out. A section without a type,
  // or whose object refuses it (logged), makes nothing.
  void CreateFromIni(const char* file, const char* section, cObjectList& out, i32 parentId, Point offset);
  // The object of the next map.bin record and its children, appended to out; false when the
  // record ends early (the objects made are still in out, no children then).
  bool CreateFromBinary(cBinaryStream& stream, cObjectList& out, Point offset);
  // Clones the templates of (script, section) under the parent, appended to out.
  void CreateChildren(const char* script, const char* section, cObjectList& out, const Map::cObject* parent);
  // A subscribed clone with a fresh id, placed at origin plus the template's position.
  Map::cObject* CloneChild(const Map::cObject& child, Point origin, i32 parentId);
  // Subscribes the object to the events of its type row; nothing without a level dispatcher.
  void Subscribe(Map::cObject* object);
  // The section's "type" and "subType" (each kept whole up to 127 bytes, else logged and
  // empty); false when the type is empty: the section describes no object.
  static bool ReadSectionWords(const char* file, const char* section, cFixedString<128>& type,
                               cFixedString<128>& subType);

  void SetAllocator(cAllocator* allocator) { allocator_ = allocator; }
  cAllocator* Allocator() const { return allocator_; }
  Icon::cHintInfo* HintWindow() const { return hintInfo_; }
  cChildTemplateCache* Templates() const { return templates_.get(); }
  void SetNextId(i32 id) { nextId_ = id; }
  i32 NextId() const { return nextId_; }
  void SetMenuLoad(bool on) { isMenuLoad_ = on; }
  bool IsMenuLoad() const { return isMenuLoad_; }

private:
  // One gerr.log line per distinct (type, subType) pair made as a plain object in its place.
  void ReportPlainObject(u32 typeKey, u32 subTypeKey, const char* type, const char* subType, const char* why);

  cAllocator* allocator_ = nullptr;
  Icon::cHintInfo* hintInfo_ = nullptr;
  std::unique_ptr<cChildTemplateCache> templates_;
  i32 nextId_ = 1;
  bool isMenuLoad_ = false;
  std::vector<u64> reportedPairs_;
};

// The program's factory; null before the first map start-up stage and after the program ends.
extern cObjectFactory* gObjectFactory;

// Destroys the objects of a list just made, as the container would, and empties the list.
void DestroyObjects(cObjectList& objects);
