/*
 * Builds a font sized in pixels, with a second family as the fallback.
 */
#include "ui/WindowFont.h"

#include <QStringList>

namespace zibbo {

QFont WindowFont::ofPixels(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    return font;
}

}  // namespace zibbo
