// The program's entry: initialise, set the title, create the main window and run until told to
// end. It reads no command-line argument of its own.

#include "Application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::Initialise(application);
    return app::Run(application);
}
