#pragma once
// The file-system facility: content paths as written by the game ("\" or "/", any letter case)
// resolved on a case-sensitive file system, safe whole-file replacement, folders.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

// The path to open for name: "\" becomes "/"; when that path does not exist, every missing
// component is matched ignoring ASCII case against its folder's listing (listings are cached
// and read again when the folder changes). Components without a match stay as written.
std::string fsResolvePath(const char* name);
// Opens the file that name resolves to with the C library's mode; a folder is not a file (null).
std::FILE* fsOpenFile(const char* name, const char* mode);
// Writes data to a new file beside path, flushes it to disk and renames it over path. A symbolic
// link is followed to the file it finally names (created when missing), which is replaced
// there: the link stays. False on failure, with the cause in *problem when asked.
bool fsReplaceFile(const std::string& path, const void* data, std::size_t size, std::string* problem = nullptr);
// The file that path finally names through symbolic links (path itself when it is none).
std::string fsFollowLinks(const std::string& path);
// How many files fsReplaceFile has replaced in this process.
std::uint64_t fsReplacedFiles();
// Creates the folder and its parents; true when it exists afterwards.
bool fsMakeFolders(const std::string& path);
// $XDG_DATA_HOME when absolute, else $HOME/.local/share; absolute, without a trailing slash.
std::string fsUserDataFolder();
// Why path cannot be read as a file ("file not found", "is a folder", "file is empty", the
// system's cause); empty when it can.
std::string fsReadableFileProblem(const std::string& path);
// path made absolute against the current folder (as given when that is unknown).
std::string fsAbsolutePath(const std::string& path);
// Forgets every cached folder listing.
void fsForgetListings();

}  // namespace plat
