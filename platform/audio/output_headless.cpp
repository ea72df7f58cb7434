// Headless output: mixes as much as the clock facility says has played since the last access,
// into a sink that is kept only while capturing.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/audio/mixer.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

namespace plat {

namespace {

class HeadlessOutput final : public AudioOutput {
public:
  HeadlessOutput() : lastMs_(clockMillis()) {}
  bool headless() const override { return true; }

  void catchUp(Mixer& mixer) override {
    const std::uint64_t now = clockMillis();
    // A reading lower than the last one, as after a change of clock source, adds no time, and
    // counting goes on from the new value.
    if (now > lastMs_) elapsedMs_ += now - lastMs_;
    lastMs_ = now;
    // Derived from the total elapsed time, so fractions cut off by the division are made up later:
    // at 44,100 Hz, 1 ms gives 44 frames, but 10 ms gives 441, not 440.
    const std::uint64_t due = elapsedMs_ * kAudioOutputRate / 1000;
    while (rendered_ < due) {
      const int frames = static_cast<int>(std::min<std::uint64_t>(due - rendered_, kChunkFrames));
      scratch_.resize(static_cast<size_t>(frames) * 2);
      // The caller already holds the mixer's mutex; render would try to lock it a second time.
      mixer.renderLocked(scratch_.data(), frames);
      if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
      rendered_ += static_cast<std::uint64_t>(frames);
    }
  }

  void setCapture(bool capture) override {
    capture_ = capture;
    if (!capture) captured_.clear();
  }

  // Leaves the sink empty and capture switched on, so successive calls return consecutive
  // stretches of output.
  std::vector<std::int16_t> takeCaptured() override { return std::exchange(captured_, {}); }

private:
  static constexpr int kChunkFrames = 4096;
  std::uint64_t lastMs_;
  std::uint64_t elapsedMs_ = 0;
  std::uint64_t rendered_ = 0;
  bool capture_ = false;
  std::vector<std::int16_t> scratch_;
  std::vector<std::int16_t> captured_;
};

}  // namespace

std::unique_ptr<AudioOutput> audioOutputHeadless() { return std::make_unique<HeadlessOutput>(); }

bool audioWantsHeadless() {
  if (isHeadless()) return true;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace plat
