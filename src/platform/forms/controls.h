#pragma once

// The controls windows are made of: thin named wrappers over Qt widgets.
//
// Each constructor takes the parent widget (the form, a frame, a tab page) and the control's
// name, which becomes its object name (the form's <name>_<event> handlers are found by it,
// form.h). Place and size controls in twips with the twips.h functions
// (setTwips(control, left, top, width, height)); everything else is plain Qt.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <cstdint>

namespace ovane::forms {

// A text label, always plain text: a caption shows as it stands, "<b>" and all. Alignment
// and word wrap as Qt has them.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& name, const QString& caption = {});
};

// A one-line text box.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(QWidget* parent, const QString& name);
    // Locked: the text can be selected but not changed.
    void setLocked(bool locked) { setReadOnly(locked); }
    bool isLocked() const { return isReadOnly(); }
    // Shows every character as "*" when on.
    void setPasswordChar(bool on);
    // 0 means no limit.
    void setMaxLength(int length);
};

// A list to choose from: DropDownList is not editable, DropDownCombo is (a combo box).
// With sorted on, items are kept in alphabetical order (case ignored) as they are added.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum Style { DropDownCombo, DropDownList };
    ComboBox(QWidget* parent, const QString& name, Style style = DropDownList, bool sorted = false);
    bool isSorted() const { return sorted_; }
    // Adds an item with an optional number kept beside it; gives the index it went to.
    int AddItem(const QString& text, int32_t itemData = 0);
    // Adds many items (no numbers) in one step, each where AddItem would put it; texts that
    // sort alike keep their order. For a long list that is being filled.
    void AddItems(const QStringList& texts);
    int32_t ItemData(int index) const;
    // The current item's index, -1 for none.
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }
    int ListCount() const { return count(); }
    // The text shown: the edit text for a combo, the current item's text for a list.
    QString Text() const { return currentText(); }
    // For a combo, sets the edit text; for a list, selects the item with this text, if any
    // (none is selected otherwise).
    void setText(const QString& text);
    void Clear() { clear(); }

private:
    bool sorted_;
};

// A check box; Value 0 unchecked, 1 checked, 2 greyed.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const QString& name, const QString& caption = {});
    int Value() const;
    void setValue(int value);
};

// An option button; option buttons with the same parent exclude each other.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(QWidget* parent, const QString& name, const QString& caption = {});
};

// A push button. The default button is pressed by Enter anywhere in its form (unless the
// focus is on another button), the cancel button by Escape.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* parent, const QString& name, const QString& caption = {});
    void setDefaultButton(bool on);
    bool isDefaultButton() const { return isDefault(); }
    void setCancelButton(bool on);
    bool isCancelButton() const { return cancel_; }

private:
    bool cancel_ = false;
};

// A straight line between two points given in twips in the parent's coordinates, drawn in
// a colour with a width in twips. The widget covers the line's bounding box.
class Line : public QWidget {
    Q_OBJECT
public:
    Line(QWidget* parent, const QString& name);
    void setCoords(float x1, float y1, float x2, float y2);
    float X1() const { return x1_; }
    float Y1() const { return y1_; }
    float X2() const { return x2_; }
    float Y2() const { return y2_; }
    void setBorderColor(int32_t bgr);
    int32_t BorderColor() const { return color_; }
    void setBorderWidth(float twips);
    float BorderWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    float width_ = 15;
    int32_t color_ = 0;
};

// A picture box: shows an image scaled to its size, or a plain colour (setBackColor).
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& name);
    void setPicture(const QPixmap& picture);
};

// A frame: a titled box grouping controls (they take it as their parent).
class Frame : public QGroupBox {
    Q_OBJECT
public:
    Frame(QWidget* parent, const QString& name, const QString& caption = {});
};

// A vertical gauge: a bordered bar filling from the bottom, Value out of Max (minimum 0).
// Value is kept within 0..Max.
class Gauge : public QWidget {
    Q_OBJECT
public:
    Gauge(QWidget* parent, const QString& name);
    int Max() const { return max_; }
    // A maximum below 1 becomes 1; the value is clamped to the new maximum.
    void setMax(int max);
    int Value() const { return value_; }
    void setValue(int value);
    // The filled part's colour and the empty part's colour (colour numbers).
    void setForeColor(int32_t bgr);
    int32_t ForeColor() const { return fore_; }
    void setBackColor(int32_t bgr);
    int32_t BackColor() const { return back_; }
    // The fraction of the bar that is filled, 0 to 1.
    double fillRatio() const { return static_cast<double>(value_) / max_; }

    QSize sizeHint() const override { return {17, 67}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int max_ = 100;
    int value_ = 0;
    int32_t fore_ = 0xC00000; // dark blue
    int32_t back_ = 0xFFFFFF;
};

// A slider (horizontal by default); Min, Max and Value as QSlider has them.
class Slider : public QSlider {
    Q_OBJECT
public:
    Slider(QWidget* parent, const QString& name, Qt::Orientation orientation = Qt::Horizontal);
};

// A tabbed dialog: addTab(page, caption) with pages created as QWidget(tabControl).
class TabControl : public QTabWidget {
    Q_OBJECT
public:
    TabControl(QWidget* parent, const QString& name);
    // Adds an empty page with `caption` and gives it (controls take it as their parent).
    QWidget* addPage(const QString& caption);
    // Where the pages stand inside the control, in pixels, under the tabs. Known before the
    // control is first shown, when Qt has not placed the pages yet.
    QPoint pageOrigin() const;
};

} // namespace ovane::forms
