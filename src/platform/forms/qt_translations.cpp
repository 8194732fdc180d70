/*
 * Loads qtbase_fr into a translator owned by the application. It then installs the supplement
 * last, so the supplement is asked first. If the file fails to load or install, that translator is
 * deleted, but the supplement is installed all the same.
 */
#include "platform/forms/qt_translations.h"

#include "platform/forms/qt_french_supplement.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace ovane::forms {

namespace {

// Puts the supplement in front of every translation installed so far: the application asks
// the translation installed last first.
void installSupplementInFront(QCoreApplication* app) {
    // There is one supplement per process, and the QPointer clears itself if the application
    // destroys it. A later call removes the supplement and installs it again, which puts it back
    // in front of translators installed since.
    static QPointer<QtFrenchSupplement> supplement;
    if (supplement)
        QCoreApplication::removeTranslator(supplement);
    else
        supplement = new QtFrenchSupplement(app);
    QCoreApplication::installTranslator(supplement);
}

} // namespace

bool installQtTranslations(const QString& folder) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // An empty folder means Qt's own translations path.
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(app);
    const bool installed = translator->load(QStringLiteral("qtbase_fr"), from) &&
                           QCoreApplication::installTranslator(translator);
    if (!installed)
        delete translator;
    installSupplementInFront(app);
    return installed;
}

} // namespace ovane::forms
