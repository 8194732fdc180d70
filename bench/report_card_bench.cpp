// The load of a report card over ten school years of marks, beside the floor: one grouped
// query computing the same ten averages straight through SQLite.
//
//   bench_report_card_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// BM_LoadCard: one pupil's card as its "OK" computes it (coefficients, ten subject
// averages, general average, the saved appreciations), without the window.
// BM_Floor: the ten averages in one prepared, grouped SQLite query.
// BM_CardsOfAClass: the thirty cards of a class, one after the other.

#include "platform/db/database.h"
#include "report_card/compute/averages.h"
#include "report_card/compute/card_results.h"
#include "report_card/compute/saved_card_query.h"
#include "shell/core/calendar.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "support/fixture_db.h"
#include "support/stored_settings.h"
#include "support/temp_home.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace ovane;

namespace {

// One class per school year, 1990 to 1999; only the last year's pupils go into lastClass and the
// session.
constexpr int kYears = 10;
constexpr int kPupilsPerClass = 30;
// With ten years, 30 pupils and ten subjects this makes 10 × 30 × 10 × 66 = 198 000 marks, the
// figure markCount reports.
constexpr int kMarksPerSubject = 66; // a mark every 4 to 5 days over the school year

// ?1 is the pupil, ?2 and ?3 the inclusive date bounds as ISO text, ?4 the class and ?5 the group.
// Grouping by subject gives at most ten rows, and a subject with no mark in range gives none.
const char* kSqlFloor =
    "SELECT EXAMENS.id_mat, avg(EXAMENS.note) FROM EXAMENS INNER JOIN ELEVES ON "
    "EXAMENS.id_eleve = ELEVES.id_eleve WHERE ELEVES.id_eleve = ?1 AND EXAMENS.id_mat BETWEEN 1 "
    "AND 10 AND EXAMENS.date >= ?2 AND EXAMENS.date <= ?3 AND ELEVES.id_classe = ?4 AND "
    "ELEVES.id_gpe = ?5 GROUP BY EXAMENS.id_mat";

// SQLITE_DONE and SQLITE_ROW count as success so that step results can pass through too. Any other
// code throws with the connection's message, which main catches when the data is first built
// inside checkAgreement.
void check(int rc, sqlite3* h) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(h));
}

// Ten school years, one class of 30 pupils each (1990-1991 to 1999-2000), ten subjects, a
// mark every few days in every subject; a saved card for each pupil of the last year.
struct SchoolYears {
    // Members are built in declaration order, so home exists before fixture and is destroyed after
    // it.
    test::TempHome home;
    test::FixtureDb fixture;
    // The ids of the 30 pupils of 1999, in insertion order, narrowed to int16_t as
    // computeCardResults and CalcMoyenneMatiere take them.
    std::vector<int16_t> lastClass; // the pupils of the last class
    int markCount = 0;

