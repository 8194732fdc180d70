// Opening the stock-phrase picker over a phrase file of 1 000, 10 000 and 100 000 phrases.
//
//   build/bin/bench_phrase_picker_bench --benchmark_repetitions=5
//   (add --benchmark_report_aggregates_only=true for the medians alone)
//
// BM_OpenPicker: the picker made, loaded and shown, its list read from the file, sorted and
// filled (as a double click on a box opens it), then closed. Its cost should grow as
// n log n: about 10 to 13 times from one size to the next.
// BM_DropTheList: the list of an open picker dropped down and closed again.

#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "report_card/window/frmAppreciation.h"
#include "shell/core/session.h"
#include "support/temp_home.h"
#include "support/window_controls.h"
#include "widgets_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace ovane;

namespace {

// Phrases of forty to seventy characters, accents and capitals mixed, in no order.
QByteArray phraseFile(int count) {
    static const char* const openings[] = {
        "Très bien",           "Élève sérieux",        "bon travail", "Des progrès",
        "Peut mieux faire",    "Ensemble fragile",     "Attention",   "À encourager",
        "Excellent trimestre", "Résultats irréguliers"};
    static const char* const endings[] = {
        "en calcul mental", "à l'écrit comme à l'oral", "malgré quelques étourderies",
        "il faut persévérer dans cette voie", "la lecture reste hésitante"};
    QRandomGenerator random(20240601);
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QString::fromUtf8(openings[random.bounded(10)]) + QStringLiteral(", ") +
                QString::fromUtf8(endings[random.bounded(5)]) +
                QStringLiteral(" (%1).\r\n").arg(random.bounded(1000000));
    }
    return text.toUtf8();
}

struct PhraseFolder {
    test::TempHome home;
    QTemporaryDir folder;

    explicit PhraseFolder(int count) {
        resetSession();
        session().CheminBase = QDir(folder.path()).filePath(QStringLiteral("Ovane.mdb"));
        QFile file(QDir(folder.path()).filePath(QStringLiteral("Appréciations.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(phraseFile(count)) < 0)
            qFatal("cannot write the phrase file");
    }
};

std::unique_ptr<frmAppreciation> openPicker() {
    auto picker = std::make_unique<frmAppreciation>();
    picker->setDeleteOnUnload(false);
    picker->Show(); // the list gets the focus and is filled
    QApplication::setActiveWindow(picker.get());
    QApplication::processEvents();
    return picker;
}

int listCount(const frmAppreciation& picker) {
    return test::control<forms::ComboBox>(picker, "text1")->ListCount();
}

void BM_OpenPicker(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PhraseFolder folder(count);
    forms::MsgBoxResponder responder;
    for (auto _ : state) {
        auto picker = openPicker();
        if (listCount(*picker) != count) {
            state.SkipWithError("the list was not filled");
            break;
        }
        picker->Unload();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_OpenPicker)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_DropTheList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PhraseFolder folder(count);
    forms::MsgBoxResponder responder;
    auto picker = openPicker();
    auto* list = test::control<forms::ComboBox>(*picker, "text1");
    if (list->ListCount() != count)
        state.SkipWithError("the list was not filled");
    for (auto _ : state) {
        list->showPopup();
        QApplication::processEvents();
        list->hidePopup();
        QApplication::processEvents();
    }
    picker->Unload();
}
BENCHMARK(BM_DropTheList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return ovane::bench::runWidgetBenchmarks(argc, argv);
}
