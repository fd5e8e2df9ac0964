#include "SoundFontRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

constexpr long blockFrames = 4096;

enum class EventKind { control = 0, noteOff = 1, noteOn = 2 };

struct Event {
    long frame;
    EventKind kind;
    int channel;
    int a;
    int b;
};

// FluidSynth writes warnings straight to stderr; they are collected per render instead.
void quiet() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

std::vector<Event> eventsOf(const Score& score, int rate) {
    const auto frameAt = [&](double beat) { return std::lround(score.secondsAt(beat) * rate); };
    std::vector<Event> events;
    for (const Score::Voice& v : score.voices()) {
        events.push_back({0, EventKind::control, v.channel, 7, v.volume});
        events.push_back({0, EventKind::control, v.channel, 10, v.pan});
        events.push_back({0, EventKind::control, v.channel, 91, v.reverb});
        events.push_back({0, EventKind::control, v.channel, 93, v.chorus});
    }
    for (const Score::Control& c : score.controls())
        events.push_back({frameAt(c.beat), EventKind::control, c.channel, c.number, c.value});
    // A note struck again before its last sound ended would be silenced by that sound's end,
    // as a synthesiser ends every voice of a key at once: the earlier one ends where the
    // later one starts.
    struct Span {
        int channel, key;
        long on, off;
        int velocity;
    };
    std::vector<Span> spans;
    for (const Score::Note& n : score.notes()) {
        const long on = frameAt(n.beat);
        spans.push_back(
            {n.channel, n.key, on, std::max(on + 1, frameAt(n.beat + n.length)), n.velocity});
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) {
        return std::tie(x.channel, x.key, x.on) < std::tie(y.channel, y.key, y.on);
    });
    for (size_t i = 0; i + 1 < spans.size(); ++i)
        if (spans[i].channel == spans[i + 1].channel && spans[i].key == spans[i + 1].key)
            spans[i].off = std::min(spans[i].off, spans[i + 1].on);
    for (const Span& n : spans) {
        events.push_back({n.on, EventKind::noteOn, n.channel, n.key, n.velocity});
        events.push_back({n.off, EventKind::noteOff, n.channel, n.key, 0});
    }
    // at one frame: controllers first, then the ends of notes before new ones,
    // so a note struck again is not cut by its own end
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return x.frame != y.frame ? x.frame < y.frame : x.kind < y.kind;
    });
    return events;
}

}  // namespace

SoundFontRenderer::SoundFontRenderer(std::string soundFontPath) : path_(std::move(soundFontPath)) {}

LoopBuffer SoundFontRenderer::render(const Score& score, int sampleRate, int channels,
                                     std::string& error) const {
    quiet();
    LoopBuffer out(sampleRate, channels, score.seconds());
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (!settings) {
        error = "FluidSynth cannot make its settings";
        return out;
    }
    fluid_settings_t* s = settings.get();
    fluid_settings_setnum(s, "synth.sample-rate", sampleRate);
    fluid_settings_setnum(s, "synth.gain", synthGain);
    fluid_settings_setint(s, "synth.polyphony", polyphony);
    fluid_settings_setint(s, "synth.cpu-cores", 1);
    fluid_settings_setint(s, "synth.lock-memory", 0);
    // only the instruments the score picks are decoded from the compressed SoundFont
    fluid_settings_setint(s, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(s, "synth.reverb.active", 1);
    fluid_settings_setnum(s, "synth.reverb.room-size", score.room().size);
    fluid_settings_setnum(s, "synth.reverb.damp", score.room().damping);
    // FluidSynth's width mixes the two reverb outputs: 0 gives both speakers the same, 1 gives
    // each its own; past 1 each speaker gets the other's output turned over, which cancels on a
    // mono speaker and sounds hollow on two, and the reverb grows far past its level
    fluid_settings_setnum(s, "synth.reverb.width", std::clamp(score.room().width, 0.0, 1.0));
    fluid_settings_setnum(s, "synth.reverb.level", score.room().level);
    fluid_settings_setint(s, "synth.chorus.active", 1);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synthHolder(new_fluid_synth(s));
    fluid_synth_t* synth = synthHolder.get();
    if (!synth) {
        error = "FluidSynth cannot start";
        return out;
    }
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_4THORDER);
    const int font = fluid_synth_sfload(synth, path_.c_str(), 0);
    if (font == FLUID_FAILED) {
        error = "cannot load the SoundFont " + path_;
        return out;
    }
    for (const Score::Voice& v : score.voices()) {
        fluid_synth_set_channel_type(
            synth, v.channel, v.bank == Score::drumBank ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
        if (fluid_synth_program_select(synth, v.channel, font, unsigned(v.bank),
                                       unsigned(v.program)) != FLUID_OK) {
            error = "the SoundFont has no instrument " + std::to_string(v.bank) + ":" +
                    std::to_string(v.program) + " for " + v.name;
            return out;
        }
    }

    const long total = out.frames() + std::lround(tailSeconds * sampleRate);
    std::vector<float> left(static_cast<size_t>(blockFrames)), right(left.size());
    long position = 0;
    const auto renderTo = [&](long frame) {
        while (position < frame) {
            const long n = std::min(frame - position, blockFrames);
            fluid_synth_write_float(synth, int(n), left.data(), 0, 1, right.data(), 0, 1);
            for (long i = 0; i < n; ++i) {
                // the tail past the end lands on the start: LoopBuffer wraps
                if (channels == 1) {
                    out.at(position + i, 0) += 0.5f * (left[size_t(i)] + right[size_t(i)]);
                } else {
                    out.at(position + i, 0) += left[size_t(i)];
                    out.at(position + i, 1) += right[size_t(i)];
                }
            }
            position += n;
        }
    };
    for (const Event& e : eventsOf(score, sampleRate)) {
        renderTo(e.frame);
        switch (e.kind) {
            case EventKind::control:
                fluid_synth_cc(synth, e.channel, e.a, e.b);
                break;
            case EventKind::noteOff:
                fluid_synth_noteoff(synth, e.channel, e.a);
                break;
            case EventKind::noteOn:
                fluid_synth_noteon(synth, e.channel, e.a, e.b);
                break;
        }
    }
    renderTo(total);
    return out;
}
