#include "Application.h"

#include "Signals.h"
#include "frmMain.h"

#include <QApplication>

#include <clocale>

namespace app {

void Initialise(QApplication& application) {
    // The roll log's timestamps use the user's date and time formats.
    std::setlocale(LC_TIME, "");
    application.setApplicationName(QStringLiteral("brimlo-rollsack"));
    application.setApplicationDisplayName(QString::fromLatin1(kTitle));
    application.setDesktopFileName(QStringLiteral("brimlo-rollsack"));
    EndOnTerminationSignal(application);
    FailWritesPastFileSizeLimit();
}

int Run(QApplication& application) {
    TfrmRollsack window;
    frmRollsack = &window;
    application.setWindowIcon(window.windowIcon());
    window.show();
    application.exec();
    frmRollsack = nullptr;
    return 0;
}

} // namespace app
