// UTF-16 ini files: the fuzzer's bytes follow the byte order mark FF FE.
#include "ini_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  std::vector<u8> file = {0xFF, 0xFE};
  file.insert(file.end(), data, data + size);
  std::string path = fuzzsupport::writeFile("fuzz.ini", file.data(), file.size());
  std::vector<char16_t> units;
  for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  fuzzini::exercise(path, units);
  return 0;
}
