#include "report_card/window/frmAppreciation.h"

#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/rich_text_box.h"
#include "platform/forms/twips.h"
#include "shell/core/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStyle>

namespace ovane {

namespace {

const QString kPhraseFileName = QStringLiteral("Appréciations.txt");

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks its five unused codes.
constexpr char16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// None when a byte is one of the five codes Windows-1252 leaves unused.
std::optional<QString> fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80 || b > 0x9F)
            text += QChar(b);
        else if (kCp1252[b - 0x80] != 0)
            text += QChar(kCp1252[b - 0x80]);
        else
            return std::nullopt;
    }
    return text;
}

void useSmallFont(QWidget* w) {
    forms::setFontName(w, QStringLiteral("MS Sans Serif"));
    forms::setFontSize(w, 8.25f);
}

void useLabelFont(QWidget* w) {
    forms::setFontName(w, QStringLiteral("MS Serif"));
    forms::setFontSize(w, 9.75f);
}

// The text of a phrase file's bytes; none when they are no text.
std::optional<QString> decode(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return fromWindows1252(bytes);
    return text;
}

QString tooLarge(const QString& path) {
    return QStringLiteral("Le fichier des appréciations « %1 » est trop grand pour une liste "
                          "d'appréciations (plus de %2\u00A0Mio) : il n'est ni lu ni modifié.")
        .arg(QDir::toNativeSeparators(path))
        .arg(kMaxPhraseFileBytes / (1024 * 1024));
}

QStringList nonEmpty(const QStringList& lines) {
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        if (!line.isEmpty())
            out += line;
    return out;
}

} // namespace

QString phraseFilePath() {
    const QFileInfo databaseFile(session().CheminBase);
    const QString path = QDir(databaseFile.absolutePath()).filePath(kPhraseFileName);
    session().FichierAppreciations = path;
    return path;
}

PhraseFile readPhraseFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {std::nullopt, QStringLiteral("Le fichier des appréciations « %1 » est introuvable.")
                                  .arg(QDir::toNativeSeparators(path))};
    auto unreadable = [&] {
        return PhraseFile{
            std::nullopt,
            QStringLiteral("Le fichier des appréciations « %1 » ne peut pas être lu : %2")
                .arg(QDir::toNativeSeparators(path), file.errorString())};
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    if (file.size() > kMaxPhraseFileBytes)
        return {std::nullopt, tooLarge(path)};
    // No more than the limit and one byte: a file still growing is not read whole.
    const QByteArray bytes = file.read(kMaxPhraseFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable();
    if (bytes.size() > kMaxPhraseFileBytes)
        return {std::nullopt, tooLarge(path)};
    std::optional<QString> decoded = decode(bytes);
    if (!decoded)
        return {std::nullopt,
                QStringLiteral("Le fichier des appréciations « %1 » n'est pas un fichier texte : "
                               "il n'est ni lu ni modifié.")
                    .arg(QDir::toNativeSeparators(path))};
    QString& text = *decoded;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The end of the last line is no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return {lines, QString()};
}

std::optional<QString> writePhraseFile(const QString& path, const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    const QByteArray bytes = text.toUtf8();
    // Written larger, the file would not be read again.
    if (bytes.size() > kMaxPhraseFileBytes)
        return tooLarge(path);
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(bytes) >= 0;
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (ok)
        return std::nullopt;
    return QStringLiteral("Le fichier des appréciations « %1 » n'a pas pu être enregistré (%2) ; "
                          "il reste tel qu'il était.")
        .arg(QDir::toNativeSeparators(path), file.errorString());
}

frmAppreciation::frmAppreciation(QWidget* owner)
    : Form(QStringLiteral("frmAppreciation"), forms::FormKind::Window,
           owner ? owner->window() : nullptr),
      owner_(owner) {
    // With an owner it stays off the task bar.
    setFrame({.border = forms::BorderStyle::FixedDialog, .minButton = false, .maxButton = false});
    setCaption(QStringLiteral("Appréciations"));
    forms::setFontName(this, QStringLiteral("MS Sans Serif"));
    forms::setFontSize(this, 9.75f);

    createPhraseList();
    createColourChoice();
    createNewPhraseBox();
    Command2 = new forms::CommandButton(this, QStringLiteral("Command2"), QStringLiteral("OK"));
    placeControls();

    // Tab order: the list first, so that it has the focus when the picker opens.
    setTabOrder(text1, Option1[0]);
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);

    onGotFocus<&frmAppreciation::text1_GotFocus>(text1);
    onClick<&frmAppreciation::Command1_Click>(Command1);
    onClick<&frmAppreciation::Command2_Click>(Command2);
}

void frmAppreciation::createPhraseList() {
    Label2 = new forms::Label(
        this, QStringLiteral("Label2"),
        QStringLiteral("Selectionnez une appréciation dans la liste et cochez la couleur :"));
    useLabelFont(Label2);

    text1 = new forms::ComboBox(this, QStringLiteral("text1"), forms::ComboBox::DropDownList, true);
    useSmallFont(text1);
    // The list drops below the box, as on the design's platform, rather than over it: a list
    // over the box measures every phrase to size itself, which a long list makes slow. The
    // view is set after the style sheet, so that it scrolls as a list below the box does.
    text1->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    auto* view = new QListView;
    view->setUniformItemSizes(true); // one line each: the list need not measure every phrase
    text1->setView(view);
}

