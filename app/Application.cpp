#include "app/Application.h"

#include "app/Signals.h"
#include "app/Version.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QIcon>
#include <clocale>

namespace app {

void Initialise(QApplication& application) {
    // The roll log's timestamps use the user's date and time formats.
    std::setlocale(LC_TIME, "");
    application.setApplicationName(QString::fromLatin1(kCommand));
    application.setApplicationVersion(QString::fromLatin1(kVersion));
    application.setApplicationDisplayName(QString::fromLatin1(kTitle));
    application.setDesktopFileName(QString::fromLatin1(kApplicationId));
    EndOnTerminationSignal(application);
    FailWritesPastFileSizeLimit();
}

int Run(QApplication& application) {
    ui::TfrmRollsack window;
    ui::frmRollsack = &window;
    // The desktop's icon theme first; the icon built into the form where the theme has none.
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(kApplicationId), window.windowIcon());
    application.setWindowIcon(icon);
    window.setWindowIcon(icon);
    window.show();
    application.exec();
    ui::frmRollsack = nullptr;
    return 0;
}

} // namespace app
