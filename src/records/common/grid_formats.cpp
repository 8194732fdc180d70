#include "records/common/grid_formats.h"

#include "platform/forms/msgbox.h"
#include "platform/grid/db_grid.h"
#include "shell/core/formats.h"

namespace ovane {

void installGridFormats() {
    grid::setConversions({
        [](const QString& t) { return formats::parseDate(t); },
        [](const QDate& d) { return formats::formatDate(d); },
        [](const QString& t) { return formats::parseNumber(t); },
        [](double v) { return formats::formatNumber(v); },
    });
}

void reportGridRefusals(grid::DBGrid& grid) {
    grid.onWriteError = [](grid::GridWrite what, const db::DbError& error) {
        const QString message =
            what == grid::GridWrite::Delete
                ? QStringLiteral("Ovane ne peut pas supprimer la ligne : ") + error.message()
                : QStringLiteral("Ovane ne peut pas enregistrer la ligne : ") + error.message() +
                      QStringLiteral("\nCorrigez-la, ou appuyez sur Échap pour annuler ses "
                                     "modifications.");
        forms::MsgBox(message, forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    };
}

} // namespace ovane
