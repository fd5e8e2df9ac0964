/*
 * Builds temporary game folders for tests, fills them with plain files, small bitmaps and silent
 * waves, and arranges permission failures that hold even for root. The bitmap and wave writers
 * assemble the whole file in memory and pass it to write(), which makes missing parent folders.
 * Root ignores ordinary permission bits, so the protecting functions choose their means by the
 * effective user: the immutable flag or a child process for root, and chmod for others. The
 * destructor has to undo such protection before it can delete the folder.
 */
#include "files/FixtureFolder.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace zibbo::test {

namespace fs = std::filesystem;

namespace {

// The lowest byte goes first, as BMP and WAVE files require: 54 in 4 bytes becomes 36 00 00 00 in
// hexadecimal.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

bool setImmutable(const fs::path& file, bool on) {
    // Opened for reading only, since an immutable file refuses to be opened for writing and its
    // flag could then not be cleared. O_NONBLOCK keeps a named pipe from holding up the call.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The present flags are read first and only one bit is changed, so the file's other
        // attributes stay as they are.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

FixtureFolder::FixtureFolder() {
    std::string pattern = (fs::temp_directory_path() / "zibbo-files-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a null character,
    // from which the final path is then read.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make a fixture folder");
    path_ = buffer.data();
}

FixtureFolder::~FixtureFolder() {
    std::error_code ec;
    // Must come before the other steps: an immutable file can neither change its mode nor be
    // deleted, even by root.
    if (::geteuid() == 0) {
        for (fs::recursive_directory_iterator it(path_, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_regular_file(ec)) setImmutable(it->path(), false);
        }
    }
    for (fs::recursive_directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        // A subfolder is entered only on the next increment, so adding the owner's rights now lets
        // the walk go into a folder that was closed.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

void FixtureFolder::write(const std::string& relative, std::string_view bytes) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write fixture file " + file.string());
}

void FixtureFolder::writeBitmap(const std::string& relative, int32_t width, int32_t height) const {
    constexpr uint32_t headerBytes = 54;
    // BMP rows are padded to a multiple of 4 bytes: width 3 needs 9 bytes and takes 12. With
    // height 2 that makes 24 pixel bytes and a file of 78. Both sizes are expected to be positive.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    std::string bmp = "BM";
    putLittleEndian(bmp, headerBytes + pixelBytes, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, headerBytes, 4);
    putLittleEndian(bmp, 40, 4);  // info header size
    putLittleEndian(bmp, static_cast<uint32_t>(width), 4);
    putLittleEndian(bmp, static_cast<uint32_t>(height), 4);
    putLittleEndian(bmp, 1, 2);   // planes
    putLittleEndian(bmp, 24, 2);  // bits per pixel
    putLittleEndian(bmp, 0, 4);   // no compression
    putLittleEndian(bmp, pixelBytes, 4);
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, 0, 4);
    bmp.append(pixelBytes, '\x40');
    write(relative, bmp);
}

void FixtureFolder::writeWave(const std::string& relative, int32_t lengthMs) const {
    constexpr uint32_t rate = 8000;
    // 500 ms gives 4000 frames, 8000 data bytes and a RIFF size of 8036. The product is 32 bits
    // wide, so lengths must be from 0 to 536870 ms.
    const uint32_t frames = rate * static_cast<uint32_t>(lengthMs) / 1000;
    const uint32_t dataBytes = frames * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so it counts 36 of the 44 header bytes plus
    // the data.
    putLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, 1, 2);  // mono
    putLittleEndian(wav, rate, 4);
    putLittleEndian(wav, rate * 2, 4);
    putLittleEndian(wav, 2, 2);
    putLittleEndian(wav, 16, 2);
    wav += "data";
    putLittleEndian(wav, dataBytes, 4);
    wav.append(dataBytes, '\0');
    write(relative, wav);
}

void FixtureFolder::makeFolder(const std::string& relative) const {
    fs::create_directories(path_ / relative);
}

// Takes a folder with all its contents as well as a single file, and a name that does not exist is
// no error.
void FixtureFolder::remove(const std::string& relative) const { fs::remove_all(path_ / relative); }

std::string FixtureFolder::read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    if (!in) throw std::runtime_error("no fixture file " + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FixtureFolder::exists(const std::string& relative) const {
    return fs::exists(path_ / relative);
}

bool writeProtect(const fs::path& file) {
    if (::geteuid() == 0) return setImmutable(file, true);
    return ::chmod(file.c_str(), 0444) == 0;
}

std::optional<bool> inFolderClosedToNewFiles(const fs::path& folder,
                                             const std::function<bool()>& step) {
    if (::geteuid() != 0) {
        // Without write permission on the folder no entry can be added, renamed or removed, while
        // existing files can still be opened by their own modes.
        if (::chmod(folder.c_str(), 0555) != 0) return std::nullopt;
        const bool result = step();
        ::chmod(folder.c_str(), 0755);
        return result;
    }
    constexpr uid_t nobody = 65534;
    // The folders above it must let nobody through; the folder itself stays root's own.
    for (fs::path at = folder; !at.empty() && at != at.root_path(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) != 0) return std::nullopt;
        // Passing through a folder needs its execute bit. The fixture folder starts as 0700 from
        // mkdtemp, which becomes 0711 here, and folders that already let others through are left
        // alone.
        if ((info.st_mode & S_IXOTH) == 0 &&
            ::chmod(at.c_str(), (info.st_mode & 07777) | 0711) != 0)
            return std::nullopt;
    }
    if (::chmod(folder.c_str(), 0755) != 0) return std::nullopt;
    // The step runs in a copy of the process, so only its result and its changes on disk come
    // back. Variables it sets and test assertions it makes are lost to the parent.
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // The groups have to be given up before the user, because after setuid the process no
        // longer has the right to change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    // Status 0 stands for true and 1 for false. Status 2, when the change of user failed, and an
    // end by signal both give no result.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace zibbo::test
