#include "report_card/compute/averages.h"

#include "shell/core/session.h"

namespace ovane {

double CalcMoyenneGenerale(const std::array<QString, 10>& captions) {
    const std::array<int16_t, 10> coefficients = session().CoefMatiere;
    // The sum is kept wider than the 16-bit coefficients so that no total can overflow.
    int32_t sum = 0;
    for (const int16_t c : coefficients)
        sum += c;
    if (sum == 0)
        return 0.0;
    double total = 0.0;
    for (size_t i = 0; i < captions.size(); ++i) {
        if (captions[i] == QLatin1String("N/A"))
            continue;
        bool ok = false;
        const double average = captions[i].toDouble(&ok); // "." is the decimal mark
        if (ok)
            total += average * coefficients[i];
    }
    return total / sum;
}

QString CalcAge(const QDate& birthDate) {
    const int n = clockDate().year() - birthDate.year();
    if (n == 1)
        return QStringLiteral("1 an");
    return QString::number(n) + QStringLiteral(" ans");
}

void AnnulerCoefficient(int16_t subject) {
    if (subject >= 1 && subject <= 10)
        session().CoefMatiere[static_cast<size_t>(subject - 1)] = 0;
}

} // namespace ovane
