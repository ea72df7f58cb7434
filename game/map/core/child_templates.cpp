/*
 * Builds ready-made objects from the list sections of ini files through the factory and owns them
 * until Clear. Each list is filed under two hashes, of the path given to Load and of the section
 * name, and lookups must use the same two. The factory has to be set first, as Load does nothing
 * without it.
 */
#include "game/map/core/child_templates.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/sys/ini.h"
#include "game/core/util/ini_section_list.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map_object.h"
#include "game/map/core/object_factory.h"

cChildTemplateCache::cChildTemplateCache(i32 reserved) { lists_.Reserve(reserved); }

cChildTemplateCache::~cChildTemplateCache() { Clear(); }

void cChildTemplateCache::Load(const char* path) {
  if (path == nullptr || path[0] == '\0' || factory_ == nullptr) return;
  auto sections = std::make_unique<cIniSectionList>();
  sections->Load(path);
  // Hashes the path passed in, even for sections that come from an included file, so one path
  // finds them all.
  const u32 scriptKey = HashString(path);
  for (i32 i = 0; i < sections->Count(); ++i) {
    const char* file = sections->SourceFile(i);
    const char* section = sections->Name(i);
    if (iniGetInt(file, section, "isList", 0) != 0) LoadList(file, section, scriptKey);
  }
}

void cChildTemplateCache::LoadList(const char* file, const char* section, u32 scriptKey) {
  cChildTemplateList list;
  list.scriptKey = scriptKey;
  list.sectionKey = HashString(section);
  // Children are named by the keys 1, 2, 3 and so on up to 30, and the first empty one ends the
  // list: with 1, 2 and 4 filled in, only two templates are made.
  for (i32 i = 1; i <= cChildTemplateList::kMaxTemplates; ++i) {
    char key[4];
    std::snprintf(key, sizeof key, "%d", i);
    Map::cObject::Text child;
    Map::AssignObjectText(child, iniGetString(file, section, key, ""), "template section");
    if (child.Length() == 0) break;
    Map::cObject::Text type;
    Map::cObject::Text subType;
    Map::AssignObjectText(type, iniGetString(file, child.Text(), "type", ""), "type word");
    Map::AssignObjectText(subType, iniGetString(file, child.Text(), "subType", ""), "subType word");
    Map::cObject* object = factory_->Create(type.Text(), subType.Text());
    object->LoadIni(file, child.Text());
    list.templates.Append(object);
  }
  lists_.Append(std::move(list));
}

// Loading a file twice appends lists with equal keys, and the earlier one keeps answering.
const cChildTemplateList* cChildTemplateCache::Find(u32 scriptKey, u32 sectionKey) const {
  for (const cChildTemplateList& list : lists_) {
    if (list.scriptKey == scriptKey && list.sectionKey == sectionKey) return &list;
  }
  return nullptr;
}

i32 cChildTemplateCache::Count(u32 scriptKey, u32 sectionKey) const {
  const cChildTemplateList* list = Find(scriptKey, sectionKey);
  return list != nullptr ? list->templates.Count() : 0;
}

const Map::cObject* cChildTemplateCache::Get(u32 scriptKey, u32 sectionKey, i32 i) const {
  const cChildTemplateList* list = Find(scriptKey, sectionKey);
  return list != nullptr ? list->templates.At(i) : nullptr;
}

void cChildTemplateCache::Clear() {
  for (cChildTemplateList& list : lists_) {
    // The lists hold bare pointers, so the objects must be destroyed before the array is replaced.
    for (i32 i = 0; i < list.templates.Count(); ++i) Map::DestroyObject(list.templates.At(i));
    list.templates.Clear();
  }
  lists_ = cGrowArray<cChildTemplateList>();
}
