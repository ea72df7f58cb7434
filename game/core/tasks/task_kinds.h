#pragma once
// The nine kinds of level task by their type words.
#include "game/core/tasks/level_task.h"

namespace Task {

// A new, unloaded task of the kind the word names (compared ignoring case); null for a word
// outside the nine.
cLevelTask* NewLevelTaskOfKind(const char* word);

}  // namespace Task
