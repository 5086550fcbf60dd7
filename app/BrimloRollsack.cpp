// The program's entry: answer --help or --version, or else initialise, set the title, create
// the main window and run until told to end.

#include "app/Application.h"
#include "app/CommandLine.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const auto answered = app::AnswerCommandLine(argc, argv))
        return *answered;
    QApplication application(argc, argv);
    app::Initialise(application);
    return app::Run(application);
}
