#pragma once
// The child icon templates: lists of ready-made objects read once from the four icons.ini files,
// each list named after the subType of the parents that receive clones of it.
#include "engine/sys/types.h"
#include "game/core/util/grow_array.h"
#include "game/core/util/small_vector.h"

class cObjectFactory;
namespace Map {
class cObject;
}

struct cChildTemplateList {
  static constexpr i32 kMaxTemplates = 30;

  u32 scriptKey = 0;   // HashName of the file path
  u32 sectionKey = 0;  // HashName of the list section's name
  cSmallVector<Map::cObject*, 10> templates;
};

class cChildTemplateCache {
public:
  explicit cChildTemplateCache(i32 reserved);
  cChildTemplateCache(const cChildTemplateCache&) = delete;
  cChildTemplateCache& operator=(const cChildTemplateCache&) = delete;
  ~cChildTemplateCache();

  void SetFactory(cObjectFactory* factory) { factory_ = factory; }
  // Reads the list sections of one file (and of its included files) into new lists.
  void Load(const char* path);
  // Templates of the first list with both keys; 0 when none.
  i32 Count(u32 scriptKey, u32 sectionKey) const;
  // Template i of the first list with both keys; null when none.
  const Map::cObject* Get(u32 scriptKey, u32 sectionKey, i32 i) const;
  // Deletes every template and frees the lists.
  void Clear();
  i32 ListCount() const { return lists_.Count(); }

private:
  const cChildTemplateList* Find(u32 scriptKey, u32 sectionKey) const;
  void LoadList(const char* file, const char* section, u32 scriptKey);

  cGrowArray<cChildTemplateList> lists_;
  cObjectFactory* factory_ = nullptr;
};
