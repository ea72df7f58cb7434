#pragma once
// The collect task: done while the stock of its resource holds the amount; it falls back,
// silently, when the stock drops below it, and completes again when it is back.
#include "game/core/tasks/level_task.h"

namespace Task {

class cCollectResource final : public cLevelTask {
public:
  void OnEvent(const cGameEvent& event) override;
  // The base keys, then "resource" (a name; 12 when missing or unknown, noted when unknown)
  // and "resourceValue".
  bool Load(const char* path, const char* section) override;
  void Save(const char* path) override;
  // A resource and an amount above 0.
  bool Validate() override;
  std::span<const i32> KindEvents() const override;
  // Not for an amount above 0 of no resource.
  bool CanComplete() const override;

  // What the stock still lacks of the amount; 0 without a store.
  i32 GetMissingAmount() const;

  i32 resource = 12;
  i32 amount = 0;
};

}  // namespace Task
