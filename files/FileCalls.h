#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace zibbo {

// The system calls through which the game writes its files. They are gathered behind this
// seam so that a test can watch every one of them, in order, and work out what the disk could
// hold if the power went at any moment. The game itself only ever uses the system's own.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    // Each does what the system call of the same name does, and fails as it fails (-1 with
    // errno set).
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* bytes, size_t count);
    virtual ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset);
    virtual int fsync(int fd);
    virtual int fdatasync(int fd);
    virtual int ftruncate(int fd, off_t length);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fstat(int fd, struct stat* status);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int close(int fd);
    // As faccessat(AT_FDCWD, path, mode, AT_EACCESS): may this process do that to the path.
    virtual int access(const char* path, int mode);
};

// The calls in use: the system's own unless a test has put others in place.
FileCalls& fileCalls();

// Puts other calls in place for its lifetime, from one thread, with no file being written.
class UsingFileCalls {
public:
    explicit UsingFileCalls(FileCalls& calls);
    ~UsingFileCalls();
    UsingFileCalls(const UsingFileCalls&) = delete;
    UsingFileCalls& operator=(const UsingFileCalls&) = delete;

private:
    FileCalls* previous_;
};

}  // namespace zibbo
