#pragma once
// Writing the content formats the file layer reads: pack files and ".zz" compressed files.
#include <string>
#include <vector>

#include "engine/sys/types.h"

struct PackSource {
  std::string name;  // the entry name as stored (a compressed entry ends in ".zz")
  std::vector<u8> data;
};

// The bytes of a pack file: the version byte, then every entry in order (version 2 and up pad
// a name that ends on an odd offset with one byte).
std::vector<u8> packBuildImage(int version, const std::vector<PackSource>& entries);
// The ".zz" form of data: 8 marker bytes, the size as ASCII digits in 8 bytes, a zlib stream.
// Empty when data is empty or its size does not fit in 8 digits.
std::vector<u8> packCompressZz(const u8* data, size_t size);
