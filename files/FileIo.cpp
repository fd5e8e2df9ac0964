#include "files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace zibbo {

namespace {

constexpr mode_t newFileMode = 0666;  // narrowed by the umask, as fopen does
constexpr size_t readChunkBytes = 64 * 1024;

// Closes on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and tells whether the close went well (a late write error shows here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power cut. Failing here loses nothing already written.
void syncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(openRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, bool forUpdate) {
    FileDescriptor file(openRetrying(path.c_str(), forUpdate ? O_RDWR : O_RDONLY));
    if (!file.valid()) return std::nullopt;
    std::string text;
    std::array<char, readChunkBytes> chunk;
    for (;;) {
        const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;  // a folder, or a failing disk
        }
        if (n == 0) break;
        text.append(chunk.data(), static_cast<size_t>(n));
    }
    return text;
}

bool appendToFile(const std::filesystem::path& path, std::string_view bytes) {
    FileDescriptor file(openRetrying(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, newFileMode));
    if (!file.valid()) return false;
    const bool written = writeAll(file.get(), bytes);
    return file.close() && written;
}

std::filesystem::path temporaryFileFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

bool replaceFileDurably(const std::filesystem::path& path, std::string_view bytes) {
    // An existing file must take a plain write, or the save fails as it always has: a
    // write-protected file, or a folder of that name, is not silently replaced.
    // The new file keeps the old one's permissions, as a file rewritten in place would.
    std::optional<mode_t> keptMode;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        FileDescriptor probe(openRetrying(path.c_str(), O_WRONLY | O_NONBLOCK));
        if (!probe.valid() || !S_ISREG(existing.st_mode)) return false;
        keptMode = existing.st_mode & 07777;
    }

    const std::filesystem::path temp = temporaryFileFor(path);
    FileDescriptor file(openRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, newFileMode));
    if (!file.valid()) return false;
    bool ok = writeAll(file.get(), bytes);
    if (keptMode) ok = ok && ::fchmod(file.get(), *keptMode) == 0;
    ok = ok && ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

}  // namespace zibbo
