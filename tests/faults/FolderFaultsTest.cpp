// The default game folder where nothing can be written: read-only, or on a full disk.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/HouseClock.h"
#include "files/FileIo.h"
#include "files/GameFiles.h"
#include "files/SaveFile.h"
#include "headless/HeadlessGame.h"
#include "soak/GameFolderCopy.h"

namespace zibbo::test {
namespace {

namespace fs = std::filesystem;

constexpr int64_t startMs = 2000;
constexpr int64_t playMs = 60 * 1000;

uintmax_t folderBytes(const fs::path& folder) {
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

// A mount point made for one test, unmounted and removed again at its end.
class MountPoint {
public:
    explicit MountPoint(const fs::path& where) : where_(where) { fs::create_directories(where_); }
    ~MountPoint() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove(where_, ignored);
    }
    MountPoint(const MountPoint&) = delete;
    MountPoint& operator=(const MountPoint&) = delete;

    bool readOnlyView(const fs::path& of) {
        if (::mount(of.c_str(), where_.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        mounted_ = true;
        return ::mount(nullptr, where_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }
    bool smallDisk(uintmax_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return mounted_;
    }
    const fs::path& path() const { return where_; }

private:
    fs::path where_;
    bool mounted_ = false;
};

struct Game {
    explicit Game(const fs::path& folder) {
        HeadlessGame::Options options;
        options.folder = folder;
        options.cachePictureSizes = true;
        options.diagnostics = &diagnostics;
        game = std::make_unique<HeadlessGame>(options);
    }
    std::ostringstream diagnostics;
    std::unique_ptr<HeadlessGame> game;
};

// Nothing writes the level list, so the game plays from a read-only folder (a shared or
// system-wide one); only the save and the log cannot be written there, and every file stays.
TEST(ReadOnlyFolder, PlaysAndLeavesEveryFileAsItWas) {
    GameFolderCopy folder("read-only");
    MountPoint view(folder.path().string() + "-view");
    if (!view.readOnlyView(folder.path())) GTEST_SKIP() << "cannot mount a read-only view here";
    const std::string saved = readFile(folder.path() / GameFiles::saveFileName);

    Game g(view.path());
    g.game->sim.FormCreate();
    g.game->runFor(startMs);

    EXPECT_FALSE(g.game->window.isClosed());
    EXPECT_TRUE(g.game->errors.errors().empty());
    EXPECT_FALSE(g.game->files.fileStop());
    g.game->window.close();
    const std::string said = g.diagnostics.str();
    EXPECT_EQ(said.find("config is not open"), std::string::npos) << said;
    EXPECT_NE(
        said.find("zibbo-nuffi: save is not open (the error log errorlog.log cannot be written)"),
        std::string::npos)
        << said;
    EXPECT_TRUE(g.game->files.closeSaveFailed());
    EXPECT_TRUE(g.game->files.errorLogFailed());
    EXPECT_EQ(readFile(folder.path() / GameFiles::saveFileName), saved);
    EXPECT_FALSE(fs::exists(folder.path() / GameFiles::errorLogName));
}

// A save that cannot reach the disk leaves the last good save whole, byte for byte, and no
// temporary file behind; the game stops with the save message, as it does on any failed save.
// Where no small disk can be mounted, the save is blocked by a folder in its temporary file's
// place.
TEST(FullDisk, AFailedSaveKeepsTheLastSaveWhole) {
    GameFolderCopy source("full-disk");
    const uintmax_t spare = 256 * 1024;
    MountPoint disk(source.path().string() + "-disk");
    const bool mounted = disk.smallDisk(folderBytes(source.path()) + spare);
    const fs::path folder = mounted ? disk.path() : source.path();
    if (mounted) fs::copy(source.path(), folder, fs::copy_options::recursive);

    Game g(folder);
    g.game->sim.FormCreate();
    g.game->runFor(startMs);
    ASSERT_FALSE(g.game->window.isClosed());
    const fs::path save = folder / GameFiles::saveFileName;
    const std::string lastGood = readFile(save);

    if (mounted) {
        // Fill every byte that is left.
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
    } else {
        fs::create_directory(temporaryFileFor(save));
    }

    g.game->sim.state.slip = 77;  // something the failed save would have written
    g.game->input([&] { g.game->sim.save1Click(); });
    g.game->runFor(playMs);

    EXPECT_TRUE(g.game->window.isClosed());
    EXPECT_TRUE(g.game->errors.errors().empty());
    EXPECT_NE(g.diagnostics.str().find("zibbo-nuffi: save is not open"), std::string::npos)
        << g.diagnostics.str();
    EXPECT_EQ(readFile(save), lastGood);
    if (mounted) {
        EXPECT_FALSE(fs::exists(temporaryFileFor(save)));
        // With room again, the next save goes through.
        fs::remove(folder / "filler");
        Game again(folder);
        again.game->sim.FormCreate();
        again.game->runFor(startMs);
        again.game->sim.state.slip = 77;
        again.game->input([&] { again.game->sim.save1Click(); });
        again.game->runFor(startMs);
        EXPECT_FALSE(again.game->window.isClosed());
        EXPECT_EQ(readFile(save), SaveFile::format(again.game->sim.state));
    }
}

struct HeardSaving : FileNotices {
    void saveReadInPart(const fs::path&, size_t, const fs::path&) override { heard += "part "; }
    void savingFailed(const fs::path& save) override { heard += "failed:" + save.string() + " "; }
    void savingWorksAgain() override { heard += "again "; }
    std::string heard;
};

// On a full disk the saves the game writes on its own fail: the player hears it once, the game
// goes on, the last save stays whole, and once there is room the next tick saves and says so.
TEST(FullDisk, AFailedSaveOnItsOwnIsToldOnceAndSoIsItsReturn) {
    GameFolderCopy source("full-disk-told");
    MountPoint disk(source.path().string() + "-disk");
    if (!disk.smallDisk(folderBytes(source.path()) + 256 * 1024))
        GTEST_SKIP() << "cannot mount a small disk here";
    const fs::path folder = disk.path();
    fs::copy(source.path(), folder, fs::copy_options::recursive);

    Game g(folder);
    HeardSaving notices;
    g.game->files.setNotices(&notices);
    g.game->sim.FormCreate();
    g.game->runFor(startMs);
    ASSERT_FALSE(g.game->window.isClosed());
    const fs::path save = folder / GameFiles::saveFileName;
    const std::string lastGood = readFile(save);
    {
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
    }

    constexpr int64_t houseClockMs = HouseClock::intervalMs;
    g.game->runFor(3 * houseClockMs);
    EXPECT_FALSE(g.game->window.isClosed());
    EXPECT_EQ(notices.heard, "failed:" + save.string() + " ");
    EXPECT_EQ(readFile(save), lastGood);
    EXPECT_FALSE(fs::exists(temporaryFileFor(save)));

    fs::remove(folder / "filler");
    g.game->runFor(houseClockMs);
    EXPECT_EQ(notices.heard, "failed:" + save.string() + " again ");
    EXPECT_EQ(readFile(save), SaveFile::format(g.game->sim.state));
    g.game->files.setNotices(nullptr);
}

}  // namespace
}  // namespace zibbo::test
