/*
 * ByteBuffer owns the storage and a single lock flag; the vertex and index buffer classes wrap one
 * each and forward lock and unlock to it. A caller writes through the locked pointer, and the
 * device later reads the same bytes through memory() or at().
 */
#pragma once
// Vertex and index buffers of the software device: plain memory with range-checked locks.
// DISCARD and NOOVERWRITE need no copy here: every draw has finished when it returns.
#include <cstdint>
#include <vector>

#include "platform/gr/device.h"

namespace plat::gr {

class ByteBuffer {
public:
  explicit ByteBuffer(std::uint32_t length) : data_(length) {}
  std::uint32_t size() const { return static_cast<std::uint32_t>(data_.size()); }
  // Fails, leaving *out alone, if out is null, a lock is already held or the range leaves the
  // buffer.
  HResult lock(std::uint32_t offset, std::uint32_t size, void** out);
  HResult unlock();
  const std::uint8_t* data() const { return data_.data(); }
  bool locked() const { return locked_; }

private:
  std::vector<std::uint8_t> data_;
  bool locked_ = false;
};

class SoftVertexBuffer final : public VertexBuffer {
public:
  SoftVertexBuffer(std::uint32_t length, std::uint32_t fvf) : mem_(length), fvf_(fvf) {}
  std::uint32_t length() const override { return mem_.size(); }
  HResult lock(std::uint32_t offset, std::uint32_t size, void** out, std::uint32_t) override {
    return mem_.lock(offset, size, out);
  }
  HResult unlock() override { return mem_.unlock(); }
  const ByteBuffer& memory() const { return mem_; }
  std::uint32_t fvf() const { return fvf_; }

private:
  ByteBuffer mem_;
  std::uint32_t fvf_;
};

class SoftIndexBuffer final : public IndexBuffer {
public:
  explicit SoftIndexBuffer(std::uint32_t length) : mem_(length) {}
  std::uint32_t length() const override { return mem_.size(); }
  HResult lock(std::uint32_t offset, std::uint32_t size, void** out, std::uint32_t) override {
    return mem_.lock(offset, size, out);
  }
  HResult unlock() override { return mem_.unlock(); }
  // Two bytes per index; an odd last byte is not counted, so 7 bytes hold 3 indices.
  std::uint32_t count() const { return mem_.size() / 2; }
  // Reads low byte first whatever the host's byte order: 0x34, 0x12 gives 0x1234. There is no
  // range check, so the caller keeps i below count().
  std::uint16_t at(std::uint32_t i) const {
    const std::uint8_t* p = mem_.data() + 2 * i;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
  }

private:
  ByteBuffer mem_;
};

}  // namespace plat::gr
