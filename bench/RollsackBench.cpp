// How fast and lean the roll request is on large requests, through the real window and through
// the engine alone, beside plain references measured in the same run. Prints two tables: every
// case with its median wall time and the growth of peak memory per list line, then the targets
// as ratios within this run.

#include "dice/RandomSource.h"
#include "dice/ResultLines.h"
#include "dice/RollRequest.h"
#include "dice/RollWindow.h"
#include "ui/ChartWindow.h"
#include "ui/ResultListView.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
    std::string label;
    double milliseconds = 0;
    double bytesPerLine = -1; // negative when not measured
};

std::vector<std::string> order;
std::map<std::string, Result> results;

double Ms(const std::string& key) {
    return results.at(key).milliseconds;
}

// Peak resident memory since the last reset, in bytes.
long PeakBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) * 1024;
    return 0;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs setup (not timed) then work, runs times; records the median and the peak's growth per
// line of the first run.
void Measure(const std::string& key, const std::string& label, int runs, double lines,
             const std::function<void()>& setup, const std::function<void()>& work) {
    std::vector<double> times;
    double perLine = -1;
    for (int run = 0; run < runs; ++run) {
        setup();
        ResetPeak();
        const long before = PeakBytes();
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (run == 0 && lines > 0)
            perLine = static_cast<double>(PeakBytes() - before) / lines;
    }
    std::sort(times.begin(), times.end());
    order.push_back(key);
    results[key] = {label, times[times.size() / 2], perLine};
    std::fprintf(stderr, "%-62s %10.2f ms\n", label.c_str(), times[times.size() / 2]);
}

// Starts program (with argument, when given) with SIGTERM blocked, sends it SIGTERM when
// askToEnd, and waits for its end.
void RunProgram(const char* program, bool askToEnd, const char* argument = nullptr) {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &blocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    char* arguments[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, program, nullptr, &attributes, arguments, environ) != 0)
        qFatal("cannot start %s", program);
    posix_spawnattr_destroy(&attributes);
    if (askToEnd)
        ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s did not end normally", program);
}

void WaitShown(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("the window was not shown");
}

class Bench {
public:
    Bench() {
        window_.show();
        WaitShown(&window_);
        Find<QCheckBox>("cbLogToFile")->setChecked(false);
    }

    template <class T> T* Find(const char* name) {
        return window_.findChild<T*>(QString::fromLatin1(name));
    }

    void Request(long sets, long dice, long sides) {
        Find<QLineEdit>("txtSets")->setText(QString::number(sets));
        Find<QComboBox>("cboNumDice")->setEditText(QString::number(dice));
        Find<QComboBox>("cboType")->setEditText(QString::number(sides));
    }
    void Clear() {
        Request(0, 0, 1);
        Click();
    }
    void Click() { Find<QPushButton>("cmdRollDice")->click(); }
    // Opens the face and set charts as their lists' context menus do.
    void ShowCharts() {
        for (const char* list : {"lstFreq", "lstSets"})
            Find<ui::ResultListView>(list)->actions().value(0)->trigger();
    }
    void CloseCharts() {
        for (auto* chart : window_.findChildren<ui::ChartWindow*>())
            chart->close();
        QCoreApplication::processEvents();
    }

private:
    ui::TfrmRollsack window_;
};

// The engine alone: a window that keeps nothing but the number of lines.
class CountingWindow final : public dice::RollWindow {
public:
    std::string sets, dice;
    std::size_t lines = 0;

    std::string FieldText(dice::Field field) const override {
        switch (field) {
        case dice::Field::Dice:
            return dice;
        case dice::Field::Sides:
            return "6";
        case dice::Field::Sets:
            return sets;
        default:
            return "0";
        }
    }
    bool IsChecked(dice::Option /*option*/) const override { return false; }
    void ClearList(dice::ResultList /*list*/) override { lines = 0; }
    void StartRollLines(const dice::DieSequence& /*dice*/) override {}
    std::size_t AppendRollLines(std::size_t count) override {
        lines += count;
        return count;
    }
    void AppendSetLine(std::int32_t /*set*/, std::int32_t /*total*/) override { ++lines; }
    void AppendFaceLines(dice::FaceCounts counts) override {
        lines += static_cast<std::size_t>(counts.Faces());
    }
    void SetTotalText(const std::string& /*text*/) override {}
    std::int32_t RunningTotal() const override { return total_; }
    void SetRunningTotal(std::int32_t value) override { total_ = value; }

private:
    std::int32_t total_ = 0;
};

