#include "shell/windows/edit_commands.h"

#include "platform/forms/rich_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>

namespace ovane {

namespace {

// What the commands need of a text control, whatever its kind.
struct ControleTexte {
    std::function<QString()> selection;
    std::function<void(const QString&)> remplacerSelection; // null when read-only
    forms::RichTextBox* richText = nullptr;                 // colours: rich-text boxes only
};

bool trouverControleTexte(QWidget* controle, ControleTexte* out) {
    if (!controle)
        return false;
    if (auto* rich = dynamic_cast<forms::RichTextBox*>(controle)) {
        const auto* edit = qobject_cast<QTextEdit*>(controle);
        out->selection = [rich] { return rich->selText(); };
        if (!edit || !edit->isReadOnly())
            out->remplacerSelection = [rich](const QString& t) { rich->setSelText(t); };
        out->richText = rich;
        return true;
    }
    if (auto* line = qobject_cast<QLineEdit*>(controle)) {
        out->selection = [line] { return line->selectedText(); };
        if (!line->isReadOnly())
            out->remplacerSelection = [line](const QString& t) { line->insert(t); };
        return true;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(controle)) {
        out->selection = [edit] {
            return edit->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                             QStringLiteral("\r\n"));
        };
        if (!edit->isReadOnly())
            out->remplacerSelection = [edit](const QString& t) {
                edit->textCursor().insertText(t);
            };
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(controle)) {
        out->selection = [plain] {
            return plain->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                              QStringLiteral("\r\n"));
        };
        if (!plain->isReadOnly())
            out->remplacerSelection = [plain](const QString& t) {
                plain->textCursor().insertText(t);
            };
        return true;
    }
    return false;
}

} // namespace

bool appliquerCommandeEdition(QWidget* controle, CommandeEdition commande) {
    ControleTexte texte;
    if (!trouverControleTexte(controle, &texte))
        return false;
    QClipboard* pressePapiers = QApplication::clipboard();
    switch (commande) {
    case CommandeEdition::Copier:
    case CommandeEdition::Couper: {
        const QString selection = texte.selection();
        pressePapiers->clear();
        pressePapiers->setText(selection);
        if (commande == CommandeEdition::Couper && texte.remplacerSelection)
            texte.remplacerSelection(QString());
        return true;
    }
    case CommandeEdition::Coller:
        if (!texte.remplacerSelection)
            return false;
        texte.remplacerSelection(pressePapiers->text()); // empty when it holds no text
        return true;
    case CommandeEdition::EnRouge:
    case CommandeEdition::EnBleu:
        if (!texte.richText)
            return false;
        texte.richText->setSelColor(commande == CommandeEdition::EnRouge ? forms::kColorRed
                                                                         : forms::kColorBlue);
        return true;
    }
    return false;
}

} // namespace ovane
