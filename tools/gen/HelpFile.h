#pragma once

#include <QByteArray>

// The default help.txt. The help window shows only the first line of the file, so the whole
// help is one line, short enough for the window to read it whole.
class HelpFile {
public:
    // UTF-8 bytes: one line ending in a line feed.
    static QByteArray bytes();
};