void RollCases(Bench& bench) {
    for (long dice : {1'000'000L, 10'000'000L, 100'000'000L}) {
        const long sets = dice / 1000;
        const int runs = dice >= 100'000'000 ? 3 : 9;
        const std::string size = std::to_string(dice / 1'000'000) + "M";
        Measure(
            "dice" + size, "many dice, window: " + std::to_string(sets) + " sets x 1000 d6", runs,
            static_cast<double>(dice), [&] { bench.Clear(); },
            [&] {
                bench.Request(sets, 1000, 6);
                bench.Click();
            });
        CountingWindow counting;
        counting.sets = std::to_string(sets);
        counting.dice = "1000";
        Measure(
            "engine" + size, "    engine alone: the request, lines only counted", runs, 0, [] {},
            [&] { dice::RollDiceRequest(counting, dice::ProcessRandomSource()); });
        dice::RandomSource random;
        Measure(
            "limit" + size, "    engine limit: roll and sum " + size + " d6", runs, 0, [] {},
            [&] {
                std::int32_t sum = 0;
                for (long i = 0; i < dice; ++i)
                    sum += random.Draw(6) + 1;
                if (sum == 42)
                    std::puts("");
            });
        std::vector<std::uint8_t> store(static_cast<std::size_t>(dice));
        Measure(
            "storage" + size, "    storage limit: roll, sum and store " + size + " d6", runs, 0,
            [] {},
            [&] {
                std::int32_t sum = 0;
                for (long i = 0; i < dice; ++i) {
                    const std::int32_t die = random.Draw(6) + 1;
                    store[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(die);
                    sum += die;
                }
                if (sum == 42)
                    std::puts("");
            });
    }
    bench.Clear();
    // The naive form is slow: measured at one million lines.
    dice::RandomSource random;
    QListWidget naive;
    Measure(
        "naive", "    naive form: QListWidget addItem, 1M lines", 3, 1e6, [&] { naive.clear(); },
        [&] {
            for (long i = 0; i < 1'000'000; ++i)
                naive.addItem(QString::fromStdString(dice::RollLineText(
                    static_cast<std::int32_t>(i / 1000 + 1), 6, random.Draw(6) + 1)));
        });
}

void PaintCases(Bench& bench) {
    auto* list = bench.Find<ui::ResultListView>("lstRollList");
    bench.Clear();
    bench.Request(10'000, 1000, 6);
    bench.Click();
    list->scrollToBottom();
    Measure(
        "paint_last", "painting: paint lstRollList at its last row of 10M", 21, 0, [] {},
        [&] { list->viewport()->grab(); });
    list->scrollToTop();
    Measure(
        "paint_first", "    paint lstRollList at its first row of 10M", 21, 0, [] {},
        [&] { list->viewport()->grab(); });
    bench.Request(1, 10, 6);
    bench.Click();
    Measure(
        "paint_ref", "    paint lstRollList with 10 rows", 21, 0, [] {},
        [&] { list->viewport()->grab(); });
}

void FaceCase(Bench& bench) {
    Measure(
        "faces", "many faces, window: 1 d10000000 (10M face lines)", 5, 1e7, [&] { bench.Clear(); },
        [&] {
            bench.Request(1, 1, 10'000'000);
            bench.Click();
        });
    Measure(
        "faces_ref", "    allocate and zero 10000001 counters", 5, 0, [] {},
        [] {
            std::vector<std::int32_t> counts(10'000'001);
            if (counts[5] == 1)
                std::puts("");
        });
}

// A roll with both charts open beside the same roll with none: the charts redraw once, after
// the request, from the face counters and one pass over the set totals.
void ChartCase(Bench& bench) {
    const auto roll = [&] {
        bench.Request(1'000'000, 3, 6);
        bench.Click();
    };
    Measure(
        "uncharted", "charts: 1000000 sets x 3 d6, no chart open", 5, 0, [&] { bench.Clear(); },
        roll);
    bench.ShowCharts();
    Measure(
        "charted", "    the same with the face and set charts open", 5, 0, [&] { bench.Clear(); },
        roll);
    bench.CloseCharts();
}

void LogCase(Bench& bench) {
    char name[] = "/tmp/rollsack-bench-XXXXXX";
    const int handle = ::mkstemp(name);
    ::close(handle);
    Measure(
        "logged", "logged sets, window: 1000000 sets x 1 d6, logged", 5, 1e6,
        [&] {
            bench.Clear();
            std::ofstream(name, std::ios::trunc);
            bench.Find<QCheckBox>("cbLogToFile")->setChecked(true);
            bench.Find<QLineEdit>("txtLogFile")->setText(QString::fromLatin1(name));
        },
        [&] {
            bench.Request(1'000'000, 1, 6);
            bench.Click();
        });
    bench.Find<QCheckBox>("cbLogToFile")->setChecked(false);
    dice::RandomSource random;
    Measure(
        "logged_ref", "    the same lines with one buffered stream", 5, 0, [] {},
        [&] {
            std::FILE* file = std::fopen(name, "w");
            for (int set = 1; set <= 1'000'000; ++set)
                std::fprintf(file, "12/16/26 08:35:26 Set %d: 1d6=%d\r\n", set, random.Draw(6) + 1);
            std::fclose(file);
        });
    std::remove(name);
}

void StartCases() {
    // Both end as soon as their loop first runs with the window shown.
    Measure(
        "startup", "start-up: start the program until its window is shown, and end", 11, 0, [] {},
        [] { RunProgram(ROLLSACK_PROGRAM, true); });
    Measure(
        "startup_ref", "    the same for a minimal Qt program with an empty window", 11, 0, [] {},
        [] { RunProgram(EMPTY_WINDOW_PROGRAM, false); });
    Measure(
        "startup_text", "    the same with one line of text in the window (fonts loaded)", 11, 0,
        [] {}, [] { RunProgram(EMPTY_WINDOW_PROGRAM, false, "text"); });
}

void ClickCase(Bench& bench) {
    Measure(
        "default", "default roll, window: the default request (1 set of 3 d6)", 21, 0,
        [&] { bench.Request(1, 3, 6); }, [&] { bench.Click(); });
}

void PrintCases() {
    std::printf("\n%-62s %12s %14s\n", "case", "median ms", "peak B/line");
    for (const std::string& key : order) {
        const Result& result = results.at(key);
        std::printf("%-62s %12.2f", result.label.c_str(), result.milliseconds);
        if (result.bytesPerLine >= 0)
            std::printf(" %14.2f", result.bytesPerLine);
        std::printf("\n");
    }
}

void PrintTargets() {
    struct Target {
        const char* what;
        double value;
        bool held;
        const char* goal;
    };
    const double perDie10 = Ms("dice10M") / 1e7;
    const double growth1 = (Ms("dice1M") / 1e6) / perDie10;
    const double growth100 = (Ms("dice100M") / 1e8) / perDie10;
    const Target targets[] = {
        {"many dice: 10M dice / storage limit", Ms("dice10M") / Ms("storage10M"),
         Ms("dice10M") <= 1.5 * Ms("storage10M"), "<= 1.5"},
        {"many dice: naive form per line / window per line", (Ms("naive") / 1e6) / perDie10,
         Ms("naive") / 1e6 >= 50 * perDie10, ">= 50"},
        {"many dice: peak bytes per roll-list line, 10M d6", results.at("dice10M").bytesPerLine,
         results.at("dice10M").bytesPerLine <= 1.25, "<= 1.25"},
        {"many dice: peak bytes per roll-list line, 100M d6", results.at("dice100M").bytesPerLine,
         results.at("dice100M").bytesPerLine <= 1.25, "<= 1.25"},
        {"many dice: time per die at 1M / at 10M", growth1, growth1 >= 0.7 && growth1 <= 1.3,
         "0.7 .. 1.3"},
        {"many dice: time per die at 100M / at 10M", growth100,
         growth100 >= 0.7 && growth100 <= 1.3, "0.7 .. 1.3"},
        {"many faces: face lines / allocate and zero", Ms("faces") / Ms("faces_ref"),
         Ms("faces") <= 1.5 * Ms("faces_ref"), "<= 1.5"},
        {"logged sets: logged sets / buffered stream", Ms("logged") / Ms("logged_ref"),
         Ms("logged") <= 2 * Ms("logged_ref"), "<= 2"},
        {"start-up: start-up / minimal Qt program", Ms("startup") / Ms("startup_ref"),
         Ms("startup") <= 1.3 * Ms("startup_ref"), "<= 1.3"},
        {"charts: a roll with both charts open / with none", Ms("charted") / Ms("uncharted"),
         Ms("charted") <= 1.5 * Ms("uncharted"), "<= 1.5"},
        {"painting: paint at the last row / with 10 rows", Ms("paint_last") / Ms("paint_ref"),
         Ms("paint_last") <= 1.5 * Ms("paint_ref"), "<= 1.5"},
        {"    (for the note) start-up / with one line of text", Ms("startup") / Ms("startup_text"),
         true, ""},
        {"    (for the note) paint at the last row / first row",
         Ms("paint_last") / Ms("paint_first"), true, ""},
    };
    std::printf("\n%-48s %10s %12s %6s\n", "target", "measured", "goal", "held");
    for (const Target& target : targets)
        std::printf("%-48s %10.2f %12s %6s\n", target.what, target.value, target.goal,
                    *target.goal == '\0' ? ""
                    : target.held        ? "yes"
                                         : "NO");
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Start-up is measured first, while this process is still small.
    StartCases();
    QApplication application(argc, argv);
    Bench bench;
    ClickCase(bench);
    FaceCase(bench);
    LogCase(bench);
    RollCases(bench);
    PaintCases(bench);
    ChartCase(bench); // last, so that the cases before it run on the heap they always had
    PrintCases();
    PrintTargets();
    return 0;
}
