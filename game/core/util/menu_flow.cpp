/*
 * Holds the single table of menu hooks, which SetMenuFlow replaces as a whole.
 */
#include "game/core/util/menu_flow.h"

namespace {
cMenuFlow gMenuFlow;
}  // namespace

void SetMenuFlow(const cMenuFlow& flow) { gMenuFlow = flow; }
const cMenuFlow& GetMenuFlow() { return gMenuFlow; }
