/*
 * Starts and shuts down the sound library and drives its update pass. The main loop and an
 * optional background thread both call sndUpdate, which shares one time stamp between them so that
 * passes keep their distance.
 */
#include <chrono>
#include <cmath>

#include "engine/snd/sound.h"
#include "engine/sys/timer.h"

namespace {

constexpr int kThreadSleepMs = 100;

void threadMain() {
  SndState& s = sndState();
  for (;;) {
    sndUpdate(1);
    std::unique_lock<std::mutex> wait(s.threadMutex);
    // The predicate ends the wait early when stopThread sets threadStop; a timeout returns false
    // and the loop runs again.
    if (s.threadWake.wait_for(wait, std::chrono::milliseconds(kThreadSleepMs), [&s] { return s.threadStop; })) return;
  }
}

void stopThread(SndState& s) {
  if (!s.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> guard(s.threadMutex);
    s.threadStop = true;
  }
  s.threadWake.notify_all();
  s.thread.join();
  s.threadStop = false;
}

}  // namespace

SndState::~SndState() { stopThread(*this); }

void sndSetThreadEnabled(bool enabled) { sndState().threadEnabled = enabled; }

void sndInit(void* window) {
  SndState& s = sndState();
  bool ok = false;
  bool startThread = false;
  {
    SndLock lock(s.lock);
    s.window = window;
    if (!s.device) s.device = plat::AudioDevice::open();
    plat::AudioFormat primary;  // PCM, 2 channels, 44,100 Hz, 16 bits
    ok = s.device && s.device->setPrimaryFormat(primary);
    startThread = ok && s.threadEnabled && !s.thread.joinable();
  }
  if (!ok) {
    // Called after the lock scope has ended, since sndDone joins the thread.
    sndDone();
    return;
  }
  if (startThread) s.thread = std::thread(threadMain);
}

void sndDone() {
  SndState& s = sndState();
  // Must come before the lock is taken: the thread's own pass needs s.lock, so joining while
  // holding it would deadlock.
  stopThread(s);
  SndLock lock(s.lock);
  for (size_t i = s.library.size(); i-- > 0;)
    if (s.library[i]) sndDelete(s.library[i]);
  s.library.clear();
  s.music = s.queued = nullptr;
  s.device.reset();
  s.window = nullptr;
}

bool sndIsInit() {
  SndLock lock(sndState().lock);
  return sndState().device != nullptr;
}

void sndUpdatePass() {
  SndState& s = sndState();
  SndLock lock(s.lock);
  // Size and slot are read afresh at each step, so records added during the pass do not upset the
  // walk.
  for (size_t i = 0; i < s.library.size(); ++i) {
    cSound* sound = s.library[i];
    if (sound && (sound->flags & kSndNeedsUpdate)) sound->Stream();
  }
}

void sndUpdate(int fromThread) {
  SndState& s = sndState();
  SndLock lock(s.lock);
  const i32 now = static_cast<i32>(std::lround(timerGetTime()));
  const i32 since = now - s.lastPass;
  // With 60 elapsed the main loop runs a pass but the thread does not; the thread steps in only
  // when the main loop falls behind.
  if (since < 50 || (fromThread && since < 100)) return;
  s.lastPass = now;
  sndUpdatePass();
}
