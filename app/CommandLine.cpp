#include "app/CommandLine.h"

#include "app/Application.h"
#include "app/FreshSeed.h"
#include "app/Version.h"
#include "dice/FieldConversion.h"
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

// The state --seed names, or, for "random", a fresh one, printed so that the session can be
// replayed; nothing, with the reason on standard error, for a value it does not take.
std::optional<std::uint32_t> SeedOf(const QString& value) {
    if (value == QLatin1String("random")) {
        const std::optional<std::uint32_t> seed = FreshSeed();
        if (!seed) {
            Print(stderr,
                  QCoreApplication::translate("app::CommandLine",
                                              "--seed=random: the system gave no random number.") +
                      QLatin1Char('\n'));
            return std::nullopt;
        }
        // Data, like the log's lines: the same words in every language, for scripts to read.
        Print(stdout, QStringLiteral("Seed: %1\n").arg(*seed));
        std::fflush(stdout);
        return seed;
    }
    if (const std::optional<std::uint32_t> seed = dice::TextToSeed(value.toStdString()))
        return seed;
    Print(stderr, QCoreApplication::translate(
                      "app::CommandLine",
                      "--seed takes a whole number from 0 to 4294967295 (or in hexadecimal after "
                      "$, x or 0x), or random; not '%1'.")
                          .arg(value) +
                      QLatin1Char('\n'));
    return std::nullopt;
}

} // namespace

CommandLine ReadCommandLine(int argc, char* argv[]) {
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
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QCoreApplication::translate(
            "app::CommandLine",
            "Start the dice at state N of the generator (0 to 4294967295, or in hexadecimal after "
            "$, x or 0x), or at a fresh state from the system with random, printed as \"Seed: N\" "
            "so that the session can be replayed. Without it, every start rolls the same "
            "sequence, as with --seed=0."),
        QStringLiteral("N|random"));
    parser.addOption(seed);
    for (const QtOption& qtOption : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name));
        if (qtOption.valueName)
            option.setValueName(QString::fromLatin1(qtOption.valueName));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QStringList words = QCoreApplication::arguments();
    if (!parser.parse(words)) {
        // --seed with nothing after it says what it takes, as a bad value does.
        if (words.last() == QLatin1String("--seed") || words.last() == QLatin1String("-seed"))
            SeedOf(QString());
        else
            Print(stderr, parser.errorText() + QLatin1Char('\n'));
        return {1};
    }
    // Qt's own options are not ours to explain: --help-all says what --help says.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        Print(stdout, parser.helpText());
        return {0};
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kCommand),
                                                    QString::fromLatin1(kVersion)));
        return {0};
    }
    if (!parser.isSet(seed))
        return {};
    const std::optional<std::uint32_t> state = SeedOf(parser.value(seed));
    if (!state)
        return {1};
    return {std::nullopt, *state};
}

} // namespace app
