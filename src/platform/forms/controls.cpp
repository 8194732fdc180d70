/*
 * Wraps Qt widgets as named form controls: each constructor sets the object name and the control's
 * starting behaviour, and the setters turn form-style values (twips, colour numbers, check values
 * 0/1/2) into Qt state. ComboBox keeps a sorted list in French collation order, by binary search
 * for a single item or by one key sort when a batch goes into an empty list, and a guard keeps
 * "nothing chosen" through each insertion. Line and Gauge paint themselves; Line's geometry
 * follows its end points and pen width, so setCoords and setBorderWidth both go through place.
 */
#include "platform/forms/controls.h"

#include "platform/forms/twips.h"

#include <QCollator>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace ovane::forms {

Label::Label(QWidget* parent, const QString& name, const QString& caption) : QLabel(parent) {
    setObjectName(name);
    // A caption may hold data (a pupil's name): it is shown as typed, never as rich text.
    setTextFormat(Qt::PlainText);
    setText(caption);
}

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
}

void TextBox::setPasswordChar(bool on) {
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    // The mask character is "*", as the program's boxes always showed it.
    setStyleSheet(on ? QStringLiteral("QLineEdit { lineedit-password-character: 42; }")
                     : QString());
}

void TextBox::setMaxLength(int length) {
    // A length of zero or less sets no form limit and falls back to 32767 characters.
    QLineEdit::setMaxLength(length > 0 ? length : 32767);
}

ComboBox::ComboBox(QWidget* parent, const QString& name, Style style, bool sorted)
    : QComboBox(parent), sorted_(sorted) {
    setObjectName(name);
    // Only DropDownCombo is editable, and NoInsert keeps typed text out of the item list.
    setEditable(style == DropDownCombo);
    if (isEditable())
        setInsertPolicy(QComboBox::NoInsert);
}

namespace {

// Alphabetical as a French reader expects it: case and accents are secondary.
const QCollator& listCollator() {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::French, QLocale::France)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// A list with nothing chosen stays so while items are added (Qt chooses the first item
// added to an empty list), and says nothing of the additions.
class NothingChosenKept {
public:
    // Records the chosen index and the typed text before blocking signals; blockSignals returns
    // the earlier state, which the destructor puts back so that nested guards do not unblock too
    // early.
    explicit NothingChosenKept(QComboBox& list)
        : list_(list), current_(list.currentIndex()),
          edit_(list.isEditable() ? list.currentText() : QString()),
          blocked_(list.blockSignals(true)) {}
    ~NothingChosenKept() {
        // Only a list that had nothing chosen is reset; the typed text saved at construction is
        // written back after clearing the index.
        if (current_ < 0) {
            list_.setCurrentIndex(-1);
            if (list_.isEditable())
                list_.setEditText(edit_);
        }
        list_.blockSignals(blocked_);
    }
    NothingChosenKept(const NothingChosenKept&) = delete;
    NothingChosenKept& operator=(const NothingChosenKept&) = delete;

private:
    QComboBox& list_;
    int current_;
    QString edit_;
    bool blocked_;
};

} // namespace

int ComboBox::AddItem(const QString& text, int32_t itemData) {
    // An unsorted list always appends.
    int at = count();
    if (sorted_) {
        // After the items that sort before it or alike.
        int low = 0;
        int high = count();
        // Finds the first item that sorts after the text. Example: items "abc", "Abd", "b" and new
        // text "abd": middle 1 compares equal (case is secondary), so low becomes 2; middle 2 "b"
        // sorts after, so high becomes 2 and the item goes at index 2.
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (listCollator().compare(itemText(middle), text) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        at = low;
    }
    // Made just before the insert so that it captures the state the list had before it.
    const NothingChosenKept kept(*this);
    insertItem(at, text, QVariant::fromValue(itemData));
    return at;
}

void ComboBox::AddItems(const QStringList& texts) {
    // A non-empty sorted list takes each text through AddItem's search; the batch sort below
    // applies only to an empty list.
    if (sorted_ && count() > 0) {
        for (const QString& text : texts)
            AddItem(text);
        return;
    }
    QStringList items = texts;
    if (sorted_) {
        // One sort key per text: comparing keys is far cheaper than comparing texts.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(static_cast<size_t>(texts.size()));
        for (const QString& text : texts)
            keys.push_back(listCollator().sortKey(text));
        std::vector<qsizetype> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        // A stable sort keeps texts that compare equal in the order they were given.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
        });
        for (size_t i = 0; i < order.size(); ++i)
            items[static_cast<qsizetype>(i)] = texts[order[i]];
    }
    const NothingChosenKept kept(*this);
    insertItems(count(), items);
}

int32_t ComboBox::ItemData(int index) const {
    // An index out of range yields 0.
    if (index < 0 || index >= count())
        return 0;
    return itemData(index).value<int32_t>();
}

void ComboBox::setText(const QString& text) {
    if (isEditable()) {
        setEditText(text);
        return;
    }
    // MatchFixedString compares without case; when no item matches, findText gives -1 and nothing
    // is chosen.
    setCurrentIndex(findText(text, Qt::MatchFixedString));
}

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption)
    : QCheckBox(caption, parent) {
    setObjectName(name);
}

