#include "settings_access.h"

#include "formats.h"
#include "platform/settings/settings_store.h"
#include "session.h"

#include <cmath>

namespace ovane {

namespace {

const QString kApp = QStringLiteral("Ovane");

// A key of the teacher's section as a 32-bit float; the default when missing or not a number.
float lireSingle(const QString& key, float defaultValue) {
    const auto v = formats::parseNumber(LireReglage(key, QString()));
    if (!v || std::abs(*v) > 3.4e38)
        return defaultValue;
    return static_cast<float>(*v);
}

void ecrireSingle(const QString& key, float value) {
    EcrireReglage(key, formats::formatSingle(value));
}

} // namespace

QString sectionProf() {
    return session().NomProfConnecte + QString::number(session().IdProfConnecte);
}

QString LireReglage(const QString& key, const QString& defaultValue) {
    return settings::GetSetting(kApp, sectionProf(), key, defaultValue);
}

void EcrireReglage(const QString& key, const QString& value) {
    settings::SaveSetting(kApp, sectionProf(), key, value);
}

double LireReglageNombre(const QString& key, double defaultValue) {
    const auto v = formats::parseNumber(LireReglage(key, QString()));
    return v ? *v : defaultValue;
}

QString LireReglageCommun(const QString& key, const QString& defaultValue) {
    QString fallback = defaultValue;
    if (fallback.isNull()) {
        if (key.compare(QStringLiteral("Separateur"), Qt::CaseInsensitive) == 0)
            fallback = QStringLiteral("\t");
        else if (key.compare(QStringLiteral("Chemin"), Qt::CaseInsensitive) == 0)
            fallback = QStringLiteral("aucun");
        else
            fallback = QStringLiteral("");
    }
    return settings::GetSetting(kApp, QStringLiteral("Settings"), key, fallback);
}

QString Separateur() {
    return LireReglageCommun(QStringLiteral("Separateur"));
}

Placement lirePlacement(const QString& prefix, float widthFraction, float heightFraction,
                        float defaultTop) {
    const Session& s = session();
    Placement p;
    p.width = lireSingle(prefix + QStringLiteral("_Width"), s.LargeurMain * widthFraction);
    p.height = lireSingle(prefix + QStringLiteral("_Height"), s.HauteurMain * heightFraction);
    p.left = lireSingle(prefix + QStringLiteral("_Left"), (s.LargeurMain - p.width) / 2);
    p.top = lireSingle(prefix + QStringLiteral("_Top"), defaultTop);
    return p;
}

void ecrirePlacement(const QString& prefix, const Placement& p) {
    ecrireSingle(prefix + QStringLiteral("_Width"), p.width);
    ecrireSingle(prefix + QStringLiteral("_Height"), p.height);
    ecrireSingle(prefix + QStringLiteral("_Left"), p.left);
    ecrireSingle(prefix + QStringLiteral("_Top"), p.top);
}

Placement lirePlacementMain() {
    Placement p;
    p.left = lireSingle(QStringLiteral("MainLeft"), 255);
    p.top = lireSingle(QStringLiteral("MainTop"), 75);
    p.width = lireSingle(QStringLiteral("MainWidth"), 14400);
    p.height = lireSingle(QStringLiteral("MainHeight"), 10900);
    return p;
}

void ecrirePlacementMain(const Placement& p) {
    ecrireSingle(QStringLiteral("MainLeft"), p.left);
    ecrireSingle(QStringLiteral("MainTop"), p.top);
    ecrireSingle(QStringLiteral("MainWidth"), p.width);
    ecrireSingle(QStringLiteral("MainHeight"), p.height);
}

Placement lirePlacementBilan() {
    Placement p;
    p.left = lireSingle(QStringLiteral("bilanGche"), 30);
    p.top = lireSingle(QStringLiteral("bilanHaut"), 30);
    p.width = lireSingle(QStringLiteral("LargBilan"), 12000);
    p.height = lireSingle(QStringLiteral("HautBilan"), 7000);
    return p;
}

void ecrirePlacementBilan(const Placement& p) {
    ecrireSingle(QStringLiteral("bilanGche"), p.left);
    ecrireSingle(QStringLiteral("bilanHaut"), p.top);
    ecrireSingle(QStringLiteral("LargBilan"), p.width);
    ecrireSingle(QStringLiteral("HautBilan"), p.height);
}

} // namespace ovane
