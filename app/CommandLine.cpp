#include "app/CommandLine.h"

#include "app/Application.h"
#include "app/Version.h"
#include "ui/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <vector>

namespace app {
namespace {

// The options QApplication takes out of the command line itself; known here so that they are
// not refused as unknown. Those with a value name take one.
struct QtOption {
    const char* name;
    const char* valueName;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name"},       {"platformpluginpath", "path"},
    {"platformtheme", "name"},  {"plugin", "name"},
    {"qmljsdebugger", "value"}, {"qwindowgeometry", "geometry"},
    {"qwindowicon", "icon"},    {"qwindowtitle", "title"},
    {"reverse", nullptr},       {"session", "id"},
    {"style", "name"},          {"stylesheet", "file"},
    {"widgetcount", nullptr},   {"display", "name"},
    {"geometry", "geometry"},   {"name", "name"},
    {"title", "title"},         {"visual", "name"},
    {"ncols", "count"},         {"cmap", nullptr},
    {"nograb", nullptr},        {"dograb", nullptr},
};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    // A core application only reads the arguments; the window's application comes after it.
    std::vector<char*> arguments(argv, argv + argc);
    int count = argc;
    const QCoreApplication core(count, arguments.data());
    QCoreApplication::setApplicationName(QString::fromLatin1(kCommand));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));

    QCommandLineParser parser;
    ui::InstallTranslations(); // the help in the user's language
    parser.setApplicationDescription(QCoreApplication::translate(
        "app::CommandLine", "Brimlo Rollsack: roll sets of dice and keep a log of the totals."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const QtOption& qtOption : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name));
        if (qtOption.valueName)
            option.setValueName(QString::fromLatin1(qtOption.valueName));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(QCoreApplication::arguments())) {
        Print(stderr, parser.errorText() + QLatin1Char('\n'));
        return 1;
    }
    // Qt's own options are not ours to explain: --help-all says what --help says.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        Print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kCommand),
                                                    QString::fromLatin1(kVersion)));
        return 0;
    }
    return std::nullopt;
}

} // namespace app
