#pragma once
// Pack entries for tests, built in memory with the engine's pack writer.
#include <string>

#include "engine/sys/pack_write.h"

namespace testsupport {

inline std::vector<u8> bytes(const std::string& text) { return {text.begin(), text.end()}; }

inline std::string text(const u8* data, int size) {
  return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

inline PackSource plainEntry(const std::string& name, const std::string& content) {
  return {name, bytes(content)};
}

// A compressed entry: the name gains ".zz".
inline PackSource zzEntry(const std::string& name, const std::string& content) {
  auto data = bytes(content);
  return {name + ".zz", packCompressZz(data.data(), data.size())};
}

inline std::string zzBytes(const std::string& content) {
  auto data = bytes(content);
  auto packed = packCompressZz(data.data(), data.size());
  return {packed.begin(), packed.end()};
}

inline std::string packBytes(int version, const std::vector<PackSource>& entries) {
  auto image = packBuildImage(version, entries);
  return {image.begin(), image.end()};
}

}  // namespace testsupport
