/*
 * Gives callers a handle on one mixer voice: its data ring, cursor, playing state and controls.
 * Calls that change the voice first take the mixer's access guard, which locks out mixing and lets
 * a paced output catch up, so time already passed is mixed with the old state. Data goes in by
 * lock, a write through the returned pointers, then unlock, which copies the 16-bit samples into
 * the float data that the mixer reads.
 */
#include <algorithm>
#include <utility>

#include "platform/audio/mixer.h"

namespace plat {

AudioBuffer::AudioBuffer(Mixer* mixer, std::shared_ptr<Voice> voice) : mixer_(mixer), voice_(std::move(voice)) {
  mixer_->add(voice_);
}

// Uses the mixer once more, so the buffer must be destroyed before the device that owns the mixer.
AudioBuffer::~AudioBuffer() { mixer_->remove(voice_.get()); }

std::uint32_t AudioBuffer::size() const { return voice_->bytes; }

const AudioFormat& AudioBuffer::format() const { return voice_->format; }

bool AudioBuffer::lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                       void** second, std::uint32_t* secondBytes) {
  auto guard = mixer_->access();
  const std::uint32_t size = voice_->bytes;
  *first = *second = nullptr;
  *firstBytes = *secondBytes = 0;
  // A range may wrap but not exceed the ring: with 1000 bytes, offset 800 and 300 bytes give a
  // first piece of 200 and a second of 100 from the start.
  if (offset >= size || bytes > size) return false;
  // A static buffer holds no 16-bit samples between locks, so they are rebuilt from the float
  // data. This must come before the base pointer is taken, as it can reallocate the array.
  voice_->pcm->restore();
  // The count sits in the PCM, which duplicates share, so a lock through one buffer keeps the
  // samples alive for the others.
  ++voice_->pcm->locks;
  auto* base = reinterpret_cast<unsigned char*>(voice_->pcm->samples.data());
  *first = base + offset;
  *firstBytes = std::min(bytes, size - offset);
  if (*firstBytes < bytes) {
    *second = base;
    *secondBytes = bytes - *firstBytes;
  }
  return true;
}

void AudioBuffer::unlock(void* first, std::uint32_t firstBytes, void* second, std::uint32_t secondBytes) {
  auto guard = mixer_->access();
  VoicePcm& pcm = *voice_->pcm;
  const auto* base = reinterpret_cast<const unsigned char*>(pcm.samples.data());
  const size_t size = voice_->bytes;
  for (auto [piece, bytes] : {std::pair{first, firstBytes}, std::pair{second, secondBytes}}) {
    const auto* at = static_cast<const unsigned char*>(piece);
    // A null second piece, or a pointer from outside this ring, is skipped.
    if (!at || at < base || at >= base + size) continue;
    const size_t offset = static_cast<size_t>(at - base);
    pcm.update(offset / 2, std::min<size_t>(bytes, size - offset) / 2);
  }
  if (pcm.locks > 0) --pcm.locks;
  // The last unlock drops a static buffer's 16-bit copy. Nothing is lost, since floats hold 16-bit
  // values exactly and restore can bring them back.
  if (pcm.locks == 0 && (voice_->flags & kAudioStatic)) pcm.release();
}

void AudioBuffer::play(bool loop) {
  auto guard = mixer_->access();
  // The position is left alone, so a stopped buffer goes on from where it stood.
  voice_->playing = true;
  voice_->looping = loop;
}

void AudioBuffer::stop() {
  auto guard = mixer_->access();
  voice_->playing = false;
}

void AudioBuffer::setPosition(std::uint32_t offset) {
  auto guard = mixer_->access();
  // Rounds down to a whole frame: with 4-byte frames, offset 10 becomes frame 2, which cursors
  // reports as 8. An offset past the end goes to the start.
  const std::uint32_t frame = offset / voice_->format.blockAlign;
  // The position is 32.32 fixed point, with the frame number in the high word; the shift clears
  // the fraction.
  voice_->position = static_cast<std::uint64_t>(frame < voice_->frames ? frame : 0) << 32;
}

void AudioBuffer::cursors(std::uint32_t* play, std::uint32_t* write) {
  auto guard = mixer_->access();
  const std::uint32_t offset = static_cast<std::uint32_t>(voice_->position >> 32) * voice_->format.blockAlign;
  if (play) *play = offset;
  if (write) *write = offset;
}

std::uint32_t AudioBuffer::status() {
  auto guard = mixer_->access();
  // The mixer itself clears the playing flag when a voice that does not loop runs out, so this can
  // turn 0 without a stop.
  if (!voice_->playing) return 0;
  return kAudioStatusPlaying | (voice_->looping ? kAudioStatusLooping : 0u);
}

namespace {

// Sets one control of a voice, clamped to its range; false when the buffer lacks the control.
bool setControl(Mixer& mixer, Voice& voice, std::uint32_t control, int Voice::*field, int value, int min, int max) {
  if (!(voice.flags & control)) return false;
  auto guard = mixer.access();
  voice.*field = std::clamp(value, min, max);
  // The mixer reads the derived gains and step, not the fields set here, so they must be
  // recomputed under the same guard.
  voiceUpdateMix(voice);
  return true;
}

}  // namespace

bool AudioBuffer::setVolume(int hundredthsDb) {
  return setControl(*mixer_, *voice_, kAudioCtrlVolume, &Voice::volume, hundredthsDb, kAudioVolumeMin, kAudioVolumeMax);
}

bool AudioBuffer::setPan(int pan) {
  return setControl(*mixer_, *voice_, kAudioCtrlPan, &Voice::pan, pan, kAudioPanLeft, kAudioPanRight);
}

bool AudioBuffer::setFrequency(int hz) {
  return setControl(*mixer_, *voice_, kAudioCtrlFrequency, &Voice::frequency, hz, kAudioFrequencyMin,
                    kAudioFrequencyMax);
}

int AudioBuffer::volume() const { return voice_->volume; }
int AudioBuffer::pan() const { return voice_->pan; }
int AudioBuffer::frequency() const { return voice_->frequency; }

}  // namespace plat
