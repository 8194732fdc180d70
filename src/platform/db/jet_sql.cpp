#include "platform/db/jet_sql.h"

#include "platform/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace ovane::db {

namespace {

enum class Tok { Space, Ident, Bracket, DqString, SqString, DateLit, Number, Punct, Param, Raw };

struct Token {
    Tok kind;
    QString text;  // the text as it stands in the source (or as it will be written)
    QString value; // the name of an identifier or bracketed name, the inside of a literal
};

bool isIdentStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

DbError syntaxError(const QString& what) {
    return DbError(QStringLiteral("Erreur de syntaxe dans la requête : %1").arg(what));
}

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto closing = [&](QChar open, QChar close, Tok kind, bool doubledEscape) {
        qsizetype j = i + 1;
        QString inside;
        for (;;) {
            if (j >= n)
                throw syntaxError(QStringLiteral("%1 sans %2").arg(open).arg(close));
            if (s[j] == close) {
                if (doubledEscape && j + 1 < n && s[j + 1] == close) {
                    inside += close;
                    j += 2;
                    continue;
                }
                break;
            }
            inside += s[j++];
        }
        out.push_back({kind, s.mid(i, j + 1 - i), inside});
        i = j + 1;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace())
                ++j;
            out.push_back({Tok::Space, s.mid(i, j - i), {}});
            i = j;
        } else if (c == u'[') {
            closing(u'[', u']', Tok::Bracket, false);
        } else if (c == u'"') {
            closing(u'"', u'"', Tok::DqString, true);
        } else if (c == u'\'') {
            closing(u'\'', u'\'', Tok::SqString, true);
        } else if (c == u'#') {
            closing(u'#', u'#', Tok::DateLit, false);
        } else if (isIdentStart(c)) {
            qsizetype j = i;
            while (j < n && isIdentPart(s[j]))
                ++j;
            const QString word = s.mid(i, j - i);
            out.push_back({Tok::Ident, word, word});
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == u'.'))
                ++j;
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit())
                        ++j;
                }
            }
            out.push_back({Tok::Number, s.mid(i, j - i), {}});
            i = j;
        } else {
            static const QStringList twoChar = {"<=", ">=", "<>", "!=", "||", "=="};
            const QString two = s.mid(i, 2);
            if (twoChar.contains(two)) {
                out.push_back({Tok::Punct, two, {}});
                i += 2;
            } else {
                out.push_back({Tok::Punct, QString(c), {}});
                ++i;
            }
        }
    }
    return out;
}

