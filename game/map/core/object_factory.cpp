/*
 * Builds map objects from type and subType words, from ini sections, from map.bin records and by
 * cloning templates. The routes from ini and binary share one path: Create picks the class and
 * gives the id, Subscribe hooks up the events, the object loads itself, its position is shifted by
 * the offset, and CreateChildren clones its children from the template cache. Ids come from one
 * counter that clones share, so the order of creation decides the numbering. In menu load mode
 * objects get neither subscriptions nor children.
 */
#include "game/map/core/object_factory.h"

#include <algorithm>
#include <mutex>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/app_loading.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/game_log.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_seams.h"
#include "game/map/core/object_type_table.h"

cObjectFactory* gObjectFactory = nullptr;

namespace {

// Only the position is rounded; the offset is added as it is. Offset (100, 50) and position (10,
// 20) give (110, 70).
Point OffsetRounded(Point offset, const FloatPoint& position) {
  const Point at = GetRoundedPosition(position);
  return {offset.x + at.x, offset.y + at.y};
}

}  // namespace

void DestroyObjects(cObjectList& objects) {
  for (i32 i = 0; i < objects.Count(); ++i) Map::DestroyObject(objects.At(i));
  objects.Clear();
}

cObjectFactory::cObjectFactory(HintWindowMode hintWindow)
    : templates_(std::make_unique<cChildTemplateCache>(kTemplateLists)) {
  if (hintWindow == HintWindowMode::None) return;
  std::lock_guard lock(LoadingThreadSync().renderMutex);
  hintInfo_ = CreateObjectHintWindow();
}

cObjectFactory::~cObjectFactory() {
  allocator_ = nullptr;
  DestroyObjectHintWindow(hintInfo_);
  hintInfo_ = nullptr;
  if (templates_ != nullptr) templates_->Clear();
}

void cObjectFactory::ReportPlainObject(u32 typeKey, u32 subTypeKey, const char* type, const char* subType,
                                       const char* why) {
  // The type key fills the high 32 bits and the subType key the low ones, so keys 2 and 3 give
  // 0x200000003 and cannot be confused with keys 3 and 2.
  const u64 pair = u64(typeKey) << 32 | subTypeKey;
  if (std::find(reportedPairs_.begin(), reportedPairs_.end(), pair) != reportedPairs_.end()) return;
  reportedPairs_.push_back(pair);
  logPrintf("[cObjectFactory] type \"%s\" subType \"%s\": %s, made as a plain object\n", type, subType, why);
}

Map::cObject* cObjectFactory::Create(const char* typeWord, const char* subTypeWord) {
  Map::cObject::Text type;
  Map::cObject::Text subType;
  Map::AssignObjectText(type, typeWord, "type word");
  Map::AssignObjectText(subType, subTypeWord, "subType word");
  const u32 typeKey = HashString(type.Text());
  const u32 subTypeKey = HashString(subType.Text());

  const cObjectKind* kind = FindObjectKind(typeKey, subTypeKey);
  bool fromArena = false;
  // Null here means an unknown type, a kind without a creator, or no arena memory; each ends in
  // the plain object below, which keeps Create from returning null.
  Map::cObject* object = kind != nullptr ? ConstructObjectKind(*kind, allocator_, fromArena) : nullptr;
  if (object == nullptr) {
    const char* why = kind == nullptr ? "unknown type word"
                      : !kind->creator.Filled() ? kind->className
                                                : "no memory for the object";
    ReportPlainObject(typeKey, subTypeKey, type.Text(), subType.Text(), why);
    object = new Map::cObject();
  }
  // Records how the object has to be freed. The null returns of ConstructObjectKind leave
  // fromArena false, so the plain object from the heap gets the flag as well.
  object->SetFlag(Map::ObjectFlags::DeleteOnRemove, !fromArena);

  object->id = nextId_++;
  object->type.Append(type.Text());
  object->typeKey = typeKey;
  if (subType.Length() > 0) {
    object->subType.Append(subType.Text());
    object->subTypeKey = subTypeKey;
  }
  if (DebugSwitchOn(DebugSwitch::Game_Log_On_Playback)) {
    GameLogPrintf("ObjectCreated. id:%d type:%s subtype:%s", object->id, type.Text(), subType.Text());
  }
  return object;
}

