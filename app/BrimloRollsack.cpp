// The program's entry: answer --help or --version (or refuse the command line), or else
// initialise, start the generator at its seed, create the main window and run until told to end.

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Signals.h"
#include "ui/PaintThreads.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const app::CommandLine commandLine = app::ReadCommandLine(argc, argv);
    if (commandLine.answered)
        return *commandLine.answered;
    app::AskForColourScheme();
    ui::PaintFillsOnTheWindowThread();
    QApplication application(argc, argv);
    app::Initialise(application, commandLine.seed);
    return app::Run(application);
}
