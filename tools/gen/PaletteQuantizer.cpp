/*
 * Reduces a picture to a 256-entry colour table with the see-through colour at index 0. toIndexed
 * first counts the distinct opaque colours; up to 255 of them are used as they are, and more go
 * through medianCut, which merges them into 255 averages. It then fills the table and maps each
 * pixel to the closest figure colour. Colours are compared with full alpha throughout, so the
 * counts, the key and the table agree.
 */
#include "PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

struct ColourCount {
    QRgb colour;
    int count;
};

int channel(QRgb c, int axis) { return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c); }

// Median cut over the colour counts; boxes are split at the weighted median of their widest axis.
std::vector<QRgb> medianCut(std::vector<ColourCount> colours, int maxColours) {
    std::vector<std::vector<ColourCount>> boxes{std::move(colours)};
    while (static_cast<int>(boxes.size()) < maxColours) {
        int best = -1;
        int bestSpread = 0;
        int bestAxis = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            // A box with one colour can't be split. The colours are distinct, so a box with two or
            // more has some spread, and best stays -1 only when no box is left to split.
            if (boxes[i].size() < 2) continue;
            for (int axis = 0; axis < 3; ++axis) {
                auto [lo, hi] =
                    std::minmax_element(boxes[i].begin(), boxes[i].end(), [axis](auto a, auto b) {
                        return channel(a.colour, axis) < channel(b.colour, axis);
                    });
                const int spread = channel(hi->colour, axis) - channel(lo->colour, axis);
                if (spread > bestSpread) {
                    bestSpread = spread;
                    best = i;
                    bestAxis = axis;
                }
            }
        }
        if (best < 0) break;
        auto& box = boxes[best];
        std::sort(box.begin(), box.end(), [bestAxis](auto a, auto b) {
            const int ca = channel(a.colour, bestAxis), cb = channel(b.colour, bestAxis);
            // Equal channel values fall back to the whole colour, which fixes the order and makes
            // the result repeatable.
            return ca != cb ? ca < cb : a.colour < b.colour;
        });
        long total = 0;
        for (auto& c : box) total += c.count;
        long running = 0;
        size_t cut = 1;
        // Stopping before the last entry keeps both halves non-empty. With counts 5, 1, 1, 1 the
        // total is 8, and 5 * 2 already reaches it, so the cut falls after the first colour.
        for (size_t i = 0; i + 1 < box.size(); ++i) {
            running += box[i].count;
            cut = i + 1;
            if (running * 2 >= total) break;
        }
        std::vector<ColourCount> upper(box.begin() + static_cast<long>(cut), box.end());
        box.resize(cut);
        // box is a reference into boxes, and push_back may move them, so box must not be used
        // after this.
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (auto& box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (auto& c : box) {
            r += qRed(c.colour) * c.count;
            g += qGreen(c.colour) * c.count;
            b += qBlue(c.colour) * c.count;
            n += c.count;
        }
        // The mean is weighted by pixel count and rounded: a channel at 10 in three pixels and 20
        // in one gives 12.5, stored as 13.
        palette.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5)));
    }
    return palette;
}

// A squared distance that weighs green most and blue least; it serves for comparison only, so no
// root is taken.
int distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

QImage PaletteQuantizer::toIndexed(const QImage& argb, QRgb seeThrough) {
    const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
    // Full alpha, so the key compares equal to pixels that had theirs forced the same way.
    const QRgb key = seeThrough | 0xFF000000u;
    std::map<QRgb, int> counts;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            if (qAlpha(p) >= opaqueAlpha) ++counts[p | 0xFF000000u];
        }
    // Pixels drawn in the key colour become see-through in the loop below, so they take no place
    // in the table.
    counts.erase(key);

    std::vector<ColourCount> colours;
    for (auto [c, n] : counts) colours.push_back({c, n});
    std::vector<QRgb> figure;
    if (static_cast<int>(colours.size()) <= tableSize - 1) {
        for (auto& c : colours) figure.push_back(c.colour);
    } else {
        figure = medianCut(colours, tableSize - 1);
    }
    // A merged colour must never land on the see-through colour.
    for (QRgb& c : figure)
        if ((c | 0xFF000000u) == key) c = qRgb(qRed(c) ^ 1, qGreen(c), qBlue(c));

    QVector<QRgb> table;
    table.push_back(key);
    for (QRgb c : figure) table.push_back(c | 0xFF000000u);
    // Spare entries: a grey ramp that avoids the see-through colour.
    for (int i = 0; table.size() < tableSize; ++i) {
        // Greys only pad the table to its full size. If one equals the key, its blue changes by
        // one, so index 0 stays the sole entry with that colour.
        QRgb grey = qRgb(i, i, i);
        if (grey == key) grey = qRgb(i, i, i ^ 1);
        table.push_back(grey);
    }

    QImage out(src.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    // Remembers the index found for each colour, so the search through the table runs once per
    // distinct colour rather than once per pixel.
    std::map<QRgb, int> lookup;
    for (int y = 0; y < src.height(); ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            if (qAlpha(p) < opaqueAlpha || (p | 0xFF000000u) == key) {
                row[x] = 0;
                continue;
            }
            const QRgb c = p | 0xFF000000u;
            auto found = lookup.find(c);
            if (found == lookup.end()) {
                // Index 0 and the grey padding are left out of the search; on a tie the lower
                // index wins.
                int best = 1;
                for (int i = 1; i <= static_cast<int>(figure.size()); ++i)
                    if (distance(table[i], c) < distance(table[best], c)) best = i;
                found = lookup.emplace(c, best).first;
            }
            row[x] = static_cast<uchar>(found->second);
        }
    }
    out.scanLine(out.height() - 1)[0] = 0;
    return out;
}
