#include "app/Application.h"

#include "app/Signals.h"
#include "app/Version.h"
#include "dice/RandomSource.h"
#include "rolllog/Timestamp.h"
#include "ui/ColourScheme.h"
#include "ui/Translations.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QIcon>

namespace app {

void Initialise(QApplication& application, std::uint32_t seed) {
    dice::ProcessRandomSource() = dice::RandomSource(seed);
    // The roll log's timestamps use the user's date and time formats.
    rolllog::ReadTimestampFormats();
    FollowLocaleChanges(application);
    ui::InstallTranslations();
    application.setApplicationName(QString::fromLatin1(kCommand));
    application.setApplicationVersion(QString::fromLatin1(kVersion));
    application.setApplicationDisplayName(QString::fromLatin1(kTitle));
    application.setDesktopFileName(QString::fromLatin1(kApplicationId));
    EndOnTerminationSignal(application);
    FailWritesPastFileSizeLimit();
    ui::FollowColourScheme(application);
}

int Run(QApplication& application) {
    // The program's single main window, for as long as it runs.
    ui::TfrmRollsack frmRollsack;
    // The desktop's icon theme first; the icon built into the form where the theme has none.
    const QIcon icon =
        QIcon::fromTheme(QString::fromLatin1(kApplicationId), frmRollsack.windowIcon());
    application.setWindowIcon(icon);
    frmRollsack.setWindowIcon(icon);
    frmRollsack.show();
    application.exec();
    return 0;
}

} // namespace app
