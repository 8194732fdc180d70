// The load of a report card over ten school years of marks, beside the floor: one grouped
// query computing the same ten averages straight through SQLite.
//
//   bench_report_card_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// BM_ChargementBilan: one pupil's card as its "OK" computes it (coefficients, ten subject
// averages, general average, the saved appreciations), without the window.
// BM_Plancher: the ten averages in one prepared, grouped SQLite query.
// BM_BilansDUneClasse: the thirty cards of a class, one after the other.

#include "platform/db/database.h"
#include "report_card/compute/averages.h"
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

constexpr int kAnnees = 10;
constexpr int kElevesParClasse = 30;
constexpr int kNotesParMatiere = 66; // a mark every 4 to 5 days over the school year

const std::array<QString, 10> kCles = {"Français",          "Mathématiques", "Transversal",
                                       "Histoire",          "Géographie",    "Sciences naturelles",
                                       "Education civique", "E.P.S",         "Education musicale",
                                       "Art plastique"};

const QString kSqlBilan = QStringLiteral(
    "PARAMETERS Id Long, trim Text; SELECT [BILAN TRIMESTRIEL].id_eleve, [BILAN "
    "TRIMESTRIEL].Appreciation1, [BILAN TRIMESTRIEL].Appreciation2, [BILAN "
    "TRIMESTRIEL].Appreciation3, [BILAN TRIMESTRIEL].Appreciation4, [BILAN "
    "TRIMESTRIEL].Appreciation5, [BILAN TRIMESTRIEL].Appreciation6, [BILAN "
    "TRIMESTRIEL].Appreciation7, [BILAN TRIMESTRIEL].Appreciation8, [BILAN "
    "TRIMESTRIEL].Appreciation9, [BILAN TRIMESTRIEL].Appreciation10, [BILAN "
    "TRIMESTRIEL].Generale, [BILAN TRIMESTRIEL].Trim From [BILAN TRIMESTRIEL] WHERE ((([BILAN "
    "TRIMESTRIEL].id_eleve)=[Id]) AND (([BILAN TRIMESTRIEL].Trim)=[trim]));");

const char* kSqlPlancher =
    "SELECT EXAMENS.id_mat, avg(EXAMENS.note) FROM EXAMENS INNER JOIN ELEVES ON "
    "EXAMENS.id_eleve = ELEVES.id_eleve WHERE ELEVES.id_eleve = ?1 AND EXAMENS.id_mat BETWEEN 1 "
    "AND 10 AND EXAMENS.date >= ?2 AND EXAMENS.date <= ?3 AND ELEVES.id_classe = ?4 AND "
    "ELEVES.id_gpe = ?5 GROUP BY EXAMENS.id_mat";

void verifier(int rc, sqlite3* h) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(h));
}

// Ten school years, one class of 30 pupils each (1990-1991 to 1999-2000), ten subjects, a
// mark every few days in every subject; a saved card for each pupil of the last year.
struct Donnees {
    test::TempHome home;
    test::FixtureDb fixture;
    std::vector<int16_t> classe; // the pupils of the last class
    int notes = 0;

