#include "files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "files/FileCalls.h"

namespace zibbo {

namespace {

constexpr mode_t newFileMode = 0666;  // narrowed by the umask, as fopen does
constexpr size_t readChunkBytes = 64 * 1024;
constexpr int mostLinksFollowed = 40;  // as many as the system itself follows in one name

// Closes on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) fileCalls().close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and tells whether the close went well (a late write error shows here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fileCalls().close(fd) == 0;
    }

private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = fileCalls().open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = fileCalls().write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The folder will not take a new file (another user's folder, a read-only mount), though a
// file already in it may be writable.
bool folderRefusesNewFiles(const std::filesystem::path& folder) {
    const char* name = folder.empty() ? "." : folder.c_str();
    if (fileCalls().access(name, W_OK | X_OK) == 0) return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

// Writes all of the bytes at the offset: in one call, unless the system takes them in parts.
bool writeAllAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = fileCalls().pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += n;
    }
    return true;
}

// Rewrites the file where it stands. With no new file to take the bytes first, a power cut
// keeps whatever of the steps not yet synced had reached the disk, so each step is synced
// before the next and leaves the file reading as one whole save, the old or the new:
// - a file shorter than the new record first grows by blanks, which the reader of the old
//   numbers passes over;
// - the record goes in at the start in one write that does not change the file's size,
//   followed by a blank where the old file goes on, so that no old digit joins its last
//   number; a save fits one block, which the disk writes whole;
// - the file is cut to the record's length.
// A crash of the process at any moment leaves one of these readable states as well.
bool rewriteInPlace(const std::filesystem::path& path, std::string_view bytes) {
    FileCalls& calls = fileCalls();
    FileDescriptor file(openRetrying(path.c_str(), O_WRONLY));
    if (!file.valid()) return false;
    struct stat status {};
    if (calls.fstat(file.get(), &status) != 0) return false;
    const off_t before = status.st_size;
    const auto length = static_cast<off_t>(bytes.size());
    bool ok = true;
    if (before < length) {
        ok = writeAllAt(file.get(), std::string(static_cast<size_t>(length - before), ' '),
                        before) &&
             calls.fsync(file.get()) == 0;
    }
    std::string record(bytes);
    if (before > length) record += ' ';
    ok = ok && writeAllAt(file.get(), record, 0) && calls.fsync(file.get()) == 0;
    if (before > length)
        ok = ok && calls.ftruncate(file.get(), length) == 0 && calls.fsync(file.get()) == 0;
    return file.close() && ok;
}

// Makes the rename itself survive a power cut. Failing here loses nothing already written.
void syncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(openRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.valid()) fileCalls().fsync(dir.get());
}

// The temporary file for a file that is no link.
std::filesystem::path temporaryBeside(std::filesystem::path file) {
    file += ".tmp";
    return file;
}

// Where a chain of symbolic links ends, and what is there when something is.
struct LinkEnd {
    std::filesystem::path path;
    std::optional<struct stat> status;  // of the file itself, no link: as stat would say
};

std::optional<LinkEnd> resolveLinks(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    for (int hops = 0; hops <= mostLinksFollowed; ++hops) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0) return LinkEnd{std::move(at), std::nullopt};
        if (!S_ISLNK(status.st_mode)) return LinkEnd{std::move(at), status};
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) return std::nullopt;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return std::nullopt;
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

std::optional<std::string> readFileStart(const std::filesystem::path& path, size_t maxBytes) {
    // Non-blocking, so a pipe of that name cannot hang the game.
    FileDescriptor file(openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK));
    if (!file.valid()) return std::nullopt;
    std::string bytes(maxBytes, '\0');
    size_t filled = 0;
    while (filled < maxBytes) {
        const ssize_t n = ::read(file.get(), bytes.data() + filled, maxBytes - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;  // a folder, or a failing disk
        }
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

bool appendToFile(const std::filesystem::path& path, std::string_view bytes) {
    FileDescriptor file(openRetrying(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, newFileMode));
    if (!file.valid()) return false;
    const bool written = writeAll(file.get(), bytes);
    return file.close() && written;
}

std::optional<std::filesystem::path> followLinks(const std::filesystem::path& path) {
    auto end = resolveLinks(path);
    if (!end) return std::nullopt;
    return std::move(end->path);
}

std::filesystem::path temporaryFileFor(const std::filesystem::path& path) {
    return temporaryBeside(followLinks(path).value_or(path));
}

bool replaceFileDurably(const std::filesystem::path& path, std::string_view bytes) {
    // Replacing a link by a plain file would cut the player's save off from where the link
    // keeps it: the file the link names is the one replaced.
    const auto end = resolveLinks(path);
    if (!end) return false;
    const std::filesystem::path& target = end->path;

    // An existing file must take a plain write, or the save fails as it always has: a
    // write-protected file, or a folder of that name, is not silently replaced.
    // The new file keeps the old one's permissions, as a file rewritten in place would.
    std::optional<mode_t> keptMode;
    if (end->status) {
        FileDescriptor probe(openRetrying(target.c_str(), O_WRONLY | O_NONBLOCK));
        if (!probe.valid() || !S_ISREG(end->status->st_mode)) return false;
        keptMode = end->status->st_mode & 07777;
    }

    if (keptMode && folderRefusesNewFiles(target.parent_path()))
        return rewriteInPlace(target, bytes);

    const std::filesystem::path temp = temporaryBeside(target);
    FileDescriptor file(openRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, newFileMode));
    if (!file.valid()) return false;
    bool ok = writeAll(file.get(), bytes);
    FileCalls& calls = fileCalls();
    if (keptMode) ok = ok && calls.fchmod(file.get(), *keptMode) == 0;
    ok = ok && calls.fsync(file.get()) == 0;
    ok = file.close() && ok;
    ok = ok && calls.rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        calls.unlink(temp.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

}  // namespace zibbo
