/*
 * Routes the grid layer's date and number conversions to the shell's regional parsing and
 * formatting.
 */
#include "records/common/grid_formats.h"

#include "platform/grid/data_control.h"
#include "shell/core/formats.h"

namespace ovane {

void installGridFormats() {
    // Given in pairs, parse then format, dates first.
    grid::setConversions({
        [](const QString& t) { return formats::parseDate(t); },
        [](const QDate& d) { return formats::formatDate(d); },
        [](const QString& t) { return formats::parseNumber(t); },
        [](double v) { return formats::formatNumber(v); },
    });
}

} // namespace ovane
