/*
 * Records the file calls a program makes, then replays them on a model disk to list what a power
 * cut could leave behind. The recorder passes calls to the real FileCalls and keeps the ones the
 * model needs. The model numbers files as inodes and keeps durable contents and names apart from
 * pending changes; a sync moves the pending changes of one file or folder into the durable part.
 * After each replayed call the crash states are the combinations of pending changes kept, lost or
 * torn. The replay needs the calls in their real order, with the starting files given to the
 * constructor.
 */
#include "files/PowerCut.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace zibbo::test {

namespace fs = std::filesystem;

namespace {

// Makes the spellings of one path equal as text, so /t/a/../b becomes /t/b and a relative name
// starts from the current folder. It works on the text and does not resolve symbolic links. The
// model looks names up by exact text, so the names in its starting files must have this form too.
std::string absoluteName(const char* path) {
    return fs::absolute(fs::path(path)).lexically_normal().string();
}

// The result is the key under which pending name changes are kept, so it must equal the path by
// which the folder itself is opened for its sync.
std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

}  // namespace

// ---- the recorder

int RecordingFileCalls::open(const char* path, int flags, mode_t mode) {
    const int fd = FileCalls::open(path, flags, mode);
    if (fd >= 0)
        calls.push_back(
            {.kind = FileCall::Kind::open, .fd = fd, .path = absoluteName(path), .flags = flags});
    return fd;
}

ssize_t RecordingFileCalls::write(int fd, const void* bytes, size_t count) {
    // Asked before the write, because the write moves the position on. The model needs the offset
    // where the bytes began.
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const ssize_t n = FileCalls::write(fd, bytes, count);
    if (n > 0) {
        // Keeps the n bytes accepted, not the count asked for: a short write of 3 bytes out of 10
        // is recorded as 3.
        calls.push_back(
            {.kind = FileCall::Kind::write,
             .fd = fd,
             .offset = at,
             .bytes = std::string(static_cast<const char*>(bytes), static_cast<size_t>(n))});
    }
    return n;
}

ssize_t RecordingFileCalls::pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    const ssize_t n = FileCalls::pwrite(fd, bytes, count, offset);
    if (n > 0) {
        calls.push_back(
            {.kind = FileCall::Kind::write,
             .fd = fd,
             .offset = offset,
             .bytes = std::string(static_cast<const char*>(bytes), static_cast<size_t>(n))});
    }
    return n;
}

int RecordingFileCalls::fsync(int fd) {
    const int result = FileCalls::fsync(fd);
    // A failed sync is left out, so the model goes on treating the changes as pending.
    if (result == 0) calls.push_back({.kind = FileCall::Kind::sync, .fd = fd});
    return result;
}

int RecordingFileCalls::fdatasync(int fd) {
    const int result = FileCalls::fdatasync(fd);
    if (result == 0) calls.push_back({.kind = FileCall::Kind::sync, .fd = fd, .dataOnly = true});
    return result;
}

int RecordingFileCalls::ftruncate(int fd, off_t length) {
    const int result = FileCalls::ftruncate(fd, length);
    if (result == 0)
        calls.push_back({.kind = FileCall::Kind::truncate, .fd = fd, .length = length});
    return result;
}

int RecordingFileCalls::rename(const char* from, const char* to) {
    const int result = FileCalls::rename(from, to);
    if (result == 0) {
        calls.push_back({.kind = FileCall::Kind::rename,
                         .path = absoluteName(from),
                         .target = absoluteName(to)});
    }
    return result;
}

int RecordingFileCalls::unlink(const char* path) {
    const int result = FileCalls::unlink(path);
    if (result == 0) calls.push_back({.kind = FileCall::Kind::unlink, .path = absoluteName(path)});
    return result;
}

int RecordingFileCalls::close(int fd) {
    // The model must drop this number before a later open gets the same one.
    calls.push_back({.kind = FileCall::Kind::close, .fd = fd});
    return FileCalls::close(fd);
}

