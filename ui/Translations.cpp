#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

void InstallTranslations() {
    // Loaded once and kept for the program's life: a translator is read from while installed,
    // and each application object (the command line's, then the window's) installs its own.
    static QTranslator own, qt;
    static const bool hasOwn = own.load(QLocale(), QStringLiteral("rollsack"), QStringLiteral("_"),
                                        QStringLiteral(":/i18n"));
    static const bool hasQt = qt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (hasOwn)
        QCoreApplication::installTranslator(&own);
    if (hasQt)
        QCoreApplication::installTranslator(&qt);
}

} // namespace ui
