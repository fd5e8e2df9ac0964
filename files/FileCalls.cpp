/*
 * Forwards file operations to the system through one virtual object picked by a process-wide
 * atomic pointer, which UsingFileCalls swaps and later restores, so nested replacements must end
 * in reverse order.
 */
#include "files/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace zibbo {

namespace {

FileCalls systemCalls;
std::atomic<FileCalls*> current{&systemCalls};

}  // namespace

int FileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::write(int fd, const void* bytes, size_t count) {
    return ::write(fd, bytes, count);
}
ssize_t FileCalls::pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    return ::pwrite(fd, bytes, count, offset);
}
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::fdatasync(int fd) { return ::fdatasync(fd); }
int FileCalls::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int FileCalls::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileCalls::fstat(int fd, struct stat* status) { return ::fstat(fd, status); }
int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::unlink(const char* path) { return ::unlink(path); }
int FileCalls::close(int fd) { return ::close(fd); }
// AT_EACCESS tests the effective user and group, as open does, where plain access() tests the real
// ones.
int FileCalls::access(const char* path, int mode) {
    return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS);
}

// Acquire pairs with the release below, so a thread that sees a new pointer also sees its object
// constructed.
FileCalls& fileCalls() { return *current.load(std::memory_order_acquire); }

// Only the address is kept, so calls must outlive this object.
UsingFileCalls::UsingFileCalls(FileCalls& calls)
    : previous_(current.exchange(&calls, std::memory_order_acq_rel)) {}

UsingFileCalls::~UsingFileCalls() { current.store(previous_, std::memory_order_release); }

}  // namespace zibbo
