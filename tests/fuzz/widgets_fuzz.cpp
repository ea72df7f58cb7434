// The logo and dialog files: the first byte picks which file the rest becomes (even: the logo
// file, odd: the dialog file; the other file is the sample's). The logo sequence then runs under
// the screen root with a key at its end, and every question and message opens as a dialog,
// is updated 200 steps with its answer pressed on the way and drawn on the recording device.
// Every picture and font beyond the content the target holds must be given back afterwards.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/gr/res_list.h"
#include "engine/sys/ini.h"
#include "engine/sys/str.h"
#include "engine/ui/ui_wnd.h"
#include "fuzz_support.h"
#include "held_pictures.h"
#include "recording_graphics.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/ui/menu/dialog.h"
#include "game/ui/menu/dialog_host.h"
#include "game/ui/menu/logo.h"

namespace {

constexpr int kLogoSteps = 600;
constexpr int kDialogSteps = 200;

std::vector<u8> tga(int bits, int w, int h) {
  std::vector<u8> out(18, 0);
  out[2] = 2;
  out[12] = static_cast<u8>(w);
  out[14] = static_cast<u8>(h);
  out[16] = static_cast<u8>(bits);
  out[17] = 0x20;
  for (int i = 0; i < w * h * bits / 8; ++i) out.push_back(static_cast<u8>(i * 37));
  return out;
}

void write(const std::string& name, const std::vector<u8>& bytes) {
  fuzzsupport::writeFile(name.c_str(), bytes.data(), bytes.size());
}

void write(const std::string& name, const std::string& text) {
  fuzzsupport::writeFile(name.c_str(), text.data(), text.size());
}

const char* const kSampleLogo =
    "[Studio]\nname=data/logo/studio.tga\nbg_r=36\nbg_g=58\nbg_b=40\nunhide_time=1000\nhide_start=3000\n"
    "show_time=4000\n[Frames]\nname=data/logo/f%02d.tga\nlenght=3\nvideo_time=300\nshow_time=500\n";
const char* const kSampleDialog =
    "[Main]\nxs=1024\nys=768\n[Back]\ntype=frame\nleft=data/interface/p.tga\nup=data/interface/p.tga\n"
    "center=data/interface/p.tga\ncorner=data/interface/p.tga\n[DialogYes]\ntype=ieButton\nstage=1\n"
    "normal=data/interface/p.tga\n[DialogNo]\ntype=ieButton\nstage=1\n[WarningOk]\ntype=ieButton\nstage=1\n"
    "[Exit]\ntype=colorText\nxs=300\nys=60\nfont=data/fonts/f.tga\nname=Leave<>now?\n";

// The pictures and the font the samples and the seeds name.
void writeContent() {
  for (const char* folder : {"data/logo", "data/menu", "data/interface", "data/fonts"})
    std::filesystem::create_directories(folder);
  write("data/logo/studio.tga", tga(32, 16, 12));
  for (const char* frame : {"data/logo/f01.tga", "data/logo/f02.tga", "data/logo/f03.tga"}) write(frame, tga(24, 8, 8));
  write("data/interface/p.tga", tga(32, 8, 8));
  for (const char* s : {"ignore", "normal", "active", "press"})
    write(std::string("data/interface/button_") + s + ".tga", tga(24, 16, 8));
  for (const char* p : {"left", "up", "center", "corner"}) {
    write(std::string("data/interface/frame_") + p + ".tga", tga(32, 8, 8));
    write(std::string("data/interface/frame_lit_") + p + ".tga", tga(32, 8, 8));
  }
  write("data/fonts/f.tga", tga(24, 32, 16));
  write("data/fonts/f.fh", std::string("0 8 3\n65 0 0 0 6 1\n66 7 0 -1 6 0\n67 14 0 5\n"));
  for (const char* font : {"data/fonts/text_Font", "data/fonts/menu_Font"}) {
    write(std::string(font) + ".tga", tga(24, 32, 16));
    write(std::string(font) + ".fh", std::string("0 8 1\n65 0 0 6\n"));
  }
}

// The pictures and fonts of the content, loaded once and held.
void holdContent(fuzzsupport::cHeldPictures& held) {
  held.Sprite("data/logo/studio.tga");
  for (const char* frame : {"data/logo/f01.tga", "data/logo/f02.tga", "data/logo/f03.tga"}) held.Sprite(frame);
  held.Sprite("data/interface/p.tga");
  for (const char* s : {"ignore", "normal", "active", "press"})
    held.Sprite((std::string("data/interface/button_") + s + ".tga").c_str());
  for (const char* p : {"left", "up", "center", "corner"}) {
    held.Sprite((std::string("data/interface/frame_") + p + ".tga").c_str());
    held.Sprite((std::string("data/interface/frame_lit_") + p + ".tga").c_str());
  }
  for (const char* font : {"data/fonts/f.tga", "data/fonts/text_Font.tga", "data/fonts/menu_Font.tga"}) held.Font(font);
}

fuzzsupport::cHeldPictures& startGraphics() {
  fuzzsupport::startRecordingGraphics();
  auto* held = new fuzzsupport::cHeldPictures;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    writeContent();
    holdContent(*held);
  });
  cAppFlow flow;
  flow.showAppLoading = [] { SetCurrentScreen(nullptr); };
  SetAppFlow(flow);
  return *held;
}