    Donnees() {
        sqlite3* h = fixture.db()->handle();
        const int prof = fixture.addTeacher("DUPONT", "Jean");
        verifier(sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr), h);
        sqlite3_stmt* eleve = nullptr;
        sqlite3_stmt* note = nullptr;
        sqlite3_stmt* bilan = nullptr;
        verifier(sqlite3_prepare_v2(h,
                                    "INSERT INTO ELEVES (Nom, \"Prénom\", \"date de naissance\", "
                                    "sexe, id_classe, id_gpe) VALUES (?1, ?2, ?3, 0, ?4, 'a')",
                                    -1, &eleve, nullptr),
                 h);
        verifier(sqlite3_prepare_v2(h,
                                    "INSERT INTO EXAMENS (date, id_mat, id_prof, id_eleve, note) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5)",
                                    -1, &note, nullptr),
                 h);
        verifier(sqlite3_prepare_v2(h,
                                    "INSERT INTO \"BILAN TRIMESTRIEL\" (id_eleve, id_classe, Trim, "
                                    "Generale, Appreciation1) VALUES (?1, ?2, ?3, ?4, ?5)",
                                    -1, &bilan, nullptr),
                 h);
        for (int a = 0; a < kAnnees; ++a) {
            const int annee = 1990 + a;
            const QByteArray idClasse = QStringLiteral("CM1-%1").arg(annee).toUtf8();
            fixture.addClass(QString::fromUtf8(idClasse), prof);
            for (int e = 0; e < kElevesParClasse; ++e) {
                const QByteArray nom =
                    QStringLiteral("ELEVE%1").arg(e, 2, 10, QLatin1Char('0')).toUtf8();
                sqlite3_bind_text(eleve, 1, nom.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(eleve, 2, "Prénom", -1, SQLITE_STATIC);
                const QByteArray naissance =
                    QDate(annee - 9, 1 + e % 12, 1 + e % 28).toString(Qt::ISODate).toUtf8();
                sqlite3_bind_text(eleve, 3, naissance.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(eleve, 4, idClasse.constData(), -1, SQLITE_TRANSIENT);
                verifier(sqlite3_step(eleve), h);
                sqlite3_reset(eleve);
                const auto id = static_cast<int>(sqlite3_last_insert_rowid(h));
                if (a == kAnnees - 1)
                    classe.push_back(static_cast<int16_t>(id));
                for (int m = 1; m <= 10; ++m) {
                    for (int k = 0; k < kNotesParMatiere; ++k) {
                        const QDate jour = QDate(annee, 9, 1).addDays((k * 9 + m + e) % 300);
                        const QByteArray texte = jour.toString(Qt::ISODate).toUtf8();
                        sqlite3_bind_text(note, 1, texte.constData(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_int(note, 2, m);
                        sqlite3_bind_int(note, 3, prof);
                        sqlite3_bind_int(note, 4, id);
                        sqlite3_bind_double(note, 5, (k * 7 + m * 3 + e) % 21);
                        verifier(sqlite3_step(note), h);
                        sqlite3_reset(note);
                        ++notes;
                    }
                }
                if (a == kAnnees - 1) {
                    sqlite3_bind_int(bilan, 1, id);
                    sqlite3_bind_text(bilan, 2, idClasse.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(bilan, 3, "Trimestre 1 1999-2000", -1, SQLITE_STATIC);
                    sqlite3_bind_text(bilan, 4, "Bon trimestre\r\n#b", -1, SQLITE_STATIC);
                    sqlite3_bind_text(bilan, 5, "Des progrès\r\n#r", -1, SQLITE_STATIC);
                    verifier(sqlite3_step(bilan), h);
                    sqlite3_reset(bilan);
                }
            }
        }
        sqlite3_finalize(eleve);
        sqlite3_finalize(note);
        sqlite3_finalize(bilan);
        verifier(sqlite3_exec(h, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr), h);

        // The teacher logged in on trimester 1 of 1999-2000, started on 15/12/1999.
        resetSession();
        Session& s = session();
        s.CheminBase = fixture.path();
        s.GroupeCourant = "a";
        s.ClasseCourante = "CM1-1999";
        s.NomProfConnecte = "DUPONT";
        s.IdProfConnecte = static_cast<int16_t>(prof);
        s.DebutPeriode = QDate(1999, 9, 1);
        s.DateJour = QDate(1999, 12, 15);
        s.TrimestreChoisi = "Trimestre 1 1999-2000";
        setClockDate(QDate(1999, 12, 15));
    }
};

Donnees& donnees() {
    static Donnees d;
    return d;
}

// What one card's "OK" computes for a pupil: the ten averages (as labels), the general
// average and the saved appreciations.
struct Bilan {
    std::array<QString, 10> moyennes;
    double generale = 0;
    QString appreciationGenerale;
};

Bilan chargerBilan(int16_t eleve) {
    Session& s = session();
    Bilan b;
    for (size_t i = 0; i < kCles.size(); ++i) {
        const auto coef = formats::toInt16(test::storedSetting(kCles[i], QStringLiteral("1")));
        s.CoefMatiere[i] = coef ? *coef : int16_t{1};
    }
    for (int i = 1; i <= 10; ++i) {
        const SubjectAverage moyenne = CalcMoyenneMatiere(eleve, static_cast<int16_t>(i));
        if (!moyenne.error.isEmpty())
            throw std::runtime_error(moyenne.error.toStdString());
        const float m = moyenne.value;
        if (m != -1.0f) {
            b.moyennes[static_cast<size_t>(i - 1)] = formats::formatOneDecimal(m);
        } else {
            b.moyennes[static_cast<size_t>(i - 1)] = QStringLiteral("N/A");
            AnnulerCoefficient(static_cast<int16_t>(i));
        }
    }
    b.generale = CalcMoyenneGenerale(b.moyennes);

    auto base = db::Database::open(s.CheminBase);
    auto requete = base->createQueryDef(kSqlBilan);
    requete.setParameter(QStringLiteral("ID"), static_cast<int>(eleve));
    requete.setParameter(QStringLiteral("Trim"), s.TrimestreChoisi);
    auto bilan = requete.openRecordset();
    if (!bilan->eof()) {
        for (int c = 0; c < bilan->fieldCount(); ++c)
            benchmark::DoNotOptimize(bilan->field(c));
        b.appreciationGenerale = bilan->field(QStringLiteral("Generale")).toString();
    }
    bilan->close();
    requete.close();
    return b;
}

// The floor: the ten averages of a pupil in one grouped query, prepared once.
class Plancher {
public:
    explicit Plancher(sqlite3* h) : h_(h) {
        verifier(sqlite3_prepare_v2(h, kSqlPlancher, -1, &stmt_, nullptr), h);
    }
    ~Plancher() { sqlite3_finalize(stmt_); }
    std::array<double, 10> moyennes(int eleve) {
        std::array<double, 10> out;
        out.fill(-1);
        sqlite3_bind_int(stmt_, 1, eleve);
        sqlite3_bind_text(stmt_, 2, "1999-09-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt_, 3, "1999-12-15", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt_, 4, "CM1-1999", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt_, 5, "a", -1, SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            const int mat = sqlite3_column_int(stmt_, 0);
            if (mat >= 1 && mat <= 10)
                out[static_cast<size_t>(mat - 1)] = sqlite3_column_double(stmt_, 1);
        }
        verifier(rc, h_);
        sqlite3_reset(stmt_);
        return out;
    }

private:
    sqlite3* h_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The card and the floor agree on the pupil's averages, or the comparison means nothing.
void verifierAccord() {
    Donnees& d = donnees();
    Plancher plancher(d.fixture.db()->handle());
    const int16_t eleve = d.classe.front();
    const Bilan b = chargerBilan(eleve);
    const auto attendu = plancher.moyennes(eleve);
    for (size_t i = 0; i < 10; ++i) {
        const QString texte = attendu[i] < 0
                                  ? QStringLiteral("N/A")
                                  : formats::formatOneDecimal(static_cast<float>(attendu[i]));
        if (texte != b.moyennes[i])
            throw std::runtime_error("the card and the floor disagree on subject " +
                                     std::to_string(i + 1));
    }
    if (b.appreciationGenerale.isEmpty())
        throw std::runtime_error("the saved appreciation was not found");
}

void BM_ChargementBilan(benchmark::State& state) {
    Donnees& d = donnees();
    const int16_t eleve = d.classe[d.classe.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(chargerBilan(eleve));
    state.counters["notes"] = d.notes;
}
BENCHMARK(BM_ChargementBilan)->Unit(benchmark::kMicrosecond);

void BM_Plancher(benchmark::State& state) {
    Donnees& d = donnees();
    Plancher plancher(d.fixture.db()->handle());
    const int16_t eleve = d.classe[d.classe.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(plancher.moyennes(eleve));
}
BENCHMARK(BM_Plancher)->Unit(benchmark::kMicrosecond);

void BM_BilansDUneClasse(benchmark::State& state) {
    Donnees& d = donnees();
    for (auto _ : state)
        for (const int16_t eleve : d.classe)
            benchmark::DoNotOptimize(chargerBilan(eleve));
    // Cards per second; its inverse is the time of one card.
    state.counters["bilans_par_s"] = benchmark::Counter(
        static_cast<double>(d.classe.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BilansDUneClasse)->Unit(benchmark::kMillisecond);

// Where a card's time goes, one subject average at a time.

// One CalcMoyenneMatiere call, as the card makes ten.
void BM_UneMoyenne(benchmark::State& state) {
    Donnees& d = donnees();
    const int16_t eleve = d.classe[d.classe.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcMoyenneMatiere(eleve, 1));
}
BENCHMARK(BM_UneMoyenne)->Unit(benchmark::kMicrosecond);

// Its settings: the six period settings and the three trimester labels it asks for.
void BM_ReglagesDUneMoyenne(benchmark::State& state) {
    donnees();
    const QDate debut = session().DebutPeriode;
    const QDate jour = session().DateJour;
    for (auto _ : state) {
        for (const char* cle : {"Flag_option_duree", "date_debut", "date_fin", "Date_fin_trim1",
                                "Date_fin_trim2", "Date_fin_trim3"})
            benchmark::DoNotOptimize(test::storedSetting(QString::fromLatin1(cle), QString()));
        benchmark::DoNotOptimize(CalcTrimEnCour(debut));
        benchmark::DoNotOptimize(CalcTrimEnCour(jour));
    }
}
BENCHMARK(BM_ReglagesDUneMoyenne)->Unit(benchmark::kMicrosecond);

// Its query through the engine: open, translate and prepare the parameter query, run it.
void BM_RequeteDUneMoyenne(benchmark::State& state) {
    Donnees& d = donnees();
    const int eleve = d.classe[d.classe.size() / 2];
    const QString sql = QStringLiteral(
        "PARAMETERS elev Long, mat Short, date1 DateTime, date2 DateTime, classe Text, [group] "
        "Text; SELECT Avg(EXAMENS.note) AS MoyenneDenote FROM EXAMENS INNER JOIN ELEVES ON "
        "EXAMENS.id_eleve = ELEVES.id_eleve WHERE (((ELEVES.id_eleve)=[elev]) AND "
        "((EXAMENS.id_mat)=[mat]) AND ((EXAMENS.date)>=[date1] And (EXAMENS.date)<=[date2]) AND "
        "((ELEVES.id_classe)=[classe]) AND ((ELEVES.id_gpe)=[group]));");
    for (auto _ : state) {
        auto base = db::Database::open(session().CheminBase);
        auto q = base->createQueryDef(sql);
        q.setParameter("elev", eleve);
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
BENCHMARK(BM_RequeteDUneMoyenne)->Unit(benchmark::kMicrosecond);

// The same average straight through SQLite, prepared at each call.
void BM_RequeteDUneMoyenneSqlite(benchmark::State& state) {
    Donnees& d = donnees();
    sqlite3* h = d.fixture.db()->handle();
    const int eleve = d.classe[d.classe.size() / 2];
    const char* sql =
        "SELECT avg(EXAMENS.note) FROM EXAMENS INNER JOIN ELEVES ON EXAMENS.id_eleve = "
        "ELEVES.id_eleve WHERE ELEVES.id_eleve = ?1 AND EXAMENS.id_mat = 1 AND EXAMENS.date >= "
        "'1999-09-01' AND EXAMENS.date <= '1999-12-15' AND ELEVES.id_classe = 'CM1-1999' AND "
        "ELEVES.id_gpe = 'a'";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        verifier(sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr), h);
        sqlite3_bind_int(stmt, 1, eleve);
        verifier(sqlite3_step(stmt), h);
        benchmark::DoNotOptimize(sqlite3_column_double(stmt, 0));
        sqlite3_finalize(stmt);
    }
}
BENCHMARK(BM_RequeteDUneMoyenneSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        verifierAccord();
        std::fprintf(stderr, "%d marks, %zu pupils in the class\n", donnees().notes,
                     donnees().classe.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "set-up failed: %s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