    // Everything goes in one transaction, through three statements prepared once and rebound for
    // each row; ANALYZE after the commit gives the planner statistics on the full tables.
    SchoolYears() {
        sqlite3* h = fixture.db()->handle();
        const int teacherId = fixture.addTeacher("DUPONT", "Jean");
        check(sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr), h);
        sqlite3_stmt* pupil = nullptr;
        sqlite3_stmt* mark = nullptr;
        sqlite3_stmt* saved = nullptr;
        check(sqlite3_prepare_v2(h,
                                 "INSERT INTO ELEVES (Nom, \"Prénom\", \"date de naissance\", "
                                 "sexe, id_classe, id_gpe) VALUES (?1, ?2, ?3, 0, ?4, 'a')",
                                 -1, &pupil, nullptr),
              h);
        check(sqlite3_prepare_v2(h,
                                 "INSERT INTO EXAMENS (date, id_mat, id_prof, id_eleve, note) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5)",
                                 -1, &mark, nullptr),
              h);
        check(sqlite3_prepare_v2(h,
                                 "INSERT INTO \"BILAN TRIMESTRIEL\" (id_eleve, id_classe, Trim, "
                                 "Generale, Appreciation1) VALUES (?1, ?2, ?3, ?4, ?5)",
                                 -1, &saved, nullptr),
              h);
        for (int a = 0; a < kYears; ++a) {
            const int year = 1990 + a;
            // For a = 9 this is "CM1-1999", the class the session and the floor query use.
            const QByteArray classId = QStringLiteral("CM1-%1").arg(year).toUtf8();
            fixture.addClass(QString::fromUtf8(classId), teacherId);
            for (int e = 0; e < kPupilsPerClass; ++e) {
                // ELEVE00 to ELEVE29, padded to two digits with zeros.
                const QByteArray name =
                    QStringLiteral("ELEVE%1").arg(e, 2, 10, QLatin1Char('0')).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy text from QByteArrays that die before the
                // step runs; the literals can stay SQLITE_STATIC.
                sqlite3_bind_text(pupil, 1, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(pupil, 2, "Prénom", -1, SQLITE_STATIC);
                // Nine years before the class year, month 1 + e % 12, day 1 + e % 28; capping the
                // day at 28 keeps every month valid. For e = 13 in 1999: 1990-02-14.
                const QByteArray birthDate =
                    QDate(year - 9, 1 + e % 12, 1 + e % 28).toString(Qt::ISODate).toUtf8();
                sqlite3_bind_text(pupil, 3, birthDate.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(pupil, 4, classId.constData(), -1, SQLITE_TRANSIENT);
                check(sqlite3_step(pupil), h);
                sqlite3_reset(pupil);
                // Read right after the step, this is the new pupil's id, the key of its marks and
                // its saved card.
                const auto id = static_cast<int>(sqlite3_last_insert_rowid(h));
                if (a == kYears - 1)
                    lastClass.push_back(static_cast<int16_t>(id));
                for (int m = 1; m <= 10; ++m) {
                    for (int k = 0; k < kMarksPerSubject; ++k) {
                        // Offsets from 1 September stay below 300 days. For k = 0, m = 1, e = 0
                        // the offset is 1, giving 1999-09-02; only offsets up to 105 fall in the 1
                        // September to 15 December period.
                        const QDate day = QDate(year, 9, 1).addDays((k * 9 + m + e) % 300);
                        const QByteArray text = day.toString(Qt::ISODate).toUtf8();
                        sqlite3_bind_text(mark, 1, text.constData(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_int(mark, 2, m);
                        sqlite3_bind_int(mark, 3, teacherId);
                        sqlite3_bind_int(mark, 4, id);
                        // A mark from 0 to 20; for k = 1, m = 2, e = 3: (7 + 6 + 3) % 21 = 16.
                        sqlite3_bind_double(mark, 5, (k * 7 + m * 3 + e) % 21);
                        check(sqlite3_step(mark), h);
                        sqlite3_reset(mark);
                        ++markCount;
                    }
                }
                // Only the last year's pupils get a saved card, under the trimester label the
                // session names, so loadCard's query finds it.
                if (a == kYears - 1) {
                    sqlite3_bind_int(saved, 1, id);
                    sqlite3_bind_text(saved, 2, classId.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(saved, 3, "Trimestre 1 1999-2000", -1, SQLITE_STATIC);
                    sqlite3_bind_text(saved, 4, "Bon trimestre\r\n#b", -1, SQLITE_STATIC);
                    sqlite3_bind_text(saved, 5, "Des progrès\r\n#r", -1, SQLITE_STATIC);
                    check(sqlite3_step(saved), h);
                    sqlite3_reset(saved);
                }
            }
        }
        sqlite3_finalize(pupil);
        sqlite3_finalize(mark);
        sqlite3_finalize(saved);
        // Both statements run in this one call, in order.
        check(sqlite3_exec(h, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr), h);

        // The teacher logged in on trimester 1 of 1999-2000, started on 15/12/1999.
        resetSession();
        // The period start and today match the bounds the Floor binds, so card and floor average
        // the same marks.
        Session& s = session();
        s.CheminBase = fixture.path();
        s.GroupeCourant = "a";
        s.ClasseCourante = "CM1-1999";
        s.NomProfConnecte = "DUPONT";
        s.IdProfConnecte = static_cast<int16_t>(teacherId);
        s.DebutPeriode = QDate(1999, 9, 1);
        s.DateJour = QDate(1999, 12, 15);
        s.TrimestreChoisi = "Trimestre 1 1999-2000";
        setClockDate(QDate(1999, 12, 15));
    }
};

// A function-local static: built once, on the first call, which main makes through checkAgreement
// before any benchmark, so the build is never timed.
SchoolYears& schoolYears() {
    static SchoolYears d;
    return d;
}

// What one card's "OK" computes for a pupil: the ten averages (as labels), the general
// average and the saved appreciations.
struct CardValues {
    std::array<QString, 10> averages;
    QString general;
    QString generalAppreciation;
};

// The database is opened again on every call, so each card's time includes opening it. The first
// subject that reports an error throws. Averages are kept as their captions, so agreement is
// checked on the text shown.
CardValues loadCard(int16_t pupil) {
    Session& s = session();
    CardValues b;
    const CardResults results = computeCardResults(pupil);
    // Index i holds subject i + 1.
    for (size_t i = 0; i < results.subjects.size(); ++i) {
        if (!results.subjects[i].error.isEmpty())
            throw std::runtime_error(results.subjects[i].error.toStdString());
        b.averages[i] = results.subjects[i].result.caption;
    }
    b.general = results.general.caption;

    auto database = db::Database::open(s.CheminBase);
    auto query = database->createQueryDef(kSqlSavedCard);
    query.setParameter(QStringLiteral("ID"), static_cast<int>(pupil));
    query.setParameter(QStringLiteral("Trim"), s.TrimestreChoisi);
    auto saved = query.openRecordset();
    // Every field passes through DoNotOptimize so fetching the whole row is counted. With no saved
    // row the appreciation stays empty, which checkAgreement treats as failure.
    if (!saved->eof()) {
        for (int c = 0; c < saved->fieldCount(); ++c)
            benchmark::DoNotOptimize(saved->field(c));
        b.generalAppreciation = saved->field(QStringLiteral("Generale")).toString();
    }
    saved->close();
    query.close();
    return b;
}

// The floor: the ten averages of a pupil in one grouped query, prepared once.
class Floor {
public:
    // Prepared once; each averages call only rebinds, steps and resets.
    explicit Floor(sqlite3* h) : h_(h) {
        check(sqlite3_prepare_v2(h, kSqlFloor, -1, &stmt_, nullptr), h);
    }
    ~Floor() { sqlite3_finalize(stmt_); }
    // A subject with no row keeps −1, which checkAgreement shows as "N/A". Ids outside 1 to 10 are
    // skipped before indexing.
    std::array<double, 10> averages(int pupil) {
        std::array<double, 10> out;
        out.fill(-1);
        sqlite3_bind_int(stmt_, 1, pupil);
        sqlite3_bind_text(stmt_, 2, "1999-09-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt_, 3, "1999-12-15", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt_, 4, "CM1-1999", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt_, 5, "a", -1, SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            const int subject = sqlite3_column_int(stmt_, 0);
            if (subject >= 1 && subject <= 10)
                out[static_cast<size_t>(subject - 1)] = sqlite3_column_double(stmt_, 1);
        }
        // The loop leaves on SQLITE_DONE or an error, and check throws only on the error.
        check(rc, h_);
        // Reset so that the next call can bind and run again.
        sqlite3_reset(stmt_);
        return out;
    }

private:
    sqlite3* h_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The card and the floor agree on the pupil's averages, or the comparison means nothing.
void checkAgreement() {
    SchoolYears& d = schoolYears();
    Floor floor(d.fixture.db()->handle());
    const int16_t pupil = d.lastClass.front();
    const CardValues b = loadCard(pupil);
    const auto expected = floor.averages(pupil);
    for (size_t i = 0; i < 10; ++i) {
        const QString text = expected[i] < 0
                                 ? QStringLiteral("N/A")
                                 : formats::formatOneDecimal(static_cast<float>(expected[i]));
        if (text != b.averages[i])
            throw std::runtime_error("the card and the floor disagree on subject " +
                                     std::to_string(i + 1));
    }
    if (b.generalAppreciation.isEmpty())
        throw std::runtime_error("the saved appreciation was not found");
}

void BM_LoadCard(benchmark::State& state) {
    SchoolYears& d = schoolYears();
    // The middle pupil, index 15 of 30.
    const int16_t pupil = d.lastClass[d.lastClass.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(loadCard(pupil));
    // Reports the size of the data beside the time.
    state.counters["marks"] = d.markCount;
}
BENCHMARK(BM_LoadCard)->Unit(benchmark::kMicrosecond);

void BM_Floor(benchmark::State& state) {
    SchoolYears& d = schoolYears();
    Floor floor(d.fixture.db()->handle());
    const int16_t pupil = d.lastClass[d.lastClass.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.averages(pupil));
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);

// One iteration is all 30 cards. kIsIterationInvariantRate multiplies 30 by the iterations and
// divides by the time, giving cards per second.
void BM_CardsOfAClass(benchmark::State& state) {
    SchoolYears& d = schoolYears();
    for (auto _ : state)
        for (const int16_t pupil : d.lastClass)
            benchmark::DoNotOptimize(loadCard(pupil));
    // Cards per second; its inverse is the time of one card.
    state.counters["cards_per_s"] = benchmark::Counter(
        static_cast<double>(d.lastClass.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CardsOfAClass)->Unit(benchmark::kMillisecond);

// Where a card's time goes, one subject average at a time.

// One CalcMoyenneMatiere call, as the card makes ten.
void BM_OneAverage(benchmark::State& state) {
    SchoolYears& d = schoolYears();
    const int16_t pupil = d.lastClass[d.lastClass.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcMoyenneMatiere(pupil, 1));
}
BENCHMARK(BM_OneAverage)->Unit(benchmark::kMicrosecond);

// Its settings: the six period settings and the three trimester labels it asks for.
void BM_SettingsOfAnAverage(benchmark::State& state) {
    // Called for its side effect: the data and session exist before the period dates are read.
    schoolYears();
    const QDate start = session().DebutPeriode;
    const QDate day = session().DateJour;
    for (auto _ : state) {
        for (const char* key : {"Flag_option_duree", "date_debut", "date_fin", "Date_fin_trim1",
                                "Date_fin_trim2", "Date_fin_trim3"})
            benchmark::DoNotOptimize(test::storedSetting(QString::fromLatin1(key), QString()));
        benchmark::DoNotOptimize(CalcTrimEnCour(start));
        benchmark::DoNotOptimize(CalcTrimEnCour(day));
    }
}
BENCHMARK(BM_SettingsOfAnAverage)->Unit(benchmark::kMicrosecond);

// Its query through the engine: open, translate and prepare the parameter query, run it.
void BM_QueryOfAnAverage(benchmark::State& state) {
    SchoolYears& d = schoolYears();
    const int pupil = d.lastClass[d.lastClass.size() / 2];
    const QString sql = QStringLiteral(
        "PARAMETERS elev Long, mat Short, date1 DateTime, date2 DateTime, classe Text, [group] "
        "Text; SELECT Avg(EXAMENS.note) AS MoyenneDenote FROM EXAMENS INNER JOIN ELEVES ON "
        "EXAMENS.id_eleve = ELEVES.id_eleve WHERE (((ELEVES.id_eleve)=[elev]) AND "
        "((EXAMENS.id_mat)=[mat]) AND ((EXAMENS.date)>=[date1] And (EXAMENS.date)<=[date2]) AND "
        "((ELEVES.id_classe)=[classe]) AND ((ELEVES.id_gpe)=[group]));");
    // Opening, creating the query and binding are all inside the loop, so each is timed on every
    // run.
    for (auto _ : state) {
        auto database = db::Database::open(session().CheminBase);
        auto q = database->createQueryDef(sql);
        q.setParameter("elev", pupil);
        q.setParameter("mat", 1);
        q.setParameter("date1", QDate(1999, 9, 1));
        q.setParameter("date2", QDate(1999, 12, 15));
        q.setParameter("classe", QStringLiteral("CM1-1999"));
        q.setParameter("group", QStringLiteral("a"));
        auto rs = q.openRecordset();
        benchmark::DoNotOptimize(rs->field(0));
        rs->close();
        q.close();
    }
}
BENCHMARK(BM_QueryOfAnAverage)->Unit(benchmark::kMicrosecond);

// The same average straight through SQLite, prepared at each call.
void BM_QueryOfAnAverageSqlite(benchmark::State& state) {
    SchoolYears& d = schoolYears();
    sqlite3* h = d.fixture.db()->handle();
    const int pupil = d.lastClass[d.lastClass.size() / 2];
    const char* sql =
        "SELECT avg(EXAMENS.note) FROM EXAMENS INNER JOIN ELEVES ON EXAMENS.id_eleve = "
        "ELEVES.id_eleve WHERE ELEVES.id_eleve = ?1 AND EXAMENS.id_mat = 1 AND EXAMENS.date >= "
        "'1999-09-01' AND EXAMENS.date <= '1999-12-15' AND ELEVES.id_classe = 'CM1-1999' AND "
        "ELEVES.id_gpe = 'a'";
    // Preparing is inside the loop and only the pupil is bound, the rest being literals; this is
    // the direct counterpart of BM_QueryOfAnAverage.
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        check(sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr), h);
        sqlite3_bind_int(stmt, 1, pupil);
        check(sqlite3_step(stmt), h);
        benchmark::DoNotOptimize(sqlite3_column_double(stmt, 0));
        sqlite3_finalize(stmt);
    }
}
BENCHMARK(BM_QueryOfAnAverageSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

// QCoreApplication exists before any Qt call the set-up makes. Arguments left over after
// benchmark::Initialize end the run with 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        // Builds the shared data and checks that card and floor agree before any timing; a failure
        // stops the program with 1.
        checkAgreement();
        std::fprintf(stderr, "%d marks, %zu pupils in the class\n", schoolYears().markCount,
                     schoolYears().lastClass.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "set-up failed: %s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
