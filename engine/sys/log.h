#pragma once
// The error log gerr.log in the current folder, opened with a two-line header on first use.
#include "engine/sys/types.h"

void logOpen();
void logPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A problem the player should see: the line goes to the error log and to stderr, so it is
// recorded even where gerr.log cannot be written.
void logProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));
