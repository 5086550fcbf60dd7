// How fast and lean the roll request is on large requests, through the real window and through
// the engine alone, beside plain references measured in the same run. Prints one table: the
// median wall time of several runs and the growth of peak memory per list line.

#include "frmMain.h"

#include "dice/RandomSource.h"
#include "dice/ResultLines.h"
#include "dice/RollRequest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Peak resident memory since the last reset, in bytes.
long PeakBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) * 1024;
    return 0;
}

void WaitShown(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("the window was not shown");
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Result {
    std::string name;
    double milliseconds;
    double bytesPerLine; // negative when not measured
};

std::vector<Result> results;

// Runs setup (not timed) then work, runs times; records the median and the peak's growth per
// line of the first run.
void Measure(const std::string& name, int runs, double lines, const std::function<void()>& setup,
             const std::function<void()>& work) {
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
    results.push_back({name, times[times.size() / 2], perLine});
    std::fprintf(stderr, "%-60s %10.2f ms\n", name.c_str(), times[times.size() / 2]);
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

    TfrmRollsack window_;
};

void RollCases(Bench& bench) {
    for (long dice : {1'000'000L, 10'000'000L, 100'000'000L}) {
        const long sets = dice / 1000;
        const int runs = dice >= 100'000'000 ? 3 : 5;
        Measure("(a) window: " + std::to_string(sets) + " sets x 1000 d6", runs,
                static_cast<double>(dice), [&] { bench.Clear(); },
                [&] {
                    bench.Request(sets, 1000, 6);
                    bench.Click();
                });
        dice::RandomSource random;
        Measure("    engine limit: roll and sum " + std::to_string(dice) + " d6", runs, 0, [] {},
                [&] {
                    std::int32_t sum = 0;
                    for (long i = 0; i < dice; ++i)
                        sum += random.Draw(6) + 1;
                    if (sum == 42)
                        std::puts("");
                });
        std::vector<std::uint8_t> store(static_cast<std::size_t>(dice));
        Measure("    storage limit: roll, sum and store " + std::to_string(dice) + " d6", runs, 0,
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
    // The naive form is slow: measured at one million lines.
    dice::RandomSource random;
    QListWidget naive;
    Measure("    naive form: QListWidget addItem, 1000000 lines", 3, 1e6, [&] { naive.clear(); },
            [&] {
                for (long i = 0; i < 1'000'000; ++i)
                    naive.addItem(QString::fromStdString(
                        dice::RollLineText(static_cast<std::int32_t>(i / 1000 + 1), 6,
                                           random.Draw(6) + 1)));
            });
}

void PaintCases(Bench& bench) {
    auto* list = bench.Find<QListView>("lstRollList");
    bench.Clear();
    bench.Request(10'000, 1000, 6);
    bench.Click();
    list->scrollToBottom();
    Measure("(f) paint lstRollList at its last row of 10000000", 9, 0, [] {},
            [&] { list->viewport()->grab(); });
    bench.Request(1, 10, 6);
    bench.Click();
    Measure("    paint lstRollList with 10 rows", 9, 0, [] {}, [&] { list->viewport()->grab(); });
}

void FaceCase(Bench& bench) {
    Measure("(b) window: 1 d10000000 (10000000 face lines)", 5, 1e7, [&] { bench.Clear(); },
            [&] {
                bench.Request(1, 1, 10'000'000);
                bench.Click();
            });
    Measure("    allocate and zero 10000001 counters", 5, 0, [] {}, [] {
        std::vector<std::int32_t> counts(10'000'001);
        if (counts[5] == 1)
            std::puts("");
    });
}

void LogCase(Bench& bench) {
    char name[] = "/tmp/rollsack-bench-XXXXXX";
    const int handle = ::mkstemp(name);
    ::close(handle);
    Measure("(c) window: 1000000 sets x 1 d6, logged", 5, 1e6,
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
    Measure("    the same lines with one buffered stream", 5, 0, [] {},
            [&] {
                std::FILE* file = std::fopen(name, "w");
                for (int set = 1; set <= 1'000'000; ++set)
                    std::fprintf(file, "12/16/26 08:35:26 Set %d: 1d6=%d\r\n", set,
                                 random.Draw(6) + 1);
                std::fclose(file);
            });
    std::remove(name);
}

void SmallCases(Bench& bench) {
    Measure("(d) window: the default request (1 set of 3 d6)", 21, 0, [&] { bench.Request(1, 3, 6); },
            [&] { bench.Click(); });
    Measure("(e) create and show the main window", 9, 0, [] {}, [] {
        TfrmRollsack window;
        window.show();
        WaitShown(&window);
    });
    Measure("    create and show an empty window", 9, 0, [] {}, [] {
        QWidget window;
        window.resize(582, 342);
        window.show();
        WaitShown(&window);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Bench bench;
    SmallCases(bench);
    FaceCase(bench);
    LogCase(bench);
    RollCases(bench);
    PaintCases(bench);

    std::printf("\n%-60s %12s %16s\n", "case", "median ms", "peak B/line");
    for (const Result& result : results) {
        if (result.bytesPerLine >= 0)
            std::printf("%-60s %12.2f %16.2f\n", result.name.c_str(), result.milliseconds,
                        result.bytesPerLine);
        else
            std::printf("%-60s %12.2f %16s\n", result.name.c_str(), result.milliseconds, "");
    }
    return 0;
}
