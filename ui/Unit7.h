#pragma once

#include <optional>
#include <string>

#include <QWidget>

class QTextEdit;

namespace zibbo {

class GameFolder;

// The help window `help`: the first line of the help file, read again each time it appears.
class Thelp : public QWidget {
    Q_OBJECT

public:
    explicit Thelp(const GameFolder& folder, QWidget* parent = nullptr);

    void FormShow();

    // The file's first line as HelpText gives it, in UTF-8; none when the file cannot be opened
    // or read (a folder of that name).
    static std::optional<std::string> readFirstLine(const GameFolder& folder);

    QTextEdit& text() const { return *text_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const GameFolder& folder_;
    QTextEdit* text_;
};

}  // namespace zibbo
