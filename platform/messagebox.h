#pragma once
// Message boxes. With a display: a modal box; headless (HV_HEADLESS set, or the dummy video
// driver) or when no box can be shown, the text goes to stderr and the call returns at once.
// Safe from any thread.
namespace plat {

enum MessageBoxResult : int { kMessageBoxPrinted = 0, kMessageBoxOk = 1 };

// kMessageBoxOk once the shown box is closed; kMessageBoxPrinted when the text went to stderr.
int messageBox(const char* textUtf8, const char* captionUtf8, unsigned flags);
// True when no real display is used.
bool isHeadless();

}  // namespace plat