void cObjectFactory::Subscribe(Map::cObject* object) {
  if (object == nullptr || gEventDispatcher == nullptr) return;
  const cObjectKind* kind = FindObjectKind(object->typeKey, object->subTypeKey);
  if (kind == nullptr) return;
  // The list comes from the same table row that chose the class, found again by the object's keys,
  // so the keys must be set before this call.
  for (i32 i = 0; i < kind->events.count; ++i) gEventDispatcher->Subscribe(kind->events.ids[i], object);
}

bool cObjectFactory::ReadSectionWords(const char* file, const char* section, cFixedString<128>& type,
                                      cFixedString<128>& subType) {
  Map::AssignObjectText(type, iniGetString(file, section, "type", ""), "type word");
  Map::AssignObjectText(subType, iniGetString(file, section, "subType", ""), "subType word");
  return type.Length() > 0;
}

void cObjectFactory::CreateFromIni(const char* file, const char* section, cObjectList& out, i32 parentId,
                                   Point offset) {
  Map::cObject::Text type;
  Map::cObject::Text subType;
  if (!ReadSectionWords(file, section, type, subType)) return;
  Map::cObject* object = Create(type.Text(), subType.Text());
  if (!isMenuLoad_) Subscribe(object);
  object->parentId = parentId;
  if (!object->LoadIni(file, section)) {
    logPrintf("[cObjectFactory] %s: [%s] does not load as %s/%s: no object made\n", file, section, type.Text(),
              subType.Text());
    // Its id goes back, so that the objects after it number as in the map.bin that leaves it out.
    if (nextId_ == object->id + 1) nextId_ = object->id;
    Map::DestroyObject(object);
    return;
  }
  // Has to come after LoadIni, so that the offset is added to the loaded position, and before
  // CreateChildren, which places the children relative to the parent's position.
  object->SetPosition(OffsetRounded(offset, object->position));
  out.Append(object);
  if (isMenuLoad_) return;
  Map::cObject::Text script;
  Map::AssignObjectText(script, iniGetString(file, section, "childScript", ""), "childScript");
  // The template lists are looked up by the child script together with the parent's subType as
  // section.
  CreateChildren(script.Text(), object->subType.Text(), out, object);
}

bool cObjectFactory::CreateFromBinary(cBinaryStream& stream, cObjectList& out, Point offset) {
  Map::cObject::Text type;
  Map::cObject::Text subType;
  // A record starts with its two words, which are needed to pick the class before that class can
  // read the rest.
  type.Append(stream.ReadString());
  subType.Append(stream.ReadString());
  Map::cObject* object = Create(type.Text(), subType.Text());
  if (!isMenuLoad_) Subscribe(object);
  object->parentId = -1;
  const bool loaded = object->LoadBinary(stream);
  object->SetPosition(OffsetRounded(offset, object->position));
  // Appended even when loading failed, so that the caller holds the object and can destroy it.
  out.Append(object);
  Map::cObject::Text script;
  // The script follows the object's own data, the order in which WriteMapRecords puts them.
  script.Append(stream.ReadString());
  if (!loaded || stream.ReadFailed()) return false;
  if (!isMenuLoad_) CreateChildren(script.Text(), object->subType.Text(), out, object);
  return true;
}

void cObjectFactory::CreateChildren(const char* script, const char* section, cObjectList& out,
                                    const Map::cObject* parent) {
  if (parent == nullptr || script == nullptr || script[0] == '\0' || section == nullptr || templates_ == nullptr) {
    return;
  }
  const u32 scriptKey = HashString(script);
  const u32 sectionKey = HashString(section);
  const i32 n = templates_->Count(scriptKey, sectionKey);
  // Taken once: all the children are placed from the parent's rounded position.
  const Point origin = parent->RoundedPosition();
  for (i32 i = 0; i < n; ++i) {
    const Map::cObject* child = templates_->Get(scriptKey, sectionKey, i);
    if (child == nullptr) continue;
    Map::cObject* clone = CloneChild(*child, origin, parent->id);
    if (clone != nullptr) out.Append(clone);
  }
}

Map::cObject* cObjectFactory::CloneChild(const Map::cObject& child, Point origin, i32 parentId) {
  Map::cObject* clone = child.Clone();
  if (clone == nullptr) return nullptr;
  // Clones skip Create, so subscription, id and parent are set here; Subscribe works from the keys
  // the clone carries.
  Subscribe(clone);
  clone->id = nextId_++;
  clone->parentId = parentId;
  clone->SetPosition(OffsetRounded(origin, clone->position));
  return clone;
}
