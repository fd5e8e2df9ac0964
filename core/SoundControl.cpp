/*
 * Plays effects and music through two players, with one shared way of opening them. The play steps
 * go through openReporting and give up quietly when it fails, so a missing sound leaves the game
 * step running. Random starting points draw from the game's shared random source, so each one also
 * advances that sequence.
 */
#include "core/SoundControl.h"

#include <ostream>

#include "core/GameState.h"
#include "core/MediaPlayer.h"
#include "core/RandomSource.h"

namespace zibbo {

SoundControl::SoundControl(MediaPlayer& sound, MediaPlayer& music, RandomSource& random,
                           const GameState& state, std::ostream& diagnostics)
    : sound_(sound), music_(music), random_(random), state_(state), diagnostics_(diagnostics) {}

bool SoundControl::openReporting(MediaPlayer& player) {
    if (player.open()) return true;
    // insert tells whether the name is new, so a sound retried on many ticks writes one line.
    if (reportedFailures_.insert(player.fileName()).second) {
        diagnostics_ << "zibbo-nuffi: cannot play \"" << player.fileName()
                     << "\": " << player.errorText() << '\n';
    }
    return false;
}

void SoundControl::playEffect(const std::string& file) {
    sound_.close();
    sound_.setFileName(file);
    if (!openReporting(sound_)) return;
    sound_.play();
}

void SoundControl::playEffectRandom(const std::string& file) {
    sound_.close();
    sound_.setFileName(file);
    if (!openReporting(sound_)) return;
    const int64_t length = sound_.lengthMs();
    const int32_t r = random_.nextRandom();
    // A sound of no length has no point inside it: start at its beginning.
    sound_.seek(length > 0 ? r % length : 0);
    sound_.play();
}

void SoundControl::endEffect() {
    if (state_.soundOn != 1) return;
    playEffect(emptyEffect);
}

void SoundControl::closeEffect() { sound_.close(); }

void SoundControl::setEffectFile(const std::string& file) { sound_.setFileName(file); }

// Sets no file name, so it replays whatever name the player already holds, such as one left by
// setEffectFile.
void SoundControl::dropEffect() {
    if (state_.soundOn != 1) return;
    if (!openReporting(sound_)) return;
    const int64_t length = sound_.lengthMs();
    // The added 1 lets the end itself be drawn and turns a zero length into a remainder by 1,
    // which is 0.
    sound_.seek(random_.nextRandom() % (length + 1));
    sound_.play();
}

void SoundControl::playMusic(const std::string& file) {
    music_.setFileName(file);
    if (!openReporting(music_)) return;
    music_.play();
}

void SoundControl::loopIfFinished(MediaPlayer& player) {
    if (!player.isOpen() || player.fileName().empty()) return;
    // Restarts only when the position stands exactly at the end; a player still under way is left
    // alone.
    if (player.positionMs() != player.lengthMs()) return;
    player.stop();
    player.seek(0);
    player.play();
}

}  // namespace zibbo
