#include "regional.h"

#include "platform/forms/msgbox.h"
#include "program_end.h"
#include "session.h"

#include <QByteArray>

namespace ovane {

using namespace registry;

namespace {

const QString kInternational = QStringLiteral("Control Panel\\International");

QByteArray bytes(const QString& s) {
    return s.toUtf8();
}

} // namespace

QString EnleverNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QVariant LireValeurRegistre(HKEY root, const QString& keyPath, int valueType,
                            const QString& valueName) {
    HKEY key = 0;
    const bool open = RegOpenKeyA(root, bytes(keyPath).constData(), &key) == ERROR_SUCCESS;
    const QByteArray name = bytes(valueName);
    QVariant result;
    if (valueType == REG_SZ) {
        // The size first, with no buffer; then a buffer of that many blanks, read in.
        DWORD size = 0;
        if (open)
            RegQueryValueExA(key, name.constData(), nullptr, nullptr, nullptr, &size);
        QByteArray buffer(static_cast<qsizetype>(size), ' ');
        if (open && size > 0) {
            DWORD type = 0;
            if (RegQueryValueExA(key, name.constData(), nullptr, &type,
                                 reinterpret_cast<std::uint8_t*>(buffer.data()),
                                 &size) != ERROR_SUCCESS)
                buffer.clear();
            else
                buffer.truncate(size);
        }
        result = EnleverNul(QString::fromUtf8(buffer));
    } else if (valueType == REG_DWORD) {
        std::int32_t number = 0;
        DWORD size = sizeof number;
        if (open &&
            RegQueryValueExA(key, name.constData(), nullptr, nullptr,
                             reinterpret_cast<std::uint8_t*>(&number), &size) != ERROR_SUCCESS)
            number = 0;
        result = static_cast<int>(number);
    }
    if (open)
        RegCloseKey(key);
    return result;
}

bool EcrireValeurRegistre(HKEY root, const QString& keyPath, const QString& valueName,
                          int valueType, const QString& text) {
    HKEY key = 0;
    if (RegOpenKeyA(root, bytes(keyPath).constData(), &key) != ERROR_SUCCESS) {
        forms::MsgBox(QStringLiteral("Problème de mise à jour dans le registre, vous devez "
                                     "installer Ovane avec le compte administrateur"));
        TerminerProgramme(1);
    }
    // The length counts the text's bytes and its terminating NUL.
    QByteArray data = bytes(text);
    data.append('\0');
    const LONG rc = RegSetValueExA(
        key, bytes(valueName).constData(), 0, static_cast<DWORD>(valueType),
        reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<DWORD>(data.size()));
    if (rc != ERROR_SUCCESS)
        forms::MsgBox(QStringLiteral("Problème de mise à jour dans le registre"));
    RegCloseKey(key);
    return true;
}

void InitParamEnvironnement() {
    HKEY key = 0;
    const bool open =
        RegOpenKeyA(HKEY_CURRENT_USER, bytes(kInternational).constData(), &key) == ERROR_SUCCESS;
    if (!open)
        forms::MsgBox(QStringLiteral("Problème d'initialisation des paramètres d'environnement "
                                     "d'Ovane.Erreur 011"));
    Session& s = session();
    s.SavShortDate =
        LireValeurRegistre(HKEY_CURRENT_USER, kInternational, REG_SZ, QStringLiteral("sShortDate"))
            .toString();
    s.SavDate =
        LireValeurRegistre(HKEY_CURRENT_USER, kInternational, REG_SZ, QStringLiteral("sDate"))
            .toString();
    s.SavDecimal =
        LireValeurRegistre(HKEY_CURRENT_USER, kInternational, REG_SZ, QStringLiteral("sDecimal"))
            .toString();
    EcrireValeurRegistre(HKEY_CURRENT_USER, kInternational, QStringLiteral("sShortDate"), REG_SZ,
                         QStringLiteral("dd/MM/yyyy"));
    EcrireValeurRegistre(HKEY_CURRENT_USER, kInternational, QStringLiteral("sDate"), REG_SZ,
                         QStringLiteral("/"));
    EcrireValeurRegistre(HKEY_CURRENT_USER, kInternational, QStringLiteral("sDecimal"), REG_SZ,
                         QStringLiteral("."));
    if (open)
        RegCloseKey(key);
}

void RestaurParamEnvironnement() {
    HKEY key = 0;
    const bool open =
        RegOpenKeyA(HKEY_CURRENT_USER, bytes(kInternational).constData(), &key) == ERROR_SUCCESS;
    if (!open)
        forms::MsgBox(QStringLiteral("Problème d'initialisation des paramètres d'environnement "
                                     "d'Ovane.Erreur 012"));
    const Session& s = session();
    EcrireValeurRegistre(HKEY_CURRENT_USER, kInternational, QStringLiteral("sShortDate"), REG_SZ,
                         s.SavShortDate);
    EcrireValeurRegistre(HKEY_CURRENT_USER, kInternational, QStringLiteral("sDate"), REG_SZ,
                         s.SavDate);
    EcrireValeurRegistre(HKEY_CURRENT_USER, kInternational, QStringLiteral("sDecimal"), REG_SZ,
                         s.SavDecimal);
    if (open)
        RegCloseKey(key);
}

} // namespace ovane
