/*
 * Range-checked access to a block of bytes, with one lock at a time.
 */
#include "platform/gr/soft_buffers.h"

namespace plat::gr {

HResult ByteBuffer::lock(std::uint32_t offset, std::uint32_t size, void** out) {
  if (!out || locked_) return kErrInvalidCall;
  // Size 0 means the rest of the buffer: offset 40 in 100 bytes locks 60.
  if (size == 0 && offset <= data_.size()) size = static_cast<std::uint32_t>(data_.size()) - offset;
  // Summed in 64 bits, so a huge offset plus size cannot wrap round and pass.
  if (static_cast<std::uint64_t>(offset) + size > data_.size()) return kErrInvalidCall;
  *out = data_.data() + offset;
  locked_ = true;
  return kOk;
}

HResult ByteBuffer::unlock() {
  if (!locked_) return kErrInvalidCall;
  locked_ = false;
  return kOk;
}

}  // namespace plat::gr
