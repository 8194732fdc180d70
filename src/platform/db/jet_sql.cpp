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

// Splits a query text into tokens: blanks, names, bracketed names, strings, date literals,
// numbers and punctuation.
class Tokenizer {
public:
    explicit Tokenizer(const QString& text) : s_(text) {}

    std::vector<Token> tokens() {
        std::vector<Token> out;
        while (i_ < s_.size())
            out.push_back(next());
        return out;
    }

private:
    Token next() {
        const QChar c = s_[i_];
        if (c.isSpace())
            return stretch(Tok::Space, [](QChar ch) { return ch.isSpace(); });
        if (c == u'[')
            return enclosed(u']', Tok::Bracket, false);
        if (c == u'"')
            return enclosed(u'"', Tok::DqString, true);
        if (c == u'\'')
            return enclosed(u'\'', Tok::SqString, true);
        if (c == u'#')
            return enclosed(u'#', Tok::DateLit, false);
        if (isIdentStart(c)) {
            Token word = stretch(Tok::Ident, isIdentPart);
            word.value = word.text;
            return word;
        }
        if (c.isDigit() || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit()))
            return number();
        return punctuation();
    }

    // The characters from here on that `belongs` accepts.
    template <class Belongs> Token stretch(Tok kind, Belongs belongs) {
        qsizetype j = i_;
        while (j < s_.size() && belongs(s_[j]))
            ++j;
        return take(kind, j);
    }

    // From the opening character here to `close`; a doubled `close` inside stands for one
    // when `doubledEscape` is set.
    Token enclosed(QChar close, Tok kind, bool doubledEscape) {
        const QChar open = s_[i_];
        qsizetype j = i_ + 1;
        QString inside;
        for (;;) {
            if (j >= s_.size())
                throw syntaxError(QStringLiteral("%1 sans %2").arg(open).arg(close));
            if (s_[j] == close) {
                if (doubledEscape && j + 1 < s_.size() && s_[j + 1] == close) {
                    inside += close;
                    j += 2;
                    continue;
                }
                break;
            }
            inside += s_[j++];
        }
        Token token = take(kind, j + 1);
        token.value = inside;
        return token;
    }

    // Digits with a decimal point, and an exponent when digits follow the "e".
    Token number() {
        auto isDigit = [this](qsizetype k) { return k < s_.size() && s_[k].isDigit(); };
        qsizetype j = i_;
        while (isDigit(j) || (j < s_.size() && s_[j] == u'.'))
            ++j;
        if (j < s_.size() && (s_[j] == u'e' || s_[j] == u'E')) {
            qsizetype k = j + 1;
            if (k < s_.size() && (s_[k] == u'+' || s_[k] == u'-'))
                ++k;
            if (isDigit(k)) {
                j = k;
                while (isDigit(j))
                    ++j;
            }
        }
        return take(Tok::Number, j);
    }

    Token punctuation() {
        static const QStringList twoChar = {"<=", ">=", "<>", "!=", "||", "=="};
        return take(Tok::Punct, twoChar.contains(s_.mid(i_, 2)) ? i_ + 2 : i_ + 1);
    }

    // The token from here up to `end`, which is where the next one starts.
    Token take(Tok kind, qsizetype end) {
        Token token{kind, s_.mid(i_, end - i_), {}};
        i_ = end;
        return token;
    }

    const QString& s_;
    qsizetype i_ = 0;
};

