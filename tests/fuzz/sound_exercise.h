#pragma once
// One fuzzed sound file on disk (decoders read files only): opened by the decoder its name
// selects, read in pieces to the end, rewound, read looping, and closed.
#include <memory>
#include <string>
#include <vector>

#include "engine/snd/sound_file.h"
#include "fuzz_support.h"

namespace fuzzsound {

constexpr int kPiece = 4096;
constexpr int kMaxPieces = 64;

inline void exercise(const char* name, const u8* data, size_t size) {
  std::string path = fuzzsupport::writeFile(name, data, size);
  std::unique_ptr<CFileSND> sound(CreateSoundFile(path.c_str()));
  fuzzsupport::check(sound != nullptr, "a decoder for the name");
  if (sound->Open(path.c_str()) != 0) return;
  fuzzsupport::check(sound->dataSize >= 0, "a data size not negative");
  fuzzsupport::check(sound->format.blockAlign > 0 && sound->dataSize % sound->format.blockAlign == 0,
                     "whole sample frames");
  std::vector<u8> piece(kPiece);
  for (int i = 0; i < kMaxPieces; ++i) {
    int n = sound->Read(piece.data(), kPiece, false);
    fuzzsupport::check(n >= 0 && n <= kPiece, "a read within the piece");
    fuzzsupport::check(sound->position <= sound->dataSize, "the position within the data");
    if (n < kPiece) break;
  }
  sound->Rewind();
  fuzzsupport::check(sound->position == 0, "a rewind starts again");
  for (int i = 0; i < 4; ++i) sound->Read(piece.data(), kPiece, true);
  // Odd sizes as a mixer with a partly filled ring asks for them.
  sound->Read(piece.data(), 3, true);
  sound->Read(piece.data(), 1, false);
  sound->Close(0);
  sound->Read(piece.data(), kPiece, true);
}

}  // namespace fuzzsound
