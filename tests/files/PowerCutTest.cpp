// The durable save under a power cut: every file system call of a save is recorded, every
// state the disk could be left in at every moment is worked out, and each is loaded with the
// game's own reader, which must find the old save or the new one, whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "files/FileCalls.h"
#include "files/FileIo.h"
#include "files/FixtureFolder.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "files/PowerCut.h"
#include "files/SaveFile.h"

namespace zibbo {
namespace {

namespace fs = std::filesystem;
using test::FileCall;
using test::PowerCutModel;

// A save whose every number is `value`, so saves of different lengths are easy to have.
std::string saveOf(int32_t value) {
    GameState state;
    for (const auto field : SaveFile::fields) state.*field = value;
    return SaveFile::format(state);
}

const std::string shortSave = saveOf(5);              // 51 bytes
const std::string longSave = saveOf(-2'000'000'000);  // 311 bytes, the longest there is
const std::string otherLongSave = saveOf(-2'000'000'001);

// Where the game finds its save and what it reads there: the numbers, or none for no file.
struct Loaded {
    std::optional<std::string> bytes;
    std::vector<int32_t> numbers;
};

Loaded loadSave(const fs::path& root) {
    const GameFolder folder(root);
    const auto path = folder.findForReading(GameFiles::saveFileName);
    if (!path) return {};
    const auto bytes = readWholeFile(*path);
    if (!bytes) return {};
    return {bytes, SaveFile::parse(*bytes)};
}

enum class Holds { oldSave, newSave, torn };

// Whole means all the numbers of one save, or exactly the old file's bytes (no file, an
// empty file).
Holds classify(const Loaded& loaded, const std::optional<std::string>& before,
               const std::string& after) {
    const auto whole = [&](const std::string& save) {
        return loaded.numbers.size() == SaveFile::fields.size() &&
               loaded.numbers == SaveFile::parse(save);
    };
    if (whole(after)) return Holds::newSave;
    if (loaded.bytes == before || (before && whole(*before))) return Holds::oldSave;
    return Holds::torn;
}

// Regular files under the folder, by absolute path; links are left out (they never change).
PowerCutModel::Files filesUnder(const fs::path& root) {
    PowerCutModel::Files files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_symlink() || !entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Puts the state's files in place of the folder's regular files.
void layOut(const fs::path& root, const PowerCutModel::Files& files) {
    for (const auto& [name, bytes] : filesUnder(root)) fs::remove(name);
    for (const auto& [name, bytes] : files) {
        ASSERT_EQ(name.rfind(root.string(), 0), 0u) << name;
        std::ofstream(name, std::ios::binary) << bytes;
    }
}

struct SaveCase {
    const char* name;
    std::optional<std::string> before;  // the save's bytes before; none: no file yet
    std::string after;
    // Lays out the folder: the save (or the link to it) and anything beside it. Gives the
    // file the save's bytes finally land in.
    std::function<fs::path(const test::FixtureFolder&, const std::optional<std::string>&)> lay;
    bool closedFolder = false;  // the save's folder takes no new file
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

fs::path plainSave(const test::FixtureFolder& f, const std::optional<std::string>& before) {
    if (before) f.write("MCI32.dll", *before);
    f.write("config.cfg", "0\nhouse.map house.bmp music.wav\n");
    return f / "MCI32.dll";
}

fs::path relativeLink(const test::FixtureFolder& f, const std::optional<std::string>& before) {
    f.makeFolder("saves");
    if (before) f.write("saves/pet.sav", *before);
    fs::create_symlink("saves/pet.sav", f / "MCI32.dll");
    return f / "saves/pet.sav";
}

fs::path absoluteLink(const test::FixtureFolder& f, const std::optional<std::string>& before) {
    f.makeFolder("elsewhere");
    if (before) f.write("elsewhere/pet.sav", *before);
    fs::create_symlink(f / "elsewhere/pet.sav", f / "MCI32.dll");
    return f / "elsewhere/pet.sav";
}

struct Tally {
    size_t moments = 0;
    size_t states = 0;
    size_t old = 0;
    size_t fresh = 0;
    size_t torn = 0;
};

struct Cuts {
    std::vector<FileCall> calls;
    std::vector<PowerCutModel::CrashState> states;
    std::vector<Holds> holds;  // for each state
    std::vector<size_t> numbersRead;
    Tally tally;
};

// Saves for real with every call recorded, then loads every state a power cut could leave.
Cuts saveAndCutPower(const SaveCase& c, PowerCutModel::Tearing tearing) {
    test::FixtureFolder fixture;
    const fs::path target = c.lay(fixture, c.before);
    Cuts cuts;
    test::RecordingFileCalls recorder;
    if (c.closedFolder) recorder.refuseNewFiles.insert(target.parent_path().string());
    const PowerCutModel model(filesUnder(fixture.path()), tearing);
    bool saved;
    {
        const UsingFileCalls using_(recorder);
        saved = replaceFileDurably(
            GameFolder(fixture.path()).pathForWriting(GameFiles::saveFileName), c.after);
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(fixture.read(fs::relative(target, fixture.path()).string()), c.after);
    // The model follows the calls: with everything synced it holds what the system shows.
    EXPECT_EQ(model.filesAfter(recorder.calls), filesUnder(fixture.path()));
    cuts.calls = recorder.calls;
    cuts.states = model.crashStates(recorder.calls);

    size_t lastMoment = SIZE_MAX;
    for (const auto& state : cuts.states) {
        layOut(fixture.path(), state.files);
        const Loaded loaded = loadSave(fixture.path());
        const Holds holds = classify(loaded, c.before, c.after);
        cuts.holds.push_back(holds);
        cuts.numbersRead.push_back(loaded.numbers.size());
        if (state.afterCalls != lastMoment) ++cuts.tally.moments;
        lastMoment = state.afterCalls;
        ++cuts.tally.states;
        (holds == Holds::oldSave   ? cuts.tally.old
         : holds == Holds::newSave ? cuts.tally.fresh
                                   : cuts.tally.torn)++;
    }
    std::cout << c.name << (tearing == PowerCutModel::Tearing::blocks ? ", blocks" : ", bytes")
              << ": " << cuts.calls.size() << " calls, " << cuts.tally.moments << " moments, "
              << cuts.tally.states << " states: " << cuts.tally.old << " old, " << cuts.tally.fresh
              << " new, " << cuts.tally.torn << " torn" << std::endl;
    return cuts;
}

std::string describe(const Cuts& cuts, size_t i) {
    std::string text = "after call " + std::to_string(cuts.states[i].afterCalls) + ":";
    for (const auto& [name, bytes] : cuts.states[i].files)
        text += "\n  " + fs::path(name).filename().string() + " = \"" + bytes + "\"";
    return text;
}

// After the save has returned, a power cut finds the new save, whole.
void expectDurableOnReturn(const Cuts& cuts) {
    for (size_t i = 0; i < cuts.states.size(); ++i) {
        if (cuts.states[i].afterCalls == cuts.calls.size()) {
            EXPECT_EQ(cuts.holds[i], Holds::newSave) << describe(cuts, i);
        }
    }
}

class PowerCut : public testing::TestWithParam<SaveCase> {};

// Even a write kept only in part never shows: the new bytes are synced before they take the
// save's name.
TEST_P(PowerCut, EveryStateHoldsTheOldSaveOrTheNewOneEvenWithTornWrites) {
    const Cuts cuts = saveAndCutPower(GetParam(), PowerCutModel::Tearing::bytes);
    ASSERT_GT(cuts.tally.states, 0u);
    for (size_t i = 0; i < cuts.states.size(); ++i)
        EXPECT_NE(cuts.holds[i], Holds::torn) << describe(cuts, i);
    EXPECT_GT(cuts.tally.old, 0u);
    EXPECT_GT(cuts.tally.fresh, 0u);
    expectDurableOnReturn(cuts);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, PowerCut,
    testing::Values(SaveCase{"TemporaryFileLonger", shortSave, longSave, plainSave},
                    SaveCase{"TemporaryFileShorter", longSave, shortSave, plainSave},
                    SaveCase{"FirstSave", std::nullopt, shortSave, plainSave},
                    SaveCase{"ThroughRelativeLink", longSave, shortSave, relativeLink},
                    SaveCase{"ThroughAbsoluteLink", shortSave, longSave, absoluteLink}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Where the folder takes no new file the save is rewritten in place. A block the disk writes
// whole keeps every state whole; see below for what a torn block does.
class PowerCutInPlace : public testing::TestWithParam<SaveCase> {};

TEST_P(PowerCutInPlace, EveryStateHoldsTheOldSaveOrTheNewOneWhenBlocksLandWhole) {
    const Cuts cuts = saveAndCutPower(GetParam(), PowerCutModel::Tearing::blocks);
    ASSERT_GT(cuts.tally.states, 0u);
    for (size_t i = 0; i < cuts.states.size(); ++i)
        EXPECT_NE(cuts.holds[i], Holds::torn) << describe(cuts, i);
    EXPECT_GT(cuts.tally.old, 0u);
    expectDurableOnReturn(cuts);
}

// A disk that tears the one block of the record can mix old and new bytes: only while that
// one write is not yet synced, never at any other moment.
TEST_P(PowerCutInPlace, OnlyTheOneWriteOfTheRecordCanTear) {
    const Cuts cuts = saveAndCutPower(GetParam(), PowerCutModel::Tearing::bytes);
    const auto& calls = cuts.calls;
    size_t recordWrite = calls.size();
    for (size_t k = 0; k < calls.size(); ++k) {
        if (calls[k].kind == FileCall::Kind::write && calls[k].offset == 0 &&
            calls[k].bytes.rfind(GetParam().after, 0) == 0) {
            EXPECT_EQ(recordWrite, calls.size()) << "the record is written once";
            recordWrite = k;
        }
    }
    ASSERT_LT(recordWrite, calls.size()) << "the record is written in one call";
    EXPECT_LE(calls[recordWrite].bytes.size(), size_t{PowerCutModel::blockBytes});
    size_t synced = recordWrite + 1;
    while (synced < calls.size() && calls[synced].kind != FileCall::Kind::sync) ++synced;
    ASSERT_LT(synced, calls.size()) << "the record is synced";
    // States after call k: the write is call recordWrite + 1, its sync call synced + 1.
    for (size_t i = 0; i < cuts.states.size(); ++i) {
        if (cuts.holds[i] != Holds::torn) continue;
        EXPECT_GT(cuts.states[i].afterCalls, recordWrite) << describe(cuts, i);
        EXPECT_LE(cuts.states[i].afterCalls, synced) << describe(cuts, i);
    }
    expectDurableOnReturn(cuts);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, PowerCutInPlace,
    testing::Values(SaveCase{"Longer", shortSave, longSave, plainSave, true},
                    SaveCase{"Shorter", longSave, shortSave, plainSave, true},
                    SaveCase{"SameLength", longSave, otherLongSave, plainSave, true},
                    SaveCase{"ThroughLink", longSave, shortSave, relativeLink, true}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// An empty file can only be filled by growing it, which a power cut may keep without the bytes:
// the file then holds blanks or zeros, no number as before, and the game takes it for a save
// it cannot read. Never a wrong number.
TEST(PowerCutInPlaceFromEmpty, HoldsNoNumberOrTheNewSave) {
    const Cuts cuts = saveAndCutPower({"FromEmpty", std::string(), shortSave, plainSave, true},
                                      PowerCutModel::Tearing::blocks);
    ASSERT_GT(cuts.tally.states, 0u);
    for (size_t i = 0; i < cuts.states.size(); ++i) {
        if (cuts.holds[i] != Holds::newSave) {
            EXPECT_EQ(cuts.numbersRead[i], 0u) << describe(cuts, i);
        }
    }
    expectDurableOnReturn(cuts);
}

}  // namespace
}  // namespace zibbo
