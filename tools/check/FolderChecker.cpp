/*
 * Goes through a game folder as the game would read it and collects the mistakes found, each with
 * its file, place, cause and cure. The level list comes first, because it fills the list of houses
 * that the later steps work on; each house then has its picture, map and music checked, and after
 * them come the files with fixed names and the save. A finding does not stop the run, so one pass
 * can list many. Maps and the save are read twice: the game's own parser decides how many numbers
 * count, and the scanner here supplies the lines and words for the messages.
 */
#include "FolderChecker.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>

#include "WalkProbe.h"
#include "core/Animation.h"
#include "core/ErrorReporter.h"
#include "core/GameState.h"
#include "core/SoundControl.h"
#include "core/ZoneMedia.h"
#include "files/GameFiles.h"
#include "files/MapFile.h"
#include "files/SaveFile.h"
#include "files/ScanfReader.h"
#include "headless/PictureSizes.h"

namespace zibbo::check {

namespace {

// Files the other windows open; they are named there, in the Qt windows.
constexpr std::array<const char*, 2> jpegPictures{GameFiles::titlePictureName,
                                                  GameFiles::gameOverPictureName};
constexpr const char* helpText = GameFiles::helpFileName;

// In the order of the map file, so number n, counted from 0, is field n % 3 of zone n / 3.
constexpr std::array<const char*, 3> zoneFieldNames{"y", "x1", "x2"};
// In the order of the words in the level list; word k of a house has the name at k.
constexpr std::array<const char*, 3> houseWordNames{"map file", "picture", "music"};

// The zone number indexes the table of names directly, so it must lie between 0 and zone::count -
// 1.
std::string zoneLabel(int32_t z) {
    return "zone " + std::to_string(z) + " (" + zone::placeNames[static_cast<size_t>(z)] + ")";
}

int32_t lineOf(std::string_view text, size_t position) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(position, text.size()));
    return 1 + static_cast<int32_t>(std::count(text.begin(), end, '\n'));
}

struct Word {
    std::string text;
    int32_t line = 1;
};

// Every white-space separated word of the text with its line, as scanf's "%s" sees them.
std::vector<Word> wordsOf(std::string_view text, ScanfReader& reader) {
    // Starts wherever the caller's reader stands, which lets the level list read its flag first
    // and hand over the rest.
    std::vector<Word> words;
    for (;;) {
        // Without skipping first, start could lie on an earlier line than the word itself, and the
        // message would name the wrong line.
        reader.skipSpace();
        const size_t start = reader.position();
        auto word = reader.readWord();
        if (!word) return words;
        words.push_back({*word, lineOf(text, start)});
    }
}

// The numbers of a text as scanf's "%d" reads them, up to the first that is not one; the
// word that stopped the reading, if any, comes last with `bad` set.
struct NumberScan {
    // Kept as spelled in the text; the callers use how many there are and on which lines.
    std::vector<Word> numbers;
    // Stays empty when the text simply ends.
    std::optional<Word> bad;
};

// A number ends where its digits end, so "12 34x" gives the numbers 12 and 34 and then the bad
// word "x".
NumberScan scanNumbers(std::string_view text) {
    NumberScan scan;
    ScanfReader reader(text);
    for (;;) {
        reader.skipSpace();
        const size_t start = reader.position();
        if (!reader.readInt()) {
            // A new reader from the start of the word, so the message quotes all of it, however
            // far the failed attempt had read. At the end of the text there is no word, and bad
            // stays empty.
            ScanfReader rest(text.substr(start));
            if (auto word = rest.readWord()) scan.bad = Word{*word, lineOf(text, start)};
            return scan;
        }
        scan.numbers.push_back(
            {std::string(text.substr(start, reader.position() - start)), lineOf(text, start)});
    }
}

std::string where(int32_t line, const std::string& rest) {
    return "line " + std::to_string(line) + ", " + rest;
}

// Each test asks whether the bytes begin with the signature, since rfind with position 0 can match
// only at the front. An empty answer means none of the three.
std::string kindOfPicture(const std::string& bytes) {
    if (bytes.rfind("\x89PNG", 0) == 0) return "a PNG picture";
    if (bytes.rfind("\xFF\xD8", 0) == 0) return "a JPEG picture";
    if (bytes.rfind("GIF8", 0) == 0) return "a GIF picture";
    return {};
}

