// Runs the window test suites: those named by the first arguments ("form", "lists", ...), or all
// of them; the arguments after the names go to QTest (test functions, options). Exits 1 when any
// test failed.

#include "tests/window/WindowSuite.h"
#include "ui/Translations.h"

#include <QApplication>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Brimlo Rollsack"));
    ui::InstallTranslations(); // as the program does, for the locale the test runs under

    std::vector<std::string> chosen;
    int first = 1;
    for (; first < argc && Suites().count(argv[first]); ++first)
        chosen.emplace_back(argv[first]);
    if (chosen.empty())
        for (const auto& [name, make] : Suites())
            chosen.push_back(name);

    // QTest reads its own options after the program's name.
    std::vector<char*> options{argv[0]};
    options.insert(options.end(), argv + first, argv + argc);
    int failed = 0;
    for (const std::string& name : chosen) {
        const auto suite = Suites().at(name)();
        failed += QTest::qExec(suite.get(), static_cast<int>(options.size()), options.data());
    }
    return failed == 0 ? 0 : 1;
}
