/*
 * Shows a message box, converting text and caption from Latin-1 to UTF-8 with a limit of 1023.
 */
#include "engine/sys/str.h"
#include "engine/sys/sys.h"
#include "platform/messagebox.h"

namespace {

constexpr size_t kBoxTextMax = 1023;

}  // namespace

int sysMessageBox(const char* text, const char* caption, u32 flags) {
  return plat::messageBox(strLatin1ToUtf8(text, kBoxTextMax).c_str(), strLatin1ToUtf8(caption, kBoxTextMax).c_str(),
                          flags);
}
