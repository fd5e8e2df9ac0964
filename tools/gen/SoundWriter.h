#pragma once

#include "HouseCatalog.h"

#include <QDir>
#include <QStringList>

#include <string>
#include <vector>

// Writes the house tunes into music/ and the activity sounds into sound/. The tunes take most
// of the generator's time, so they are rendered side by side, one per processor core.
class SoundWriter {
public:
    // The General MIDI SoundFont the build found.
    static std::string defaultSoundFont();

    explicit SoundWriter(std::string soundFont);
    // What failed, one line each; empty when everything was written.
    QStringList writeAll(const QDir& gameRoot, const std::vector<HouseDescription>& houses) const;

private:
    std::string soundFont_;
};
