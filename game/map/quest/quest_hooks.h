#pragma once
// The hint queries about the quest objects: wells still dry and shops that offer a resource.

namespace Map {

void InstallQuestHooks();

}  // namespace Map
