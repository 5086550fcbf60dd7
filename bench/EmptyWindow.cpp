// The references for start-up: the least a Qt Widgets program does to show a window of the main
// window's size, empty or (with the argument "text") with one line of text, which is what makes
// Qt load its fonts. It ends as soon as its loop runs, as the program does when a termination
// signal is waiting for it at start.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(582, 342);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0)
        new QLabel(QStringLiteral("Sets Of"), &window);
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
