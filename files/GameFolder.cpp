#include "files/GameFolder.h"

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

namespace zibbo {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitName(const std::string& name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

// The entry of dir called part: the exact name if it exists, else the first (by name) that
// matches without regard to case. A picture missing from the folder is looked for again at
// every animation tick, so the folder is read with the system's own calls: a path made for
// every entry took most of that time.
std::optional<fs::path> findEntry(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    fs::path exact = dir / part;
    if (fs::exists(exact, ec)) return exact;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.c_str()), &::closedir);
    if (!listing) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (sameIgnoringCase(name, part) && (!best || name < *best)) best = name;
    }
    if (best) return dir / *best;
    return std::nullopt;
}

}  // namespace

GameFolder::GameFolder(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> GameFolder::findForReading(const std::string& name) const {
    // The system would cut such a name short and find some other file.
    if (name.find('\0') != std::string::npos) return std::nullopt;
    const auto parts = splitName(name);
    if (parts.empty()) return std::nullopt;
    fs::path at = root_;
    for (const auto& part : parts) {
        auto entry = findEntry(at, part);
        if (!entry) return std::nullopt;
        at = std::move(*entry);
    }
    return at;
}

fs::path GameFolder::pathForWriting(const std::string& name) const {
    auto parts = splitName(name);
    if (parts.empty()) return root_ / name;
    fs::path at = root_;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto entry = findEntry(at, parts[i]);
        at = entry ? std::move(*entry) : at / parts[i];
    }
    return at;
}

}  // namespace zibbo
