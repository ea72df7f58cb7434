#pragma once
// A level task: one goal of task.ini. It listens to the events of its kind, counts what
// happened and reports progress, completion and its own appearance as events. The base holds
// the keys every kind shares, the appear handling and the shared reports.
#include <span>

#include "engine/sys/types.h"
#include "game/core/events/observer.h"
#include "game/core/util/fixed_string.h"
#include "game/core/util/geometry.h"

namespace Task {

class cLevelTask : public Game::cObserver {
public:
  static constexpr i32 kTextSize = 100;
  using Text = cFixedString<kTextSize>;
  static constexpr const char* kTranslationFile = "data/translation.ini";

  cLevelTask() = default;

  // Appear handling; kinds count after it. Events are not passed on to child observers.
  void OnEvent(const cGameEvent& event) override;
  // The base keys of the section; false when nothing was read (empty path or section, missing
  // file) or a text is longer than 99 bytes (logged): such a task is not made.
  virtual bool Load(const char* path, const char* section);
  // Each model step while the task is not done.
  virtual void Update(i32) {}
  // The keys back under the task's name; nothing for an empty path or name.
  virtual void Save(const char* path);
  // The task against the level map and the translations (true without a map).
  virtual bool Validate();
  // The ids the kind counts, subscribed before the common ones.
  virtual std::span<const i32> KindEvents() const { return {}; }
  // False when the task names what no level holds, so that it can never be done (its Load
  // notes why in gerr.log).
  virtual bool CanComplete() const { return true; }

  // EventTaskCompleted at the point when not done yet (a dispatcher present); then done.
  void Complete(Point at);
  // EventTaskProgress at the point (a dispatcher present); then one more part done.
  void ReportProgress(Point at);
  // EventTaskAppeared (a dispatcher present); then shown.
  void Appear();
  // Counts the object of an event: by type or non-zero subType key when objectsMax is above
  // 1 (done at exactly objectsMax, progress otherwise), else done when its tag is the task's.
  void CountObject(u32 typeKey, u32 tagKey, u32 subTypeKey, Point at);

  u32 idKey = 0xFFFFFFFFu;
  u32 typeKey = 0;
  i32 order = 0;
  u32 objectTagKey = 0;
  u32 objectTypeKey = 0;
  u32 appearTagKey = 0;
  Text name;
  Text type;
  Text objectTag;
  Text objectType;
  Text appearTag;
  Text appearTask;
  i32 objectsMax = 0;
  i32 objectsCount = 0;
  i32 parts = 0;
  i32 partsDone = 0;
  Text objectsName;
  bool done = false;
  bool isHidden = false;
  // EventTaskCompleted has been sent for this task at least once (a collect task can complete again).
  bool completedOnce = false;

protected:
  // One more counted event: done at objectsMax or more, progress below it.
  void CountEvent(Point at);
  // The base checks of Validate.
  bool ValidateBase() const;
  // Reads a text key whole into out; false (logged) when it is too long.
  static bool ReadText(const char* path, const char* section, const char* key, Text& out);
};

// The position words of an event.
Point EventPoint(const cGameEvent& event);

}  // namespace Task
