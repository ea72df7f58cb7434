#pragma once
// The graphics layer of a fuzz target: the recording fake device behind a quiet host (no
// window messages, no message boxes, no error lines), started once at 1024 x 768.
#include <cstdlib>
#include <memory>

#include "engine/gr/gr.h"
#include "engine/gr/gr_host.h"
#include "platform/gr/fake_device.h"

namespace fuzzsupport {

// The device's recorder, quiet: it counts what lives on the device but keeps no call lines.
inline std::shared_ptr<plat::gr::FakeRecorder> startRecordingGraphics() {
  static int window = 0;
  auto recorder = std::make_shared<plat::gr::FakeRecorder>();
  grHost host;
  host.engineWindow = []() -> void* { return &window; };
  host.windowHasFocus = [] { return true; };
  host.setFullScreenFlag = [](int) {};
  host.setWindowStyle = [](int) {};
  host.sizeWindow = [](int, int, int) {};
  host.clientWidth = [] { return 1024; };
  host.present = [](const std::uint32_t*, int, int, int) { return true; };
  host.trace = [](const char*) {};
  host.errorLog = [](const char*) {};
  host.messageBox = [](const char*, const char*) {};
  host.exitProcess = [](int code) { std::_Exit(code); };
  host.library = [recorder] { return plat::gr::createFakeApi(recorder, {}); };
  recorder->quiet = true;
  grSetHost(std::move(host));
  if (grInit(1024, 768, 32, 0, nullptr) != 0) std::abort();
  return recorder;
}

}  // namespace fuzzsupport
