#include "engine/sys/pack.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "engine/sys/str.h"

namespace {

constexpr int kMaxNameBytes = kPackNameMax + 1;

struct cPackEntry {
  std::string name;  // as stored, "\" read as "/"
  u8* data = nullptr;
  std::FILE* stream = nullptr;
  long offset = 0;  // a pack may pass 2 GiB
  i32 size = 0;
};

// A loaded entry's data, shared by its readers until the last one returns it.
struct cLoadedData {
  int entry;  // -1 once packFree dropped the directory
  i32 size;
  u32 references;
};

struct cPackFile {
  std::string name;
  std::FILE* stream = nullptr;
  long size = 0;
};

// Everything below is guarded by g_lock: the streams are shared by every reading thread.
std::mutex g_lock;
std::vector<cPackEntry> g_entries;
std::vector<cPackFile> g_packs;
std::unordered_map<std::string, int> g_index;  // lookup key -> entry
std::map<const u8*, cLoadedData> g_loaded;      // by the start of the data

bool isCompressedName(const std::string& name) {
  return name.size() >= 3 && name.compare(name.size() - 3, 3, ".zz") == 0;
}

// Requested and stored names meet on this key: small letters, "/" separators.
std::string lookupKey(const char* name, size_t length) {
  std::string key(name, length);
  for (char& c : key) c = c == '\\' ? '/' : strLowerAscii(c);
  return key;
}

std::string storedKey(const std::string& name) {
  size_t length = isCompressedName(name) ? name.size() - 3 : name.size();
  return lookupKey(name.data(), length);
}

int findLocked(const char* name) {
  if (!name || !*name) return -1;
  auto found = g_index.find(lookupKey(name, std::strlen(name)));
  return found == g_index.end() ? -1 : found->second;
}

bool readUint32(std::FILE* stream, u32* value) {
  u8 bytes[4];
  if (std::fread(bytes, 1, 4, stream) != 4) return false;
  *value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<u32>(bytes[3]) << 24);
  return true;
}

// Reads a zero-terminated name of at most kMaxNameBytes; false at the end of the file.
// complete is false when no zero byte came within the limit.
bool readName(std::FILE* stream, std::string* name, bool* complete, long* position) {
  name->clear();
  *complete = false;
  for (int i = 0; i < kMaxNameBytes; ++i) {
    int c = std::fgetc(stream);
    if (c == EOF) return false;
    ++*position;
    if (c == 0) {
      *complete = true;
      return true;
    }
    name->push_back(c == '\\' ? '/' : static_cast<char>(c));
  }
  return true;
}

void addEntryLocked(cPackEntry entry) {
  std::string key = storedKey(entry.name);
  if (g_index.count(key)) return;  // the first entry of a name wins
  g_index.emplace(std::move(key), static_cast<int>(g_entries.size()));
  g_entries.push_back(std::move(entry));
}

// Entries follow the version byte until the end; a truncated entry ends the directory.
void readDirectoryLocked(const cPackFile& pack) {
  std::FILE* stream = pack.stream;
  std::fseek(stream, 0, SEEK_SET);
  int version = std::fgetc(stream);
  long position = 1;
  while (position < pack.size) {
    const long entryAt = position;
    u32 size = 0;
    if (!readUint32(stream, &size)) break;
    position += 4;
    std::string name;
    bool complete = false;
    if (!readName(stream, &name, &complete, &position)) break;
    if (!complete) {
      logPrintf("Pack file %s: an entry name longer than %d bytes at offset %ld is skipped\n", pack.name.c_str(),
                kPackNameMax, entryAt);
      continue;
    }
    if (version >= 2 && (position & 1)) ++position;
    if (position > pack.size || static_cast<long>(size) > pack.size - position) break;
    // An entry larger than a read can return is left out.
    if (!name.empty() && size <= static_cast<u32>(INT32_MAX)) {
      cPackEntry entry;
      entry.name = std::move(name);
      entry.stream = stream;
      entry.offset = position;
      entry.size = static_cast<i32>(size);
      addEntryLocked(std::move(entry));
    }
    position += size;
    std::fseek(stream, position, SEEK_SET);
  }
}

