#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zibbo {

// The few ways the game touches a file: each opens, works and closes within one call.

// The whole file, or none when it cannot be opened or read. forUpdate asks that it also be
// open for writing (the level list at load), so a write-protected file counts as unopenable.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, bool forUpdate = false);

// Appends the bytes unchanged, creating the file if missing. False when it cannot.
bool appendToFile(const std::filesystem::path& path, std::string_view bytes);

// At most maxBytes from the start of the file, or none when it cannot be opened or read
// (a folder of that name counts as a file that cannot be read).
std::optional<std::string> readFileStart(const std::filesystem::path& path, size_t maxBytes);

// Replaces the file's contents so that a crash or a full disk never leaves it half-written:
// the bytes go to a temporary file beside it, reach the disk, and then take its name.
// A symbolic link is written through: the file it names is replaced, the link stays.
// A file that could not be opened for writing fails as it would on a plain write; on any
// failure the old file is as it was and no temporary file is left behind.
// One exception: an existing writable file in a folder that refuses new files (another
// user's folder, a read-only mount with the file writable on it) is rewritten in place, the
// only way it can be saved there at all, in steps that each reach the disk holding one whole
// save, the old or the new (as long as the disk writes a block whole).
bool replaceFileDurably(const std::filesystem::path& path, std::string_view bytes);

// The file a chain of symbolic links ends at (which need not exist yet); the path itself when
// it is no link; none for a loop.
std::optional<std::filesystem::path> followLinks(const std::filesystem::path& path);

// The temporary file replaceFileDurably writes first, beside the file a link names.
std::filesystem::path temporaryFileFor(const std::filesystem::path& path);

}  // namespace zibbo
