// Pasting a list of 1 000 pupils into the pupil grid (the whole list written to ELEVES in one
// transaction and shown in the grid), over a fresh database each time, beside its floor: the
// same rows inserted by one prepared SQLite statement in one transaction.
//
//   build/bin/bench_paste_bench --benchmark_repetitions=5
//
// The ratio of the two medians is the cost of going through the grid and the engine.

#include <QMdiSubWindow>

#include "platform/forms/msgbox.h"
#include "platform/grid/data_control.h"
#include "records/common/name_case.h"
#include "records/grids/frmGrilleEleve.h"
#include "shell/core/session.h"
#include "support/fixture_db.h"
#include "support/temp_home.h"
#include "support/window_controls.h"
#include "widgets_main.h"

#include <QApplication>
#include <QClipboard>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

struct Pupil {
    QString name, firstName, birthDate;
};

std::vector<Pupil> pupils(int count) {
    std::vector<Pupil> out;
    for (int i = 0; i < count; ++i)
        out.push_back({QStringLiteral("nom%1").arg(i), QStringLiteral("prénom%1").arg(i),
                       QStringLiteral("%1/05/2015").arg(1 + i % 28, 2, 10, QChar(u'0'))});
    return out;
}

QString pupilList(const std::vector<Pupil>& list) {
    QString text;
    for (const Pupil& p : list)
        text += p.name + u'\t' + p.firstName + u'\t' + p.birthDate + QStringLiteral("\r\n");
    return text;
}

// A teacher logged in on CE1, group "a", over a fresh database and settings folder.
struct Setup {
    ovane::test::TempHome home;
    ovane::test::FixtureDb fx;
    ovane::forms::MsgBoxResponder responder;

    Setup() {
        ovane::resetSession();
        ovane::Session& s = ovane::session();
        const int teacherId = fx.addTeacher(QStringLiteral("DURAND"), QStringLiteral("Anne"));
        fx.addClass(QStringLiteral("CE1"), teacherId);
        s.CheminBase = fx.path();
        s.NomProfConnecte = QStringLiteral("DURAND");
        s.IdProfConnecte = static_cast<int16_t>(teacherId);
        s.ClasseCourante = QStringLiteral("CE1");
        s.GroupeCourant = QStringLiteral("a");
        s.LargeurMain = 14400;
        s.HauteurMain = 10900;
    }
};

void BM_PasteThousandPupils(benchmark::State& state) {
    const QString text = pupilList(pupils(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<Setup>();
        auto* form = new ovane::frmGrilleEleve;
        form->Show();
        QApplication::clipboard()->setText(text);
        state.ResumeTiming();

        form->CollerEleves();

        state.PauseTiming();
        if (ovane::test::control<ovane::grid::DataControl>(*form, "Data1")->recordCount() !=
            state.range(0))
            state.SkipWithError("the list was not pasted whole");
        delete form;
        setup.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the rows the paste writes (names normalised, dates as stored, worked out
// beforehand), by one prepared statement in one transaction on the file's own connection.
void BM_InsertThousandPupilsFloor(benchmark::State& state) {
    std::vector<std::array<QByteArray, 3>> rows;
    for (const Pupil& p : pupils(static_cast<int>(state.range(0))))
        rows.push_back({ovane::toCapitals(p.name).toUtf8(), ovane::capitalise(p.firstName).toUtf8(),
                        QDate::fromString(p.birthDate, QStringLiteral("dd/MM/yyyy"))
                            .toString(Qt::ISODate)
                            .toUtf8()});
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<Setup>();
        sqlite3* db = setup->fx.db()->handle();
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO ELEVES (Nom, Prénom, \"date de naissance\", id_classe, "
                           "id_gpe) VALUES (?1, ?2, ?3, 'CE1', 'a')",
                           -1, &insert, nullptr);
        for (const auto& row : rows) {
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_text(insert, i + 1, row[i].constData(), -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        state.PauseTiming();
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ELEVES", -1, &count, nullptr);
        if (sqlite3_step(count) != SQLITE_ROW || sqlite3_column_int(count, 0) != state.range(0))
            state.SkipWithError("the rows were not inserted");
        sqlite3_finalize(count);
        setup.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_PasteThousandPupils)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertThousandPupilsFloor)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return ovane::bench::runWidgetBenchmarks(argc, argv);
}
