// The files of what a level tells the player: the first byte picks the reader the rest is
// given to, each in its own function (its part header); a choice without its reader yet does
// nothing. 0: data/tips/tips.ini (tips_fuzz_part.h).
#include "fuzz_support.h"
#include "held_pictures.h"
#include "recording_graphics.h"
#include "tips_fuzz_part.h"

namespace {

enum Reader : u8 { kTips = 0, kReaderCount = 5 };

fuzzsupport::cHeldPictures& startUp() {
  fuzzsupport::startRecordingGraphics();
  return *new fuzzsupport::cHeldPictures;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static fuzzsupport::cHeldPictures& held = startUp();
  const u8 reader = size > 0 ? u8(data[0] % kReaderCount) : u8(kTips);
  const u8* body = size > 0 ? data + 1 : data;
  const size_t bodySize = size > 0 ? size - 1 : 0;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    switch (reader) {
      case kTips: tipsfuzz::FuzzTipsFile(body, bodySize); break;
      default: break;
    }
  });
  held.Restore();
  return 0;
}
