#include "settings_store.h"

#include "paths.h"
#include "set_aside.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace ovane::settings {

namespace {

// --- where the file is ---

// The environment that configHome() reads. The file's path is worked out again only when one
// of these changed (tests point OVANE_HOME elsewhere), not at every read.
struct EnvSnapshot {
    std::optional<std::string> ovaneHome, xdgConfigHome, home;

    static std::optional<std::string> read(const char* name) {
        const char* v = std::getenv(name);
        if (!v)
            return std::nullopt;
        return std::string(v);
    }
    static bool same(const std::optional<std::string>& kept, const char* name) {
        const char* v = std::getenv(name);
        return kept ? (v && std::strcmp(v, kept->c_str()) == 0) : v == nullptr;
    }
    static EnvSnapshot now() { return {read("OVANE_HOME"), read("XDG_CONFIG_HOME"), read("HOME")}; }
    bool isCurrent() const {
        return same(ovaneHome, "OVANE_HOME") && same(xdgConfigHome, "XDG_CONFIG_HOME") &&
               same(home, "HOME");
    }
};

// What identifies one state of the file on disk; all zero when it does not exist.
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = -1, seconds = 0, nanoseconds = 0;

    static FileStamp of(const QByteArray& encodedPath) {
        struct stat st {};
        if (::stat(encodedPath.constData(), &st) != 0)
            return {};
        return {static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
                static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_mtim.tv_sec),
                static_cast<qint64>(st.st_mtim.tv_nsec)};
    }
    bool operator==(const FileStamp&) const = default;
};

// --- the names in the file, matched without regard to case ---

// The case folding that QString's case-insensitive comparison applies to one code point.
inline char32_t foldedCodePoint(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

// A name as a hash key that matches without regard to case, exactly as
// QString::compare(..., Qt::CaseInsensitive) does; no folded copy is made.
struct Name {
    QString text;
};

bool operator==(const Name& a, const Name& b) {
    return a.text.compare(b.text, Qt::CaseInsensitive) == 0;
}

size_t qHash(const Name& name, size_t seed = 0) {
    size_t h = seed ^ 0x9e3779b97f4a7c15ULL;
    const QString& t = name.text;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = t.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && t.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(t.at(i), t.at(i + 1));
            ++i;
        }
        h = (h ^ foldedCodePoint(c)) * 0x100000001b3ULL;
    }
    return h;
}

// Every application, section and key of the file with the spelling by which it is found (the
// first that QSettings lists, as a search of its groups finds it), and the value of every key
// as GetSetting gives it. Built from the QSettings once, kept in step by SaveSetting, built
// again when a sync may have read another program's changes.
struct Index {
    struct Entry {
        QString fullKey;             // app/section/key as stored
        std::optional<QString> text; // none for a value that does not read as one
    };
    struct Section {
        QString spelling;
        QHash<Name, Entry> keys;
    };
    struct App {
        QString spelling;
        QHash<Name, Section> sections;
    };
    QHash<Name, App> apps;
    bool built = false;

    void clear() {
        apps.clear();
        built = false;
    }
};

