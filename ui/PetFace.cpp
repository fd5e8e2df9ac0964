#include "ui/PetFace.h"

namespace zibbo {

namespace {
constexpr int sizes[] = {16, 22, 24, 32, 48, 64};  // as the generator draws them

QString resource(int size, bool alarm) {
    return QStringLiteral(":/builtin/face-%1%2.png").arg(alarm ? "alarm-" : "").arg(size);
}
}  // namespace

QIcon PetFace::icon(bool alarm) {
    QIcon icon;
    for (int size : sizes) icon.addFile(resource(size, alarm), QSize(size, size));
    return icon;
}

QImage PetFace::image(int size, bool alarm) { return QImage(resource(size, alarm)); }

}  // namespace zibbo
