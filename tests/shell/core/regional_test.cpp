/*
 * Checks the regional-settings code: EnleverNul, the registry read and write helpers, and the
 * start/end pair InitParamEnvironnement and RestaurParamEnvironnement. At start, the user's short
 * date, date separator and decimal are saved in the session and the program's formats are forced
 * into the key. At the end, the saved values are written back. Each step returns a
 * RegistryOutcome, which reportRegistryOutcome turns into responder messages and, when mustEnd is
 * set, a ProgramEnded exception. Open and write failures are injected through faults and cleared
 * before the registry is read again.
 */
#include "core_test_support.h"
#include "shell/core/regional.h"

#include <string>

using namespace ovane;
using namespace ovane::registry;
using ovane::test::kInternational;

namespace {

// Shown when the key cannot be opened at start; kError012 is the same message for the end.
const QString kError011 =
    QStringLiteral("Problème d'initialisation des paramètres d'environnement d'Ovane.Erreur 011");
const QString kError012 =
    QStringLiteral("Problème d'initialisation des paramètres d'environnement d'Ovane.Erreur 012");
// Follows either open error, as the second message.
const QString kNeedsAdministrator = QStringLiteral(
    "Problème de mise à jour dans le registre, vous devez installer Ovane avec le compte "
    "administrateur");
// Shown for a value that cannot be written, while the remaining values are still handled.
const QString kUpdateFailed = QStringLiteral("Problème de mise à jour dans le registre");

class Regional : public ovane::test::CoreTest {};

// The bytes stored for a value.
QByteArray raw(HKEY root, const QString& path, const char* name) {
    // Reads the stored bytes straight from the registry rather than through the helpers under
    // test, so a trailing nul shows up.
    HKEY key = 0;
    if (RegOpenKeyA(root, path.toUtf8().constData(), &key) != ERROR_SUCCESS)
        return "<no key>";
    DWORD size = 0;
    // The first query only fills size; the buffer is then sized to match and the second query
    // fills it.
    RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size);
    QByteArray data(size, '?');
    RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<std::uint8_t*>(data.data()),
                     &size);
    RegCloseKey(key);
    return data;
}

} // namespace

TEST(EnleverNul, CutsAtTheFirstNul) {
    const struct {
        QString text;
        QString result;
    } cases[] = {
        {QString("abc") + QChar(0) + "def", "abc"},
        {"abc", "abc"},
        {"", ""},
        {QString(QChar(0)) + "abc", ""},
        {QString("a") + QChar(0) + QChar(0), "a"},
        {QString(40000, 'x') + QChar(0) + "y", QString(40000, 'x')},
    };
    // Everything from the first nul on is dropped, so a text that starts with a nul gives the
    // empty text. The 40000-character case shows that long texts are not cut short.
    for (const auto& c : cases)
        EXPECT_EQ(EnleverNul(c.text), c.result) << c.text.left(10).toStdString();
}

TEST_F(Regional, LireValeurRegistreWithOrWithoutTrailingNul) {
    // The last argument sets whether the stored text gets a trailing nul; the reader must return
    // the same text either way.
    ASSERT_TRUE(setText(HKEY_CURRENT_USER, "Software\\T", "avec", "dd/MM/yyyy", true));
    ASSERT_TRUE(setText(HKEY_CURRENT_USER, "Software\\T", "sans", "dd/MM/yyyy", false));
    ASSERT_TRUE(setText(HKEY_CURRENT_USER, "Software\\T", "accent", "/home/élève/", false));
    EXPECT_EQ(LireValeurRegistre(HKEY_CURRENT_USER, "Software\\T", REG_SZ, "avec").toString(),
              "dd/MM/yyyy");
    EXPECT_EQ(LireValeurRegistre(HKEY_CURRENT_USER, "Software\\T", REG_SZ, "sans").toString(),
              "dd/MM/yyyy");
    // The key path matches regardless of case, and the stored UTF-8 bytes come back as the
    // accented text.
    EXPECT_EQ(LireValeurRegistre(HKEY_CURRENT_USER, "software\\t", REG_SZ, "accent").toString(),
              "/home/élève/");
    // Missing value or key: the empty text.
    EXPECT_EQ(LireValeurRegistre(HKEY_CURRENT_USER, "Software\\T", REG_SZ, "x").toString(), "");
    EXPECT_EQ(LireValeurRegistre(HKEY_CURRENT_USER, "Software\\Nope", REG_SZ, "x").toString(), "");

    // A 32-bit number; any other type gives nothing.
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\T", &key), ERROR_SUCCESS);
    const std::int32_t n = -42;
    // -42 is stored as its four raw bytes and must come back signed.
    ASSERT_EQ(RegSetValueExA(key, "n", 0, REG_DWORD, reinterpret_cast<const std::uint8_t*>(&n), 4),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(LireValeurRegistre(HKEY_CURRENT_USER, "Software\\T", REG_DWORD, "n").toInt(), -42);
    // Asking for the value with a different type, here 3, gives an invalid QVariant rather than a
    // conversion.
    EXPECT_FALSE(LireValeurRegistre(HKEY_CURRENT_USER, "Software\\T", 3, "n").isValid());
}

TEST_F(Regional, EcrireValeurRegistreStoresTheTextAndItsNul) {
    ASSERT_TRUE(createKey(HKEY_CURRENT_USER, kInternational));
    EXPECT_EQ(EcrireValeurRegistre(HKEY_CURRENT_USER, kInternational, "sDate", REG_SZ, "/"),
              RegistryWrite::Written);
    // A text is stored as its UTF-8 bytes plus one nul, so "/" takes two bytes and "é" takes
    // three.
    EXPECT_EQ(raw(HKEY_CURRENT_USER, kInternational, "sDate"), QByteArray("/\0", 2));
    // Every byte of a text with accents is kept.
    EXPECT_EQ(EcrireValeurRegistre(HKEY_CURRENT_USER, kInternational, "x", REG_SZ, "é"),
              RegistryWrite::Written);
    EXPECT_EQ(raw(HKEY_CURRENT_USER, kInternational, "x"), QByteArray("\xc3\xa9\0", 3));
    // Successful writes show no message.
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(Regional, ForcedFormatsAreWrittenBackAtTheEnd) {
    seedInternational("dd/MM/yyyy", "/", ",");
    // At start, the user's three values go to SavShortDate, SavDate and SavDecimal and the decimal
    // is forced to a point. The short date already matches and stays dd/MM/yyyy.
    reportRegistryOutcome(InitParamEnvironnement());
    EXPECT_EQ(session().SavShortDate, "dd/MM/yyyy");
    EXPECT_EQ(session().SavDate, "/");
    EXPECT_EQ(session().SavDecimal, ",");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDecimal"), ".");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sShortDate"), "dd/MM/yyyy");

    // At the end, the saved comma goes back into sDecimal.
    reportRegistryOutcome(RestaurParamEnvironnement());
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDecimal"), ",");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDate"), "/");
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(Regional, OtherUserFormatsAreSavedAndForced) {
    // A month-first short date and a dash are replaced at start and come back unchanged at the
    // end.
    seedInternational("M/d/yy", "-", ",");
    reportRegistryOutcome(InitParamEnvironnement());
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sShortDate"), "dd/MM/yyyy");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDate"), "/");
    reportRegistryOutcome(RestaurParamEnvironnement());
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sShortDate"), "M/d/yy");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDate"), "-");
}

