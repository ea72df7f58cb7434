// packtool: writes the pack files and ".zz" compressed files that the file layer reads.
//
//   packtool pack [-v VERSION] [-z] [-C ROOT] [-l LIST] OUTPUT [INPUT...]
//     Each INPUT is a path relative to ROOT (default: the current folder); a folder adds every
//     file below it. Entries are named by their path relative to ROOT with "/" separators, in
//     name order. -l adds the inputs listed in LIST, one a line. -z stores every entry
//     compressed (its name gains ".zz"). VERSION is 1 or 2 (default 2: names padded to even).
//   packtool zz INPUT OUTPUT
//     Writes INPUT in the ".zz" compressed form.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/pack.h"
#include "engine/sys/pack_write.h"

namespace fs = std::filesystem;

namespace {

struct PackOptions {
  int version = 2;
  bool compress = false;
  fs::path root = ".";
  std::string output;
  std::vector<std::string> inputs;
};

int usage() {
  std::fprintf(stderr,
               "usage: packtool pack [-v 1|2] [-z] [-C ROOT] [-l LIST] OUTPUT [INPUT...]\n"
               "       packtool zz INPUT OUTPUT\n");
  return 2;
}

bool readBytes(const fs::path& path, std::vector<u8>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool writeBytes(const std::string& path, const std::vector<u8>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool readList(const std::string& list, std::vector<std::string>* inputs) {
  std::ifstream in(list);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) inputs->push_back(line);
  }
  return true;
}

std::string entryName(const fs::path& file, const fs::path& root) {
  return fs::relative(file, root).lexically_normal().generic_string();
}

// The files named by the inputs, relative to root, each once.
bool collectFiles(const PackOptions& options, std::set<std::string>* names) {
  for (const auto& input : options.inputs) {
    fs::path path = options.root / input;
    std::error_code error;
    if (fs::is_directory(path, error)) {
      for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) names->insert(entryName(entry.path(), options.root));
    } else if (fs::is_regular_file(path, error)) {
      names->insert(entryName(path, options.root));
    } else {
      std::fprintf(stderr, "packtool: no such file or folder: %s\n", path.string().c_str());
      return false;
    }
  }
  return true;
}

int pack(const PackOptions& options) {
  std::set<std::string> names;
  if (!collectFiles(options, &names)) return 1;
  std::vector<PackSource> entries;
  for (const auto& name : names) {
    if (name.size() + (options.compress ? 3 : 0) > static_cast<size_t>(kPackNameMax)) {
      std::fprintf(stderr, "packtool: an entry name holds at most %d bytes: %s\n", kPackNameMax, name.c_str());
      return 1;
    }
    PackSource entry{name, {}};
    if (!readBytes(options.root / name, &entry.data)) {
      std::fprintf(stderr, "packtool: cannot read %s\n", name.c_str());
      return 1;
    }
    if (options.compress && !entry.data.empty()) {
      entry.data = packCompressZz(entry.data.data(), entry.data.size());
      if (entry.data.empty()) {
        std::fprintf(stderr, "packtool: cannot compress %s\n", name.c_str());
        return 1;
      }
      entry.name += ".zz";
    }
    entries.push_back(std::move(entry));
  }
  if (!writeBytes(options.output, packBuildImage(options.version, entries))) {
    std::fprintf(stderr, "packtool: cannot write %s\n", options.output.c_str());
    return 1;
  }
  std::printf("%s: %zu entries, version %d\n", options.output.c_str(), entries.size(), options.version);
  return 0;
}

int packCommand(int argc, char** argv) {
  PackOptions options;
  int i = 2;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    std::string flag = argv[i];
    if (flag == "-z") {
      options.compress = true;
    } else if ((flag == "-v" || flag == "-C" || flag == "-l") && i + 1 < argc) {
      const char* value = argv[++i];
      if (flag == "-v") options.version = std::atoi(value);
      if (flag == "-C") options.root = value;
      if (flag == "-l" && !readList(value, &options.inputs)) {
        std::fprintf(stderr, "packtool: cannot read the list %s\n", value);
        return 1;
      }
    } else {
      return usage();
    }
  }
  if (i >= argc || options.version < 1 || options.version > 255) return usage();
  options.output = argv[i++];
  for (; i < argc; ++i) options.inputs.push_back(argv[i]);
  if (options.inputs.empty()) return usage();
  return pack(options);
}

int zzCommand(int argc, char** argv) {
  if (argc != 4) return usage();
  std::vector<u8> data;
  if (!readBytes(argv[2], &data)) {
    std::fprintf(stderr, "packtool: cannot read %s\n", argv[2]);
    return 1;
  }
  std::vector<u8> packed = packCompressZz(data.data(), data.size());
  if (packed.empty()) {
    std::fprintf(stderr, "packtool: cannot compress %s (empty or too large)\n", argv[2]);
    return 1;
  }
  if (!writeBytes(argv[3], packed)) {
    std::fprintf(stderr, "packtool: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  if (std::strcmp(argv[1], "pack") == 0) return packCommand(argc, argv);
  if (std::strcmp(argv[1], "zz") == 0) return zzCommand(argc, argv);
  return usage();
}
