#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/FileCalls.h"

namespace zibbo::test {

// One call that changed something, or may make changes durable, as the recorder saw it.
struct FileCall {
    enum class Kind { open, write, truncate, sync, rename, unlink, close };
    Kind kind;
    int fd = -1;
    std::string path{};     // open: the file or folder; rename: the old name; unlink
    std::string target{};   // rename: the new name
    int flags = 0;          // open
    int64_t offset = 0;     // write: where the bytes went
    std::string bytes{};    // write
    int64_t length = 0;     // truncate
    bool dataOnly = false;  // sync: fdatasync rather than fsync
};

// Does every call for real and writes down, in order, each one that succeeded. Folders named
// in refuseNewFiles answer the access check as a folder closed to new files would.
class RecordingFileCalls final : public FileCalls {
public:
    std::vector<FileCall> calls;
    std::set<std::string> refuseNewFiles;  // absolute, lexically normal

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t write(int fd, const void* bytes, size_t count) override;
    ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) override;
    int fsync(int fd) override;
    int fdatasync(int fd) override;
    int ftruncate(int fd, off_t length) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int close(int fd) override;
    int access(const char* path, int mode) override;
};

// A file system as POSIX promises it across a power cut. A file's changes since its last
// fsync may each be lost or kept, in any mix: a write may land without the growth of the file
// it caused or the growth without the bytes (which then read as zeros), a truncation may land
// or not, and a write may be partly kept. Names made, renamed or removed in a folder since the
// folder's last fsync may each be lost or kept, in any mix. A call that syncs makes its own
// file's or folder's changes durable, nothing more.
class PowerCutModel {
public:
    enum class Tearing {
        blocks,  // a write lands block by block: each aligned block whole or not at all
        bytes,   // a write may also be cut anywhere: any first or last part of it kept
    };
    static constexpr int64_t blockBytes = 512;  // the disk's sector, the unit it writes whole

    // Regular files by absolute path, as the disk holds them durably before the calls.
    using Files = std::map<std::string, std::string>;

    PowerCutModel(Files before, Tearing tearing);

    // What the disk may hold after a power cut right after call `afterCalls` (0: before any).
    struct CrashState {
        size_t afterCalls;
        Files files;
    };
    // Every such state for every moment of the calls, each distinct state once per moment.
    std::vector<CrashState> crashStates(const std::vector<FileCall>& calls) const;
    // The files as the running system shows them after the calls: what the disk holds once
    // everything is synced.
    Files filesAfter(const std::vector<FileCall>& calls) const;

private:
    Files before_;
    Tearing tearing_;
};

}  // namespace zibbo::test
