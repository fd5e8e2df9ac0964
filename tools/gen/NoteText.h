#pragma once

#include <string>
#include <string_view>
#include <vector>

// Our short way of writing notes in source. A text is a run of tokens separated by blanks:
//
//   c5:1 d e:1/2 f#' | g:2~ g:1 r | a4+c5+e:3!
//
// A token is a head, an optional length after ':' in beats (1, 0.5, 3/2, 1/3; it carries on to
// the following tokens until changed) and optional marks: '!' accent, '\'' short (staccato),
// '_' held full (legato), '~' tied into the next token of the same head. The head is 'r' for a
// rest, or one or more symbols joined by '+' sounding together: in a tune a pitch name (letter,
// '#' or 'b' per sharp or flat, octave digit with c4 = MIDI 60; without a digit the octave of the
// pitch before), in an accompaniment figure a chord symbol (see Arranger). A '|' is a bar line:
// it must fall on a whole bar, which catches a miscounted bar where it was written.
class NoteText {
public:
    struct Token {
        double beat;                       // from the start of the text
        double length;                     // beats
        std::vector<std::string> symbols;  // empty for a rest
        bool accent = false;
        bool staccato = false;
        bool legato = false;
        bool tie = false;
    };

    // Throws std::invalid_argument naming the token and where it stands when the text is not
    // well formed or a bar line falls inside a bar. `pickupBeats` is how far before a bar line
    // the text starts.
    static std::vector<Token> parse(std::string_view text, int beatsPerBar, double pickupBeats = 0);
    // Total length of the text in beats.
    static double length(const std::vector<Token>& tokens);
    // The MIDI key of a pitch name such as "c4", "bb3", "f#", updating `octave` when the name
    // has one and using it when not. Throws std::invalid_argument for anything else.
    static int key(std::string_view name, int& octave);
};
