#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

// The pictures and sounds the game loads by name from a game folder, named once. The game, the
// folder checker, the generator that paints and composes them and the data tests all take the
// names from here; the generator keys its painters by these enums (see keyedInOrder), so a
// name with nothing to make it does not build.
namespace zibbo::media {

// clang-format off
// The pet's pictures in anim/, in the order the contact sheet lays them out.
#define ZIBBO_PET_PICTURES(X)                                   \
    X(walkr0) X(walkr1) X(walkr2) X(walkl0) X(walkl1) X(walkl2) \
    X(walku0) X(walku1) X(walku2) X(walkd0) X(walkd1) X(walkd2) \
    X(standf0) X(standf1) X(standf2)                            \
    X(standr0) X(standr1) X(standr2)                            \
    X(son) X(seet1) X(seetf)                                    \
    X(swim0) X(swim1) X(swim2) X(swim3)
// The thought bubbles in anim/.
#define ZIBBO_BUBBLE_PICTURES(X)                                   \
    X(mindkomp) X(mindsleep) X(mindtv) X(mindeat) X(mindtoilet)    \
    X(mindread) X(mindbath) X(mindfun) X(mindpower)
// The activities' effects in sound/, and the empty sound that ends one.
#define ZIBBO_EFFECT_SOUNDS(X) \
    X(comp) X(run) X(read) X(sleep) X(tv) X(eat) X(swim) X(empty)
// clang-format on

#define ZIBBO_MEDIA_ENUMERATOR(name) name,
#define ZIBBO_MEDIA_PICTURE(name) "anim\\" #name ".bmp",
#define ZIBBO_MEDIA_SOUND(name) "sound\\" #name ".wav",

enum class Pet { ZIBBO_PET_PICTURES(ZIBBO_MEDIA_ENUMERATOR) };
enum class Bubble { ZIBBO_BUBBLE_PICTURES(ZIBBO_MEDIA_ENUMERATOR) };
enum class Effect { ZIBBO_EFFECT_SOUNDS(ZIBBO_MEDIA_ENUMERATOR) };

// The file names as the game's data name them ("anim\\seetf.bmp"), indexed by the enums.
inline constexpr std::array petFiles{ZIBBO_PET_PICTURES(ZIBBO_MEDIA_PICTURE)};
inline constexpr std::array bubbleFiles{ZIBBO_BUBBLE_PICTURES(ZIBBO_MEDIA_PICTURE)};
inline constexpr std::array effectFiles{ZIBBO_EFFECT_SOUNDS(ZIBBO_MEDIA_SOUND)};

#undef ZIBBO_MEDIA_ENUMERATOR
#undef ZIBBO_MEDIA_PICTURE
#undef ZIBBO_MEDIA_SOUND

template <typename Name>
constexpr std::size_t countOf();
template <>
constexpr std::size_t countOf<Pet>() {
    return petFiles.size();
}
template <>
constexpr std::size_t countOf<Bubble>() {
    return bubbleFiles.size();
}
template <>
constexpr std::size_t countOf<Effect>() {
    return effectFiles.size();
}

constexpr const char* file(Pet name) { return petFiles[static_cast<std::size_t>(name)]; }
constexpr const char* file(Bubble name) { return bubbleFiles[static_cast<std::size_t>(name)]; }
constexpr const char* file(Effect name) { return effectFiles[static_cast<std::size_t>(name)]; }

// The file name without its folder and extension: "seetf" for "anim\\seetf.bmp".
constexpr std::string_view stem(std::string_view file) {
    const std::size_t start = file.find('\\') + 1;
    return file.substr(start, file.rfind('.') - start);
}
template <typename Name>
requires std::is_enum_v<Name>
constexpr std::string_view stem(Name name) { return stem(std::string_view(file(name))); }

// Every name of the enum, in order, for walking a list.
template <typename Name>
constexpr std::array<Name, countOf<Name>()> all() {
    std::array<Name, countOf<Name>()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = static_cast<Name>(i);
    return names;
}

// The pet's face for the tray and the notifications, built into the game: "face-22.png" and
// "face-alarm-22.png" for every size. The build reads the sizes from this line.
inline constexpr std::array trayFaceSizes{16, 22, 24, 32, 48, 64};
inline std::string trayFaceFile(int size, bool alarm) {
    return std::string("face-") + (alarm ? "alarm-" : "") + std::to_string(size) + ".png";
}

// The desktop icon's hicolor sizes. The build reads them from this line for the packaging checks.
inline constexpr std::array desktopIconSizes{16, 24, 32, 48, 64, 128, 256};

// True when the table has one row per name, in the enum's order (row.name is the key): what a
// maker's table is checked against with static_assert, so a name without a row, a row out of
// place or a row twice fails the build.
template <typename Name, typename Row, std::size_t rows>
constexpr bool keyedInOrder(const std::array<Row, rows>& table) {
    if (rows != countOf<Name>()) return false;
    for (std::size_t i = 0; i < rows; ++i)
        if (table[i].name != static_cast<Name>(i)) return false;
    return true;
}

}  // namespace zibbo::media
