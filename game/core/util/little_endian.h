#pragma once
// Little-endian 32-bit words in byte buffers, as the game's binary files store them.
#include "engine/sys/types.h"

inline void PutLittleEndian32(u8* out, u32 v) {
  out[0] = u8(v);
  out[1] = u8(v >> 8);
  out[2] = u8(v >> 16);
  out[3] = u8(v >> 24);
}

inline u32 GetLittleEndian32(const u8* in) {
  return u32(in[0]) | u32(in[1]) << 8 | u32(in[2]) << 16 | u32(in[3]) << 24;
}
