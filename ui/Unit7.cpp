/*
 * Builds a tool window holding one text box and fills it from the help file. Each show that comes
 * from the program runs FormShow, which asks readFirstLine for the text and puts it in the box.
 * The folder is held by reference, so it must outlive the window.
 */
#include "ui/Unit7.h"

#include <QShowEvent>
#include <QTextEdit>

#include "files/FileIo.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "files/HelpText.h"
#include "ui/WindowFont.h"

namespace zibbo {

namespace {

constexpr QPoint windowPlace{194, 119};
constexpr QRect textPlace{0, 0, 257, 369};
constexpr int textFontPixels = 12;

}  // namespace

Thelp::Thelp(const GameFolder& folder, QWidget* parent)
    : QWidget(parent, Qt::Tool), folder_(folder), text_(new QTextEdit(this)) {
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("help"));
    setFont(WindowFont::ofPixels());
    move(windowPlace);
    resize(textPlace.size());

    setAccessibleName(QString::fromUtf8("помощь"));
    text_->setObjectName(QStringLiteral("text"));
    text_->setAccessibleName(QString::fromUtf8("помощь"));
    text_->setGeometry(textPlace);
    text_->setFont(WindowFont::ofPixels(textFontPixels));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setAcceptRichText(false);
    text_->setPlainText(QStringLiteral("text"));
}

std::optional<std::string> Thelp::readFirstLine(const GameFolder& folder) {
    const auto path = folder.findForReading(GameFiles::helpFileName);
    if (!path) return std::nullopt;
    const auto bytes = readFileStart(*path, HelpText::bytesToRead);
    if (!bytes) return std::nullopt;
    return HelpText::firstLine(*bytes);
}

void Thelp::FormShow() {
    // When nothing can be read, the box keeps its content: at first the constructor's text, later
    // the line from an earlier show.
    if (const auto line = readFirstLine(folder_))
        text_->setPlainText(QString::fromUtf8(line->data(), static_cast<qsizetype>(line->size())));
}

void Thelp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and don't reread the file.
    if (!event->spontaneous()) FormShow();
}

}  // namespace zibbo