// Maps the check state to 0 unchecked, 1 checked, 2 grayed.
int CheckBox::Value() const {
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int value) {
    // Tristate is switched on for value 2 but never switched off by other values.
    if (value == 2)
        setTristate(true);
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

OptionButton::OptionButton(QWidget* parent, const QString& name, const QString& caption)
    : QRadioButton(caption, parent) {
    setObjectName(name);
}

CommandButton::CommandButton(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(caption, parent) {
    setObjectName(name);
    // Off so that taking focus does not make the button the dialog's default; only
    // setDefaultButton does.
    setAutoDefault(false);
}

void CommandButton::setDefaultButton(bool on) {
    setDefault(on);
}

void CommandButton::setCancelButton(bool on) {
    // Only records the flag; this method wires no key to it.
    cancel_ = on;
}

Line::Line(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    // Clicks pass through the line to the widgets under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setCoords(float x1, float y1, float x2, float y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    place();
}

void Line::setBorderColor(int32_t bgr) {
    color_ = bgr;
    update();
}

void Line::setBorderWidth(float twips) {
    width_ = std::max(0.0f, twips);
    place();
}

// Example with a 3-pixel pen and a vertical line at x = 10: left is 9, right is 12, so the widget
// is 3 pixels wide around the line.
void Line::place() {
    // The bounding box, widened by the pen so that a horizontal or vertical line shows.
    const int pen = std::max(1, twipsToPixelsX(width_));
    const int left = std::min(twipsToPixelsX(x1_), twipsToPixelsX(x2_)) - pen / 2;
    const int top = std::min(twipsToPixelsY(y1_), twipsToPixelsY(y2_)) - pen / 2;
    const int right = std::max(twipsToPixelsX(x1_), twipsToPixelsX(x2_)) + (pen + 1) / 2;
    const int bottom = std::max(twipsToPixelsY(y1_), twipsToPixelsY(y2_)) + (pen + 1) / 2;
    setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int pen = std::max(1, twipsToPixelsX(width_));
    painter.setPen(QPen(colorFromNumber(color_), pen, Qt::SolidLine, Qt::FlatCap));
    // The end points are in the parent's pixels; subtracting the widget's position gives painting
    // coordinates.
    const QPoint origin = pos();
    const QPointF a(twipsToPixelsX(x1_) - origin.x(), twipsToPixelsY(y1_) - origin.y());
    const QPointF b(twipsToPixelsX(x2_) - origin.x(), twipsToPixelsY(y2_) - origin.y());
    // Centre a horizontal or vertical line in its pen's thickness.
    const QPointF shift(a.x() == b.x() ? pen / 2.0 : 0, a.y() == b.y() ? pen / 2.0 : 0);
    painter.drawLine(a + shift, b + shift);
}

PictureBox::PictureBox(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    setScaledContents(true);
}

void PictureBox::setPicture(const QPixmap& picture) {
    setPixmap(picture);
}

Frame::Frame(QWidget* parent, const QString& name, const QString& caption)
    : QGroupBox(caption, parent) {
    setObjectName(name);
}

Gauge::Gauge(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
}

void Gauge::setMax(int max) {
    // The maximum stays at least 1, and the current value is clamped again into 0..max so that it
    // never exceeds a lowered maximum.
    max_ = std::max(1, max);
    value_ = std::clamp(value_, 0, max_);
    update();
}

void Gauge::setValue(int value) {
    value_ = std::clamp(value, 0, max_);
    update();
}

void Gauge::setForeColor(int32_t bgr) {
    fore_ = bgr;
    update();
}

void Gauge::setBackColor(int32_t bgr) {
    back_ = bgr;
    update();
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The outline rectangle is one pixel smaller because a 1-pixel pen draws the right and bottom
    // edges on the last pixel row and column.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, colorFromNumber(back_));
    // The gauge fills upward from the bottom. Example: inner height 20 and ratio 0.5 give 10
    // filled rows, from bottom − 9 to bottom.
    const int filled = static_cast<int>(std::lround(inner.height() * fillRatio()));
    if (filled > 0)
        painter.fillRect(QRect(inner.left(), inner.bottom() - filled + 1, inner.width(), filled),
                         colorFromNumber(fore_));
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.drawRect(outer);
}

Slider::Slider(QWidget* parent, const QString& name, Qt::Orientation orientation)
    : QSlider(orientation, parent) {
    setObjectName(name);
}

TabControl::TabControl(QWidget* parent, const QString& name) : QTabWidget(parent) {
    setObjectName(name);
}

QWidget* TabControl::addPage(const QString& caption) {
    // The page is created with the tab control as parent and is then handed to addTab.
    auto* page = new QWidget(this);
    addTab(page, caption);
    return page;
}

QPoint TabControl::pageOrigin() const {
    // Where QTabWidget puts its pages when it lays itself out.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

} // namespace ovane::forms