int RecordingFileCalls::access(const char* path, int mode) {
    // Applies only when write access is asked about; other checks go to the real file system. The
    // name is normalised first, so it can match an entry however the caller spelled it.
    if ((mode & W_OK) != 0 && refuseNewFiles.count(absoluteName(path)) != 0) {
        errno = EACCES;
        return -1;
    }
    return FileCalls::access(path, mode);
}

// ---- the model

namespace {

// A file's bytes and its size, kept apart because a power cut may save one without the other. If
// the bytes of a 5-byte write to an empty file land without the growth, data holds 5 bytes and
// size stays 0, so nothing shows. If a later write grows the file to 10, those 5 bytes come into
// view.
struct Content {
    std::string data;  // may reach past the size: bytes a later growth would uncover
    int64_t size = 0;

    std::string visible() const {
        std::string shown = data.substr(
            0, static_cast<size_t>(std::min<int64_t>(size, static_cast<int64_t>(data.size()))));
        // Pads with zeros when the size landed without its bytes: 5 bytes of data and a size of 8
        // show three zeros at the end.
        shown.resize(static_cast<size_t>(size), '\0');
        return shown;
    }
    void putBytes(int64_t offset, std::string_view bytes) {
        const auto end = static_cast<size_t>(offset) + bytes.size();
        // A gap between the old end and the offset is filled with zeros.
        if (data.size() < end) data.resize(end, '\0');
        std::copy(bytes.begin(), bytes.end(), data.begin() + offset);
    }
    void grow(int64_t end) { size = std::max(size, end); }
    void truncate(int64_t length) {
        size = length;
        // The bytes past the cut must go, or a later growth would bring them back where zeros
        // belong. A length beyond the data only raises the size.
        if (static_cast<int64_t>(data.size()) > length) data.resize(static_cast<size_t>(length));
    }
};

struct Change {
    bool isWrite;
    int64_t offset = 0;
    std::string bytes;
    int64_t length = 0;  // a truncation's
};

// One way a power cut can treat one change: which of its bytes land, and whether the file's
// new size (a write's growth, or the truncation) lands.
struct Outcome {
    // Counted from the start of the write, not of the file. Equal ends mean no bytes land.
    int64_t from = 0;  // bytes [from, to) of the write land
    int64_t to = 0;
    bool size = false;
};

void apply(Content& content, const Change& change, const Outcome& outcome) {
    if (!change.isWrite) {
        // A truncation has no partial form: it lands or it does not.
        if (outcome.size) content.truncate(change.length);
        return;
    }
    if (outcome.to > outcome.from) {
        content.putBytes(change.offset + outcome.from,
                         std::string_view(change.bytes)
                             .substr(static_cast<size_t>(outcome.from),
                                     static_cast<size_t>(outcome.to - outcome.from)));
    }
    // Grows to the end of the whole write even when only some of its bytes landed; the missing
    // ones show whatever data holds there, or zeros.
    if (outcome.size) content.grow(change.offset + static_cast<int64_t>(change.bytes.size()));
}

// The outcome without a power cut: all bytes and the size land. Used for syncs and for the running
// system's view.
void applyWhole(Content& content, const Change& change) {
    apply(content, change, {0, static_cast<int64_t>(change.bytes.size()), true});
}

// Lists the ways one change can land, with each byte range once without and once with the new
// size. Ranges may repeat; the sets built later fold equal results together.
std::vector<Outcome> outcomesOf(const Change& change, PowerCutModel::Tearing tearing) {
    if (!change.isWrite) return {{0, 0, false}, {0, 0, true}};
    const auto n = static_cast<int64_t>(change.bytes.size());
    // Byte ranges that may land: the runs of whole blocks, from none to all of them.
    std::vector<std::pair<int64_t, int64_t>> ranges{{0, 0}};
    const int64_t block = PowerCutModel::blockBytes;
    // For 600 bytes at offset 500 the boundaries 512 and 1024 give the cuts 0, 12, 524 and 600.
    // Their pairs make 6 ranges, and with the empty one 7, so 14 outcomes.
    std::vector<int64_t> cuts{0};  // block boundaries inside the write
    for (int64_t at = (change.offset / block + 1) * block; at < change.offset + n; at += block)
        cuts.push_back(at - change.offset);
    cuts.push_back(n);
    for (size_t i = 0; i < cuts.size(); ++i)
        for (size_t j = i + 1; j < cuts.size(); ++j) ranges.push_back({cuts[i], cuts[j]});
    if (tearing == PowerCutModel::Tearing::bytes) {
        for (int64_t cut = 1; cut < n; ++cut) {
            // For each inner cut, the first part kept and then the last part kept.
            ranges.push_back({0, cut});
            ranges.push_back({cut, n});
        }
    }
    std::vector<Outcome> outcomes;
    for (const auto& [from, to] : ranges) {
        outcomes.push_back({from, to, false});
        outcomes.push_back({from, to, true});
    }
    return outcomes;
}

// A change to a folder's names. It carries the inode so that it can be applied by itself, even
// when earlier changes were lost.
struct EntryChange {
    enum class Kind { make, rename, remove } kind;
    std::string from;  // make: the name; rename: the old name; remove: the name
    std::string to;
    int inode;
};

void apply(std::map<std::string, int>& names, const EntryChange& change) {
    // Removes the name only while it still leads to this change's file. Say a new file was renamed
    // over a, then a was removed: if the rename is lost and the removal kept, a still leads to the
    // old file and must stay.
    auto drop = [&](const std::string& name) {
        if (auto it = names.find(name); it != names.end() && it->second == change.inode)
            names.erase(it);
    };
    switch (change.kind) {
        case EntryChange::Kind::make:
            names[change.from] = change.inode;
            break;
        case EntryChange::Kind::rename:
            drop(change.from);
            names[change.to] = change.inode;
            break;
        case EntryChange::Kind::remove:
            drop(change.from);
            break;
    }
}

// Pending changes stay in call order, since later ones may overwrite or cut what earlier ones
// wrote.
struct Inode {
    Content durable;
    std::vector<Change> pending;
};

class Disk {
public:
    // The starting files count as fully synced: the same names in both maps and nothing pending.
    explicit Disk(const PowerCutModel::Files& files) {
        for (const auto& [name, bytes] : files) {
            names_[name] = durableNames_[name] = static_cast<int>(inodes_.size());
            inodes_.push_back({Content{bytes, static_cast<int64_t>(bytes.size())}, {}});
        }
    }