void frmAppreciation::createColourChoice() {
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Couleur du texte"));
    Option1[0] = new forms::OptionButton(Frame1, QStringLiteral("Option1"), QStringLiteral("Bleu"));
    Option1[1] =
        new forms::OptionButton(Frame1, QStringLiteral("Option1"), QStringLiteral("Rouge"));
    for (int i = 0; i < 2; ++i)
        forms::setControlIndex(Option1[static_cast<size_t>(i)], i);
}

void frmAppreciation::createNewPhraseBox() {
    Label1 = new forms::Label(this, QStringLiteral("Label1"),
                              QStringLiteral("Saisissez une nouvelle appréciation et cliquez sur "
                                             "le bouton pour l'enregistrer :"));
    useLabelFont(Label1);

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setTabChangesFocus(true); // Tab goes on to the next control, as in any text box
    useSmallFont(Text2);

    Command1 = new forms::CommandButton(this, QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    useSmallFont(Command1);
}

// Every control at its design place (twips; the options inside their frame).
void frmAppreciation::placeControls() {
    struct Place {
        const char* name;
        int index;
        float left, top, width, height;
    };
    static const Place places[] = {
        {"Label2", -1, 480, 120, 5655, 255},     {"text1", -1, 480, 480, 5775, 315},
        {"Frame1", -1, 6480, 240, 1815, 975},    {"Option1", 0, 120, 240, 1095, 240},
        {"Option1", 1, 120, 600, 1095, 240},     {"Label1", -1, 240, 2040, 6615, 255},
        {"Text2", -1, 480, 2520, 6615, 495},     {"Command1", -1, 7080, 2040, 495, 375},
        {"Command2", -1, 3600, 3480, 1140, 360},
    };
    // The design's options start 240 twips down their frame, below its title; Qt's title
    // takes more room, down to the frame's contents: the options move down by the difference.
    const float titleRoom = forms::pixelsToTwipsY(Frame1->contentsRect().top());
    const float belowTitle = std::max(0.0f, titleRoom - 240);
    forms::LayoutPass pass(*this);
    for (const Place& p : places)
        if (QWidget* control = pass.control(QString::fromLatin1(p.name), p.index))
            forms::setTwips(control, p.left,
                            p.top + (control->parentWidget() == Frame1 ? belowTitle : 0), p.width,
                            p.height);
}

void frmAppreciation::Form_Load() {
    accepted_ = false;
    Option1[0]->setChecked(true);

    Move(Left(), Top(), 8580, 4065);
    // The client area keeps at least the controls' extent whatever the frame takes.
    const QSize client(forms::twipsToPixelsX(8580 - 2 * 60), forms::twipsToPixelsY(3960));
    if (width() < client.width() || height() < client.height())
        resize(std::max(width(), client.width()), std::max(height(), client.height()));
    setFixedSize(size());
    if (owner_)
        forms::centreOn(this, owner_);
    // The list is the first control: it receives the focus, and is filled, as the picker opens.
    text1->setFocus(Qt::OtherFocusReason);
}

void frmAppreciation::text1_GotFocus() {
    if (listRead_) {
        text1->AddItems(nonEmpty(added_));
        added_.clear();
        return;
    }
    // Once per opening: a long list takes a while to read and sort.
    listRead_ = true;
    added_.clear(); // the file holds them
    const PhraseFile file = readPhraseFile(phraseFilePath());
    if (!file.lines) {
        forms::MsgBox(file.error);
        return;
    }
    text1->AddItems(nonEmpty(*file.lines));
}

void frmAppreciation::Command1_Click() {
    if (Text2->toPlainText().isEmpty()) {
        forms::MsgBox(QStringLiteral("Veuillez saisir une appréciation"));
        Text2->setFocus();
        return;
    }
    const QString path = phraseFilePath();
    PhraseFile file = readPhraseFile(path);
    if (!file.lines) {
        forms::MsgBox(file.error); // the phrase stays in Text2
        return;
    }
    // Line breaks typed in the box make one line each, like the file's own.
    const QStringList added = Text2->toPlainText().split(QLatin1Char('\n'));
    *file.lines += added;
    if (const auto refusal = writePhraseFile(path, *file.lines)) {
        forms::MsgBox(*refusal); // the phrase stays in Text2
        return;
    }
    added_ += added;
    Text2->clear();
}

void frmAppreciation::Command2_Click() {
    accepted_ = true;
    Hide();
}

std::optional<QString> frmAppreciation::chosenPhrase() const {
    if (!accepted_ || text1->ListIndex() < 0)
        return std::nullopt;
    return text1->Text();
}

int32_t frmAppreciation::chosenColor() const {
    return Option1[0]->isChecked() ? forms::kColorBlue : forms::kColorRed;
}

} // namespace ovane