std::string firstBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(8, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the buffer to what was really read: a shorter file gives fewer than 8 bytes and one
    // that cannot be opened gives none.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Opens the sound the way the game's player does; the reason when it cannot.
std::optional<std::string> soundFailure(const std::filesystem::path& path) {
    // libsndfile wants the format field to be zero when a file is opened for reading, hence the
    // braces.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // There is no handle to ask after a failed open, and a null one makes libsndfile tell the
    // reason of the last failure.
    if (file == nullptr) return std::string(sf_strerror(nullptr));
    sf_close(file);
    // A file with a good header but no samples opens without error, so the length is tested
    // separately.
    if (info.frames <= 0) return std::string("it holds no sound");
    return std::nullopt;
}

}  // namespace

// The place is left empty when the finding concerns the file as a whole.
void FolderChecker::report(std::string file, std::string place, std::string what,
                           std::string mend) {
    problems_.push_back({std::move(file), std::move(place), std::move(what), std::move(mend)});
}

// Nothing returned means that the problem is already reported, so callers just stop. An empty file
// is not a failure: it gives an empty string.
std::optional<std::string> FolderChecker::readNamed(const std::string& name,
                                                    const std::string& namedBy) {
    const auto path = folder_.findForReading(name);
    // A folder of that name counts as missing too.
    if (!path || !std::filesystem::is_regular_file(*path)) {
        report(name, "", "the file is missing (" + namedBy + " names it)",
               "put the file into the game folder, or correct the name where it is given");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Problem> FolderChecker::run() {
    // Results of an earlier run are dropped, so the same checker can be run again after the folder
    // has been mended.
    problems_.clear();
    houses_.clear();
    levelListRead_ = false;
    checkLevelList();
    // Taken by reference because the checks store the picture size and the zones in the house for
    // one another.
    for (CheckedHouse& house : houses_) checkHouse(house);
    checkNamedPictures();
    checkNamedSounds();
    checkOtherFiles();
    // Comes after the level list because the house numbers in the save are compared with the count
    // of houses found there.
    checkSave();
    return problems_;
}

void FolderChecker::checkLevelList() {
    const std::string name = GameFiles::levelListName;
    const auto text = readNamed(name, "the game");
    if (!text) return;
    // Set as soon as the text could be read, even if its contents turn out wrong; the save check
    // also asks for at least one house.
    levelListRead_ = true;

    ScanfReader reader(*text);
    reader.skipSpace();
    // Remembered before reading, so that both messages about the flag point to the line where it
    // stands or should stand.
    const size_t flagStart = reader.position();
    const auto flag = reader.readInt();
    if (!flag) {
        report(name, where(lineOf(*text, flagStart), "first word"),
               "the sound flag is missing: the list must start with a number",
               "put 1 (sound and music on) or 0 (off) before the first house");
    } else if (*flag != 0 && *flag != 1) {
        report(name, where(lineOf(*text, flagStart), "first word"),
               "the sound flag is " + std::to_string(*flag) +
                   "; the game then switches sound neither on nor off",
               "use 1 (sound and music on) or 0 (off)");
    }

    const std::vector<Word> words = wordsOf(*text, reader);
    // Whole houses only. Seven words give 2 houses and one word left over, which is reported below
    // as house 3 having only 1 of its three words.
    const size_t complete = words.size() / 3;
    if (words.empty()) {
        report(name, "", "no house is named",
               "add a line with three words: map file, picture, music, e.g. "
               "maps\\house5.map maps\\house5.bmp music\\house5.ogg");
        return;
    }
    if (words.size() % 3 != 0) {
        // The first word after the complete houses: with seven words that is words[6].
        const Word& first = words[complete * 3];
        report(name, where(first.line, "house " + std::to_string(complete + 1)),
               "this house has only " + std::to_string(words.size() % 3) +
                   " of its three words (map file, picture, music); the game would borrow the rest "
                   "from the house before",
               "give the house all three words on one line, or remove the line");
    }

    // The game's own parser supplies the names, and it is given the count of complete houses, so
    // the unfinished one is not asked for.
    const LevelList list = LevelList::parse(*text, static_cast<int32_t>(complete));
    // In the order of the words, so that longest[k] is the limit for word k.
    constexpr std::array<size_t, 3> longest{longestMapName, longestPictureName, longestMusicName};
    // Both bounds are needed: the words are indexed by three for each house, and the parsed list
    // may be shorter than the count asked for.
    for (size_t h = 0; h < complete && h < list.houses.size(); ++h) {
        CheckedHouse house;
        house.number = static_cast<int32_t>(h + 1);
        house.files = list.houses[h];
        house.line = words[h * 3].line;
        for (size_t k = 0; k < 3; ++k) {
            const Word& word = words[h * 3 + k];
            // A name of exactly the greatest length still passes. The house is kept even when a
            // name is too long, so its files are checked all the same.
            if (word.text.size() > longest[k]) {
                report(name,
                       where(word.line,
                             std::string(houseWordNames[k]) + " of house " + std::to_string(h + 1)),
                       "the name \"" + word.text + "\" is " + std::to_string(word.text.size()) +
                           " characters long; the game takes at most " + std::to_string(longest[k]),
                       "use a shorter file or folder name");
            }
        }
        houses_.push_back(house);
    }
}

void FolderChecker::checkHouse(CheckedHouse& house) {
    // The picture has to come before the map, whose zones are compared with the size found here.
    checkPicture(house);
    checkMap(house);
    checkMusic(house);
}

// Leaves picturePath empty when the picture is absent or cannot be read, and checkZones then skips
// the comparisons with its size.
void FolderChecker::checkPicture(CheckedHouse& house) {
    const std::string& name = house.files.picture;
    const std::string namedBy = "house " + std::to_string(house.number) + " of config.cfg, line " +
                                std::to_string(house.line);
    const auto path = folder_.findForReading(name);
    if (!path || !std::filesystem::is_regular_file(*path)) {
        report(name, "", "the house picture is missing (" + namedBy + " names it)",
               "draw the house as a Windows bitmap (.bmp) and save it under this name, or correct "
               "the name in config.cfg");
        return;
    }
    BitmapFileSizes sizes(folder_);
    PictureSize size;
    try {
        size = sizes.sizeOf(name);
    } catch (const PictureError& error) {
        // The first bytes are looked at only after the bitmap reader has refused the file, to give
        // advice that fits what it really is.
        const std::string kind = kindOfPicture(firstBytes(*path));
        if (!kind.empty()) {
            report(name, "",
                   "this is " + kind +
                       ", not a Windows bitmap; the game draws houses only from bitmaps",
                   "convert it, e.g. convert picture.png BMP3:picture.bmp (ImageMagick), and name "
                   "the .bmp in config.cfg");
        } else {
            report(name, "",
                   std::string(error.what()) + "; the game draws houses only from Windows bitmaps",
                   "save the picture as a Windows bitmap (.bmp)");
        }
        return;
    }
    house.picturePath = path->string();
    house.pictureWidth = size.width;
    house.pictureHeight = size.height;
    // Too narrow is reported, but the size is already stored, so the zones are still compared with
    // it.
    if (size.width < minimumPictureWidth) {
        report(name, "",
               "the picture is " + std::to_string(size.width) +
                   " pixels wide; the main window takes its width from it "
                   "and its top row of buttons and labels needs " +
                   std::to_string(minimumPictureWidth),
               "make the picture at least " + std::to_string(minimumPictureWidth) + " pixels wide");
    }
}

void FolderChecker::checkMap(CheckedHouse& house) {
    const std::string& name = house.files.mapFile;
    const auto text = readNamed(name, "house " + std::to_string(house.number) +
                                          " of config.cfg, line " + std::to_string(house.line));
    if (!text) return;

    const std::vector<int32_t> numbers = MapFile::parse(*text);
    const NumberScan scan = scanNumbers(*text);
    const auto count = static_cast<int32_t>(numbers.size());
    if (count < MapFile::numberCount) {
        // The count of good numbers is also the index of the first one lacking. With 14 numbers,
        // 14 / 3 = 4 and 14 % 3 = 2, so the message names number 15, the x2 of zone 4.
        const std::string missing = std::string(zone::placeNames[static_cast<size_t>(count / 3)]) +
                                    " " + zoneFieldNames[static_cast<size_t>(count % 3)];
        if (scan.bad) {
            report(
                name,
                where(scan.bad->line, "number " + std::to_string(count + 1) + " (" + missing + ")"),
                "\"" + scan.bad->text +
                    "\" is not a whole number; the game stops reading the map here",
                "write the 30 numbers as plain whole numbers: zone 0 to 9, each y x1 x2");
        } else {
            report(name,
                   where(scan.numbers.empty() ? 1 : scan.numbers.back().line,
                         "number " + std::to_string(count + 1) + " (" + missing + ")"),
                   "the map holds " + std::to_string(count) +
                       " numbers; the game needs 30 (zone 0 to 9, each y x1 x2)",
                   "add the missing numbers, from zone " + std::to_string(count / 3) + "'s " +
                       zoneFieldNames[static_cast<size_t>(count % 3)] + " on");
        }
        // An incomplete map gives no zones, so the walk and size checks are left out for this
        // house.
        return;
    }
    if (scan.numbers.size() > static_cast<size_t>(MapFile::numberCount) || scan.bad) {
        // The first number too many sits at index numberCount. If there is none, a word that is
        // not a number follows the last one, and its line is used.
        const int32_t line = scan.numbers.size() > static_cast<size_t>(MapFile::numberCount)
                                 ? scan.numbers[MapFile::numberCount].line
                                 : scan.bad->line;
        report(name, where(line, "after number 30"),
               "the map goes on after its 30 numbers; the game ignores the rest",
               "remove everything after zone 9's x2");
    }

    ZoneTable zones;
    MapFile::apply(numbers, zones);
    // Has to be stored before checkZones, which reads the zones from the house without asking
    // whether they are there.
    house.zones = zones;
    std::vector<int32_t> lines;
    // Entry i is the line of number i, the order that checkZones relies on to find a field's line.
    for (const Word& number : scan.numbers) lines.push_back(number.line);
    checkZones(house, lines);
}

void FolderChecker::checkZones(const CheckedHouse& house, const std::vector<int32_t>& numberLines) {
    const std::string& name = house.files.mapFile;
    const ZoneTable& zones = *house.zones;
    // Turns a zone and field into the place in the file: zone 3 with field 2 is index 3 * 3 + 2 =
    // 11, shown as number 12.
    auto place = [&](int32_t z, int32_t field) {
        const auto index = static_cast<size_t>(z * 3 + field);
        return where(numberLines.at(index), "number " + std::to_string(index + 1) + " (" +
                                                zone::placeNames[static_cast<size_t>(z)] + " " +
                                                zoneFieldNames[static_cast<size_t>(field)] + ")");
    };

    // Remembered for the end of the method, where it decides which advice fits a walk that does
    // not arrive.
    bool wideEnough = true;
    for (int32_t z = 0; z < zone::count; ++z) {
        const Zone& zone = zones[z];
        const bool stairs = z == zone::stairs;
        const int32_t least = stairs ? minimumStairsWidth : minimumTargetWidth;
        // The pet's x changes by 7 at a time, so a zone from 100 to 103 can be missed: one step
        // stands at 98 and the next at 105.
        if (zone.x2 - zone.x1 < least) {
            wideEnough = false;
            report(name, place(z, 2),
                   zoneLabel(z) + " spans x1 " + std::to_string(zone.x1) + " to x2 " +
                       std::to_string(zone.x2) + ", " + std::to_string(zone.x2 - zone.x1) +
                       " pixels; the pet walks in 7-pixel steps and can step over it" +
                       (stairs ? ", so it may never climb" : ", so it may never arrive"),
                   "make x2 - x1 at least " + std::to_string(least) +
                       ", e.g. x2 = " + std::to_string(zone.x1 + least));
        }
        if (!house.picturePath) continue;
        const int32_t width = house.pictureWidth;
        // A zone gives the pet's left edge, so its right edge at x2 + petWidth must fit into the
        // picture as well. If both ends are wrong, the place given is that of x1.
        if (zone.x1 < 0 || zone.x2 + petWidth > width) {
            report(
                name, place(z, zone.x1 < 0 ? 1 : 2),
                zoneLabel(z) + " reaches outside the picture: the pet at x " +
                    std::to_string(zone.x1) + " to " + std::to_string(zone.x2) +
                    " covers up to x " + std::to_string(zone.x2 + petWidth) + ", the picture is " +
                    std::to_string(width) + " wide",
                "keep x1 at 0 or more and x2 at " + std::to_string(width - petWidth) + " or less");
        }
        // A zone's y counts from the window's top and the picture begins at pictureTop, so the
        // difference is the picture row. A y equal to pictureTop is row 0, the smallest allowed.
        const int32_t top = zone.y - pictureTop;
        // The stairs are left out of this test; their x range has been tested above like that of
        // any other zone.
        if (!stairs && (top < 0 || top + petHeight > house.pictureHeight)) {
            report(name, place(z, 0),
                   zoneLabel(z) + " puts the pet outside the picture: floor line y " +
                       std::to_string(zone.y) + " draws it on rows " + std::to_string(top) +
                       " to " + std::to_string(top + petHeight) + " of a picture " +
                       std::to_string(house.pictureHeight) + " high",
                   "keep y from " + std::to_string(pictureTop) + " to " +
                       std::to_string(house.pictureHeight + pictureTop - petHeight) +
                       " (y is the pet's top; its feet stand " + std::to_string(petHeight) +
                       " pixels lower)");
        }
    }

    // Grouped by target, so that a zone nobody reaches gives one report listing all the starting
    // zones instead of one for each pair. The map also keeps the targets in rising order.
    std::map<int32_t, std::vector<int32_t>> missedFrom;
    for (const auto& [from, to] : WalkProbe::unreachablePairs(zones))
        missedFrom[to].push_back(from);
    for (const auto& [to, froms] : missedFrom) {
        std::string list;
        for (int32_t from : froms) list += (list.empty() ? "" : ", ") + std::to_string(from);
        // Names the zone instead of a line, since the cause may lie in the numbers of the stairs
        // or of another zone.
        report(name, zoneLabel(to),
               "a walk never arrives here from zone" + std::string(froms.size() > 1 ? "s " : " ") +
                   list,
               wideEnough ? "walks go along the floor to the stairs column (zone 3's x1 to x2), "
                            "climb inside it and go along "
                            "the target's floor: make the column's x1..x2 lie where the pet can "
                            "walk on every floor"
                          : "widen the narrow zones above; walks step 7 pixels at a time");
    }
}

// Looks for the path itself instead of using readNamed, because libsndfile opens the file by its
// path and the contents are not needed here.
void FolderChecker::checkMusic(const CheckedHouse& house) {
    const std::string& name = house.files.music;
    const auto path = folder_.findForReading(name);
    if (!path || !std::filesystem::is_regular_file(*path)) {
        report(name, "",
               "the music is missing (house " + std::to_string(house.number) +
                   " of config.cfg, line " + std::to_string(house.line) + " names it)",
               "put the house's music there (OGG Vorbis, FLAC or WAV), or correct the name in "
               "config.cfg");
        return;
    }
    if (auto failure = soundFailure(*path)) {
        report(name, "", "the music does not open: " + *failure,
               "save it as OGG Vorbis, FLAC or WAV");
    }
}

void FolderChecker::checkNamedPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;  // name, what it shows
    // Asked from the animation code itself, so a picture added there is checked here without a
    // second list.
    for (const std::string& name : Animation::pictureNames())
        pictures.emplace_back(name, "a picture of the pet");
    for (int32_t z = 0; z < zone::count; ++z) {
        // Null stands for a zone without a bubble, which is passed over.
        if (const char* bubble = bubblePicture(z))
            pictures.emplace_back(bubble, "the thought bubble of " + zoneLabel(z));
    }
    BitmapFileSizes sizes(folder_);
    for (const auto& [name, shows] : pictures) {
        try {
            // The size is not used; what counts is whether reading it throws.
            sizes.sizeOf(name);
        } catch (const PictureError& error) {
            report(name, "", std::string(error.what()) + " (" + shows + ")",
                   "put a Windows bitmap (.bmp) there; the default folder has one to copy");
        }
    }
}

void FolderChecker::checkNamedSounds() {
    std::vector<std::string> sounds;
    for (int32_t z = 0; z < zone::count; ++z) {
        // Zones without an effect give null and add nothing.
        if (const char* effect = effectSound(z)) sounds.emplace_back(effect);
    }
    sounds.emplace_back(SoundControl::emptyEffect);
    sounds.emplace_back(GameFiles::loadEffectName);
    // Holds the paths found, not the names, so a file shared by several zones is opened and
    // reported once even if its name is given in different ways.
    std::vector<std::filesystem::path> seen;
    for (const std::string& name : sounds) {
        const auto path = folder_.findForReading(name);
        if (!path || !std::filesystem::is_regular_file(*path)) {
            report(name, "", "the effect is missing",
                   "put a WAV file there; the default folder has one to copy");
            continue;
        }
        if (std::find(seen.begin(), seen.end(), *path) != seen.end()) continue;
        seen.push_back(*path);
        if (auto failure = soundFailure(*path))
            report(name, "", "the effect does not open: " + *failure, "save it as a WAV file");
    }
}

void FolderChecker::checkOtherFiles() {
    for (const char* name : jpegPictures) {
        const auto path = folder_.findForReading(name);
        if (!path) {
            report(name, "", "the picture is missing",
                   "put a JPEG picture there; the default folder has one to copy");
        } else if (firstBytes(*path).rfind("\xFF\xD8", 0) != 0) {
            // Only the opening bytes are tested; the picture is not decoded.
            report(name, "", "this is not a JPEG picture", "save the picture as JPEG");
        }
    }
    // It is enough that the file is found; its text is not looked at.
    if (!folder_.findForReading(helpText)) {
        report(helpText, "", "the help text is missing",
               "put a UTF-8 text there; the default folder has one to copy");
    }
}

void FolderChecker::checkSave() {
    const std::string name = GameFiles::saveFileName;
    const auto text = readNamed(name, "the game");
    if (!text) return;

    // As with the maps, the game's parser decides how many numbers count and the scan gives the
    // lines and the word that stopped the reading.
    const std::vector<int32_t> numbers = SaveFile::parse(*text);
    const NumberScan scan = scanNumbers(*text);
    const auto count = static_cast<int32_t>(numbers.size());
    const std::string all = std::to_string(SaveFile::fieldCount);
    if (count < SaveFile::fieldCount) {
        if (scan.bad) {
            report(name, where(scan.bad->line, "number " + std::to_string(count + 1)),
                   "\"" + scan.bad->text +
                       "\" is not a whole number; the game stops reading the save here",
                   "write the " + all + " numbers as plain whole numbers separated by blanks");
        } else {
            report(name,
                   where(scan.numbers.empty() ? 1 : scan.numbers.back().line,
                         "number " + std::to_string(count + 1)),
                   "the save holds " + std::to_string(count) + " numbers; the game needs " + all,
                   "add the missing numbers, or copy the default folder's save and edit it");
        }
        // With numbers lacking, the fields are not compared with the houses.
        return;
    }
    if (scan.numbers.size() > static_cast<size_t>(SaveFile::fieldCount) || scan.bad) {
        report(name, "after number " + all,
               "the save goes on after its " + all + " numbers; the game ignores the rest",
               "remove everything after the " + all + "th number");
    }
    // Without a count of houses there is nothing to compare with, and the level list has already
    // been reported.
    if (!levelListRead_ || houses_.empty()) return;

    GameState state;
    SaveFile::apply(numbers, state);
    const auto houseCount = static_cast<int32_t>(houses_.size());
    const std::string houses =
        "config.cfg names " + std::to_string(houseCount) + " house" + (houseCount == 1 ? "" : "s");
    // Gives the position of a field in the save, so that a message names both the number to edit
    // and the field it fills.
    const auto number = [](GameState::Field field) {
        return "number " + std::to_string(SaveFile::numberOf(field));
    };
    const std::string mapIndex = number(&GameState::mapIndex);
    const std::string mapsOpen = number(&GameState::mapsOpen);
    const std::string mapsTotal = number(&GameState::mapsTotal);
    // Houses are counted from 1, so with three houses 1 to 3 are valid and 0 is not.
    if (state.mapIndex < 1 || state.mapIndex > houseCount) {
        report(name, mapIndex + " (mapIndex)",
               "the current house is " + std::to_string(state.mapIndex) + ", but " + houses,
               "set " + mapIndex + " to a house from 1 to " + std::to_string(houseCount));
    }
    // At most one of the two findings is given. With three houses, 4 open is too many; 1 open with
    // house 2 as the current one is too few.
    if (state.mapsOpen > houseCount) {
        report(name, mapsOpen + " (mapsOpen)",
               std::to_string(state.mapsOpen) + " houses are open, but " + houses,
               "set " + mapsOpen + " to " + std::to_string(houseCount) + " or less");
    } else if (state.mapsOpen < state.mapIndex) {
        report(name, mapsOpen + " (mapsOpen)",
               std::to_string(state.mapsOpen) +
                   " houses are open, fewer than the current house's number " +
                   std::to_string(state.mapIndex) + ": the game then opens no house at load",
               "set " + mapsOpen + " to at least " + mapIndex);
    }
    // Every house but the first is still to open in a new player's save.
    const int32_t total = SaveFile::newPlayer(houseCount).mapsTotal;
    if (state.mapsTotal != total) {
        // With three houses the right total is 2: a save with 3 lies past the last house, and one
        // with 1 leaves the last house closed.
        const bool past = state.mapsTotal > total;
        report(name, mapsTotal + " (mapsTotal)",
               "mapsTotal is " + std::to_string(state.mapsTotal) + " and " + houses +
                   (past ? ": the pet would move on past the last house"
                         : ": the last houses would never open"),
               "set " + mapsTotal + " to " + std::to_string(total) +
                   ", one less than the number of houses");
    }
}

}  // namespace zibbo::check
