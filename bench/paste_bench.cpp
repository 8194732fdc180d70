// Pasting a list of 1 000 pupils into the pupil grid (each line becomes a row written to
// ELEVES), over a fresh database each time.

#include <QMdiSubWindow>

#include "platform/forms/msgbox.h"
#include "records/frmGrilleEleve.h"
#include "shell/core/session.h"
#include "support/fixture_db.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString pupilList(int lines) {
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("nom%1\tprénom%1\t%2/05/2015\r\n").arg(i).arg(1 + i % 28);
    return text;
}

void BM_PasteThousandPupils(benchmark::State& state) {
    const QString text = pupilList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<ovane::test::TempHome>();
        auto fx = std::make_unique<ovane::test::FixtureDb>();
        ovane::forms::MsgBoxResponder responder;
        ovane::resetSession();
        ovane::Session& s = ovane::session();
        const int prof = fx->addTeacher(QStringLiteral("DURAND"), QStringLiteral("Anne"));
        fx->addClass(QStringLiteral("CE1"), prof);
        s.CheminBase = fx->path();
        s.NomProfConnecte = QStringLiteral("DURAND");
        s.IdProfConnecte = static_cast<int16_t>(prof);
        s.ClasseCourante = QStringLiteral("CE1");
        s.GroupeCourant = QStringLiteral("a");
        s.LargeurMain = 14400;
        s.HauteurMain = 10900;
        auto* form = new ovane::frmGrilleEleve;
        form->Show();
        QApplication::clipboard()->setText(text);
        state.ResumeTiming();

        form->CollerEleves();

        state.PauseTiming();
        if (form->Data1 == nullptr)
            state.SkipWithError("no grid");
        delete form;
        fx.reset();
        home.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteThousandPupils)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
