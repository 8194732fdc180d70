/*
 * Loads the figures of one report card. It fills session().CoefMatiere from the settings, computes
 * the ten subject averages in order and zeroes the coefficient of each subject without marks. It
 * then weighs the general average from the resulting captions. The coefficient reads must come
 * first, since AnnulerCoefficient and CalcMoyenneGenerale both work on the session's copy.
 */
#include "report_card/compute/card_results.h"

#include "report_card/compute/averages.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"

#include <cmath>

namespace ovane {

namespace {

// An average times ten on a gauge, rounded half to even.
int gaugeValue(float average) {
    // For example 12.25 gives 122.5, which rounds to 122.
    return static_cast<int>(std::nearbyint(average * 10.0f));
}

} // namespace

CardResults computeCardResults(int16_t pupil) {
    Session& s = session();
    for (size_t i = 0; i < kCoefficients.size(); ++i)
        s.CoefMatiere[i] = readSetting(kCoefficients[i]);

    CardResults results;
    std::array<QString, 10> captions;
    for (int i = 1; i <= 10; ++i) {
        const SubjectAverage average = CalcMoyenneMatiere(pupil, static_cast<int16_t>(i));
        SubjectLoad& subject = results.subjects[static_cast<size_t>(i - 1)];
        subject.datesInNoTrimester = average.datesInNoTrimester;
        subject.error = average.error;
        // -1 also comes back on a read error.
        if (average.value != -1.0f) {
            subject.result = {formats::formatOneDecimal(average.value), gaugeValue(average.value)};
        } else {
            subject.result = {QStringLiteral("N/A"), 0};
            AnnulerCoefficient(static_cast<int16_t>(i));
        }
        captions[static_cast<size_t>(i - 1)] = subject.result.caption;
    }
    const auto general = static_cast<float>(CalcMoyenneGenerale(captions));
    results.general = {formats::formatOneDecimal(general), gaugeValue(general)};
    return results;
}

} // namespace ovane
