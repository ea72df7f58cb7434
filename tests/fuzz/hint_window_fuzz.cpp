// The object hint window's files: the first byte picks which the rest becomes (even: hint.ini,
// odd: hintResources.ini; the other is the small sample below). The window is loaded, filled in
// every mode the hint icons use (full, compact, exchange, shortfall, the work line with its bar,
// the no-path and upgrade texts), placed near each screen edge, updated and drawn on the
// recording device, then deleted. Every picture and font beyond the content the target holds
// must be given back afterwards.
#include <filesystem>
#include <string>

#include "engine/gr/gr.h"
#include "engine/sys/ini.h"
#include "fuzz_support.h"
#include "fx_fuzz_support.h"
#include "held_pictures.h"
#include "game/core/economy/resource_names.h"
#include "game/map/icons/hint_info.h"
#include "game/map/icons/object_info.h"
#include "recording_graphics.h"

namespace {

// The only picture and font named here are the two that startUp holds, so the sample finds them
// already loaded. Some sections, such as Frame2 and Dot2, name no picture.
const char* const kSampleHint =
    "[Main]\ndistanceFromUpperEdgeToName=8\ndistanceFromNameToStatus=2\ndistanceFromStatusToRest=6\n"
    "[Name]\ntype=colorText\nxs=200\nys=18\ndockY=-1\ncenter_to_center_x=1\nfont=data/fonts/f.tga\n"
    "[Status]\ntype=colorText\nxs=200\nys=16\n[OperationStatus]\ntype=colorText\nxs=200\nys=16\n"
    "[Spend]\ntype=colorText\nx=-110\nxs=50\nys=26\nname=#SPEND\n[SpendSign]\ntype=sprite\nx=-58\n"
    "ignore=data/interface/p.tga\n[Get]\ntype=colorText\nx=-110\nxs=50\nys=26\n[GetSign]\ntype=sprite\nx=-58\n"
    "[Line]\ntype=sprite\nxs=200\nys=2\nignore=data/interface/p.tga\n[ShortFall]\ntype=colorText\nx=-118\n"
    "xs=60\nys=26\nsizeIncrease=10\n[ResourcesBox]\ntype=box\nx=20\n[ResourcesBox2]\ntype=box\n"
    "[ExchangeBox]\ntype=box\nstep=4\n[Arrow]\ntype=sprite\nignore=data/interface/p.tga\n"
    "[Frame]\ntype=frame\nleft=data/interface/p.tga\nup=data/interface/p.tga\ncenter=data/interface/p.tga\n"
    "corner=data/interface/p.tga\nleft2=data/interface/p.tga\n[Frame2]\ntype=frame\n"
    "[Dot1]\ntype=sprite\nignore=data/interface/p.tga\n[Dot2]\ntype=sprite\n";

// Section names come from GetResourceName, so CreateResourceNameTable must have run before;
// startUp does that ahead of the first input.
std::string sampleResources() {
  std::string text;
  for (i32 r = 0; r < kResourceCount; ++r) {
    text += std::string("[") + GetResourceName(r) +
            "]\ntype=iconWithNumber\nxs=46\nys=26\nnumberX=22\nfont=data/fonts/f.tga\nignore=data/interface/p.tga\n";
  }
  return text;
}

void write(const char* name, const std::string& text) { fuzzsupport::writeFile(name, text.data(), text.size()); }

// Runs once per process, from the static in the entry function. The holder is not deleted, because
// the returned reference serves every later input.
fuzzsupport::cHeldPictures& startUp() {
  fuzzsupport::startRecordingGraphics();
  auto* held = new fuzzsupport::cHeldPictures;
  CreateResourceNameTable();
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    // writeFile does not create directories and aborts when fopen fails, so these must exist
    // first. The relative names land in its folder only because inFolder is in force.
    for (const char* folder : {"data/interface", "data/fonts", "data/hint"}) std::filesystem::create_directories(folder);
    const std::vector<u8> picture = fxfuzz::Tga(8, 8);
    fuzzsupport::writeFile("data/interface/p.tga", picture.data(), picture.size());
    fuzzsupport::writeFile("data/fonts/f.tga", picture.data(), picture.size());
    write("data/fonts/f.fh", "0 8 1\n65 0 0 6\n");
    write("data/translation.ini", "#SPEND=Costs\n#STATE=Broken\n#WORK=Working\n#OBJECT_HINT_NOPATH=No way\n");
    held->Sprite("data/interface/p.tga");
    held->Font("data/fonts/f.tga");
  });
  return *held;
}

