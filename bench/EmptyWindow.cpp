// The reference for start-up: the least a Qt Widgets program does to show a window of the main
// window's size. It ends as soon as its loop runs, as the program does when a termination
// signal is waiting for it at start.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(582, 342);
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
