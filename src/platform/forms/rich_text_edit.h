#pragma once

// The rich-text box on screen: a QTextEdit that implements RichTextBox (rich_text_box.h).
// Positions count CR LF line breaks as two, as the text() the procedures read has them;
// the widget itself holds "\n". Colours are colour numbers (0xBBGGRR).

#include "platform/forms/rich_text_box.h"

#include <QTextEdit>
#include <optional>
#include <vector>

namespace ovane::forms {

class RichTextEdit : public QTextEdit, public RichTextBox {
    Q_OBJECT
public:
    RichTextEdit(QWidget* parent, const QString& name);

    // The text with CR LF line breaks.
    QString text() const override;
    // Any of CR LF, LF or CR starts a new line.
    void setText(const QString& text, int32_t color = kColorBlack) override;
    int selStart() const override;
    void setSelStart(int pos) override;
    int selLength() const override;
    void setSelLength(int length) override;
    QString selText() const override;
    void setSelText(const QString& text) override;
    int32_t selColor() const override;
    void setSelColor(int32_t color) override;
    int find(const QString& what) override;
    std::vector<int32_t> colors() const override;

    // The colour of the character at `pos` (a CR LF position gives the break's colour).
    int32_t colorAt(int pos) const;

    // Conversions between CR LF positions and the widget's positions.
    int toWidgetPos(int pos) const;
    int fromWidgetPos(int widgetPos) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Pasted text arrives as plain text taking the colour at the caret.
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The selection as last set through this interface, kept while the widget's cursor and
    // text are unchanged: a caret between CR and LF has no place of its own in the widget.
    struct Selection {
        int start = 0;
        int length = 0;
        int anchor = -1;
        int position = -1;
        int revision = -1;
        std::optional<int32_t> pendingColor;
    };
    bool selectionCurrent() const;
    void selectLogical(int start, int length, std::optional<int32_t> pending = std::nullopt);
    int logicalLength() const;
    int widgetStart(int pos) const;
    int widgetEnd(int pos) const;
    int32_t caretColor() const;

    Selection selection_;
};

} // namespace ovane::forms
