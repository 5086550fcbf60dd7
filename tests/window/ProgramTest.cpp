// The built program as a process: it starts with its window and ends with code 0 when asked.

#include "tests/window/WindowSuite.h"

#include <QProcess>
#include <csignal>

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
        QVERIFY(!program.waitForFinished(1500)); // still running with its window
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

ROLLSACK_WINDOW_SUITE(ProgramTest, "program");

#include "ProgramTest.moc"
