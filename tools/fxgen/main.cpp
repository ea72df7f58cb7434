// fxgen: writes the particle parameter files from their text form.
//   fxgen <particles.ini> <output folder>
// Each section of the text file becomes "<output folder>/<section>.prt", 128 bytes, its keys the
// field names of the parameter record (a missing key is 0). An unknown key fails the run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/fx/particles/particle_params.h"

namespace {

// Reads the buffer as names that each end in a zero byte, up to the first empty one. The buffer
// starts out as zeros, so a part that was never written reads as the end of the list.
std::vector<std::string> SectionsOf(const char* file) {
  std::vector<char> buffer(1 << 16, '\0');
  iniGetSections(file, buffer.data(), int(buffer.size()));
  std::vector<std::string> names;
  // names.back() is the name just added, so its size plus 1 steps over its zero byte: after "fire"
  // p moves by 5.
  for (const char* p = buffer.data(); *p != '\0'; p += names.back().size() + 1) names.emplace_back(p);
  return names;
}

std::string Lower(std::string s) {
  for (char& c : s) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return s;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Every key line naming no field of the record, as "section: key".
std::vector<std::string> UnknownKeys(const std::string& path) {
  std::set<std::string> known;
  i32 count = 0;
  const cParticleField* fields = ParticleFields(&count);
  for (i32 i = 0; i < count; ++i) known.insert(Lower(fields[i].key));
  std::ifstream in(path);
  std::vector<std::string> unknown;
  std::string line, section;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // In "[fire]" the closing bracket is at 5, so the name is 4 long. Without a closing bracket
      // the rest of the line is the name.
      section = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
      continue;
    }
    // A line without "=" is taken as a key as a whole, so a stray word is reported too unless it
    // names a field.
    const std::string key = Trim(line.substr(0, line.find('=')));
    if (known.count(Lower(key)) == 0) unknown.push_back(section + ": " + key);
  }
  return unknown;
}

cParticleParams ReadSection(const char* file, const char* section) {
  cParticleParams p;
  i32 count = 0;
  const cParticleField* fields = ParticleFields(&count);
  // The field table drives the read: kind tells which member pointer of the entry to use, so a new
  // kind needs a case of its own here.
  for (i32 i = 0; i < count; ++i) {
    const cParticleField& f = fields[i];
    switch (f.kind) {
      case ParticleFieldKind::Int: p.*f.intField = iniGetInt(file, section, f.key, 0); break;
      case ParticleFieldKind::Float: p.*f.floatField = iniGetFloat(file, section, f.key, 0.0f); break;
      // Any number but 0 is stored as 1, so 7 becomes 1.
      case ParticleFieldKind::Byte: p.*f.byteField = iniGetInt(file, section, f.key, 0) != 0 ? 1 : 0; break;
    }
  }
  return p;
}

// The section name becomes a file name, and a slash or backslash in it would lead to another
// folder.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fxgen <particles.ini> <output folder>\n");
    return 2;
  }
  const char* file = argv[1];
  const std::filesystem::path out = argv[2];
  if (!std::ifstream(file)) {
    std::fprintf(stderr, "fxgen: cannot read %s\n", file);
    return 1;
  }
  // The whole file is checked before anything is written, so one run names every unknown key and
  // leaves the output folder as it was.
  const std::vector<std::string> unknown = UnknownKeys(file);
  for (const std::string& u : unknown) std::fprintf(stderr, "fxgen: %s: unknown key %s\n", file, u.c_str());
  if (!unknown.empty()) return 1;
  std::error_code error;
  // A failure is not reported here; opening the first target then fails and the message below
  // names that file.
  std::filesystem::create_directories(out, error);
  int written = 0;
  // Files are written one by one, so a failure part way leaves those of the earlier sections in
  // place.
  for (const std::string& section : SectionsOf(file)) {
    if (!PlainName(section)) {
      std::fprintf(stderr, "fxgen: section \"%s\" is not a plain file name\n", section.c_str());
      return 1;
    }
    u8 bytes[kParticleFileSize];
    EncodeParticleParams(ReadSection(file, section.c_str()), bytes);
    const std::filesystem::path target = out / (section + ".prt");
    std::ofstream f(target, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    if (!f) {
      std::fprintf(stderr, "fxgen: cannot write %s\n", target.c_str());
      return 1;
    }
    ++written;
  }
  std::printf("fxgen: %d files in %s\n", written, out.c_str());
  return 0;
}
