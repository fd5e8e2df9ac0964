/*
 * Creates a tool window with an empty image of a fixed starting size, then fills it when a derived
 * class calls loadPicture. Each call finds and decodes the file again, and failures end as reports
 * instead of exceptions.
 */
#include "ui/PictureWindow.h"

#include <QLabel>
#include <QPixmap>
#include <exception>

#include "core/ErrorReporter.h"
#include "files/GameFolder.h"
#include "platform/jpeg/JpegDecoder.h"

namespace zibbo {

namespace {
constexpr QSize sizeWithoutPicture{200, 150};
}

PictureWindow::PictureWindow(const GameFolder& folder, ErrorReporter& errors,
                             std::string pictureName, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      folder_(folder),
      errors_(errors),
      pictureName_(std::move(pictureName)),
      image_(new QLabel(this)) {
    image_->setObjectName(QStringLiteral("Image1"));
    image_->move(0, 0);
    image_->resize(sizeWithoutPicture);
    resize(sizeWithoutPicture);
}

bool PictureWindow::loadPicture() {
    try {
        const auto file = folder_.findForReading(pictureName_);
        if (!file) throw PictureError("cannot open the picture " + pictureName_);
        // Finding and decoding come before any change to the label or window, so an exception here
        // leaves the old picture and size in place.
        const QPixmap picture = QPixmap::fromImage(JpegDecoder::decodeFile(*file));
        image_->setPixmap(picture);
        image_->resize(picture.size());
        resize(picture.size());
        return true;
    } catch (const std::exception& e) {
        errors_.reportError(e.what());
    } catch (...) {
        // Anything thrown that is not a std::exception carries no text to pass on.
        errors_.reportError("");
    }
    return false;
}

}  // namespace zibbo
