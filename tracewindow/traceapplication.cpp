/*
 * Sets application-wide state: the default locale, a translator and two accessibility hooks. The
 * application object must exist by then, as it owns the translator.
 */
#include "traceapplication.h"

#include <accessibility/comboboxaccessible.h>
#include <accessibility/unfocusedviewfilter.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

void prepareTraceApplication() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // "1 step", "9 steps": English needs a translation for its plurals.
    auto* plurals = new QTranslator(QCoreApplication::instance());
    // If this fails, the source text shows as it stands, such as "9 step(s)".
    if (plurals->load(QStringLiteral(":/i18n/cyclework_en.qm"))) {
        QCoreApplication::installTranslator(plurals);
    }
    installUnfocusedViewFilter();
    installComboBoxAccessible();
}
