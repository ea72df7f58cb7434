// The SDL2 window back end: the system window, its events as window messages, the cursor and
// the presentation of finished frames through a streaming texture.
#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/text.h"
#include "platform/video/sdl/display_link.h"
#include "platform/video/fit.h"
#include "platform/video/sdl/keymap_sdl.h"
#include "platform/video/keymap.h"
#include "platform/video/video_backend.h"

namespace plat {
namespace {

// Builds the MK_ flags of a mouse message. The caller passes the button mask, while Shift and Ctrl
// come from SDL's modifier state at the time of the call.
std::uintptr_t mouseKeyFlags(std::uint32_t buttons) {
  std::uintptr_t flags = 0;
  if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
  if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
  if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
  SDL_Keymod mod = SDL_GetModState();
  if (mod & KMOD_SHIFT) flags |= MK_SHIFT;
  if (mod & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

// SDL falls back to drivers that show nothing when no display answers: such a driver counts
// only when the environment asked for a driver by name.
bool showsAWindow() {
  // An empty variable counts as not set.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  for (const char* invisible : {"offscreen", "dummy", "evdev"})
    if (std::strcmp(driver, invisible) == 0) return false;
  return true;
}

// Owns the window, its renderer and one streaming texture that holds the last frame. Finished
// frames go in through present() and system events come out of pumpEvents() as queued messages.
// Mouse positions are converted from window to frame coordinates on the way, because redraw()
// scales the frame to the window.
class SdlVideoDevice final : public VideoDevice {
public:
  SdlVideoDevice() {
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (ok_ && !showsAWindow()) {
      // Undoes the successful init at once; with ok_ cleared, the destructor does not shut the
      // subsystem down a second time.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      ok_ = false;
    }
  }
  // After the display link broke, SDL must not touch the display again (its window teardown
  // would wait for an answer forever): the window is left to the process's end.
  ~SdlVideoDevice() override {
    // The window and what hangs on it must go before the video subsystem that serves them.
    destroyWindow();
    if (ok_ && !displayLinkLost()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool ok() const { return ok_; }

  bool screenSize(int* width, int* height) override {
    SDL_DisplayMode mode;
    // On failure the caller's width and height stay as they were.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    *width = mode.w;
    *height = mode.h;
    return true;
  }

  bool createWindow(const WindowDesc& desc) override {
    SDL_Rect place{desc.x, desc.y, desc.clientWidth, desc.clientHeight};
    // Full screen takes the main screen's bounds; if SDL cannot report them, the windowed place is
    // used.
    if (desc.fullScreen) desktopBounds(&place);
    std::uint32_t flags = SDL_WINDOW_SHOWN | (desc.fullScreen ? SDL_WINDOW_BORDERLESS : 0);
    window_ = SDL_CreateWindow(desc.titleUtf8, place.x, place.y, place.w, place.h, flags);
    if (!window_) return false;
    // Remembered even when the window starts full screen, so that setFullScreen(false) has a
    // position to go back to.
    windowedX_ = desc.x;
    windowedY_ = desc.y;
    windowedWidth_ = desc.clientWidth;
    windowedHeight_ = desc.clientHeight;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    // Falls back to a renderer without vertical sync. If this fails too, the window still exists,
    // but present() returns false.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // After the renderer: making it may replace the system window.
    displayLinkWatch(window_);
    // Makes SDL send SDL_TEXTINPUT events, from which translate() makes the character messages.
    SDL_StartTextInput();
    // Paints the window black until the first frame arrives.
    redraw();
    return true;
  }

  void destroyWindow() override {
    if (displayLinkLost()) {
      // The pointers are dropped without being freed, since freeing them would talk to the broken
      // display. Methods that test them for null then do nothing.
      texture_ = nullptr;
      renderer_ = nullptr;
      window_ = nullptr;
      return;
    }
    // Released in reverse order of creation: the texture belongs to the renderer, and the renderer
    // to the window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void show(WindowHandle, ShowCommand command) override {
    if (!window_ || displayLinkLost()) return;
    if (command == ShowCommand::Minimized) {
      SDL_MinimizeWindow(window_);
    } else {
      SDL_RestoreWindow(window_);
      // Restoring alone need not bring the window in front of the others.
      SDL_RaiseWindow(window_);
    }
  }

  bool isMinimized() override { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED); }

  bool windowRect(Rect* rect) override {
    if (!window_) return false;
    SDL_GetWindowPosition(window_, &rect->x, &rect->y);
    SDL_GetWindowSize(window_, &rect->width, &rect->height);
    return true;
  }

  // Full screen here is a borderless window laid over the main screen, so the display mode does
  // not change. The borderless flag is what tells the two states apart.
  void setFullScreen(bool fullScreen, int clientWidth, int clientHeight) override {
    if (!window_ || displayLinkLost()) return;
    bool wasFullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS) != 0;
    // Saved only on the step from windowed to full screen. A repeated full-screen call would
    // otherwise store the screen's corner as the windowed position.
    if (fullScreen && !wasFullScreen) SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    // Also the buffer size that bufferSize() reports before the first frame.
    windowedWidth_ = clientWidth;
    windowedHeight_ = clientHeight;
    SDL_Rect place{windowedX_, windowedY_, clientWidth, clientHeight};
    if (fullScreen) desktopBounds(&place);
    SDL_SetWindowBordered(window_, fullScreen ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowSize(window_, place.w, place.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
    redraw();
  }

  void move(int x, int y) override {
    if (!window_ || displayLinkLost()) return;
    SDL_SetWindowPosition(window_, x, y);
    // A move while full screen leaves the remembered windowed position alone.
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS)) {
      windowedX_ = x;
      windowedY_ = y;
    }
  }

  void setIcon(const Icon& icon) override {
    if (!window_ || displayLinkLost() || !icon.pixels || icon.width <= 0 || icon.height <= 0) return;
    // The surface borrows the icon's pixels, which are tightly packed 32-bit ARGB: a 32-pixel row
    // is 128 bytes. The cast only satisfies SDL's signature.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels), icon.width,
                                                              icon.height, 32, icon.width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    // SDL keeps its own converted copy of the icon, so the surface can go right away.
    SDL_FreeSurface(surface);
  }

  void showCursor(bool show) override {
    if (!displayLinkLost()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  // A window whose display link broke (killed from outside, the server gone) asks to close, as
  // when the player closes it: the game saves and ends normally.
  void pumpEvents(WindowHandle, bool wait) override {
    // Checked before SDL is asked for events, and again at the end because the link can break
    // during the pump.
    if (closeIfDisplayLost()) return;
    SDL_Event event;
    if (wait) {
      // Blocks for one event, then the loop below drains the others without blocking. A failed
      // wait queues nothing and returns to the caller.
      if (!SDL_WaitEvent(&event)) return;
      translate(event);
    }
    while (SDL_PollEvent(&event)) translate(event);
    closeIfDisplayLost();
  }

  // The user event ends a blocked SDL_WaitEvent. translate() ignores its type, so waking adds no
  // message of its own.
  void wake() override {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
  }

  // Copies the frame into the texture and draws it, so later redraws do not need the caller's
  // pixels. The pitch is counted in pixels.
  bool present(const std::uint32_t* pixels, int width, int height, int pitch) override {
    if (!renderer_ || displayLinkLost()) return false;
    // The texture is kept while the frame size stays the same and is made anew when it changes.
    if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
      if (texture_) SDL_DestroyTexture(texture_);
      // SDL's RGB888 takes 32 bits a pixel and ignores the top byte, so the frame's alpha has no
      // effect.
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
      // With texture_ null the next call tries again, and redraw() paints plain black meanwhile.
      if (!texture_) return false;
      textureWidth_ = width;
      textureHeight_ = height;
    }
    // SDL wants the pitch in bytes: 640 pixels become 2560.
    if (SDL_UpdateTexture(texture_, nullptr, pixels, pitch * 4) != 0) return false;
    redraw();
    return true;
  }

private:
  // True when the display link is lost; the close request is queued once.
  bool closeIfDisplayLost() {
    if (!displayLinkLost()) return false;
    // The flag is needed because the link stays lost and later pumps come through here again.
    if (window_ && !closeRequested_) {
      closeRequested_ = true;
      videoQueueMessage(WM_CLOSE, 0, 0);
    }
    return true;
  }

  // The full-screen place: the whole main screen.
  static void desktopBounds(SDL_Rect* place) {
    // Filled through a local, so a failed query leaves the caller's rectangle unchanged.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0) *place = bounds;
  }

  // Draws the last frame (black before the first), scaled to fit the window.
  void redraw() {
    if (!renderer_ || displayLinkLost()) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // SDL does not keep the back buffer's content after a present, so each redraw clears and
    // copies the whole picture. The clear also blackens the parts of the window that the frame
    // does not cover.
    SDL_RenderClear(renderer_);
    if (texture_) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      Rect r = fitRect(w, h, textureWidth_, textureHeight_);
      SDL_Rect dst{r.x, r.y, r.width, r.height};
      SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
  }

  // The back-buffer size the game works in: the frame's size, else the windowed client size.
  void bufferSize(int* width, int* height) const {
    *width = texture_ ? textureWidth_ : windowedWidth_;
    *height = texture_ ? textureHeight_ : windowedHeight_;
  }

  // Undoes the scaling of redraw(): a point in the window becomes a point in the frame. When both
  // have the same size, the point passes through unchanged.
  std::intptr_t clientPoint(int x, int y) const {
    int w = 0, h = 0, bw = 0, bh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    bufferSize(&bw, &bh);
    if (w != bw || h != bh) windowToBuffer(x, y, w, h, bw, bh, &x, &y);
    return packPoint(x, y);
  }

  void translate(const SDL_Event& e) {
    // Events can still be waiting after the window was destroyed; they are dropped, as the code
    // below needs a window.
    if (!window_) return;
    switch (e.type) {
      case SDL_QUIT:
        // SDL also turns SIGINT and SIGTERM into this event, so a signal takes the same path as
        // the close button.
        videoQueueMessage(WM_CLOSE, 0, 0);
        break;
      case SDL_WINDOWEVENT:
        translateWindowEvent(e.window);
        break;
      case SDL_MOUSEMOTION:
        // Windows asks for a hit test before it reports a mouse move, and the same order is kept
        // here.
        videoQueueMessage(WM_NCHITTEST, 0, 0);
        videoQueueMessage(WM_MOUSEMOVE, mouseKeyFlags(e.motion.state), clientPoint(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        translateButton(e.button);
        break;
      case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its sign reversed; negating it gives one meaning to positive
        // turns.
        int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        int gx = 0, gy = 0;
        std::uint32_t buttons = SDL_GetGlobalMouseState(&gx, &gy);
        // The distance sits in the high word as a signed 16-bit number. Cutting it to 16 bits
        // before the shift keeps the sign bits of a downward turn out of the higher bits.
        std::uintptr_t w = (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(delta * kWheelDelta)) << 16) |
                           mouseKeyFlags(buttons);
        // Wheel messages carry screen coordinates, unlike moves and clicks, which carry frame
        // coordinates.
        videoQueueMessage(WM_MOUSEWHEEL, w, packPoint(gx, gy));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        translateKey(e.key);
        break;
      case SDL_TEXTINPUT: {
        std::u16string units = utf8ToUtf16(e.text.text);
        bool alt = (SDL_GetModState() & KMOD_ALT) != 0;
        // One message goes out for each UTF-16 unit, so a character beyond U+FFFF arrives as two
        // messages, high surrogate first.
        for (char16_t unit : units) videoQueueMessage(alt ? WM_SYSCHAR : WM_CHAR, unit, packKeyData(alt, false, false));
        break;
      }
      default:
        break;
    }
  }

  void translateWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE:
        videoQueueMessage(WM_CLOSE, 0, 0);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        videoQueueMessage(WM_ACTIVATEAPP, 1, 0);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        videoQueueMessage(WM_ACTIVATEAPP, 0, 0);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        videoQueueMessage(WM_SIZE, SIZE_MINIMIZED, 0);
        break;
      case SDL_WINDOWEVENT_MAXIMIZED:
        videoQueueMessage(WM_SIZE, SIZE_MAXIMIZED, packPoint(w.data1, w.data2));
        break;
      case SDL_WINDOWEVENT_RESTORED: {
        int cw = 0, ch = 0;
        // The restore event carries no size, so it is asked for here.
        SDL_GetWindowSize(window_, &cw, &ch);
        videoQueueMessage(WM_SIZE, SIZE_RESTORED, packPoint(cw, ch));
        break;
      }
      case SDL_WINDOWEVENT_LEAVE: {
        // The pointer left the picture: over the frame or beyond, where the system cursor shows.
        int gx = 0, gy = 0;
        // Messages about the area outside the client carry screen coordinates, hence the global
        // position.
        SDL_GetGlobalMouseState(&gx, &gy);
        videoQueueMessage(WM_NCMOUSEMOVE, HTCAPTION, packPoint(gx, gy));
        break;
      }
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Repeats the last frame without waiting for the game to present another one.
        redraw();
        break;
      default:
        break;
    }
  }

  void translateButton(const SDL_MouseButtonEvent& b) {
    // The index selects the button's entry in the three tables below; other buttons give -1 and
    // are ignored.
    int index = b.button == SDL_BUTTON_LEFT ? 0 : b.button == SDL_BUTTON_RIGHT ? 1 : b.button == SDL_BUTTON_MIDDLE ? 2 : -1;
    if (index < 0) return;
    static constexpr std::uint32_t kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr std::uint32_t kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static constexpr std::uint32_t kDouble[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    // A release stays a release whatever its click count. For presses, even counts are double
    // clicks: clicks 1, 2, 3, 4 give down, double, down, double.
    std::uint32_t message = b.state == SDL_RELEASED ? kUp[index] : b.clicks % 2 == 0 ? kDouble[index] : kDown[index];
    videoQueueMessage(message, mouseKeyFlags(SDL_GetMouseState(nullptr, nullptr)), clientPoint(b.x, b.y));
  }

  void translateKey(const SDL_KeyboardEvent& k) {
    int vk = virtualKeyFromSdl(k.keysym.sym);
    if (!vk) return;
    bool down = k.state == SDL_PRESSED;
    // The press of Alt counts as Alt held even if the event's modifiers do not show it yet. On its
    // release only the modifiers decide.
    bool alt = (k.keysym.mod & KMOD_ALT) != 0 || (vk == VK_MENU && down);
    // As on Windows, Alt, F10 and keys pressed with Alt use the system messages. Testing the key
    // itself keeps the release of Alt a system message too.
    bool system = alt || vk == VK_MENU || vk == VK_F10;
    std::uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // A released key was down before by definition, and a pressed one only when it repeats.
    std::intptr_t data = packKeyData(alt, !down || k.repeat, !down);
    videoQueueMessage(message, static_cast<std::uintptr_t>(vk), data);
    // Keys whose character the text input does not report.
    if (down && (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE))
      videoQueueMessage(alt ? WM_SYSCHAR : WM_CHAR, static_cast<std::uintptr_t>(vk), data);
  }

  bool ok_ = false;
  // Set once the close for a lost link has been queued.
  bool closeRequested_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Size of texture_, with meaning only while texture_ is set.
  int textureWidth_ = 0, textureHeight_ = 0;
  // Where the window returns to on leaving full screen.
  int windowedX_ = 0, windowedY_ = 0;
  int windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace

// The caller owns the device. Null means that SDL could not start or has only a driver that shows
// nothing.
VideoDevice* createSdlVideoDevice() {
  auto* device = new SdlVideoDevice();
  if (device->ok()) return device;
  delete device;
  return nullptr;
}

}  // namespace plat
