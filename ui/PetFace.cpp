/*
 * Finds the built-in face pictures by size and alarm state: icon gathers every listed size into
 * one QIcon, while image loads a single size.
 */
#include "ui/PetFace.h"

#include "core/MediaNames.h"

namespace zibbo {

namespace {
QString resource(int size, bool alarm) {
    return QStringLiteral(":/builtin/") + QString::fromStdString(media::trayFaceFile(size, alarm));
}
}  // namespace

QIcon PetFace::icon(bool alarm) {
    QIcon icon;
    for (int size : media::trayFaceSizes) icon.addFile(resource(size, alarm), QSize(size, size));
    return icon;
}

QImage PetFace::image(int size, bool alarm) { return QImage(resource(size, alarm)); }

}  // namespace zibbo
