#include "report_card/compute/averages.h"

#include "shell/core/session.h"

namespace ovane {

double CalcMoyenneGenerale(const std::array<QString, 10>& captions) {
    const std::array<int16_t, 10> coefs = session().CoefMatiere;
    // The sum is kept wider than the 16-bit coefficients so that no total can overflow.
    int32_t somme = 0;
    for (const int16_t c : coefs)
        somme += c;
    if (somme == 0)
        return 0.0;
    double total = 0.0;
    for (size_t i = 0; i < captions.size(); ++i) {
        if (captions[i] == QLatin1String("N/A"))
            continue;
        bool ok = false;
        const double moyenne = captions[i].toDouble(&ok); // "." is the decimal mark
        if (ok)
            total += moyenne * coefs[i];
    }
    return total / somme;
}

QString CalcAge(const QDate& naissance) {
    const int n = clockDate().year() - naissance.year();
    if (n == 1)
        return QStringLiteral("1 an");
    return QString::number(n) + QStringLiteral(" ans");
}

void AnnulerCoefficient(int16_t mat) {
    if (mat >= 1 && mat <= 10)
        session().CoefMatiere[static_cast<size_t>(mat - 1)] = 0;
}

} // namespace ovane