bool isWord(const Token& t, const char* word) {
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool isPunct(const Token& t, const char* p) {
    return t.kind == Tok::Punct && t.text == QLatin1String(p);
}

// Words that are never the names of tables or fields here.
bool isKeyword(const QString& w) {
    static const QSet<QString> words = {
        "select", "from",    "where",  "and",    "or",          "not",        "null", "is",
        "as",     "on",      "inner",  "left",   "right",       "outer",      "join", "order",
        "by",     "group",   "having", "asc",    "desc",        "distinct",   "all",  "union",
        "insert", "into",    "values", "delete", "update",      "set",        "like", "between",
        "in",     "exists",  "case",   "when",   "then",        "else",       "end",  "limit",
        "cross",  "natural", "using",  "escape", "distinctrow", "parameters", "true", "false"};
    return words.contains(w.toLower());
}

std::optional<JetType> typeFromName(const QString& name) {
    static const QList<QPair<QString, JetType>> names = {
        {"short", JetType::Short},   {"integer", JetType::Short},     {"smallint", JetType::Short},
        {"long", JetType::Long},     {"int", JetType::Long},          {"text", JetType::Text},
        {"char", JetType::Text},     {"varchar", JetType::Text},      {"string", JetType::Text},
        {"memo", JetType::Text},     {"datetime", JetType::DateTime}, {"date", JetType::DateTime},
        {"single", JetType::Single}, {"real", JetType::Single},       {"double", JetType::Double},
        {"float", JetType::Double},  {"ieeedouble", JetType::Double}, {"bit", JetType::Bit},
        {"yesno", JetType::Bit},     {"boolean", JetType::Bit},       {"logical", JetType::Bit},
        {"byte", JetType::Byte},     {"currency", JetType::Currency}, {"money", JetType::Currency}};
    for (const auto& [n, t] : names)
        if (name.compare(n, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

// Index of the next token that is not a blank, from i on; tokens.size() when none.
size_t nextSig(const std::vector<Token>& t, size_t i) {
    while (i < t.size() && t[i].kind == Tok::Space)
        ++i;
    return i;
}
// Index of the previous token that is not a blank, before i; npos when none.
size_t prevSig(const std::vector<Token>& t, size_t i) {
    while (i > 0) {
        --i;
        if (t[i].kind != Tok::Space)
            return i;
    }
    return std::string::npos;
}

QString quoteIdent(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString quoteText(const QString& text) {
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// #m/d/yyyy#, #m/d/yyyy h:mm[:ss] [AM|PM]# or #yyyy-mm-dd[ hh:mm[:ss]]#.
QString dateLiteral(const QString& inside) {
    static const QRegularExpression us(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)");
    static const QRegularExpression iso(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)");
    int year = 0, month = 0, day = 0, h = 0, m = 0, sec = 0;
    QString ampm;
    if (auto mt = us.match(inside); mt.hasMatch()) {
        month = mt.captured(1).toInt();
        day = mt.captured(2).toInt();
        year = mt.captured(3).toInt();
        if (mt.captured(3).size() <= 2)
            year += year < 30 ? 2000 : 1900;
        h = mt.captured(4).toInt();
        m = mt.captured(5).toInt();
        sec = mt.captured(6).toInt();
        ampm = mt.captured(7).toLower();
    } else if (auto mi = iso.match(inside); mi.hasMatch()) {
        year = mi.captured(1).toInt();
        month = mi.captured(2).toInt();
        day = mi.captured(3).toInt();
        h = mi.captured(4).toInt();
        m = mi.captured(5).toInt();
        sec = mi.captured(6).toInt();
    } else {
        throw syntaxError(QStringLiteral("date non valide #%1#").arg(inside));
    }
    if (ampm == u"pm" && h < 12)
        h += 12;
    if (ampm == u"am" && h == 12)
        h = 0;
    const QDate date(year, month, day);
    const QTime time(h, m, sec);
    if (!date.isValid() || !time.isValid())
        throw syntaxError(QStringLiteral("date non valide #%1#").arg(inside));
    return quoteText(JetTranslator::isoDateTime(QDateTime(date, time)));
}

// The part of a statement a token stands in, for the collation of the text fields.
enum class Clause { Other, Compared };

// The clause that a keyword opens; nullopt for any other word.
std::optional<Clause> clauseOpenedBy(const Token& t) {
    static const QSet<QString> compared = {"where", "on", "having", "group", "order"};
    static const QSet<QString> others = {"select", "from",   "join",   "set",    "values",
                                         "into",   "update", "insert", "delete", "limit"};
    if (t.kind != Tok::Ident)
        return std::nullopt;
    const QString w = t.text.toLower();
    if (compared.contains(w))
        return Clause::Compared;
    if (others.contains(w))
        return Clause::Other;
    return std::nullopt;
}

bool isAggregate(const QString& fn) {
    static const QSet<QString> names = {"avg",    "sum",  "count",        "min",   "max",
                                        "first",  "last", "group_concat", "total", "stdev",
                                        "stdevp", "var",  "varp"};
    return names.contains(fn.toLower());
}

} // namespace

QString collateText() {
    return QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
}

JetTranslator::JetTranslator(std::function<QString(const QString&)> canonicalName,
                             std::function<bool(const QString&)> isTextField)
    : canonicalName_(std::move(canonicalName)), isTextField_(std::move(isTextField)) {}

namespace {

// Writes value in `width` digits at out; value is known to fit.
char16_t* digits(char16_t* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    return out + width;
}

} // namespace

QString JetTranslator::isoDate(const QDate& date) {
    const int year = date.year();
    if (!date.isValid() || year < 1 || year > 9999) // rare: as Qt writes them
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    char16_t text[10];
    char16_t* p = digits(text, year, 4);
    *p++ = u'-';
    p = digits(p, date.month(), 2);
    *p++ = u'-';
    digits(p, date.day(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString JetTranslator::isoDateTime(const QDateTime& dateTime) {
    const QTime time = dateTime.time();
    if (time == QTime(0, 0))
        return isoDate(dateTime.date());
    const QDate date = dateTime.date();
    if (!dateTime.isValid() || date.year() < 1 || date.year() > 9999)
        return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString text = isoDate(date);
    char16_t clock[9];
    char16_t* p = clock;
    *p++ = u' ';
    p = digits(p, time.hour(), 2);
    *p++ = u':';
    p = digits(p, time.minute(), 2);
    *p++ = u':';
    digits(p, time.second(), 2);
    text.append(reinterpret_cast<const QChar*>(clock), 9);
    return text;
}

TranslatedSql JetTranslator::translate(const QString& jetSql) const {
    TranslatedSql result;
    std::vector<Token> in = tokenize(jetSql);

    // 1. The PARAMETERS clause: "PARAMETERS name type[(size)], ...;".
    size_t i = nextSig(in, 0);
    if (i < in.size() && isWord(in[i], "PARAMETERS")) {
        ++i;
        for (;;) {
            i = nextSig(in, i);
            if (i >= in.size())
                throw syntaxError(QStringLiteral("clause PARAMETERS sans « ; »"));
            if (isPunct(in[i], ";")) {
                ++i;
                break;
            }
            if (in[i].kind != Tok::Ident && in[i].kind != Tok::Bracket)
                throw syntaxError(
                    QStringLiteral("nom de paramètre attendu avant « %1 »").arg(in[i].text));
            const QString name = in[i].value;
            i = nextSig(in, i + 1);
            if (i >= in.size() || in[i].kind != Tok::Ident)
                throw syntaxError(QStringLiteral("type du paramètre « %1 » manquant").arg(name));
            const auto type = typeFromName(in[i].text);
            if (!type)
                throw syntaxError(QStringLiteral("type « %1 » inconnu pour le paramètre « %2 »")
                                      .arg(in[i].text, name));
            for (const auto& p : result.parameters)
                if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                    throw syntaxError(
                        QStringLiteral("paramètre « %1 » déclaré deux fois").arg(name));
            result.parameters.push_back({name, *type});
            i = nextSig(in, i + 1);
            if (i < in.size() && isPunct(in[i], "(")) { // Text(255)
                while (i < in.size() && !isPunct(in[i], ")"))
                    ++i;
                i = nextSig(in, i + 1);
            }
            if (i < in.size() && isPunct(in[i], ","))
                ++i;
        }
    }
    std::vector<Token> t(in.begin() + static_cast<std::ptrdiff_t>(i), in.end());

    // Drop a final ";" and refuse anything after it: one statement per text.
    {
        size_t semi = t.size();
        for (size_t k = 0; k < t.size(); ++k)
            if (isPunct(t[k], ";")) {
                semi = k;
                break;
            }
        if (semi < t.size()) {
            if (nextSig(t, semi + 1) < t.size())
                throw syntaxError(QStringLiteral("une seule instruction par requête"));
            t.resize(semi);
        }
    }

    auto paramIndex = [&](const QString& name) -> int {
        for (size_t k = 0; k < result.parameters.size(); ++k)
            if (result.parameters[k].name.compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(k);
        return -1;
    };
    auto canonical = [&](const QString& name) -> QString {
        return canonicalName_ ? canonicalName_(name) : QString();
    };
    // A text field where texts are compared or sorted takes the engine's collation.
    std::vector<Clause> clauses{Clause::Other}; // one per open "(", the statement's first
    auto collation = [&](const QString& field, bool qualifier) -> std::optional<Token> {
        if (qualifier || clauses.back() != Clause::Compared || !isTextField_ ||
            !isTextField_(field))
            return std::nullopt;
        return Token{Tok::Raw, collateText(), {}};
    };

    // 2. Token by token.
    bool distinctRow = false;
    std::vector<bool> isNullParens; // for each open "(": whether it opened IsNull(
    std::vector<Token> out;
    for (size_t k = 0; k < t.size(); ++k) {
        const Token& tok = t[k];
        const size_t prev = prevSig(t, k);
        const size_t next = nextSig(t, k + 1);
        const bool afterDot = prev != std::string::npos && isPunct(t[prev], ".");
        const bool afterAs = prev != std::string::npos && isWord(t[prev], "AS");
        const bool beforeDot = next < t.size() && isPunct(t[next], ".");
        const bool beforeParen = next < t.size() && isPunct(t[next], "(");
        if (!afterDot)
            if (const auto opened = clauseOpenedBy(tok))
                clauses.back() = *opened;
        switch (tok.kind) {
        case Tok::Ident:
        case Tok::Bracket: {
            const QString name = tok.value;
            if (!afterDot && !afterAs && !beforeDot) {
                const int p = paramIndex(name);
                if (p >= 0) {
                    out.push_back({Tok::Param, QStringLiteral("?%1").arg(p + 1), name});
                    break;
                }
            }
            if (tok.kind == Tok::Ident) {
                if (!afterDot && isWord(tok, "DISTINCTROW")) {
                    distinctRow = true;
                    // Keep the blank count stable: drop the word and one following blank.
                    if (k + 1 < t.size() && t[k + 1].kind == Tok::Space)
                        ++k;
                    break;
                }
                if (!afterDot && (isWord(tok, "True") || isWord(tok, "False")) && !beforeParen) {
                    out.push_back({Tok::Number, isWord(tok, "True") ? "-1" : "0", {}});
                    break;
                }
                if (!afterDot && isWord(tok, "IsNull") && beforeParen) {
                    out.push_back({Tok::Raw, QStringLiteral("(-("), {}});
                    k = next; // the "(" itself, handled below
                    out.push_back({Tok::Punct, "(", {}});
                    isNullParens.push_back(true);
                    clauses.push_back(clauses.back());
                    break;
                }
                if (isKeyword(name) || beforeParen || afterAs) {
                    out.push_back(tok);
                    break;
                }
            } else if (afterAs) {
                out.push_back({Tok::Ident, quoteIdent(name), name});
                break;
            }
            const QString c = canonical(name);
            if (!c.isEmpty()) {
                out.push_back({Tok::Ident, quoteIdent(c), c});
                if (const auto collate = collation(c, beforeDot))
                    out.push_back(*collate);
            } else if (tok.kind == Tok::Bracket)
                out.push_back({Tok::Ident, quoteIdent(name), name});
            else
                out.push_back(tok);
            break;
        }
        case Tok::DqString:
        case Tok::SqString:
            out.push_back({Tok::SqString, quoteText(tok.value), tok.value});
            break;
        case Tok::DateLit:
            out.push_back({Tok::SqString, dateLiteral(tok.value), tok.value});
            break;
        case Tok::Punct:
            if (tok.text == u"(") {
                isNullParens.push_back(false);
                clauses.push_back(clauses.back());
                out.push_back(tok);
            } else if (tok.text == u")") {
                const bool wasIsNull = !isNullParens.empty() && isNullParens.back();
                if (!isNullParens.empty())
                    isNullParens.pop_back();
                if (clauses.size() > 1)
                    clauses.pop_back();
                out.push_back(wasIsNull ? Token{Tok::Raw, QStringLiteral(") IS NULL))"), {}} : tok);
            } else {
                out.push_back(tok);
            }
            break;
        default:
            out.push_back(tok);
        }
    }

    // 3. The kind of statement, and DELETE field-list FROM.
    const size_t first = nextSig(out, 0);
    if (first < out.size()) {
        if (isWord(out[first], "SELECT"))
            result.kind = StatementKind::Select;
        else if (isWord(out[first], "DELETE"))
            result.kind = StatementKind::Delete;
        else if (isWord(out[first], "INSERT"))
            result.kind = StatementKind::Insert;
        else if (isWord(out[first], "UPDATE"))
            result.kind = StatementKind::Update;
    }
    if (result.kind == StatementKind::Delete) {
        size_t from = first + 1;
        int depth = 0;
        while (from < out.size() && !(depth == 0 && isWord(out[from], "FROM"))) {
            if (isPunct(out[from], "("))
                ++depth;
            if (isPunct(out[from], ")"))
                --depth;
            ++from;
        }
        if (from < out.size())
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(first + 1),
                      out.begin() + static_cast<std::ptrdiff_t>(from));
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(first + 1), {Tok::Space, " ", {}});
    }

    auto join = [](const std::vector<Token>& v, size_t b, size_t e) {
        QString s;
        for (size_t k = b; k < e && k < v.size(); ++k)
            s += v[k].text;
        return s;
    };

    if (result.kind != StatementKind::Select) {
        result.sql = join(out, 0, out.size()).trimmed();
        return result;
    }

    // 4. A SELECT: find its clauses at the top level.
    size_t posFrom = out.size(), posSelectListBegin = first + 1, posTail = out.size();
    bool groupBy = false, distinct = false, compound = false, aggregate = false,
         subqueryInFrom = false, unqualified = false;
    {
        const size_t afterSelect = nextSig(out, first + 1);
        if (afterSelect < out.size() && isWord(out[afterSelect], "DISTINCT")) {
            distinct = true;
            posSelectListBegin = afterSelect + 1;
        } else if (afterSelect < out.size() && isWord(out[afterSelect], "ALL")) {
            posSelectListBegin = afterSelect + 1;
        }
        int depth = 0;
        for (size_t k = first + 1; k < out.size(); ++k) {
            if (isPunct(out[k], "("))
                ++depth;
            else if (isPunct(out[k], ")"))
                --depth;
            else if (depth == 0 && out[k].kind == Tok::Ident) {
                if (isWord(out[k], "FROM") && posFrom == out.size())
                    posFrom = k;
                else if (isWord(out[k], "GROUP") || isWord(out[k], "HAVING"))
                    groupBy = true;
                else if (isWord(out[k], "UNION") || isWord(out[k], "INTERSECT") ||
                         isWord(out[k], "EXCEPT"))
                    compound = true;
                if ((isWord(out[k], "ORDER") || isWord(out[k], "LIMIT")) && posTail == out.size())
                    posTail = k;
            }
        }
    }
    // The tables of the FROM clause, with their aliases.
    size_t posFromEnd = posTail;
    {
        int depth = 0;
        for (size_t k = posFrom + 1; k < out.size(); ++k) {
            if (isPunct(out[k], "("))
                ++depth;
            else if (isPunct(out[k], ")"))
                --depth;
            else if (depth == 0 && (isWord(out[k], "WHERE") || isWord(out[k], "GROUP") ||
                                    isWord(out[k], "HAVING") || isWord(out[k], "ORDER") ||
                                    isWord(out[k], "LIMIT") || isWord(out[k], "UNION"))) {
                posFromEnd = k;
                break;
            }
        }
        bool expectTable = true;
        for (size_t k = posFrom + 1; k < posFromEnd; ++k) {
            const Token& tok = out[k];
            if (tok.kind == Tok::Space || isPunct(tok, "("))
                continue;
            if (isWord(tok, "JOIN") || isPunct(tok, ",")) {
                expectTable = true;
                continue;
            }
            if (!expectTable)
                continue;
            expectTable = false;
            if (isWord(tok, "SELECT")) {
                subqueryInFrom = true;
                continue;
            }
            if (tok.kind != Tok::Ident)
                continue;
            TableRef ref{tok.value, tok.value};
            size_t a = nextSig(out, k + 1);
            if (a < posFromEnd && isWord(out[a], "AS"))
                a = nextSig(out, a + 1);
            if (a < posFromEnd && out[a].kind == Tok::Ident && !isKeyword(out[a].value)) {
                ref.alias = out[a].value;
                k = a;
            }
            result.fromTables.push_back(ref);
        }
    }
    // Which tables the selected fields come from.
    std::vector<TableRef> selected;
    for (size_t k = posSelectListBegin; k < posFrom; ++k) {
        const Token& tok = out[k];
        if (tok.kind == Tok::Ident && !isKeyword(tok.value)) {
            const size_t next = nextSig(out, k + 1);
            const size_t prev = prevSig(out, k);
            const bool beforeParen = next < posFrom && isPunct(out[next], "(");
            const bool beforeDot = next < posFrom && isPunct(out[next], ".");
            const bool afterDot = prev != std::string::npos && isPunct(out[prev], ".");
            const bool afterAs = prev != std::string::npos && isWord(out[prev], "AS");
            if (beforeParen && isAggregate(tok.value))
                aggregate = true;
            if (beforeDot) {
                for (const auto& ref : result.fromTables)
                    if (ref.alias.compare(tok.value, Qt::CaseInsensitive) == 0) {
                        bool known = false;
                        for (const auto& s : selected)
                            known = known || s.alias == ref.alias;
                        if (!known)
                            selected.push_back(ref);
                    }
            } else if (!afterDot && !afterAs && !beforeParen) {
                unqualified = true;
            }
        } else if (isPunct(tok, "*")) {
            unqualified = true;
        }
    }
    if (unqualified || selected.empty()) {
        selected = result.fromTables;
    } else { // in the order of the FROM clause
        std::vector<TableRef> ordered;
        for (const auto& ref : result.fromTables)
            for (const auto& s : selected)
                if (s.alias == ref.alias)
                    ordered.push_back(ref);
        selected = ordered;
    }

    std::vector<Token> body = out;
    const bool traceable = !distinct && !groupBy && !compound && !aggregate && !subqueryInFrom &&
                           !result.fromTables.empty();
    // DISTINCTROW: one result row per combination of rows of the tables whose fields are
    // selected, so that rows repeated by a join with another table appear once.
    if (distinctRow && !groupBy && !aggregate && result.fromTables.size() > 1 && !subqueryInFrom) {
        QString groupClause = QStringLiteral(" GROUP BY ");
        for (size_t k = 0; k < selected.size(); ++k)
            groupClause += (k ? ", " : "") + quoteIdent(selected[k].alias) + ".rowid";
        groupClause += u' ';
        body.insert(body.begin() + static_cast<std::ptrdiff_t>(posTail),
                    Token{Tok::Raw, groupClause, {}});
        result.rowidTables = selected;
    } else if (traceable) {
        result.rowidTables = result.fromTables;
    }
    result.sql = join(body, 0, body.size()).trimmed();
    if (traceable && !result.rowidTables.empty()) {
        QString extra;
        for (const auto& ref : result.rowidTables)
            extra += QStringLiteral(", %1.rowid").arg(quoteIdent(ref.alias));
        extra += u' ';
        std::vector<Token> tracked = body;
        // Before FROM; strip the blank that precedes FROM so the text reads naturally.
        tracked.insert(tracked.begin() + static_cast<std::ptrdiff_t>(posFrom),
                       Token{Tok::Raw, extra, {}});
        result.trackedSql = join(tracked, 0, tracked.size()).trimmed();
    } else {
        result.rowidTables.clear();
    }
    return result;
}

} // namespace ovane::db
