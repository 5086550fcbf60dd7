#include "app/Signals.h"
#include "rolllog/Timestamp.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMetaObject>
#include <cwchar>
#include <windows.h>

namespace app {
namespace {

// Set once the message loop has ended.
HANDLE loopEnded = nullptr;

// Windows calls this on a thread of its own when the console the program was started from is
// closed, the user logs off, the system shuts down, or Ctrl+C or Ctrl+Break is pressed there.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        // After a close, a log-off or a shut-down, Windows ends the process as soon as this
        // returns: the loop is given a few seconds to end first, as it does on Exit.
        ::WaitForSingleObject(loopEnded, 4000);
        return TRUE;
    default:
        return FALSE;
    }
}

// Hears the system's announcement that the user's settings changed, sent to every top-level
// window; "intl" names the locale's, the date and time formats among them. Qt handles the
// message as well: it is let through.
class LocaleChangeFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0)
            rolllog::ReadTimestampFormats();
        return false;
    }
};

} // namespace

// The window itself hears of a log-off from Qt, which ends the loop; the console's events are
// what a program started from a console would otherwise die of.
void EndOnTerminationSignal(QApplication& application) {
    loopEnded = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &application,
                     [] { ::SetEvent(loopEnded); });
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

// Windows has no signal for a write past a size limit: such a write fails, and the roll log
// reports the failure.
void FailWritesPastFileSizeLimit() {}

void FollowLocaleChanges(QApplication& application) {
    static LocaleChangeFilter filter;
    application.installNativeEventFilter(&filter);
}

// The windows platform gives the scheme's palette, and follows the user's changes of it, when
// asked to (darkmode=2); a platform the user named is left as named.
void AskForColourScheme() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:darkmode=2");
}

} // namespace app