// Loads the entry's data (or counts one more reader); null when the data cannot be read.
u8* acquireLocked(cPackEntry& entry) {
  if (entry.data) {
    ++g_loaded.at(entry.data).references;
    return entry.data;
  }
  auto* data = static_cast<u8*>(std::malloc(static_cast<size_t>(entry.size)));
  if (!data) return nullptr;
  std::fseek(entry.stream, entry.offset, SEEK_SET);
  if (std::fread(data, 1, static_cast<size_t>(entry.size), entry.stream) != static_cast<size_t>(entry.size)) {
    std::free(data);
    return nullptr;
  }
  entry.data = data;
  g_loaded.emplace(data, cLoadedData{static_cast<int>(&entry - g_entries.data()), entry.size, 1});
  return data;
}

// One reader less; at zero the data is forgotten and returned for freeing.
u8* releaseLocked(std::map<const u8*, cLoadedData>::iterator loaded) {
  if (loaded->second.references > 1) {
    --loaded->second.references;
    return nullptr;
  }
  auto* data = const_cast<u8*>(loaded->first);
  if (loaded->second.entry >= 0) g_entries[loaded->second.entry].data = nullptr;
  g_loaded.erase(loaded);
  return data;
}

}  // namespace

void packInit() {
  const char* name = iniGetString("game.ini", "main", "pack", "");
  if (name && *name) {
    std::string copy(name);
    packOpen(copy.c_str());
  }
}

void packOpen(const char* name) {
  std::FILE* stream = fileOpen(name, kFileRead);
  if (!stream) return;
  cPackFile pack{name, stream, fileSize(stream)};
  std::lock_guard<std::mutex> guard(g_lock);
  g_packs.push_back(pack);
  if (pack.size >= 2) readDirectoryLocked(pack);
}

bool packExists(const char* name) { return packFind(name) >= 0; }

int packFind(const char* name) {
  std::lock_guard<std::mutex> guard(g_lock);
  return findLocked(name);
}

int packReadEntry(const char* name, u8** out) {
  if (!out) return 0;
  *out = nullptr;
  u8* data = nullptr;
  int size = 0;
  int index = -1;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    index = findLocked(name);
    if (index < 0 || g_entries[index].size == 0) return 0;
    cPackEntry& entry = g_entries[index];
    data = acquireLocked(entry);
    if (!data) return 0;
    size = entry.size;
    if (entry.name.back() != 'z') {
      *out = data;
      return size;
    }
  }
  size = fileInflateZz(data, size, out);
  std::lock_guard<std::mutex> guard(g_lock);
  std::free(releaseLocked(g_loaded.find(data)));
  return size;
}

bool packReleaseBuffer(const void* pointer) {
  if (!pointer) return false;
  auto* bytes = static_cast<const u8*>(pointer);
  std::lock_guard<std::mutex> guard(g_lock);
  auto after = g_loaded.upper_bound(bytes);
  if (after == g_loaded.begin()) return false;
  auto loaded = std::prev(after);
  if (bytes > loaded->first + loaded->second.size) return false;
  u8* last = releaseLocked(loaded);
  if (!last) return true;
  if (last == bytes) return false;  // the caller frees it
  std::free(last);                  // returned by a pointer into the data: free the whole block here
  return true;
}

// Data still held by readers stays until they return it (freeing it here would free it twice).
void packFree() {
  std::lock_guard<std::mutex> guard(g_lock);
  for (auto& loaded : g_loaded) loaded.second.entry = -1;
  for (auto& pack : g_packs) std::fclose(pack.stream);
  g_entries.clear();
  g_packs.clear();
  g_index.clear();
}
