/*
 * Holds the program's one hook table, which is copied in whole.
 */
#include "game/core/util/app_flow.h"

namespace {
cAppFlow gFlow;
}  // namespace

void SetAppFlow(const cAppFlow& flow) { gFlow = flow; }
const cAppFlow& GetAppFlow() { return gFlow; }
