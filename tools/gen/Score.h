#pragma once

#include <string>
#include <utility>
#include <vector>

// A piece of music as notes in beats, for one General MIDI synthesiser: the instruments on their
// channels, the notes and controller moves, the named sections, and the room it is played in.
// It lasts a whole number of bars and is meant to loop: nothing may sound past its last bar line.
class Score {
public:
    static constexpr int drumChannel = 9;
    static constexpr int drumBank = 128;

    // What a line does in the piece; only for reading the score back (tests, review).
    enum class Role { melody, counterMelody, harmony, bass, drums };

    struct Voice {
        std::string name;
        int channel;
        int program;   // General MIDI program, 0-based
        int bank = 0;  // 128 = drum kits
        int volume = 100;
        int pan = 64;     // 0 left .. 127 right
        int reverb = 40;  // send, 0..127
        int chorus = 0;   // send, 0..127
    };

    struct Note {
        double beat;
        double length;  // beats
        int channel;
        int key;  // MIDI key
        int velocity;
        Role role;
    };

    struct Control {
        double beat;
        int channel;
        int number;  // MIDI controller number
        int value;
    };

    struct Section {
        std::string name;
        int bar;  // first bar, 0-based
    };

    // The synthesiser's reverb for the whole piece (FluidSynth's room model).
    struct Room {
        double size = 0.4;  // 0..1
        double damping = 0.3;
        double width = 0.8;  // 0..1
        double level = 0.6;  // 0..1
    };

    // `swing` delays every off-beat eighth by that share of an eighth (0 = straight).
    Score(double beatsPerMinute, int beatsPerBar, int bars, double swing = 0);

    // Each channel has one voice; a second voice on a channel, a note on a channel without a
    // voice, or a note that starts before 0 or sounds past the last bar line throws
    // std::invalid_argument: the piece loops, so a ringing note would be cut at the joint.
    void addVoice(const Voice& voice);
    void addNote(double beat, double length, int channel, int key, int velocity, Role role);
    void addControl(double beat, int channel, int number, int value);
    void startSection(const std::string& name, int bar);
    void setRoom(const Room& r) { room_ = r; }
    // The key the piece is in, as a pitch class (0 = C) and mode: declared for review and tests.
    void setKey(int tonicPitchClass, bool minor);
    // The piece's main theme as the keys of its tune, in order: what a listener would hum after
    // a while. Declared so that how often it is heard can be counted.
    void setMainTheme(std::vector<int> keys) { mainTheme_ = std::move(keys); }
    const std::vector<int>& mainTheme() const { return mainTheme_; }
    // How many times the main theme is heard whole, in any octave or key, on any instrument: the
    // top line of each channel (the highest of the notes struck together) is searched for the
    // theme's run of steps; an ornamented or cut-short statement does not count.
    int mainThemeStatements() const;

    double beatsPerMinute() const { return bpm_; }
    int beatsPerBar() const { return beatsPerBar_; }
    int bars() const { return bars_; }
    double swing() const { return swing_; }
    double lengthBeats() const { return double(bars_) * beatsPerBar_; }
    double seconds() const { return secondsAt(lengthBeats()); }
    // Where a beat falls in time, swing included.
    double secondsAt(double beat) const;
    int tonic() const { return tonic_; }
    bool minor() const { return minor_; }

    const std::vector<Voice>& voices() const { return voices_; }
    const std::vector<Note>& notes() const { return notes_; }
    const std::vector<Control>& controls() const { return controls_; }
    const std::vector<Section>& sections() const { return sections_; }
    const Room& room() const { return room_; }
    const Voice* voiceOn(int channel) const;

private:
    double bpm_;
    int beatsPerBar_;
    int bars_;
    double swing_;
    int tonic_ = 0;
    bool minor_ = false;
    std::vector<Voice> voices_;
    std::vector<Note> notes_;
    std::vector<Control> controls_;
    std::vector<Section> sections_;
    std::vector<int> mainTheme_;
    Room room_;
};