    // Replays one call. Writes and truncations only join the pending list of their file, and name
    // changes show at once in names_ but wait in pendingEntries_. A call about an unknown file or
    // descriptor throws, because the states computed from it would mean nothing.
    void run(const FileCall& call) {
        switch (call.kind) {
            case FileCall::Kind::open:
                open(call);
                break;
            case FileCall::Kind::write:
                inodes_.at(static_cast<size_t>(fileAt(call.fd)))
                    .pending.push_back({true, call.offset, call.bytes, 0});
                break;
            case FileCall::Kind::truncate:
                inodes_.at(static_cast<size_t>(fileAt(call.fd)))
                    .pending.push_back({false, 0, {}, call.length});
                break;
            case FileCall::Kind::sync:
                sync(call.fd);
                break;
            case FileCall::Kind::rename: {
                const int inode = nameAt(call.path);
                names_.erase(call.path);
                names_[call.target] = inode;
                // A rename is one change in one folder's list, synced with that folder. Across two
                // folders it would need both.
                if (folderOf(call.path) != folderOf(call.target))
                    throw std::logic_error("the model takes renames within one folder only");
                pendingEntries_[folderOf(call.path)].push_back(
                    {EntryChange::Kind::rename, call.path, call.target, inode});
                break;
            }
            case FileCall::Kind::unlink: {
                const int inode = nameAt(call.path);
                // The inode itself stays, because durableNames_ may still lead to it until the
                // folder is synced.
                names_.erase(call.path);
                pendingEntries_[folderOf(call.path)].push_back(
                    {EntryChange::Kind::remove, call.path, {}, inode});
                break;
            }
            case FileCall::Kind::close:
                // Closing syncs nothing: the pending changes belong to the inode and remain. Both
                // tables are cleared because sync looks among the folders first, and a stale entry
                // would make it take a file with a reused number for a folder.
                files_.erase(call.fd);
                folders_.erase(call.fd);
                break;
        }
    }