std::optional<QString> asText(const QVariant& v) {
    if (!v.isValid())
        return std::nullopt;
    // A list can only come from a hand-edited file ("a, b" unquoted): give it back as text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

// The settings of the current configHome(): one QSettings over its file, made again when the
// folder changes, and the index of its names.
struct Store {
    EnvSnapshot env;
    QString path;
    QByteArray encodedPath;
    FileStamp lastSeen; // the file as this store last read or wrote it
    std::unique_ptr<QSettings> settings;
    Index index;

    void buildIndex() {
        index.clear();
        QSettings& s = *settings;
        const QStringList apps = s.childGroups();
        for (const QString& app : apps) {
            if (index.apps.contains(Name{app}))
                continue; // a later spelling of the same name is never searched
            Index::App& appNode = index.apps[Name{app}];
            appNode.spelling = app;
            s.beginGroup(app);
            const QStringList sections = s.childGroups();
            for (const QString& section : sections) {
                if (appNode.sections.contains(Name{section}))
                    continue;
                Index::Section& sectionNode = appNode.sections[Name{section}];
                sectionNode.spelling = section;
                s.beginGroup(section);
                const QStringList keys = s.childKeys();
                const QString prefix = app + QLatin1Char('/') + section + QLatin1Char('/');
                for (const QString& key : keys)
                    if (!sectionNode.keys.contains(Name{key}))
                        sectionNode.keys.insert(Name{key},
                                                Index::Entry{prefix + key, asText(s.value(key))});
                s.endGroup();
            }
            s.endGroup();
        }
        index.built = true;
    }

    Index& names() {
        if (!index.built)
            buildIndex();
        return index;
    }

    // Syncs the QSettings with its file. When someone else changed the file since this store
    // last saw it, the sync reads their changes: the index is then built again.
    void sync() {
        const FileStamp before = FileStamp::of(encodedPath);
        settings->sync();
        if (before != lastSeen)
            index.clear();
        lastSeen = FileStamp::of(encodedPath);
    }
};

// The store of the current folder, its file opened when the folder changed. A file that
// QSettings finds malformed would lose what it could not read at the first write: it is set
// aside, and `setAside` (when given) learns where it was put.
Store& store(std::optional<SetAsideFile>* setAside = nullptr) {
    static Store st;
    if (st.settings && st.env.isCurrent())
        return st;
    EnvSnapshot env = EnvSnapshot::now();
    const QString path = settingsFile();
    if (!st.settings || st.settings->fileName() != path) {
        if (st.settings)
            st.settings->sync();
        QDir().mkpath(configHome());
        st.path = path;
        st.encodedPath = QFile::encodeName(path);
        st.index.clear();
        st.lastSeen = FileStamp::of(st.encodedPath); // before reading: a later change shows
        st.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        st.settings->allKeys(); // QSettings reads its sections when first asked for them
        if (st.settings->status() == QSettings::FormatError) {
            st.settings.reset();
            const SetAsideFile kept = settings::setAside(path);
            if (setAside)
                *setAside = kept;
            st.lastSeen = FileStamp::of(st.encodedPath);
            st.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        }
    }
    st.env = std::move(env);
    return st;
}

// A name the index can hold: one level, not empty. Others ("a/b", "") go through QSettings's
// own handling of paths.
bool plain(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

// A name as stored: the existing spelling of `name` among `names`, ignoring case.
QString matching(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return name;
}

// The full QSettings key of app/section/key, each level matched without regard to case,
// walking the QSettings groups (for the names the index does not hold).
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
    Store& st = store();
    if (!plain(app) || !plain(section) || !plain(key)) {
        QSettings& s = *st.settings;
        return asText(s.value(resolve(s, app, section, key))).value_or(defaultValue);
    }
    const Index& index = st.names();
    const auto a = index.apps.constFind(Name{app});
    if (a == index.apps.cend())
        return defaultValue;
    const auto sec = a->sections.constFind(Name{section});
    if (sec == a->sections.cend())
        return defaultValue;
    const auto k = sec->keys.constFind(Name{key});
    if (k == sec->keys.cend() || !k->text)
        return defaultValue;
    return *k->text;
}

void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value) {
    Store& st = store();
    QSettings& s = *st.settings;
    if (!plain(app) || !plain(section) || !plain(key)) {
        s.setValue(resolve(s, app, section, key), value);
        st.index.clear();
        st.sync();
        return;
    }
    // The stored spelling of each level, or the given one for a new name.
    Index& index = st.names();
    const auto a = index.apps.constFind(Name{app});
    const QString appSpelling = a != index.apps.cend() ? a->spelling : app;
    QString sectionSpelling = section;
    QString fullKey;
    if (a != index.apps.cend()) {
        if (const auto sec = a->sections.constFind(Name{section}); sec != a->sections.cend()) {
            sectionSpelling = sec->spelling;
            if (const auto k = sec->keys.constFind(Name{key}); k != sec->keys.cend())
                fullKey = k->fullKey;
        }
    }
    if (fullKey.isEmpty())
        fullKey = appSpelling + QLatin1Char('/') + sectionSpelling + QLatin1Char('/') + key;
    s.setValue(fullKey, value);
    st.sync();
    if (!index.built)
        return; // the sync read another program's changes: built again at the next read
    // Keep the index in step: new names keep the spelling of this first write.
    Index::App& appNode = index.apps[Name{app}];
    if (appNode.spelling.isEmpty())
        appNode.spelling = appSpelling;
    Index::Section& sectionNode = appNode.sections[Name{section}];
    if (sectionNode.spelling.isEmpty())
        sectionNode.spelling = sectionSpelling;
    sectionNode.keys[Name{key}] = Index::Entry{fullKey, value};
}

std::optional<SetAsideFile> openSettingsFile() {
    std::optional<SetAsideFile> setAside;
    store(&setAside);
    return setAside;
}

void flushSettings() {
    store().sync();
}

} // namespace ovane::settings
