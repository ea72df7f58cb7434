/*
 * Provides what the task kinds share: reading and writing a section, matching events and reporting
 * results. Load stores texts together with hashed keys, and tags and types are later matched by
 * those keys. A kind's OnEvent calls the base version for the appear handling, then passes its own
 * events to CountEvent, CountObject, ReportProgress or Complete. Those send events only when a
 * dispatcher exists, but done and the counters advance without one too.
 */
#include "game/core/tasks/level_task.h"

#include <climits>
#include <cstring>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"

namespace Task {

namespace {

bool Present(const char* text) { return text != nullptr && text[0] != '\0'; }

bool OnLevelMap(u32 tagKey) { return gLevelMap->FindObjectByTag(tagKey) != nullptr; }

bool Translated(const char* key) {
  const wchar16* text = iniGetKeyW(cLevelTask::kTranslationFile, key);
  return text != nullptr && text[0] != 0;
}

}  // namespace

Point EventPoint(const cGameEvent& event) { return Point{event.x, event.y}; }

bool cLevelTask::ReadText(const char* path, const char* section, const char* key, Text& out) {
  out.Clear();
  const char* value = iniGetString(path, section, key, "");
  // 99 bytes pass and 100 fail; a shortened text, and a key hashed from it, would name something
  // else.
  if (std::strlen(value) >= size_t(kTextSize)) {
    logPrintf("[Task] %s: key %s of task %.40s is longer than %d bytes; the task is skipped\n", path, key, section,
              kTextSize - 1);
    return false;
  }
  out.Append(value);
  return true;
}

// A false return can leave the task partly filled, so the caller must discard it, as
// CreateLevelTask does.
bool cLevelTask::Load(const char* path, const char* section) {
  if (!Present(path) || !Present(section) || !fileExists(path)) return false;
  if (std::strlen(section) >= size_t(kTextSize)) {
    logPrintf("[Task] %s: task name longer than %d bytes, skipped: %.40s...\n", path, kTextSize - 1, section);
    return false;
  }
  order = iniGetInt(path, section, "order", 0);
  name.Clear();
  name.Append(section);
  idKey = HashString(section);
  bool whole = ReadText(path, section, "type", type);
  typeKey = HashString(type.Text());
  // ReadText stands before whole so that it runs even after an earlier failure; each overlong text
  // is then logged, not just the first.
  whole = ReadText(path, section, "objectTag", objectTag) && whole;
  objectTagKey = HashString(objectTag.Text());
  whole = ReadText(path, section, "objectType", objectType) && whole;
  objectTypeKey = HashString(objectType.Text());
  whole = ReadText(path, section, "appearTag", appearTag) && whole;
  appearTagKey = HashString(appearTag.Text());
  Text appear;
  whole = ReadText(path, section, "appearTask", appear) && whole;
  // An empty value leaves the previous appearTask in place, whereas ReadText clears the texts it
  // reads into directly.
  if (appear.Length() > 0) {
    appearTask.Clear();
    appearTask.Append(appear.Text());
  }
  isHidden = iniGetInt(path, section, "isHidden", 0) != 0;
  objectsMax = iniGetInt(path, section, "objectsMax", 0);
  whole = ReadText(path, section, "objectsName", objectsName) && whole;
  parts = iniGetInt(path, section, "parts", 0);
  return whole;
}

void cLevelTask::Save(const char* path) {
  if (!Present(path) || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(path, section, "order", order);
  iniSetString(path, section, "type", type.Text());
  iniSetString(path, section, "objectTag", objectTag.Text());
  iniSetString(path, section, "objectType", objectType.Text());
  iniSetString(path, section, "appearTag", appearTag.Text());
  iniSetString(path, section, "appearTask", appearTask.Text());
  iniSetInt(path, section, "isHidden", isHidden ? 1 : 0);
  iniSetInt(path, section, "objectsMax", objectsMax);
  iniSetString(path, section, "objectsName", objectsName.Text());
  iniSetInt(path, section, "parts", parts);
}

// With a map, two shapes can pass: a single target with an objectTag and objectsMax of at most 1,
// or a counted group with no tag and objectsMax of at least 2. A tag with 3 fails, and so does no
// tag with 1.
bool cLevelTask::ValidateBase() const {
  if (gLevelMap == nullptr) return true;
  if (objectTagKey != 0 && !OnLevelMap(objectTagKey)) return false;
  if (objectTag.Length() == 0 && objectsMax < 2) return false;
  if (objectTag.Length() > 0 && objectsMax > 1) return false;
  if (appearTagKey != 0 && !OnLevelMap(appearTagKey)) return false;
  // A group is matched by type instead of tag, so it needs an objectType, and its objectsName must
  // have a translation.
  if (objectsMax > 1 && (objectType.Length() == 0 || !Translated(objectsName.Text()))) return false;
  return true;
}

bool cLevelTask::Validate() { return ValidateBase(); }

void cLevelTask::OnEvent(const cGameEvent& event) {
  switch (event.id) {
    case EventBonusPicked:
    case EventBonusResourcePicked:
    case EventObjectRepaired:
      // A task without appearTag is not shown by the events of untagged objects.
      if (appearTagKey != 0 && event.tag == appearTagKey) Appear();
      break;
    case EventTaskCompleted:
      // Complete puts the hash of the finished task's name in extra[0] as a signed value; the cast
      // turns it back for the comparison.
      if (appearTask.Length() > 0 && u32(event.extra[0]) == HashString(appearTask.Text())) Appear();
      break;
    default: break;
  }
}

void cLevelTask::Complete(Point at) {
  if (done) return;
  if (gEventDispatcher != nullptr) {
    cGameEvent event;
    InitGameEvent(event, EventTaskCompleted);
    event.x = at.x;
    event.y = at.y;
    event.value = i32(idKey);
    event.extra[0] = i32(HashString(name.Text()));
    event.extra[1] = i32(typeKey);
    gEventDispatcher->Send(event);
    completedOnce = true;
  }
  // Set after Send, so a handler that runs inside Send still sees the task as not done.
  done = true;
}

void cLevelTask::ReportProgress(Point at) {
  if (gEventDispatcher != nullptr) {
    cGameEvent event;
    InitGameEvent(event, EventTaskProgress);
    event.x = at.x;
    event.y = at.y;
    event.value = i32(idKey);
    gEventDispatcher->Send(event);
  }
  // Stops at INT_MAX, since signed overflow is undefined.
  if (partsDone < INT_MAX) partsDone += 1;
}

void cLevelTask::Appear() {
  if (gEventDispatcher != nullptr) {
    cGameEvent event;
    InitGameEvent(event, EventTaskAppeared);
    gEventDispatcher->Send(event);
  }
  isHidden = false;
}

void cLevelTask::CountEvent(Point at) {
  if (objectsCount < INT_MAX) objectsCount += 1;
  // With objectsMax 3, the first two events report progress and the third completes; with 0 or 1
  // the first completes. Later events end at the done check in Complete.
  if (objectsCount >= objectsMax) {
    Complete(at);
  } else {
    ReportProgress(at);
  }
}

void cLevelTask::CountObject(u32 eventType, u32 eventTag, u32 eventSubType, Point at) {
  if (objectsMax > 1) {
    const bool counts = objectTypeKey != 0 && (objectTypeKey == eventType || objectTypeKey == eventSubType);
    if (!counts) return;
    if (objectsCount < INT_MAX) objectsCount += 1;
    // Only the hit that reaches the target completes the task; with objectsMax 3, a fourth hit
    // reports progress again.
    if (objectsCount == objectsMax) {
      Complete(at);
    } else {
      ReportProgress(at);
    }
    return;
  }
  // A task without objectTag is matched by no untagged object.
  if (objectTagKey != 0 && eventTag == objectTagKey) Complete(at);
}

}  // namespace Task