void frame() {
  grBeginFrame();
  if (UIWnd* root = GetScreenRoot()) root->Draw();
  DeleteRetiredWindows();
}

void runLogos() {
  CreateScreenRoot();
  SetCurrentScreen(CreateStartLogo());
  for (int step = 0; step < kLogoSteps && GetCurrentScreen(); ++step) {
    GetScreenRoot()->Update(25);
    DeleteRetiredWindows();
    if (step % 20 == 0) frame();
  }
  if (GetCurrentScreen()) GetScreenRoot()->OnKeyDown('A', 0);
  DeleteRetiredWindows();
  fuzzsupport::check(GetCurrentScreen() == nullptr, "a key ends the logo sequence");
  DeleteScreenRoot();
}

// An opener that counts the reports of its dialog.
class Opener : public UIWnd {
public:
  int OnCommand(UIWnd*) override {
    if (host.TakeReport() >= 0) ++reports;
    return 0;
  }
  Menu::cDialogHost host;
  int reports = 0;
};

void runDialog(Menu::UIDialog* dialog) {
  if (!dialog) return;
  Opener opener;
  opener.host.Open(&opener, dialog, 1);
  for (int step = 0; step < kDialogSteps && opener.host.IsOpen(); ++step) {
    if (step == 30) {
      for (const char* name : {"DialogNo", "DialogYes", "WarningOk"})
        if (UIWnd* button = FindChildByName(dialog, name)) button->OnCommand(button);
    }
    if (step % 7 == 0) opener.host.OnMouseMove(0, uiPoint(step * 5, step * 3));
    opener.host.OnKeyDown(kUIKeyEnter, 0);
    opener.host.Update(25);
    if (step % 50 == 0 && opener.host.IsOpen()) {
      grBeginFrame();
      opener.host.Draw();
    }
    DeleteRetiredWindows();
  }
  fuzzsupport::check(opener.reports <= 1, "a dialog reports once");
}

// Every section of the dialog file as a question and as a message, and no name at all.
void runDialogs() {
  std::vector<char> list(64 * 1024);
  iniGetSections(Menu::kDialogFile, list.data(), static_cast<int>(list.size()));
  std::vector<std::string> names{""};
  for (const char* n = list.data(); *n && names.size() < 40; n += strLen(n) + 1) names.emplace_back(n);
  for (const std::string& name : names) {
    runDialog(Menu::CreateQuestionDialog(name.c_str()));
    runDialog(Menu::CreateWarningDialog(name.c_str()));
  }
  DeleteRetiredWindows();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static fuzzsupport::cHeldPictures& held = startGraphics();
  const bool asDialog = size > 0 && (data[0] & 1);
  const u8* body = size > 0 ? data + 1 : data;
  const size_t bodySize = size > 0 ? size - 1 : 0;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    write("data/logo/logo.ini", std::string(kSampleLogo));
    write("data/menu/dialog.ini", std::string(kSampleDialog));
    fuzzsupport::writeFile(asDialog ? "data/menu/dialog.ini" : "data/logo/logo.ini", body, bodySize);
    iniFreeAll();
    runLogos();
    runDialogs();
    iniFreeAll();
  });
  held.Restore();
  return 0;
}