TEST_F(Regional, KeyThatCannotBeOpenedAtStartEndsTheProgram) {
    seedInternational("dd/MM/yyyy", "/", ",");
    faults::failOpen(HKEY_CURRENT_USER, kInternational);
    // The step only returns the outcome; the messages and the end of the program wait for
    // reportRegistryOutcome.
    const RegistryOutcome outcome = InitParamEnvironnement();
    EXPECT_TRUE(outcome.mustEnd);
    EXPECT_TRUE(responder.messages().empty()); // left to the caller
    try {
        reportRegistryOutcome(outcome);
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& end) {
        // The end status must be nonzero.
        EXPECT_NE(end.status, 0);
    }
    // Two messages appear, the numbered error and then the administrator note, and the first is
    // titled Ovane.
    EXPECT_EQ(responder.texts(), QStringList({kError011, kNeedsAdministrator}));
    EXPECT_EQ(responder.messages().front().title, "Ovane");
    faults::clearFailures();
    // The open failed before any write, so the user's comma is untouched.
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDecimal"), ","); // nothing was forced
}

TEST_F(Regional, FreshProfileIsForcedWithoutMessages) {
    // The regional key exists in every profile, even with none of its values yet.
    reportRegistryOutcome(InitParamEnvironnement());
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(session().SavShortDate, "");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sShortDate"), "dd/MM/yyyy");
}

TEST_F(Regional, ValueThatCannotBeWrittenIsReportedAndTheRestGoesOn) {
    seedInternational("dd/MM/yyyy", "-", ",");
    // Only sDate fails: it keeps the user's dash and one update message appears, while the short
    // date and decimal are still forced.
    faults::failWrite(HKEY_CURRENT_USER, kInternational, "sDate");
    reportRegistryOutcome(InitParamEnvironnement());
    EXPECT_EQ(responder.texts(), QStringList({kUpdateFailed}));
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sShortDate"), "dd/MM/yyyy");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDate"), "-"); // as the user had it
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDecimal"), ".");

    // At the end too: the message, and the close goes on with the next value.
    responder.clear();
    faults::clearFailures();
    faults::failWrite(HKEY_CURRENT_USER, kInternational, "sShortDate");
    reportRegistryOutcome(RestaurParamEnvironnement());
    EXPECT_EQ(responder.texts(), QStringList({kUpdateFailed}));
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDecimal"), ",");
}

TEST_F(Regional, KeyThatCannotBeOpenedAtTheEndEndsTheProgram) {
    seedInternational("dd/MM/yyyy", "/", ",");
    reportRegistryOutcome(InitParamEnvironnement());
    faults::failOpen(HKEY_CURRENT_USER, kInternational);
    // An open failure at the end throws from reportRegistryOutcome and carries the end step's
    // error 012.
    EXPECT_THROW(reportRegistryOutcome(RestaurParamEnvironnement()), ProgramEnded);
    EXPECT_EQ(responder.texts(), QStringList({kError012, kNeedsAdministrator}));
}

TEST_F(Regional, AbsentValueIsWrittenBackEmpty) {
    ASSERT_TRUE(setText(HKEY_CURRENT_USER, kInternational, "sShortDate", "dd/MM/yyyy"));
    reportRegistryOutcome(InitParamEnvironnement());
    EXPECT_EQ(session().SavDecimal, "");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDecimal"), ".");
    reportRegistryOutcome(RestaurParamEnvironnement());
    // A value absent at start is saved as empty and written back as an existing empty value; it is
    // not deleted.
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kInternational, "sDecimal"));
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDecimal"), "");
}