    PowerCutModel::Files shown() const {
        PowerCutModel::Files files;
        for (const auto& [name, inode] : names_) {
            Content content = inodes_[static_cast<size_t>(inode)].durable;
            for (const Change& change : inodes_[static_cast<size_t>(inode)].pending)
                applyWhole(content, change);
            files[name] = content.visible();
        }
        return files;
    }

    // Every distinct state a power cut now could leave.
    std::set<PowerCutModel::Files> crashStates(PowerCutModel::Tearing tearing) const {
        // What each file may hold, taken on its own.
        std::vector<std::vector<std::string>> contents(inodes_.size());
        // Contents do not depend on names, so each file is worked out once and reused for every
        // set of names.
        for (size_t i = 0; i < inodes_.size(); ++i) contents[i] = possibleContents(i, tearing);
        // Which names may stand, folder by folder.
        std::vector<std::map<std::string, int>> nameSets{durableNames_};
        for (const auto& [folder, changes] : pendingEntries_) {
            std::vector<std::map<std::string, int>> next;
            for (const auto& names : nameSets) {
                // Each bit of kept stands for one change, the lowest for the oldest, so three
                // changes give 8 sets. Example: t is made and then renamed over a. Keeping neither
                // leaves the old a; keeping the first leaves the old a and t; keeping the rename,
                // with or without the first, leaves a as the new file.
                for (uint64_t kept = 0; kept < (uint64_t{1} << changes.size()); ++kept) {
                    auto withKept = names;
                    for (size_t k = 0; k < changes.size(); ++k)
                        if ((kept >> k) & 1) apply(withKept, changes[k]);
                    next.push_back(std::move(withKept));
                }
            }
            nameSets = std::move(next);
        }
        std::set<PowerCutModel::Files> states;
        for (const auto& names : nameSets) {
            std::vector<std::pair<std::string, int>> entries(names.begin(), names.end());
            PowerCutModel::Files files;
            // Picks one content for each name in turn and stores the map once all names have one.
            // Two names with 2 and 3 possible contents give 6 combinations, with equal maps stored
            // once.
            std::function<void(size_t)> choose = [&](size_t k) {
                if (k == entries.size()) {
                    states.insert(files);
                    return;
                }
                for (const auto& content : contents[static_cast<size_t>(entries[k].second)]) {
                    files[entries[k].first] = content;
                    choose(k + 1);
                }
                files.erase(entries[k].first);
            };
            choose(0);
        }
        return states;
    }

private:
    void open(const FileCall& call) {
        // A folder is remembered by path so that syncing its descriptor can find its pending
        // names.
        if (call.flags & O_DIRECTORY) {
            folders_[call.fd] = call.path;
            return;
        }
        int inode;
        if (auto it = names_.find(call.path); it != names_.end()) {
            inode = it->second;
        } else if (call.flags & O_CREAT) {
            // The next free index is the new inode's number. Inodes are never removed, so numbers
            // stay valid and are not reused.
            inode = static_cast<int>(inodes_.size());
            inodes_.push_back({});
            names_[call.path] = inode;
            pendingEntries_[folderOf(call.path)].push_back(
                {EntryChange::Kind::make, call.path, {}, inode});
        } else {
            throw std::logic_error("the model does not know the file " + call.path);
        }
        // Emptying an existing file is itself a pending change: until a sync, a power cut may
        // bring the old bytes back.
        if (call.flags & O_TRUNC)
            inodes_[static_cast<size_t>(inode)].pending.push_back({false, 0, {}, 0});
        files_[call.fd] = inode;
    }

