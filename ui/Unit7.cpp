#include "ui/Unit7.h"

#include <QShowEvent>
#include <QTextEdit>
#include <cstdio>
#include <memory>

#include "files/GameFolder.h"
#include "ui/WindowFont.h"

namespace zibbo {

namespace {

constexpr QPoint windowPlace{194, 119};
constexpr QRect textPlace{0, 0, 257, 369};
constexpr int textFontPixels = 12;

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
bool startsMultiByteSequence(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0xC0; }

// The length of a full sequence begun by this lead byte.
size_t sequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if ((byte & 0xE0) == 0xC0) return 2;
    if ((byte & 0xF0) == 0xE0) return 3;
    if ((byte & 0xF8) == 0xF0) return 4;
    return 1;
}

// Drops a character cut short at the end of the bytes.
void dropCutCharacter(std::string& bytes) {
    size_t start = bytes.size();
    while (start > 0 && isContinuationByte(bytes[start - 1]) && bytes.size() - start < 3) --start;
    if (start == 0 || !startsMultiByteSequence(bytes[start - 1])) return;
    --start;
    if (bytes.size() - start < sequenceLength(bytes[start])) bytes.resize(start);
}

}  // namespace

Thelp::Thelp(const GameFolder& folder, QWidget* parent)
    : QWidget(parent, Qt::Tool), folder_(folder), text_(new QTextEdit(this)) {
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("help"));
    setFont(WindowFont::ofPixels());
    move(windowPlace);
    resize(textPlace.size());

    text_->setObjectName(QStringLiteral("text"));
    text_->setGeometry(textPlace);
    text_->setFont(WindowFont::ofPixels(textFontPixels));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setAcceptRichText(false);
    text_->setPlainText(QStringLiteral("text"));
}

std::optional<std::string> Thelp::readFirstLine(const GameFolder& folder) {
    const auto path = folder.findForReading(helpFileName);
    if (!path) return std::nullopt;
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path->c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    std::string line;
    int c = 0;
    while (line.size() < maxLineBytes && (c = std::fgetc(file.get())) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n') return line;
    }
    dropCutCharacter(line);
    return line;
}

void Thelp::FormShow() {
    if (const auto line = readFirstLine(folder_)) text_->setPlainText(QString::fromUtf8(line->data(),
                                                                                         static_cast<qsizetype>(line->size())));
}

void Thelp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

}  // namespace zibbo
