#pragma once

#include <QByteArray>

// The help window shows only the first line of help.txt, so the whole help is one line.
class HelpText {
public:
    static constexpr int maxLineBytes = 2999;  // the help window reads at most this many bytes
    // UTF-8 bytes of help.txt: one line ending in a line feed.
    static QByteArray fileBytes();
};