std::vector<Token> tokenize(const QString& s) {
    return Tokenizer(s).tokens();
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

namespace {

// --- The PARAMETERS clause ---

// The position of the parameter called `name` (case ignored) in `parameters`; -1 when none is.
int parameterIndex(const std::vector<JetParameter>& parameters, const QString& name) {
    for (size_t k = 0; k < parameters.size(); ++k)
        if (parameters[k].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(k);
    return -1;
}

// Reads a leading "PARAMETERS name type[(size)], ...;" into `parameters` and returns the index
// of the first token of the statement that follows it.
size_t readParameters(const std::vector<Token>& in, std::vector<JetParameter>& parameters) {
    size_t i = nextSig(in, 0);
    if (i >= in.size() || !isWord(in[i], "PARAMETERS"))
        return i;
    ++i;
    for (;;) {
        i = nextSig(in, i);
        if (i >= in.size())
            throw syntaxError(QStringLiteral("clause PARAMETERS sans « ; »"));
        if (isPunct(in[i], ";"))
            return i + 1;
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
        if (parameterIndex(parameters, name) >= 0)
            throw syntaxError(QStringLiteral("paramètre « %1 » déclaré deux fois").arg(name));
        parameters.push_back({name, *type});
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

// The tokens of the statement from `first` on, without its final ";": one statement per text.
std::vector<Token> singleStatement(const std::vector<Token>& in, size_t first) {
    std::vector<Token> t(in.begin() + static_cast<std::ptrdiff_t>(first), in.end());
    for (size_t k = 0; k < t.size(); ++k)
        if (isPunct(t[k], ";")) {
            if (nextSig(t, k + 1) < t.size())
                throw syntaxError(QStringLiteral("une seule instruction par requête"));
            t.resize(k);
            break;
        }
    return t;
}

// --- Token by token ---

// What surrounds a token, blanks skipped.
struct Neighbours {
    size_t next;      // the index of the next token that is not a blank
    bool afterDot;    // ".name": a field of a qualified name
    bool afterAs;     // "AS name": an alias
    bool beforeDot;   // "name.": a table qualifier
    bool beforeParen; // "name(": a function
};

Neighbours neighboursOf(const std::vector<Token>& t, size_t k) {
    const size_t prev = prevSig(t, k);
    const size_t next = nextSig(t, k + 1);
    return {next, prev != std::string::npos && isPunct(t[prev], "."),
            prev != std::string::npos && isWord(t[prev], "AS"),
            next < t.size() && isPunct(t[next], "."), next < t.size() && isPunct(t[next], "(")};
}

// A text between double or single quotes, or a #date#, as an SQLite text.
Token literal(const Token& tok) {
    if (tok.kind == Tok::DateLit)
        return {Tok::SqString, dateLiteral(tok.value), tok.value};
    return {Tok::SqString, quoteText(tok.value), tok.value};
}

// Rewrites the tokens of one statement into SQLite's dialect, one after the other: each
// rewrite reads the token's neighbours and the clause it stands in.
class TokenRewriter {
public:
    TokenRewriter(const std::vector<Token>& in, const std::vector<JetParameter>& parameters,
                  const std::function<QString(const QString&)>& canonicalName,
                  const std::function<bool(const QString&)>& isTextField)
        : in_(in), parameters_(parameters), canonicalName_(canonicalName),
          isTextField_(isTextField) {}

    std::vector<Token> rewrite() {
        for (k_ = 0; k_ < in_.size(); ++k_) {
            const Token& tok = in_[k_];
            const Neighbours at = neighboursOf(in_, k_);
            if (!at.afterDot)
                if (const auto opened = clauseOpenedBy(tok))
                    clauses_.back() = *opened;
            switch (tok.kind) {
            case Tok::Ident:
            case Tok::Bracket:
                name(tok, at);
                break;
            case Tok::DqString:
            case Tok::SqString:
            case Tok::DateLit:
                out_.push_back(literal(tok));
                break;
            case Tok::Punct:
                punctuation(tok);
                break;
            default:
                out_.push_back(tok);
            }
        }
        return std::move(out_);
    }

    // Whether the statement said DISTINCTROW (the word itself is not written).
    bool distinctRow() const { return distinctRow_; }

private:
    void name(const Token& tok, const Neighbours& at) {
        if (parameter(tok, at))
            return;
        if (tok.kind == Tok::Ident) {
            if (distinctRowWord(tok, at) || truthValue(tok, at) || isNullCall(tok, at))
                return;
            if (isKeyword(tok.value) || at.beforeParen || at.afterAs) { // functions, aliases
                out_.push_back(tok);
                return;
            }
        } else if (at.afterAs) { // a bracketed alias keeps its own spelling
            out_.push_back({Tok::Ident, quoteIdent(tok.value), tok.value});
            return;
        }
        schemaName(tok, at);
    }

    // [name] or name of a declared parameter: ?1, ?2... in the order of the declaration.
    bool parameter(const Token& tok, const Neighbours& at) {
        if (at.afterDot || at.afterAs || at.beforeDot)
            return false;
        const int p = parameterIndex(parameters_, tok.value);
        if (p < 0)
            return false;
        out_.push_back({Tok::Param, QStringLiteral("?%1").arg(p + 1), tok.value});
        return true;
    }

    // DISTINCTROW is noted for the SELECT's grouping and dropped.
    bool distinctRowWord(const Token& tok, const Neighbours& at) {
        if (at.afterDot || !isWord(tok, "DISTINCTROW"))
            return false;
        distinctRow_ = true;
        // Keep the blank count stable: drop the word and one following blank.
        if (k_ + 1 < in_.size() && in_[k_ + 1].kind == Tok::Space)
            ++k_;
        return true;
    }

    // True and False are -1 and 0.
    bool truthValue(const Token& tok, const Neighbours& at) {
        if (at.afterDot || at.beforeParen || !(isWord(tok, "True") || isWord(tok, "False")))
            return false;
        out_.push_back({Tok::Number, isWord(tok, "True") ? "-1" : "0", {}});
        return true;
    }

    // IsNull(x) is -1 or 0: "(-((x) IS NULL))", closed by the matching ")".
    bool isNullCall(const Token& tok, const Neighbours& at) {
        if (at.afterDot || !at.beforeParen || !isWord(tok, "IsNull"))
            return false;
        out_.push_back({Tok::Raw, QStringLiteral("(-("), {}});
        k_ = at.next; // the "(" itself
        openParenthesis(true);
        return true;
    }

    // A table or field the schema knows, spelled as the schema spells it; a text field that is
    // compared or sorted takes the engine's text collation.
    void schemaName(const Token& tok, const Neighbours& at) {
        const QString canonical = canonicalName_ ? canonicalName_(tok.value) : QString();
        if (!canonical.isEmpty()) {
            out_.push_back({Tok::Ident, quoteIdent(canonical), canonical});
            if (takesCollation(canonical, at.beforeDot))
                out_.push_back({Tok::Raw, collateText(), {}});
        } else if (tok.kind == Tok::Bracket) {
            out_.push_back({Tok::Ident, quoteIdent(tok.value), tok.value});
        } else {
            out_.push_back(tok);
        }
    }

    bool takesCollation(const QString& field, bool qualifier) const {
        return !qualifier && clauses_.back() == Clause::Compared && isTextField_ &&
               isTextField_(field);
    }

    // Each "(" opens a level that starts in the clause around it; the ")" of IsNull( closes
    // its rewrite too.
    void punctuation(const Token& tok) {
        if (tok.text == u"(") {
            openParenthesis(false);
        } else if (tok.text == u")") {
            const bool wasIsNull = !isNullParens_.empty() && isNullParens_.back();
            if (!isNullParens_.empty())
                isNullParens_.pop_back();
            if (clauses_.size() > 1)
                clauses_.pop_back();
            out_.push_back(wasIsNull ? Token{Tok::Raw, QStringLiteral(") IS NULL))"), {}} : tok);
        } else {
            out_.push_back(tok);
        }
    }

    void openParenthesis(bool isNull) {
        isNullParens_.push_back(isNull);
        clauses_.push_back(clauses_.back());
        out_.push_back({Tok::Punct, "(", {}});
    }

    const std::vector<Token>& in_;
    const std::vector<JetParameter>& parameters_;
    const std::function<QString(const QString&)>& canonicalName_;
    const std::function<bool(const QString&)>& isTextField_;
    size_t k_ = 0;
    std::vector<Token> out_;
    std::vector<Clause> clauses_{Clause::Other}; // one per open "(", the statement's first
    std::vector<bool> isNullParens_;             // for each open "(": whether it opened IsNull(
    bool distinctRow_ = false;
};

// --- The statement as a whole ---

QString joined(const std::vector<Token>& tokens) {
    QString s;
    for (const Token& tok : tokens)
        s += tok.text;
    return s;
}

StatementKind kindOf(const std::vector<Token>& out, size_t first) {
    if (first >= out.size())
        return StatementKind::Other;
    if (isWord(out[first], "SELECT"))
        return StatementKind::Select;
    if (isWord(out[first], "DELETE"))
        return StatementKind::Delete;
    if (isWord(out[first], "INSERT"))
        return StatementKind::Insert;
    if (isWord(out[first], "UPDATE"))
        return StatementKind::Update;
    return StatementKind::Other;
}

// "DELETE fields FROM" becomes "DELETE FROM": SQLite deletes whole rows.
void dropDeleteFieldList(std::vector<Token>& out, size_t first) {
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

// --- A SELECT ---

// The top-level clauses of a SELECT, as token indexes (the token count when missing).
struct SelectShape {
    size_t selectList; // the first token of the select list, after DISTINCT or ALL
    size_t from;       // the FROM keyword
    size_t tail;       // ORDER BY or LIMIT
    bool distinct = false;
    bool grouped = false;  // GROUP BY or HAVING
    bool compound = false; // UNION, INTERSECT or EXCEPT
};

SelectShape shapeOf(const std::vector<Token>& out, size_t first) {
    SelectShape shape{first + 1, out.size(), out.size()};
    const size_t afterSelect = nextSig(out, first + 1);
    if (afterSelect < out.size() && isWord(out[afterSelect], "DISTINCT")) {
        shape.distinct = true;
        shape.selectList = afterSelect + 1;
    } else if (afterSelect < out.size() && isWord(out[afterSelect], "ALL")) {
        shape.selectList = afterSelect + 1;
    }
    int depth = 0;
    for (size_t k = first + 1; k < out.size(); ++k) {
        if (isPunct(out[k], "("))
            ++depth;
        else if (isPunct(out[k], ")"))
            --depth;
        else if (depth == 0 && out[k].kind == Tok::Ident) {
            if (isWord(out[k], "FROM") && shape.from == out.size())
                shape.from = k;
            else if (isWord(out[k], "GROUP") || isWord(out[k], "HAVING"))
                shape.grouped = true;
            else if (isWord(out[k], "UNION") || isWord(out[k], "INTERSECT") ||
                     isWord(out[k], "EXCEPT"))
                shape.compound = true;
            if ((isWord(out[k], "ORDER") || isWord(out[k], "LIMIT")) && shape.tail == out.size())
                shape.tail = k;
        }
    }
    return shape;
}

struct FromClause {
    std::vector<TableRef> tables; // with their aliases, in their order
    bool subquery = false;        // one of them is a sub-query
};

FromClause fromClauseOf(const std::vector<Token>& out, const SelectShape& shape) {
    size_t end = shape.tail;
    int depth = 0;
    for (size_t k = shape.from + 1; k < out.size(); ++k) {
        if (isPunct(out[k], "("))
            ++depth;
        else if (isPunct(out[k], ")"))
            --depth;
        else if (depth == 0 &&
                 (isWord(out[k], "WHERE") || isWord(out[k], "GROUP") || isWord(out[k], "HAVING") ||
                  isWord(out[k], "ORDER") || isWord(out[k], "LIMIT") || isWord(out[k], "UNION"))) {
            end = k;
            break;
        }
    }
    FromClause clause;
    bool expectTable = true;
    for (size_t k = shape.from + 1; k < end; ++k) {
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
            clause.subquery = true;
            continue;
        }
        if (tok.kind != Tok::Ident)
            continue;
        TableRef ref{tok.value, tok.value};
        size_t a = nextSig(out, k + 1);
        if (a < end && isWord(out[a], "AS"))
            a = nextSig(out, a + 1);
        if (a < end && out[a].kind == Tok::Ident && !isKeyword(out[a].value)) {
            ref.alias = out[a].value;
            k = a;
        }
        clause.tables.push_back(ref);
    }
    return clause;
}

struct SelectList {
    // The tables whose fields it names, in the order of the FROM clause; every table for "*"
    // or a field not qualified by its table.
    std::vector<TableRef> tables;
    bool aggregate = false; // it calls an aggregate function
};

SelectList selectListOf(const std::vector<Token>& out, const SelectShape& shape,
                        const std::vector<TableRef>& fromTables) {
    SelectList list;
    std::vector<TableRef> named;
    bool unqualified = false;
    for (size_t k = shape.selectList; k < shape.from; ++k) {
        const Token& tok = out[k];
        if (tok.kind == Tok::Ident && !isKeyword(tok.value)) {
            const size_t next = nextSig(out, k + 1);
            const size_t prev = prevSig(out, k);
            const bool beforeParen = next < shape.from && isPunct(out[next], "(");
            const bool beforeDot = next < shape.from && isPunct(out[next], ".");
            const bool afterDot = prev != std::string::npos && isPunct(out[prev], ".");
            const bool afterAs = prev != std::string::npos && isWord(out[prev], "AS");
            if (beforeParen && isAggregate(tok.value))
                list.aggregate = true;
            if (beforeDot) {
                for (const auto& ref : fromTables)
                    if (ref.alias.compare(tok.value, Qt::CaseInsensitive) == 0) {
                        bool known = false;
                        for (const auto& s : named)
                            known = known || s.alias == ref.alias;
                        if (!known)
                            named.push_back(ref);
                    }
            } else if (!afterDot && !afterAs && !beforeParen) {
                unqualified = true;
            }
        } else if (isPunct(tok, "*")) {
            unqualified = true;
        }
    }
    if (unqualified || named.empty()) {
        list.tables = fromTables;
        return list;
    }
    for (const auto& ref : fromTables)
        for (const auto& s : named)
            if (s.alias == ref.alias)
                list.tables.push_back(ref);
    return list;
}

// DISTINCTROW: one result row per combination of rows of the tables whose fields are
// selected, so that rows repeated by a join with another table appear once.
void groupByRowsOf(std::vector<Token>& body, size_t at, const std::vector<TableRef>& tables) {
    QString groupClause = QStringLiteral(" GROUP BY ");
    for (size_t k = 0; k < tables.size(); ++k)
        groupClause += (k ? ", " : "") + quoteIdent(tables[k].alias) + ".rowid";
    groupClause += u' ';
    body.insert(body.begin() + static_cast<std::ptrdiff_t>(at), Token{Tok::Raw, groupClause, {}});
}

// The statement with the rowid of each of `tables` after its own columns, before FROM.
QString withRowids(std::vector<Token> body, size_t from, const std::vector<TableRef>& tables) {
    QString extra;
    for (const auto& ref : tables)
        extra += QStringLiteral(", %1.rowid").arg(quoteIdent(ref.alias));
    extra += u' ';
    body.insert(body.begin() + static_cast<std::ptrdiff_t>(from), Token{Tok::Raw, extra, {}});
    return joined(body).trimmed();
}

// Completes `result` for a SELECT: its tables, the DISTINCTROW grouping, and the statement
// that traces its rows back to the rows of its tables when they can be.
void translateSelect(std::vector<Token> body, size_t first, bool distinctRow,
                     TranslatedSql& result) {
    const SelectShape shape = shapeOf(body, first);
    const FromClause from = fromClauseOf(body, shape);
    result.fromTables = from.tables;
    const SelectList selected = selectListOf(body, shape, from.tables);
    const bool traceable = !shape.distinct && !shape.grouped && !shape.compound &&
                           !selected.aggregate && !from.subquery && !from.tables.empty();
    if (distinctRow && !shape.grouped && !selected.aggregate && from.tables.size() > 1 &&
        !from.subquery) {
        groupByRowsOf(body, shape.tail, selected.tables);
        result.rowidTables = selected.tables;
    } else if (traceable) {
        result.rowidTables = from.tables;
    }
    result.sql = joined(body).trimmed();
    if (traceable && !result.rowidTables.empty())
        result.trackedSql = withRowids(std::move(body), shape.from, result.rowidTables);
    else
        result.rowidTables.clear();
}

} // namespace

TranslatedSql JetTranslator::translate(const QString& jetSql) const {
    TranslatedSql result;
    const std::vector<Token> in = tokenize(jetSql);
    const std::vector<Token> statement = singleStatement(in, readParameters(in, result.parameters));
    TokenRewriter rewriter(statement, result.parameters, canonicalName_, isTextField_);
    std::vector<Token> out = rewriter.rewrite();

    const size_t first = nextSig(out, 0);
    result.kind = kindOf(out, first);
    if (result.kind == StatementKind::Delete)
        dropDeleteFieldList(out, first);
    if (result.kind == StatementKind::Select)
        translateSelect(std::move(out), first, rewriter.distinctRow(), result);
    else
        result.sql = joined(out).trimmed();
    return result;
}

} // namespace ovane::db
