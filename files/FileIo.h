#pragma once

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

// Replaces the file's contents so that a crash or a full disk never leaves it half-written:
// the bytes go to a temporary file beside it, reach the disk, and then take its name.
// A file that could not be opened for writing fails as it would on a plain write; on any
// failure the old file is as it was and no temporary file is left behind.
bool replaceFileDurably(const std::filesystem::path& path, std::string_view bytes);

// The temporary file replaceFileDurably writes first.
std::filesystem::path temporaryFileFor(const std::filesystem::path& path);

}  // namespace zibbo