// Sets two entries, the second with half the amount rounded down: row(5, 3) stores 3 and 1, while
// an amount of 1 leaves the second at 0. The index is a plain remainder, so first must not be
// negative.
cResourceVector row(i32 first, i32 amount) {
  cResourceVector v;
  v.At(first % kResourceCount) = amount;
  v.At((first + 5) % kResourceCount) = amount / 2;
  return v;
}

// Each setting follows its own remainder of i, so the 24 rounds mix them differently. Round 5, for
// example, has no name and no state, the work line, a spend of 1, a gain of 0, and both blocked
// and exchange set.
void fillAll(Icon::cHintInfo& window) {
  const Point anchors[] = {{500, 400}, {5, 400}, {1020, 300}, {500, 10}, {40, 20}, {1000, 30}};
  for (int i = 0; i < 24; ++i) {
    const cResourceVector spend = row(i, i % 4);
    const cResourceVector gain = row(i + 3, (i * 7) % 5);
    Icon::cHintContent content;
    content.name = i % 5 == 0 ? nullptr : u"Mill";
    content.stateKey = i % 3 == 0 ? "#STATE" : nullptr;
    content.operationKey = i % 4 == 1 ? "#WORK" : "";
    // The content points at this round's locals, which live until after Reset at the end of the
    // round.
    content.spend = &spend;
    content.gain = &gain;
    // A lacking round is also a blocked one: i % 6 is 2 for both, while 3, 4 and 5 are blocked
    // only.
    content.lacks = i % 6 == 2;
    content.blocked = i % 6 >= 2;
    content.getShown = i % 7 != 3;
    content.exchange = i % 8 == 5;
    bool pinned = false;
    const Point anchor = Icon::cObjectInfo::AnchorFor(anchors[i % 6], 130, 50, pinned);
    window.pinned = pinned;
    // The fraction runs from 0 to 1, and both ends occur with the first argument true: round 10
    // gives 1.0 and round 22 gives 0.0.
    window.SetProgress(i % 3 == 1, f32(i % 11) / 10.0f, i % 2 == 0);
    // Rounds 4, 13 and 22 bypass Fill and leave the content unused.
    if (i % 9 == 4) {
      window.HideAllRows();
      window.PlaceAndSetTexts(anchor, {130, 50}, 255, u"Mill", "#STATE", Icon::cObjectInfo::kNoPathKey, true, false, 0);
    } else {
      // The third argument goes past 255 on purpose of the remainder: round 7 passes 280 and round
      // 14 passes 260.
      window.Fill(anchor, {130, 50}, (i * 40) % 300, content);
    }
    window.Update(25);
    grBeginFrame();
    window.Draw();
    window.Reset();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static fuzzsupport::cHeldPictures& held = startUp();
  // An empty input counts as even, so hint.ini is then written with no bytes.
  const bool resources = size > 0 && (data[0] & 1) != 0;
  const u8* body = size > 0 ? data + 1 : data;
  const size_t bodySize = size > 0 ? size - 1 : 0;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    // Both samples are rewritten for every input before one is replaced, so nothing of the
    // previous input's file stays behind.
    write(Icon::cHintInfo::kFile, kSampleHint);
    write(Icon::cHintInfo::kResourcesFile, sampleResources());
    fuzzsupport::writeFile(resources ? Icon::cHintInfo::kResourcesFile : Icon::cHintInfo::kFile, body, bodySize);
    // The ini cache must be emptied after the writes, or the window could be filled from the
    // previous input's text under the same names.
    iniFreeAll();
    auto* window = new Icon::cHintInfo();
    window->LoadFromIni(Icon::cHintInfo::kFile, Icon::cHintInfo::kSection);
    fillAll(*window);
    delete window;
    iniFreeAll();
  });
  // Must follow the delete: Restore counts the sprite list, and pictures the window still had
  // would stop the run.
  held.Restore();
  return 0;
}
