/*
 * Builds a grHost out of lambdas that write into a shared HostRecord, and installs it before each
 * test body runs. A test or derived fixture picks the fake or the software device through flags,
 * calls init(), draws, and then reads rec, the host record or back-buffer pixels. TearDown shuts
 * the layer down before it removes the host. TestSprite needs a working device, so it is created
 * after init().
 */
#pragma once
// Runs the graphics layer against the recording fake or the software device with a test host:
// messages, traces and exits are recorded, frames are kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/gr_sprite.h"
#include "engine/gr/grprim.h"
#include "platform/gr/fake_device.h"
#include "platform/gr/soft_api.h"

namespace grtest {

// Thrown in place of ending the process, so control leaves the layer at the exit call and a test
// can catch the code.
struct ExitCalled {
  int code;
};

struct HostRecord {
  std::vector<std::string> messages, traces, errors;
  std::vector<int> styles;
  std::vector<std::vector<int>> sizes;
  // Stays -1 until setFullScreenFlag is called, which tells "never set" from a windowed 0.
  int fullScreenFlag = -1;
  bool focus = true;
  int clientWidth = 1024;
  int frames = 0;
  std::vector<std::uint32_t> lastFrame;
  int frameW = 0, frameH = 0;
};

class GrTest : public ::testing::Test {
protected:
  std::shared_ptr<plat::gr::FakeRecorder> rec = std::make_shared<plat::gr::FakeRecorder>();
  plat::gr::FakeConfig config;
  std::shared_ptr<HostRecord> host = std::make_shared<HostRecord>();
  int window = 0;
  // software and noLibrary are read while install() runs, so they must be set before it; noWindow
  // is read again at each engineWindow call.
  bool software = false;
  bool noWindow = false;
  bool noLibrary = false;

  void install() {
    grHost h;
    auto hr = host;
    h.engineWindow = [this]() -> void* { return noWindow ? nullptr : &window; };
    h.windowHasFocus = [hr] { return hr->focus; };
    h.setFullScreenFlag = [hr](int fs) { hr->fullScreenFlag = fs; };
    h.setWindowStyle = [hr](int fs) { hr->styles.push_back(fs); };
    h.sizeWindow = [hr](int xs, int ys, int fs) { hr->sizes.push_back({xs, ys, fs}); };
    h.clientWidth = [hr] { return hr->clientWidth; };
    h.present = [hr](const std::uint32_t* px, int w, int hgt, int pitch) {
      ++hr->frames;
      hr->lastFrame.clear();
      // The pitch counts pixels. Rows are stored without padding, so pixel (x, y) is lastFrame[y *
      // frameW + x].
      for (int y = 0; y < hgt; ++y) hr->lastFrame.insert(hr->lastFrame.end(), px + y * pitch, px + y * pitch + w);
      hr->frameW = w;
      hr->frameH = hgt;
      return true;
    };
    h.trace = [hr](const char* l) { hr->traces.push_back(l); };
    h.errorLog = [hr](const char* l) { hr->errors.push_back(l); };
    h.messageBox = [hr](const char* text, const char* caption) {
      hr->messages.push_back(std::string(caption) + ": " + text);
    };
    h.exitProcess = [](int code) { throw ExitCalled{code}; };
    if (!noLibrary) {
      if (software) {
        h.library = [hr] {
          // The present callback is looked up in the installed host at the time of each frame.
          return plat::gr::createSoftwareApi([hr](const std::uint32_t* px, int w, int hgt, int pitch) {
            return grGetHost().present(px, w, hgt, pitch);
          });
        };
      } else {
        auto r = rec;
        // A pointer, so the configuration counts as it stands when the library callback runs, not
        // when install() does.
        auto cfg = &config;
        h.library = [r, cfg] { return plat::gr::createFakeApi(r, *cfg); };
      }
    }
    grSetHost(std::move(h));
  }
  void SetUp() override { install(); }
  void TearDown() override {
    grDone();
    grSetResourceHooks({});
    grResetHost();
  }
  int init(int fullScreen = 0, int bpp = 32) { return grInit(1024, 768, bpp, fullScreen, nullptr); }
  plat::gr::FakeDevice* fake() { return rec->device; }
  // The back buffer of the software device.
  std::uint32_t px(int x, int y) {
    int w, h, pitch;
    const std::uint32_t* b = grDevice()->backBuffer(&w, &h, &pitch);
    // Masking the top byte leaves 0xRRGGBB, so expected values carry no alpha.
    return b[y * pitch + x] & 0x00FFFFFF;
  }
  int countPixels(int x0, int y0, int x1, int y1) {
    // The right and bottom bounds are exclusive, and black counts as not drawn: (0, 0, 40, 40)
    // looks at 1600 pixels.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += px(x, y) != 0;
    return n;
  }
};

// A sprite in one 256 x 256 page, made on the current device.
struct TestSprite {
  CTexturePage page;
  CSpriteExt sprite;
  TestSprite(int w, int h, const std::vector<std::uint32_t>& texels, int pageX = 0, int pageY = 0) {
    // Static because page.format keeps its address after the constructor returns.
    static grPixelFormat argb{plat::gr::kFmtA8R8G8B8, 8, 8, 8, 8, 16, 8, 0, 24, 4};
    page.width = page.height = 256;
    page.format = &argb;
    page.texture = grCreateTexture(256, 256, argb);
    plat::gr::LockedRect lr;
    page.texture->lockRect(&lr, nullptr, 0);
    // Here the pitch is in bytes, hence the char pointer; pageX + w and pageY + h must stay within
    // 256.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        reinterpret_cast<std::uint32_t*>(static_cast<char*>(lr.bits) + (pageY + y) * lr.pitch)[pageX + x] =
            texels[y * w + x];
    page.texture->unlockRect();
    sprite.width = static_cast<i16>(w);
    sprite.frameHeight = static_cast<i16>(h);
    // The tile points at this object's own page, so a TestSprite must not be copied or moved.
    sprite.tiles[0] = {0, 0, static_cast<i16>(pageX), static_cast<i16>(pageY), static_cast<i16>(w),
                       static_cast<i16>(h), &page};
  }
  ~TestSprite() { grFreeDeviceTexture(page.texture); }
  // Unscaled at (x, y) through grDrawQuad.
  void draw(u32 mode, int x, int y, u32 diffuse = 0xFFFFFFFF, u32 specular = 0) {
    // Pixel centres lie on whole coordinates, so edges move back by half a pixel: x = 4 with width
    // 4 spans 3.5 to 7.5 and covers pixels 4 to 7, one texel each.
    float l = x - 0.5f, t = y - 0.5f, r = l + sprite.width, b = t + sprite.frameHeight;
    float w = sprite.width, h = sprite.frameHeight;
    grDrawQuad(mode, l, t, r, t, r, b, l, b, &sprite, 0, 0, w, 0, w, h, 0, h, diffuse, diffuse, diffuse, diffuse,
               specular, specular, specular, specular, 0);
  }
};

}  // namespace grtest
