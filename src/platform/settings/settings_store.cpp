#include "settings_store.h"

#include "paths.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <memory>

namespace ovane::settings {

namespace {

// One QSettings over the file of the current configHome(); made again when the folder
// changes (tests point OVANE_HOME elsewhere).
QSettings& store() {
    static std::unique_ptr<QSettings> settings;
    const QString path = settingsFile();
    if (!settings || settings->fileName() != path) {
        if (settings)
            settings->sync();
        QDir().mkpath(configHome());
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return *settings;
}

// A name as stored: the existing spelling of `name` among `names`, ignoring case.
QString matching(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return name;
}

// The full QSettings key of app/section/key, each level matched without regard to case.
QString resolve(QSettings& s, const QString& app, const QString& section, const QString& key) {
    const QString a = matching(s.childGroups(), app);
    s.beginGroup(a);
    const QString sec = matching(s.childGroups(), section);
    s.beginGroup(sec);
    const QString k = matching(s.childKeys(), key);
    s.endGroup();
    s.endGroup();
    return a + QLatin1Char('/') + sec + QLatin1Char('/') + k;
}

} // namespace

QString settingsFile() {
    return configHome() + QStringLiteral("/settings.ini");
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue) {
    QSettings& s = store();
    const QVariant v = s.value(resolve(s, app, section, key));
    if (!v.isValid())
        return defaultValue;
    // A list can only come from a hand-edited file ("a, b" unquoted): give it back as text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value) {
    QSettings& s = store();
    s.setValue(resolve(s, app, section, key), value);
    s.sync();
}

void flushSettings() {
    store().sync();
}

} // namespace ovane::settings
