/*
 * Emulates part of the Windows registry API over a JSON file: two roots, keys and values whose
 * names ignore case, and handles for opened keys. Every call loads the whole file into a Model,
 * and each change saves it back through QSaveFile. Apart from the file, only the open handles and
 * the two failure sets persist between calls. Keys are indexed by lower-case normalised path and
 * values by lower-case name, while the file keeps the first spelling. A file that fails to parse,
 * or that differs from the layout save() writes, is set aside rather than overwritten.
 */
#include "registry.h"

#include "platform/settings/paths.h"
#include "platform/settings/set_aside.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>

namespace ovane::registry {

namespace {

struct Value {
    QString name; // spelling of its first write
    DWORD type = REG_SZ;
    QByteArray data;
};

struct Key {
    QString path;                // spelling of its creation
    QMap<QString, Value> values; // by lower-case name
};

using Root = QMap<QString, Key>; // by lower-case normalised path

struct Model {
    Root hklm;
    Root hkcu;
    // Any handle other than the two roots gives null, including the handle of an open key.
    Root* root(HKEY r) {
        if (r == HKEY_LOCAL_MACHINE)
            return &hklm;
        if (r == HKEY_CURRENT_USER)
            return &hkcu;
        return nullptr;
    }
};

const char* rootName(HKEY r) {
    // Every handle except HKEY_LOCAL_MACHINE gives the current-user name; the callers here pass
    // only the two roots.
    return r == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// "A\\\\b\\" -> "A\\b": empty components dropped.
QString normalise(const QString& path) {
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

QString lower(const QString& s) {
    return s.toLower();
}

// ---- the file ----

QJsonObject valueToJson(const Value& v) {
    QJsonObject o;
    o.insert(QStringLiteral("type"), static_cast<qint64>(v.type));
    // A DWORD of exactly 4 bytes is stored as a number in host byte order. A REG_DWORD of any
    // other size falls through to hex.
    if (v.type == REG_DWORD && v.data.size() == 4) {
        std::uint32_t n = 0;
        std::memcpy(&n, v.data.constData(), 4);
        o.insert(QStringLiteral("dword"), static_cast<qint64>(n));
        return o;
    }
    if (v.type == REG_SZ) {
        QByteArray body = v.data;
        // One trailing NUL is dropped and recorded in "nul". The 3 bytes "ab\0" write as text "ab"
        // with nul true, and read back as the same 3 bytes.
        const bool nul = body.endsWith('\0');
        if (nul)
            body.chop(1);
        auto decoder = QStringDecoder(QStringDecoder::Utf8);
        const QString text = decoder(body);
        // Text is used only for valid UTF-8 with no inner NUL. Anything else is written as hex so
        // its bytes survive unchanged. For example, "ab\0\0" still holds a NUL after one is
        // chopped.
        if (!decoder.hasError() && !body.contains('\0')) {
            o.insert(QStringLiteral("text"), text);
            o.insert(QStringLiteral("nul"), nul);
            return o;
        }
    }
    o.insert(QStringLiteral("hex"), QString::fromLatin1(v.data.toHex()));
    return o;
}

Value valueFromJson(const QString& name, const QJsonObject& o) {
    Value v;
    v.name = name;
    v.type = static_cast<DWORD>(o.value(QStringLiteral("type")).toInteger(REG_SZ));
    if (o.contains(QStringLiteral("dword"))) {
        // The 4 bytes are rebuilt in host order, the same order valueToJson read them in.
        const auto n = static_cast<std::uint32_t>(o.value(QStringLiteral("dword")).toInteger());
        v.data = QByteArray(reinterpret_cast<const char*>(&n), 4);
    } else if (o.contains(QStringLiteral("text"))) {
        v.data = o.value(QStringLiteral("text")).toString().toUtf8();
        if (o.value(QStringLiteral("nul")).toBool())
            v.data.append('\0');
    } else {
        v.data = QByteArray::fromHex(o.value(QStringLiteral("hex")).toString().toLatin1());
    }
    return v;
}

Root rootFromJson(const QJsonObject& o) {
    Root root;
    for (auto k = o.begin(); k != o.end(); ++k) {
        Key key;
        // Paths are normalised on read, so doubled or trailing backslashes in the file collapse.
        // Parent keys are not added here: a key exists only if it is listed.
        key.path = normalise(k.key());
        const QJsonObject values = k.value().toObject();
        for (auto v = values.begin(); v != values.end(); ++v)
            key.values.insert(lower(v.key()), valueFromJson(v.key(), v.value().toObject()));
        root.insert(lower(key.path), key);
    }
    return root;
}

QJsonObject rootToJson(const Root& root) {
    QJsonObject o;
    for (const Key& key : root) {
        QJsonObject values;
        for (const Value& v : key.values)
            values.insert(v.name, valueToJson(v));
        o.insert(key.path, values);
    }
    return o;
}

// ---- the file's layout: what save() writes, and nothing else

bool isUint32(const QJsonValue& v) {
    const qint64 n = v.toInteger(-1); // -1 too for a fraction or what is not a number
    // Accepts 0 to 4294967295, the range of a DWORD.
    return n >= 0 && n <= 0xFFFFFFFFLL;
}

bool isHex(const QJsonValue& v) {
    if (!v.isString())
        return false;
    const QString hex = v.toString();
    // An odd length is refused, since each byte takes two digits.
    if (hex.size() % 2 != 0)
        return false;
    for (const QChar c : hex)
        if (!isxdigit(c.toLatin1()))
            return false;
    return true;
}

// {"type": n} with one of {"dword": n}, {"text": "...", "nul": true|false} or {"hex": "..."}.
bool isValue(const QJsonValue& v) {
    if (!v.isObject())
        return false;
    const QJsonObject o = v.toObject();
    if (!isUint32(o.value(QLatin1String("type"))))
        return false;
    const QJsonValue nul = o.value(QLatin1String("nul"));
    // A dword value has exactly type and dword. A text value has type and text, plus nul only as a
    // boolean. Anything else must be exactly type and hex.
    if (o.contains(QLatin1String("dword")))
        return o.size() == 2 && isUint32(o.value(QLatin1String("dword")));
    if (o.contains(QLatin1String("text")))
        return o.value(QLatin1String("text")).isString() &&
               o.size() == (nul.isUndefined() ? 2 : 3) && (nul.isUndefined() || nul.isBool());
    return o.size() == 2 && isHex(o.value(QLatin1String("hex")));
}

// A root as stored: keys by path, each an object of values by name. Two keys, or two values of one
// key, that the registry takes for one (matched without regard to case) would become one.
bool isStoredRoot(const QJsonValue& v) {
    if (!v.isObject())
        return false;
    const QJsonObject keys = v.toObject();
    QSet<QString> paths;
    for (auto k = keys.begin(); k != keys.end(); ++k) {
        if (!k.value().isObject())
            return false;
        const QJsonObject values = k.value().toObject();
        QSet<QString> names;
        for (auto value = values.begin(); value != values.end(); ++value) {
            if (!isValue(value.value()))
                return false;
            names.insert(lower(value.key()));
        }
        // Names and paths are counted after lowering, and paths after normalising too. "Foo" and
        // "foo" in one key, or "A\\B" and "a\\b\\" as two keys, make a set smaller than its object
        // and reject the file.
        paths.insert(lower(normalise(k.key())));
        if (names.size() != values.size())
            return false;
    }
    return paths.size() == keys.size();
}

// True when the file holds a registry as this program writes it, and so loses nothing when it
// is written again: JSON of another program, or edited into another shape, is not one.
bool isRegistryLayout(const QJsonObject& o) {
    // Only the two root names are accepted as members. An empty object, or one holding a single
    // root, passes.
    for (auto member = o.begin(); member != o.end(); ++member)
        if ((member.key() != QLatin1String(rootName(HKEY_LOCAL_MACHINE)) &&
             member.key() != QLatin1String(rootName(HKEY_CURRENT_USER))) ||
            !isStoredRoot(member.value()))
            return false;
    return true;
}

// The registry as the file holds it, and the damaged file set aside when it held none.
struct FileRead {
    Model model;
    std::optional<settings::SetAsideFile> setAside;
};

FileRead readFile() {
    FileRead read;
    QFile f(registryFile());
    // A missing or unreadable file gives an empty model and sets nothing aside.
    if (!f.open(QIODevice::ReadOnly))
        return read;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    f.close();
    // Bad JSON, a top-level array, or any departure from the written layout all count as damage.
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        !isRegistryLayout(doc.object())) {
        // Kept aside rather than written over by the next write.
        read.setAside = settings::setAside(registryFile());
        return read;
    }
    const QJsonObject o = doc.object();
    read.model.hklm = rootFromJson(o.value(QLatin1String(rootName(HKEY_LOCAL_MACHINE))).toObject());
    read.model.hkcu = rootFromJson(o.value(QLatin1String(rootName(HKEY_CURRENT_USER))).toObject());
    return read;
}

// The registry as the file holds it. Every user's profile has its regional key, as on the
// original platform (its values may be missing): it is there even before the first write.
Model load() {
    // Only the model is kept; the set-aside record is reported by checkFile().
    Model m = readFile().model;
    // Both keys are added in memory only. They count as existing for opens right away, and reach
    // the file with the next save.
    for (const QString& path :
         {QStringLiteral("Control Panel"), QStringLiteral("Control Panel\\International")})
        if (!m.hkcu.contains(lower(path)))
            m.hkcu.insert(lower(path), Key{path, {}});
    return m;
}

bool save(const Model& m) {
    // The directory is made first so QSaveFile can write in it; commit() replaces the file only
    // when the whole write succeeded.
    QDir().mkpath(settings::configHome());
    QJsonObject o;
    o.insert(QLatin1String(rootName(HKEY_LOCAL_MACHINE)), rootToJson(m.hklm));
    o.insert(QLatin1String(rootName(HKEY_CURRENT_USER)), rootToJson(m.hkcu));
    QSaveFile f(registryFile());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(o).toJson(QJsonDocument::Indented));
    return f.commit();
}

// ---- open keys ----

struct OpenKey {
    HKEY root;
    QString path; // lower-case, normalised
};

// A handle records a root and a path, not a loaded Key, so each use of it reads the file again.
std::map<HKEY, OpenKey>& handles() {
    static std::map<HKEY, OpenKey> map;
    return map;
}

HKEY nextHandle() {
    // Handles count up from 0x100 and are never reused, so a closed handle's number is not given
    // out again.
    static HKEY next = 0x100;
    return next++;
}

bool isRoot(HKEY k) {
    return k == HKEY_LOCAL_MACHINE || k == HKEY_CURRENT_USER;
}

// The root and path a handle (a root or an open key) stands for.
bool locate(HKEY k, OpenKey* where) {
    // A root stands for the empty path under itself.
    if (isRoot(k)) {
        *where = {k, QString()};
        return true;
    }
    const auto it = handles().find(k);
    if (it == handles().end())
        return false;
    *where = it->second;
    return true;
}

QString join(const QString& a, const QString& b) {
    // An empty part adds no separator: join("", "A") is "A".
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char('\\') + b;
}

QString fromC(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// ---- injected failures ----

QSet<QString>& openFailures() {
    static QSet<QString> set;
    return set;
}

QSet<QString>& writeFailures() {
    static QSet<QString> set;
    return set;
}

QString failureKey(HKEY root, const QString& path) {
    // Built from the root handle and the lower-case normalised path, so "Software\\X\\" and
    // "software\\x" fail alike.
    return QString::number(root) + QLatin1Char(':') + lower(normalise(path));
}

// The key (found without regard to case), or null.
Key* find(Model& m, HKEY root, const QString& lowerPath) {
    Root* r = m.root(root);
    if (!r)
        return nullptr;
    auto it = r->find(lowerPath);
    return it == r->end() ? nullptr : &it.value();
}

bool keyExistsIn(Model& m, HKEY root, const QString& lowerPath) {
    // The empty path is the root itself, which always exists.
    return lowerPath.isEmpty() || find(m, root, lowerPath) != nullptr;
}

void create(Model& m, HKEY root, const QString& path) {
    Root* r = m.root(root);
    // Each ancestor is created in turn: "A\\B\\C" inserts A, A\\B and A\\B\\C unless present, each
    // with this call's spelling.
    const QStringList parts = normalise(path).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString sofar;
    for (const QString& part : parts) {
        sofar = join(sofar, part);
        if (!r->contains(lower(sofar)))
            r->insert(lower(sofar), Key{sofar, {}});
    }
}

} // namespace

QString registryFile() {
    return settings::configHome() + QStringLiteral("/registry.json");
}

std::optional<settings::SetAsideFile> checkFile() {
    return readFile().setAside;
}

LONG RegOpenKeyA(HKEY parent, const char* subKey, HKEY* result) {
    // *result is cleared before any check, so a failed open never leaves an old handle in it.
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = 0;
    OpenKey base{};
    if (!locate(parent, &base))
        return ERROR_INVALID_HANDLE;
    // The subkey is resolved against the parent's path, so opening "B" on a handle to "A" gives
    // the path "a\\b".
    const QString path = lower(join(base.path, normalise(fromC(subKey))));
    // A failure set by faults::failOpen is checked before the file is read, so it applies whether
    // or not the key exists.
    if (openFailures().contains(failureKey(base.root, path)))
        return ERROR_ACCESS_DENIED;
    Model m = load();
    if (!keyExistsIn(m, base.root, path))
        return ERROR_FILE_NOT_FOUND;
    const HKEY h = nextHandle();
    // Opening one key twice gives two handles, and each needs its own RegCloseKey.
    handles()[h] = {base.root, path};
    *result = h;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* /*reserved*/, DWORD* type,
                      std::uint8_t* data, DWORD* dataSize) {
    OpenKey where{};
    if (!locate(key, &where))
        return ERROR_INVALID_HANDLE;
    // A buffer without a size is refused; a size without a buffer is a size query.
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    Model m = load();
    Key* k = find(m, where.root, where.path);
    if (!k)
        return ERROR_FILE_NOT_FOUND;
    const auto it = k->values.find(lower(fromC(valueName)));
    if (it == k->values.end())
        return ERROR_FILE_NOT_FOUND;
    const Value& v = it.value();
    if (type)
        *type = v.type;
    const auto size = static_cast<DWORD>(v.data.size());
    if (!data) {
        if (dataSize)
            *dataSize = size;
        return ERROR_SUCCESS;
    }
    // A buffer that is too small receives nothing, and *dataSize reports the size needed, for
    // example 3 for "ab" with its NUL.
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, v.data.constData(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD /*reserved*/, DWORD type,
                    const std::uint8_t* data, DWORD dataSize) {
    OpenKey where{};
    if (!locate(key, &where))
        return ERROR_INVALID_HANDLE;
    if (!data && dataSize > 0)
        return ERROR_INVALID_PARAMETER;
    // A DWORD must be exactly 4 bytes, so every DWORD written here is saved in valueToJson's
    // numeric form.
    if (type == REG_DWORD && dataSize != 4)
        return ERROR_INVALID_PARAMETER;
    const QString name = fromC(valueName);
    if (writeFailures().contains(failureKey(where.root, where.path) + QLatin1Char('|') +
                                 lower(name)))
        return ERROR_ACCESS_DENIED;
    Model m = load();
    // The handle holds only a path, so the key is looked up again in this fresh load.
    if (!keyExistsIn(m, where.root, where.path))
        return ERROR_FILE_NOT_FOUND;
    if (where.path.isEmpty())
        return ERROR_ACCESS_DENIED; // no values on the roots themselves
    Key* k = find(m, where.root, where.path);
    auto it = k->values.find(lower(name));
    Value v;
    // An existing value keeps its first spelling. Writing "FOO" over "Foo" replaces the type and
    // data, but the file still says "Foo".
    v.name = it == k->values.end() ? name : it->name;
    v.type = type;
    v.data = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(dataSize));
    k->values.insert(lower(name), v);
    // A failed save is reported as access denied, and the change is lost with m.
    return save(m) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegCloseKey(HKEY key) {
    if (isRoot(key))
        return ERROR_SUCCESS;
    // erase returns how many entries it removed, so an unknown or already closed handle gives
    // ERROR_INVALID_HANDLE.
    return handles().erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

bool createKey(HKEY root, const QString& path) {
    Model m = load();
    if (!m.root(root))
        return false;
    // An existing key needs no save, so the file is not rewritten.
    if (keyExistsIn(m, root, lower(normalise(path))))
        return true;
    create(m, root, path);
    return save(m);
}

bool keyExists(HKEY root, const QString& path) {
    Model m = load();
    return m.root(root) && keyExistsIn(m, root, lower(normalise(path)));
}

bool setText(HKEY root, const QString& path, const QString& valueName, const QString& text,
             bool withNul) {
    // The key path is created first, so setting a value on a new path succeeds.
    if (!createKey(root, path))
        return false;
    HKEY h = 0;
    if (RegOpenKeyA(root, path.toUtf8().constData(), &h) != ERROR_SUCCESS)
        return false;
    QByteArray bytes = text.toUtf8();
    if (withNul)
        bytes.append('\0');
    // Goes through RegSetValueExA, so write failures set by faults::failWrite, and the root check,
    // apply as they would for any caller.
    const LONG rc = RegSetValueExA(h, valueName.toUtf8().constData(), 0, REG_SZ,
                                   reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

bool valueExists(HKEY root, const QString& path, const QString& valueName) {
    Model m = load();
    Key* k = find(m, root, lower(normalise(path)));
    return k && k->values.contains(lower(valueName));
}

QString text(HKEY root, const QString& path, const QString& valueName) {
    Model m = load();
    Key* k = find(m, root, lower(normalise(path)));
    if (!k)
        return QString();
    const auto it = k->values.find(lower(valueName));
    if (it == k->values.end())
        return QString();
    QByteArray data = it->data;
    // Text stops at the first NUL, so stored bytes "ab\0cd" read as "ab".
    const qsizetype nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    return QString::fromUtf8(data);
}

namespace faults {

void failOpen(HKEY root, const QString& path) {
    openFailures().insert(failureKey(root, path));
}

void failWrite(HKEY root, const QString& path, const QString& valueName) {
    // A write failure is set per value: the key's failure key, then "|" and the lower-case value
    // name, the form RegSetValueExA looks for.
    writeFailures().insert(failureKey(root, path) + QLatin1Char('|') + lower(valueName));
}

void clearFailures() {
    openFailures().clear();
    writeFailures().clear();
}

} // namespace faults

} // namespace ovane::registry
