#include "report_card/window/frmAppreciation.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/rich_text_box.h"
#include "platform/forms/twips.h"
#include "shell/core/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStyle>

namespace ovane {

namespace {

const QString kNomFichier = QStringLiteral("Appréciations.txt");

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks its five unused codes.
constexpr char16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString depuisWindows1252(const QByteArray& octets) {
    QString texte;
    texte.reserve(octets.size());
    for (const char c : octets) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && kCp1252[b - 0x80] != 0)
            texte += QChar(kCp1252[b - 0x80]);
        else
            texte += QChar(b); // the unused codes read as their Latin-1 control characters
    }
    return texte;
}

QString decoder(const QByteArray& octets) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texte = utf8.decode(octets);
    if (utf8.hasError())
        return depuisWindows1252(octets);
    return texte;
}

} // namespace

QString cheminFichierAppreciations() {
    const QFileInfo base(session().CheminBase);
    const QString chemin = QDir(base.absolutePath()).filePath(kNomFichier);
    session().FichierAppreciations = chemin;
    return chemin;
}

PhraseFile lireFichierAppreciations(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.exists())
        return {std::nullopt, QStringLiteral("Le fichier des appréciations « %1 » est introuvable.")
                                  .arg(QDir::toNativeSeparators(chemin))};
    auto illisible = [&] {
        return PhraseFile{
            std::nullopt,
            QStringLiteral("Le fichier des appréciations « %1 » ne peut pas être lu : %2")
                .arg(QDir::toNativeSeparators(chemin), fichier.errorString())};
    };
    if (!fichier.open(QIODevice::ReadOnly))
        return illisible();
    const QByteArray octets = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError)
        return illisible();
    QString texte = decoder(octets);
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lignes = texte.split(QLatin1Char('\n'));
    // The end of the last line is no line of its own.
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return {lignes, QString()};
}

std::optional<QString> ecrireFichierAppreciations(const QString& chemin,
                                                  const QStringList& lignes) {
    QString texte;
    for (const QString& ligne : lignes)
        texte += ligne + QStringLiteral("\r\n");
    QSaveFile fichier(chemin);
    bool ok = fichier.open(QIODevice::WriteOnly);
    if (ok)
        ok = fichier.write(texte.toUtf8()) >= 0;
    if (ok)
        ok = fichier.commit();
    else
        fichier.cancelWriting();
    if (ok)
        return std::nullopt;
    return QStringLiteral("Le fichier des appréciations « %1 » n'a pas pu être enregistré (%2) ; "
                          "il reste tel qu'il était.")
        .arg(QDir::toNativeSeparators(chemin), fichier.errorString());
}

frmAppreciation::frmAppreciation(QWidget* owner)
    : Form(QStringLiteral("frmAppreciation"), forms::FormKind::Window,
           owner ? owner->window() : nullptr),
      owner_(owner) {
    using forms::setTwips;
    // With an owner it stays off the task bar.
    setFrame({.border = forms::BorderStyle::FixedDialog, .minButton = false, .maxButton = false});
    setCaption(QStringLiteral("Appréciations"));
    forms::setFontName(this, QStringLiteral("MS Sans Serif"));
    forms::setFontSize(this, 9.75f);

    auto petiteFonte = [](QWidget* w) {
        forms::setFontName(w, QStringLiteral("MS Sans Serif"));
        forms::setFontSize(w, 8.25f);
    };
    auto fonteEtiquette = [](QWidget* w) {
        forms::setFontName(w, QStringLiteral("MS Serif"));
        forms::setFontSize(w, 9.75f);
    };

    Label2 = new forms::Label(
        this, QStringLiteral("Label2"),
        QStringLiteral("Selectionnez une appréciation dans la liste et cochez la couleur :"));
    setTwips(Label2, 480, 120, 5655, 255);
    fonteEtiquette(Label2);

    text1 = new forms::ComboBox(this, QStringLiteral("text1"), forms::ComboBox::DropDownList, true);
    setTwips(text1, 480, 480, 5775, 315);
    petiteFonte(text1);

    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Couleur du texte"));
    setTwips(Frame1, 6480, 240, 1815, 975);
    Option1[0] = new forms::OptionButton(Frame1, QStringLiteral("Option1"), QStringLiteral("Bleu"));
    Option1[1] =
        new forms::OptionButton(Frame1, QStringLiteral("Option1"), QStringLiteral("Rouge"));
    for (int i = 0; i < 2; ++i) {
        forms::setControlIndex(Option1[static_cast<size_t>(i)], i);
        setTwips(Option1[static_cast<size_t>(i)], 120, i == 0 ? 240 : 600, 1095, 240);
    }

    Label1 = new forms::Label(this, QStringLiteral("Label1"),
                              QStringLiteral("Saisissez une nouvelle appréciation et cliquez sur "
                                             "le bouton pour l'enregistrer :"));
    setTwips(Label1, 240, 2040, 6615, 255);
    fonteEtiquette(Label1);

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setTabChangesFocus(true); // Tab goes on to the next control, as in any text box
    setTwips(Text2, 480, 2520, 6615, 495);
    petiteFonte(Text2);

    Command1 = new forms::CommandButton(this, QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    setTwips(Command1, 7080, 2040, 495, 375);
    petiteFonte(Command1);

    Command2 = new forms::CommandButton(this, QStringLiteral("Command2"), QStringLiteral("OK"));
    setTwips(Command2, 3600, 3480, 1140, 360);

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

void frmAppreciation::Form_Load() {
    accepte_ = false;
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
    const QString chemin = cheminFichierAppreciations();
    text1->Clear();
    const PhraseFile fichier = lireFichierAppreciations(chemin);
    if (!fichier.lines) {
        forms::MsgBox(fichier.error);
        return;
    }
    for (const QString& ligne : *fichier.lines)
        if (!ligne.isEmpty())
            text1->AddItem(ligne);
    text1->setListIndex(-1);
}

void frmAppreciation::Command1_Click() {
    if (Text2->toPlainText().isEmpty()) {
        forms::MsgBox(QStringLiteral("Veuillez saisir une appréciation"));
        Text2->setFocus();
        return;
    }
    const QString chemin = cheminFichierAppreciations();
    PhraseFile fichier = lireFichierAppreciations(chemin);
    if (!fichier.lines) {
        forms::MsgBox(fichier.error); // the phrase stays in Text2
        return;
    }
    // Line breaks typed in the box make one line each, like the file's own.
    *fichier.lines += Text2->toPlainText().split(QLatin1Char('\n'));
    if (const auto refus = ecrireFichierAppreciations(chemin, *fichier.lines)) {
        forms::MsgBox(*refus); // the phrase stays in Text2
        return;
    }
    Text2->clear();
}

void frmAppreciation::Command2_Click() {
    accepte_ = true;
    Hide();
}

std::optional<QString> frmAppreciation::phraseChoisie() const {
    if (!accepte_ || text1->ListIndex() < 0)
        return std::nullopt;
    return text1->Text();
}

int32_t frmAppreciation::couleurChoisie() const {
    return Option1[0]->isChecked() ? forms::kColorBlue : forms::kColorRed;
}

} // namespace ovane
