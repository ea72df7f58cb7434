// The binary stream of map and recording files: a read of each kind chosen by the data itself
// until the data ends, every string written back and read again.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/core/util/binary_stream.h"

namespace {

// Each round takes one byte that picks the read, so the loop always moves on and ends when no byte
// is left. Remainders 5 and 6 both read a string.
void readAll(cBinaryStream& stream, std::vector<std::string>& strings) {
  u8 kind = 0;
  while (stream.ReadU8(kind)) {
    i32 i = 0;
    u32 u = 0;
    f32 f = 0;
    u8 bytes[16];
    switch (kind % 7) {
      case 0: stream.ReadI32(i); break;
      case 1: stream.ReadU32(u); break;
      case 2: stream.ReadF32(f); break;
      case 3: stream.ReadColor(u); break;
      // The remainder of 17 is at most 16, the size of the buffer: kind 67 picks this case and
      // asks for all 16 bytes.
      case 4: stream.ReadBytes(bytes, kind % 17); break;
      default: {
        const char* text = stream.ReadString();
        fuzzsupport::check(text == stream.Text() && std::strlen(text) <= cBinaryStream::kMaxString,
                           "a string within its limit");
        // The text lies in the stream's own buffer, so it is copied before the next read.
        strings.push_back(text);
      }
    }
    fuzzsupport::check(stream.Offset() <= stream.Size(), "the offset within the data");
  }
  fuzzsupport::check(stream.AtEnd() && stream.Remaining() == 0, "a failed read ends the data");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  // SetData takes a 32 bit size, and a larger one would be cut by the cast.
  if (size > 0xFFFFFFFF) return 0;
  std::vector<std::string> strings;
  {
    cBinaryStream stream;
    if (stream.SetData(data, static_cast<u32>(size))) readAll(stream, strings);
  }
  std::string path = fuzzsupport::writeFile("fuzz.bin", data, size);
  std::vector<std::string> again;
  {
    cBinaryStream stream;
    if (stream.OpenRead(path.c_str())) readAll(stream, again);
  }
  // Both lists stay empty if neither stream accepts the data, so they must also agree on refusing
  // it.
  fuzzsupport::check(strings == again, "a file reads as the same data in memory");

  {
    // The inner block ends the writing stream's life before the same file is opened for reading.
    cBinaryStream out;
    fuzzsupport::check(out.OpenWrite(path.c_str()), "the stream file opens for writing");
    for (const std::string& text : strings) out.WriteString(text.c_str());
  }
  cBinaryStream in;
  in.OpenRead(path.c_str());
  for (const std::string& text : strings)
    fuzzsupport::check(text == in.ReadString(), "a written string reads back");
  return 0;
}