    // Settles one file's contents or one folder's names, in call order. Syncing a new file does
    // not make its name durable; that takes a sync of its folder. fdatasync is treated like fsync,
    // size included.
    void sync(int fd) {
        if (auto folder = folders_.find(fd); folder != folders_.end()) {
            for (const auto& change : pendingEntries_[folder->second]) apply(durableNames_, change);
            pendingEntries_.erase(folder->second);
            return;
        }
        Inode& inode = inodes_.at(static_cast<size_t>(fileAt(fd)));
        for (const Change& change : inode.pending) applyWhole(inode.durable, change);
        inode.pending.clear();
    }

    // Tries each outcome of each pending change on top of the durable content, in order, and
    // collects what would be visible. The result has at least one entry, because a file with
    // nothing pending gives its durable content.
    std::vector<std::string> possibleContents(size_t i, PowerCutModel::Tearing tearing) const {
        std::set<std::string> seen;
        const Inode& inode = inodes_[i];
        std::function<void(size_t, const Content&)> choose = [&](size_t k, const Content& so) {
            if (k == inode.pending.size()) {
                seen.insert(so.visible());
                return;
            }
            for (const Outcome& outcome : outcomesOf(inode.pending[k], tearing)) {
                Content next = so;
                apply(next, inode.pending[k], outcome);
                choose(k + 1, next);
            }
        };
        choose(0, inode.durable);
        return {seen.begin(), seen.end()};
    }

    // Throws for a folder's descriptor too, so a write or truncation sent to one stops the replay.
    int fileAt(int fd) const {
        const auto it = files_.find(fd);
        if (it == files_.end()) throw std::logic_error("the model has no file open as that fd");
        return it->second;
    }
    int nameAt(const std::string& name) const {
        const auto it = names_.find(name);
        if (it == names_.end()) throw std::logic_error("the model knows no file " + name);
        return it->second;
    }

    // An index here is the inode number that the maps below hold.
    std::vector<Inode> inodes_;
    std::map<std::string, int> names_;         // as the running system shows them
    std::map<std::string, int> durableNames_;  // as the disk holds them
    std::map<std::string, std::vector<EntryChange>> pendingEntries_;  // by folder
    // Leads to the inode rather than to a name, so a descriptor still reaches its file after a
    // rename or unlink.
    std::map<int, int> files_;                                        // fd: inode
    std::map<int, std::string> folders_;                              // fd: folder
};

}  // namespace

PowerCutModel::PowerCutModel(Files before, Tearing tearing)
    : before_(std::move(before)), tearing_(tearing) {}

std::vector<PowerCutModel::CrashState> PowerCutModel::crashStates(
    const std::vector<FileCall>& calls) const {
    std::vector<CrashState> states;
    Disk disk(before_);
    // One disk is carried forward and looked at before the first call and after each one, so 3
    // calls give 4 moments. The states are taken before the end check, or the moment after the
    // last call would be missed.
    for (size_t k = 0;; ++k) {
        for (auto& files : disk.crashStates(tearing_)) states.push_back({k, files});
        if (k == calls.size()) break;
        disk.run(calls[k]);
    }
    return states;
}

PowerCutModel::Files PowerCutModel::filesAfter(const std::vector<FileCall>& calls) const {
    // Starts from a fresh disk, so the model itself does not change and can be asked again.
    Disk disk(before_);
    for (const auto& call : calls) disk.run(call);
    return disk.shown();
}

}  // namespace zibbo::test
