#pragma once

#include <QTranslator>

namespace ovane::forms {

// French for the texts of Qt's print dialog that Qt's own French translation (qtbase_fr)
// lacks: the double-sided choices, the printer's properties and their advanced page, and the
// messages about conflicting options. Installed after Qt's translation, so consulted first;
// it answers nothing else, and Qt's file gives the rest.
class QtFrenchSupplement : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace ovane::forms
