#pragma once

#include <iosfwd>
#include <set>
#include <string>

#include "core/MediaNames.h"

namespace zibbo {

class MediaPlayer;
class RandomSource;
struct GameState;

// The game's sound steps over its two players. A sound that cannot be opened is reported
// once per file name and never cuts short the step that asked for it.
class SoundControl {
public:
    static constexpr const char* emptyEffect = media::file(media::Effect::empty);

    SoundControl(MediaPlayer& sound, MediaPlayer& music, RandomSource& random,
                 const GameState& state, std::ostream& diagnostics);

    void playEffect(const std::string& file);        // whatever the sound flag says
    void playEffectRandom(const std::string& file);  // from a random point inside the sound
    void endEffect();                                // the empty sound, when sound is on
    void closeEffect();
    void setEffectFile(const std::string& file);
    void dropEffect();  // replays the current effect from a random point, when sound is on
    void playMusic(const std::string& file);
    void loopIfFinished(MediaPlayer& player);

    // Opens the player; a failure is reported once per file name and leaves it closed.
    bool openReporting(MediaPlayer& player);

private:
    MediaPlayer& sound_;
    MediaPlayer& music_;
    RandomSource& random_;
    const GameState& state_;
    std::ostream& diagnostics_;
    std::set<std::string> reportedFailures_;
};

}  // namespace zibbo
