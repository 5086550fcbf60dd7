// The built program as a process: it starts with its window and ends with code 0 when asked.

#include "tests/window/WindowSuite.h"

#include <QFile>
#include <QProcess>
#include <csignal>

namespace {

// Whether process PID catches SIGTERM, as the program does early in its start, before it makes
// its window: the system's own account of the process (Linux).
bool CatchesSigterm(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

} // namespace

class ProgramTest : public WindowSuite {
    Q_OBJECT

private Q_SLOTS:
    // The built program starts with its window and ends with code 0 when asked to.
    void programStartsAndEndsWithCodeZero() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ROLLSACK_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        // Asked only once it listens: a start takes long on a loaded machine, and a signal sent
        // before would end it as SIGTERM's default does. It makes its window before it handles
        // the signal, so code 0 says that it ran with it.
        QTRY_VERIFY_WITH_TIMEOUT(CatchesSigterm(program.processId()), 60000);
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

ROLLSACK_WINDOW_SUITE(ProgramTest, "program");

#include "ProgramTest.moc"
