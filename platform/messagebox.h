#pragma once
// Message boxes. With a display: a modal box; headless (HV_HEADLESS set, or the dummy video
// driver) or when no box can be shown, the text goes to stderr and the call returns at once.
// Safe from any thread.
#include <functional>

namespace plat {

enum MessageBoxResult : int { kMessageBoxPrinted = 0, kMessageBoxOk = 1 };

// kMessageBoxOk once the shown box is closed; kMessageBoxPrinted when the text went to stderr.
// While a box is up, SIGTERM, SIGINT and SIGHUP end the program.
int messageBox(const char* textUtf8, const char* captionUtf8, unsigned flags);

// Shows a box in place of the system's (headless too) and returns once it is closed; false
// when it could not show one. An empty function restores the system's boxes (tests).
using MessageBoxPresenter = std::function<bool(const char* textUtf8, const char* captionUtf8)>;
void messageBoxSetPresenter(MessageBoxPresenter presenter);
// True when no real display is used.
bool isHeadless();

}  // namespace plat
