// How fast and lean the roll request is on large requests, through the real window and through
// the engine alone, beside plain references measured in the same run. Prints two tables: every
// case with its median wall time and the growth of peak memory per list line, then the targets
// as ratios within this run.

#include "dice/Dice.h"
#include "dice/DieSequence.h"
#include "dice/Kernels.h"
#include "dice/RandomSource.h"
#include "dice/ResultLines.h"
#include "dice/RollRequest.h"
#include "dice/RollWindow.h"
#include "dice/SetSequence.h"
#include "dice/TotalDistribution.h"
#include "dice/WorkerPool.h"
#include "ui/ChartWindow.h"
#include "ui/PaintThreads.h"
#include "ui/ResultListView.h"
#include "ui/frmMain.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>
#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifndef _WIN32
extern char** environ;
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
    std::string label;
    double milliseconds = 0;
    double bytesPerLine = -1; // negative when not measured
};

std::vector<std::string> order;
std::map<std::string, Result> results;

// A case's figure; not a number where the case does not run on this system.
double Ms(const std::string& key) {
    const auto found = results.find(key);
    return found == results.end() ? std::numeric_limits<double>::quiet_NaN()
                                  : found->second.milliseconds;
}

// Peak resident memory since the last reset, in bytes; -1 where the system cannot say (Windows
// has no reset of the peak).
#ifdef _WIN32
long PeakBytes() {
    return -1;
}
void ResetPeak() {}
#else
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
#endif

// Keeps a case's figure for the tables, in the order measured, and shows it as it comes.
void Record(const std::string& key, const std::string& label, double milliseconds,
            double bytesPerLine = -1) {
    order.push_back(key);
    results[key] = {label, milliseconds, bytesPerLine};
    std::fprintf(stderr, "%-62s %10.2f ms\n", label.c_str(), milliseconds);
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
        if (run == 0 && lines > 0 && before >= 0)
            perLine = static_cast<double>(PeakBytes() - before) / lines;
    }
    std::sort(times.begin(), times.end());
    Record(key, label, times[times.size() / 2], perLine);
}

// Two cases measured in turns, run for run, so that what the shared machine does meanwhile falls
// on both alike: for a ratio of two close figures.
struct Case {
    std::string key, label;
    std::function<void()> setup, work;
};
void MeasureInTurns(const Case& first, const Case& second, int runs) {
    std::vector<double> times[2];
    const Case* cases[] = {&first, &second};
    for (int run = 0; run < runs; ++run)
        for (int which = 0; which < 2; ++which) {
            cases[which]->setup();
            const auto start = Clock::now();
            cases[which]->work();
            times[which].push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    for (int which = 0; which < 2; ++which) {
        std::sort(times[which].begin(), times[which].end());
        Record(cases[which]->key, cases[which]->label, times[which][times[which].size() / 2]);
    }
}

#ifndef _WIN32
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
#endif

void WaitShown(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("the window was not shown");
}

class Bench {
public:
    explicit Bench(dice::WorkerPool& pool = dice::ProcessWorkerPool()) : window_(nullptr, pool) {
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
    // Clicks Roll Dice and lets the event loop pass once, which paints what the roll changed:
    // for a roll timed until the user sees its results.
    void ClickAndPaint() {
        Click();
        QCoreApplication::processEvents();
    }
    void SetProgressTiming(ui::RollProgress::Timing timing) { window_.SetProgressTiming(timing); }
    void Roll(long sets, long dice, long sides) {
        Request(sets, dice, sides);
        Click();
    }
#if ROLLSACK_CHARTS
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
#endif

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
    // As the window's set list does.
    void StartSetLines(const dice::SetSequence& sequence) override {
        keepsTotals_ = ui::SetListModel::KeepsTotalsOf(sequence);
    }
    std::size_t Room(dice::ResultList /*list*/, std::size_t wanted) override { return wanted; }
    void AppendRollLines(std::size_t count) override { lines += count; }
    bool KeepsSetTotals() const override { return keepsTotals_; }
    void AppendSetLines(std::size_t count, std::span<const std::int32_t> /*totals*/) override {
        lines += count;
    }
    bool Progress(std::int32_t /*setsDone*/, std::int32_t /*sets*/) override { return true; }
    void AppendFaceLines(dice::FaceCounts counts) override {
        lines += static_cast<std::size_t>(counts.Faces());
    }
    void SetTotalText(const std::string& /*text*/, bool /*stopped*/) override {}
    std::int32_t RunningTotal() const override { return total_; }
    void SetRunningTotal(std::int32_t value) override { total_ = value; }

private:
    std::int32_t total_ = 0;
    bool keepsTotals_ = false;
};

// The engine's limit: dice rolled and summed as fast as one core can, nothing stored.
void RollAndSum(dice::RandomSource& random, long dice, std::int32_t sides) {
    std::uint32_t sum = 0;
    dice::ForEachDie(random, static_cast<std::uint64_t>(dice), sides,
                     [&sum](int, std::uint64_t die) { sum += static_cast<std::uint32_t>(die); });
    if (sum == 42)
        std::puts("");
}

// The vector lanes' limit: the same dice rolled and summed in lanes on one core, a thousand to a
// set, one set for each slot of totals, nothing counted nor stored but the sets' totals (the
// scalar walk where the processor has no lanes).
void RollAndSumInLanes(dice::RandomSource& random, std::span<std::int32_t> totals,
                       std::int32_t sides) {
    const std::uint32_t sum =
        dice::TakenKernels().rollSets(random, 1000, sides, {}, totals.size(), totals, {});
    if (sum == 42)
        std::puts("");
}

// The lanes' limit on every core: the same dice rolled and summed in lanes by each of the pool's
// threads, already running, nothing counted nor stored but the totals of a stretch of sets at a
// time, in equal shares. Sets of up to a thousand dice are rolled as they are; the dice of larger
// ones as sets of a thousand (the lanes roll a set to each lane, so one large set would take
// one lane).
void RollAndSumInLanesOnEveryCore(std::uint64_t sets, std::uint64_t perSet, std::int32_t sides) {
    dice::WorkerPool& pool = dice::ProcessWorkerPool();
    const unsigned threads = pool.Threads();
    const std::uint64_t piece = std::min<std::uint64_t>(perSet, 1000); // dice to a lane's set
    const std::uint64_t pieces = sets * perSet / piece, rest = sets * perSet % piece;
    const dice::DieSequence dice({}, sides, piece);
    constexpr std::uint64_t kStretchSets = 4096;
    std::vector<std::vector<std::int32_t>> totals(threads, std::vector<std::int32_t>(kStretchSets));
    std::vector<std::uint32_t> sums(threads);
    pool.Run([&](unsigned thread) {
        const dice::Kernels& kernels = dice::TakenKernels();
        const std::span<std::int32_t> own(totals[thread]);
        const std::uint64_t begin = pieces * thread / threads;
        const std::uint64_t end = pieces * (thread + 1) / threads;
        dice::RandomSource random = dice.Before(begin * piece);
        for (std::uint64_t at = begin; at < end; at += kStretchSets) {
            const auto count = static_cast<std::size_t>(std::min(kStretchSets, end - at));
            sums[thread] += kernels.rollSets(random, piece, sides, {}, count, own.first(count), {});
        }
        if (thread + 1 == threads && rest > 0)
            sums[thread] += kernels.rollSets(random, rest, sides, {}, 1, own.first(1), {});
    });
    std::uint32_t sum = 0;
    for (const std::uint32_t part : sums)
        sum += part;
    if (sum == 42)
        std::puts("");
}

// What the lanes gain through the window, each shape measured in turns on the path taken and on
// the scalar one: sets of few dice, and sets of many dice of more sides.
void LaneCases(Bench& bench) {
    std::printf("vector path taken: %s\n", dice::NameOf(dice::TakenPath()));
    dice::RandomSource random;
    std::vector<std::int32_t> totals(10'000); // of sets of 1,000 dice: 10 M
    Measure(
        "lanes10M", "    lanes' limit: roll and sum 10M d6 in lanes on one core", 9, 0, [] {},
        [&] { RollAndSumInLanes(random, totals, 6); });
    const struct {
        const char* key;
        long sets, dice, sides;
        bool dropWorst;
    } shapes[] = {{"3d6", 1'000'000, 3, 6, false},
                  {"4d6dw", 1'000'000, 4, 6, true},
                  {"d100", 10'000, 1000, 100, false},
                  {"d1000", 10'000, 1000, 1000, false}};
    for (const auto& shape : shapes) {
        const std::string name = std::to_string(shape.sets) + " sets x " +
                                 std::to_string(shape.dice) + " d" + std::to_string(shape.sides) +
                                 (shape.dropWorst ? " drop worst" : "");
        const auto clear = [&] {
            bench.Clear();
            bench.Find<QCheckBox>("cbDropWorst")->setChecked(shape.dropWorst);
        };
        const auto roll = [&] { bench.Roll(shape.sets, shape.dice, shape.sides); };
        std::optional<dice::ForcedPath> scalar;
        MeasureInTurns({std::string("lanes_") + shape.key, "lanes, window: " + name,
                        [&] {
                            scalar.reset();
                            clear();
                        },
                        roll},
                       {std::string("scalar_") + shape.key, "    the same on the scalar path",
                        [&] {
                            scalar.emplace(dice::VectorPath::Scalar);
                            clear();
                        },
                        roll},
                       7);
        scalar.reset();
    }
    bench.Clear();
    bench.Find<QCheckBox>("cbDropWorst")->setChecked(false);
}

void RollCases(Bench& bench, Bench& oneThread) {
    const struct {
        const char* size;
        long sets, dice;
        int runs;
    } sizes[] = {{"1M", 1000, 1000, 9},
                 {"10M", 10'000, 1000, 9},
                 {"100M", 100'000, 1000, 3},
                 {"2G", 4, 500'000'000, 3}};
    for (const auto& size : sizes) {
        const std::string key = size.size;
        const double dice = static_cast<double>(size.sets) * static_cast<double>(size.dice);
        Measure(
            "dice" + key,
            "many dice, window: " + std::to_string(size.sets) + " sets x " +
                std::to_string(size.dice) + " d6",
            size.runs, dice, [&] { bench.Clear(); }, [&] { bench.Roll(size.sets, size.dice, 6); });
        if (key != "10M")
            continue;
        Measure(
            "dice10M_1", "    the same on one thread", size.runs, dice, [&] { oneThread.Clear(); },
            [&] { oneThread.Roll(size.sets, size.dice, 6); });
        CountingWindow counting;
        counting.sets = std::to_string(size.sets);
        counting.dice = std::to_string(size.dice);
        Measure(
            "engine10M", "    engine alone: the request, lines only counted", size.runs, 0, [] {},
            [&] {
                dice::RollReport report;
                dice::RollDiceRequest(counting, dice::ProcessRandomSource(), report);
            });
        dice::RandomSource random;
        Measure(
            "limit10M", "    engine limit: roll and sum 10M d6 on one core", size.runs, 0, [] {},
            [&] { RollAndSum(random, 10'000'000, 6); });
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
                    static_cast<std::int32_t>(i / 1000 + 1), 6, dice::RollDice(random, 1, 6, 0))));
        });
}

// The requests whose first roll in a fresh process is timed, by key (FirstRoll).
struct FirstRequest {
    const char* key;
    long sets, dice;
    const char* label;
    bool againstLanes = true; // beside a reference of lanes on every core (EveryCoreCases)
};
constexpr FirstRequest kFirstRequests[] = {
    {"dice10M", 10'000, 1000, "first roll, fresh process: 10000 sets x 1000 d6"},
    {"dice2G", 4, 500'000'000, "first roll, fresh process: 4 sets x 500000000 d6"},
    {"sets100M", 100'000'000, 1, "first roll, fresh process: 100000000 sets x 1 d6"},
    // What the window's own part of a first roll costs, with next to no dice to roll.
    {"dice30", 10, 3, "first roll, fresh process: 10 sets x 3 d6", false},
};

// The lanes' limit on every core for each of the first requests' dice.
void EveryCoreCases() {
    dice::ProcessWorkerPool().Run([](unsigned /*thread*/) {}); // the threads running
    for (const FirstRequest& request : kFirstRequests)
        if (request.againstLanes)
            Measure(
                std::string("cores_") + request.key,
                "    lanes on every core: roll and sum the same dice, " +
                    std::to_string(dice::ProcessWorkerPool().Threads()) + " threads",
                7, 0, [] {},
                [&] {
                    RollAndSumInLanesOnEveryCore(static_cast<std::uint64_t>(request.sets),
                                                 static_cast<std::uint64_t>(request.dice), 6);
                });
}

#ifndef _WIN32
// A user's first roll of each first request, in a fresh process, timed from the click until its
// results are painted, the fastest of five processes. Each is this program started again with
// "first KEY" (FirstRoll).
void FirstRollCases() {
    char self[4096] = "";
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        qFatal("cannot find this program");
    self[length] = '\0';
    for (const FirstRequest& request : kFirstRequests) {
        std::string command = "'";
        command.append(self).append("' first ").append(request.key);
        double fastest = std::numeric_limits<double>::infinity();
        for (int process = 0; process < 5; ++process) {
            std::FILE* child = ::popen(command.c_str(), "r");
            double milliseconds = 0;
            if (child == nullptr || std::fscanf(child, "%lf", &milliseconds) != 1 ||
                ::pclose(child) != 0)
                qFatal("the first roll was not measured");
            fastest = std::min(fastest, milliseconds);
        }
        Record(std::string(request.key) + "_first", request.label, fastest);
    }
}
#endif

// The first roll of this process, of the first request named key, printed in milliseconds. A
// user's first click comes a moment after the window shows, however quick: the process lets
// its event loop run for that moment, a quarter of a second, and does nothing else before.
void FirstRoll(Bench& bench, const std::string& key) {
    const auto request = std::find_if(std::begin(kFirstRequests), std::end(kFirstRequests),
                                      [&](const FirstRequest& r) { return key == r.key; });
    if (request == std::end(kFirstRequests))
        qFatal("no first request %s", key.c_str());
    bench.Request(request->sets, request->dice, 6);
    QTest::qWait(250);
    const auto start = Clock::now();
    bench.ClickAndPaint();
    std::printf("%f\n", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

// Many sets of one die: the set list rolls its lines again rather than keeping their totals, and
// runs of sets are committed in a few calls. Beside the engine's limit for the same dice, the
// largest request the sets field takes, and what progress costs: the same requests with no
// progress shown nor events handled. Each roll is followed by the events it leaves, so that
// both pay for the window's repainting.
void SetCases(Bench& bench) {
    using std::chrono::milliseconds;
    const auto roll = [&](long sets) {
        bench.Roll(sets, 1, 6);
        QCoreApplication::processEvents();
    };
    const auto quiet = [&] {
        bench.SetProgressTiming({milliseconds(1'000'000), milliseconds(1'000'000)});
    };
    Measure(
        "sets100M", "many sets, window: 100000000 sets x 1 d6", 7, 1e8, [&] { bench.Clear(); },
        [&] { roll(100'000'000); });
    dice::RandomSource random;
    Measure(
        "limit100M", "    engine limit: roll and sum 100M d6 on one core", 7, 0, [] {},
        [&] { RollAndSum(random, 100'000'000, 6); });
    // In turns, the progress on and off.
    MeasureInTurns({"sets100M_progress", "    the same, measured in turns with the next",
                    [&] {
                        bench.SetProgressTiming({});
                        bench.Clear();
                    },
                    [&] { roll(100'000'000); }},
                   {"sets100M_quiet", "    the same with no progress shown nor events handled",
                    [&] {
                        quiet();
                        bench.Clear();
                    },
                    [&] { roll(100'000'000); }},
                   9);
    bench.SetProgressTiming({});
    Measure(
        "sets2G", "    2147483647 sets x 1 d6 (the most it takes), its dialog up", 1, 2147483647.0,
        [&] { bench.Clear(); }, [&] { roll(2147483647); });
    quiet();
    Measure(
        "sets2G_quiet", "    the same with no progress shown nor events handled", 1, 0,
        [&] { bench.Clear(); }, [&] { roll(2147483647); });
    bench.SetProgressTiming({});
    bench.Clear();
}

// Showing a set line by rolling its set again, beside reading a kept total, for sets of a few
// sizes: where the set list stops rolling lines again (SetListModel::kRolledAgainDice).
void SetLineCases() {
    constexpr int kLines = 100'000;
    std::vector<std::int32_t> kept(kLines);
    Measure(
        "setline_kept", "set lines: text of 100000 lines from kept totals", 9, 0, [] {},
        [&] {
            for (int line = 0; line < kLines; ++line)
                if (QString::fromStdString(dice::SetLineText(line + 1, kept[line])).isEmpty())
                    std::puts("");
        });
    for (const std::int32_t n : {1, 4, 16, 64}) {
        const dice::SetSequence sets(dice::DieSequence({}, 6, static_cast<std::uint64_t>(n)), n, 0,
                                     {});
        Measure(
            "setline_" + std::to_string(n),
            "    the same, each set of " + std::to_string(n) + " d6 rolled again, in order", 9, 0,
            [] {},
            [&] {
                dice::RandomSource at = sets.Before(1'000'000);
                for (int line = 0; line < kLines; ++line)
                    if (QString::fromStdString(dice::SetLineText(line + 1, sets.RollSet(at)))
                            .isEmpty())
                        std::puts("");
            });
        Measure(
            "setline_jump_" + std::to_string(n),
            "    the same, read in no order (each a jump of the generator)", 9, 0, [] {},
            [&] {
                for (int line = 0; line < kLines; ++line)
                    if (QString::fromStdString(
                            dice::SetLineText(line + 1, sets.Total(static_cast<std::uint64_t>(
                                                            line * 7919 % 1'000'000))))
                            .isEmpty())
                        std::puts("");
            });
    }
}

// What the pool costs to wake and wait for, with nothing to do: a run of sets is shared only
// where its dice take longer than this.
void PoolCase() {
    Measure(
        "pool", "pool: wake the threads and wait, 1000 times (nothing to do)", 9, 0, [] {},
        [] {
            for (int i = 0; i < 1000; ++i)
                dice::ProcessWorkerPool().Run([](unsigned /*piece*/) {});
        });
    dice::RandomSource random;
    Measure(
        "limit64K", "    engine limit: roll and sum 65536 d6, 1000 times", 9, 0, [] {},
        [&] {
            for (int i = 0; i < 1000; ++i)
                RollAndSum(random, 65536, 6);
        });
}

void Paint(QAbstractItemView* list, int times) {
    for (int time = 0; time < times; ++time)
        list->viewport()->grab();
}

// Reading the roll list at its last rows of 2 billion beside its first: painting, what a screen
// reader reads of a line, and Copy of the selected line.
void ReadCases(Bench& bench) {
    auto* list = bench.Find<ui::ResultListView>("lstRollList");
    bench.Clear();
    bench.Roll(4, 500'000'000, 6);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
    const int rows = list->model()->rowCount();
    for (const bool last : {true, false}) {
        const std::string where = last ? "last" : "first";
        const int top = last ? rows - 10'000 : 0;
        const std::string lead = last ? "reading: " : "    ";
        if (last)
            list->scrollToBottom();
        else
            list->scrollToTop();
        Measure(
            "paint_" + where, lead + "paint lstRollList at its " + where + " rows of 2G, 50 times",
            31, 0, [] {}, [&] { Paint(list, 50); });
        Measure(
            "reader_" + where, "    a screen reader reads its " + where + " 10000 lines", 31, 0,
            [] {},
            [&] {
                for (int row = top; row < top + 10'000; ++row)
                    if (reader->child(row)->text(QAccessible::Name).isEmpty())
                        qFatal("no line");
            });
        Measure(
            "copy_" + where, "    Copy one of its " + where + " 1000 lines, 1000 times", 21, 0,
            [] {},
            [&] {
                for (int row = top; row < top + 1000; ++row) {
                    list->setCurrentIndex(list->model()->index(row, 0));
                    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
                }
            });
    }
    bench.Roll(1, 10, 6);
    Measure(
        "paint_ref", "    paint lstRollList with 10 rows, 50 times", 31, 0, [] {},
        [&] { Paint(list, 50); });
    // Copy All of 10M lines drawn again from the generator, beside 10M lines of kept counts.
    bench.Roll(10'000, 1000, 6);
    Measure(
        "copyall", "    Copy All of lstRollList, 10M lines", 3, 0, [] {}, [&] { list->CopyAll(); });
    bench.Roll(1, 1, 10'000'000);
    Measure(
        "copyall_ref", "    Copy All of lstFreq, 10M lines of kept counts", 3, 0, [] {},
        [&] { bench.Find<ui::ResultListView>("lstFreq")->CopyAll(); });
    bench.Clear();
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

#if ROLLSACK_CHARTS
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
    // The same for the roll players ask for most, 4d6 dropping the lowest, with its fair line
    // and test.
    const auto rollDropWorst = [&] {
        bench.Request(1'000'000, 4, 6);
        bench.Find<QCheckBox>("cbDropWorst")->setChecked(true);
        bench.Click();
    };
    const auto clearDropWorst = [&] {
        bench.Clear();
        bench.Find<QCheckBox>("cbDropWorst")->setChecked(false);
    };
    Measure("uncharted_dw", "charts: 1000000 sets x 4 d6 drop worst, no chart open", 5, 0,
            clearDropWorst, rollDropWorst);
    bench.ShowCharts();
    Measure("charted_dw", "    the same with the face and set charts open", 5, 0, clearDropWorst,
            rollDropWorst);
    bench.CloseCharts();
    clearDropWorst();
    // The exact distribution at the bound of what a chart works out, its extreme shapes.
    const struct {
        std::int32_t dice, sides;
        bool dropWorst;
    } shapes[] = {{100, 200, false}, {20, 5000, false}, {40, 70, true}, {4, 700, true}};
    for (const auto& shape : shapes) {
        const std::string name = std::to_string(shape.dice) + " d" + std::to_string(shape.sides) +
                                 (shape.dropWorst ? " drop worst" : "");
        Measure(
            "distribution " + name, "    the exact distribution of " + name + " (its bound)", 5, 0,
            [] {},
            [shape] {
                if (dice::SetTotalDistribution(shape.dice, shape.sides, 0, {shape.dropWorst, false})
                        .empty())
                    std::puts("");
            });
    }
}
#endif

void LogCase(Bench& bench) {
    QTemporaryFile log;
    if (!log.open())
        qFatal("cannot make a log file");
    log.close();
    const std::string path = QDir::toNativeSeparators(log.fileName()).toStdString();
    const char* name = path.c_str();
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
                std::fprintf(file, "12/16/26 08:35:26 Set %d: 1d6=%d\r\n", set,
                             dice::RollDice(random, 1, 6, 0));
            std::fclose(file);
        });
}

#ifndef _WIN32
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
#endif

#ifndef _WIN32
// A busy machine: every core the process may use kept busy by stress-ng (Debian package
// stress-ng), started here and stopped after, while 10,000 sets of 1,000 d6 are rolled 30 times
// through every core and through one thread, in turns, each timed until its results are
// painted. Records the median and the 90th percentile of each.
void BusyCase(Bench& bench, Bench& oneThread) {
    const std::string cores = std::to_string(dice::ProcessWorkerPool().Threads());
    char* arguments[] = {const_cast<char*>("stress-ng"), const_cast<char*>("--cpu"),
                         const_cast<char*>(cores.c_str()), const_cast<char*>("--quiet"), nullptr};
    pid_t load = 0;
    if (::posix_spawnp(&load, "stress-ng", nullptr, nullptr, arguments, environ) != 0) {
        std::fprintf(stderr, "busy machine: not run, stress-ng is missing\n");
        return;
    }
    QTest::qWait(500); // its workers started
    std::vector<double> times[2];
    Bench* benches[] = {&bench, &oneThread};
    for (int run = 0; run < 30; ++run)
        for (int which = 0; which < 2; ++which) {
            benches[which]->Clear();
            benches[which]->Request(10'000, 1000, 6);
            const auto start = Clock::now();
            benches[which]->ClickAndPaint();
            times[which].push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    ::kill(load, SIGTERM);
    ::waitpid(load, nullptr, 0);
    const char* labels[][2] = {
        {"busy machine, window: 10000 sets x 1000 d6, median of 30",
         "    the same, 90th percentile"},
        {"    the same on one thread, median", "    the same on one thread, 90th percentile"}};
    const char* keys[][2] = {{"busy", "busy_p90"}, {"busy_1", "busy_p90_1"}};
    for (int which = 0; which < 2; ++which) {
        std::sort(times[which].begin(), times[which].end());
        Record(keys[which][0], labels[which][0], times[which][times[which].size() / 2]);
        Record(keys[which][1], labels[which][1], times[which][times[which].size() * 9 / 10 - 1]);
    }
}
#endif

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

// What a target asks of its measured value: at most, at least or within a bound. A figure for
// the note asks nothing.
struct Goal {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool forTheNote = false;
    bool Holds(double value) const { return value >= low && value <= high; }
    std::string Text() const {
        char text[32] = "";
        if (forTheNote)
            return text;
        if (low == -std::numeric_limits<double>::infinity())
            std::snprintf(text, sizeof text, "<= %g", high);
        else if (high == std::numeric_limits<double>::infinity())
            std::snprintf(text, sizeof text, ">= %g", low);
        else
            std::snprintf(text, sizeof text, "%g .. %g", low, high);
        return text;
    }
};
Goal AtMost(double high) {
    return {.high = high};
}
Goal AtLeast(double low) {
    return {.low = low};
}
Goal Within(double low, double high) {
    return {.low = low, .high = high};
}
const Goal kForTheNote{.forTheNote = true};

void PrintTargets() {
    struct Target {
        const char* what;
        double value;
        Goal goal;
    };
    const auto perDie = [](const char* key, double dice) { return Ms(key) / dice; };
    const double perDie10 = perDie("dice10M", 1e7);
    const double growth1 = perDie("dice1M", 1e6) / perDie10;
    const double growth100 = perDie("dice100M", 1e8) / perDie10;
    const double growth2G = perDie("dice2G", 2e9) / perDie10;
    const double perSet2G = (Ms("sets2G") / 2147483647.0) / (Ms("sets100M") / 1e8);
    const double oneThread = Ms("dice10M_1") / Ms("limit10M");
    const double shared = Ms("dice10M") / Ms("limit10M");
    const double bytes10 = results.at("dice10M").bytesPerLine;
    const double bytes2G = results.at("dice2G").bytesPerLine;
    const auto ratio = [](const char* key, const char* reference) {
        return Ms(key) / Ms(reference);
    };
    // Break-even: the dice one core rolls in the time the pool takes to wake and wait.
    const double breakEven = Ms("pool") / (Ms("limit64K") / 65536);
    // Against the lanes' limit on one core, for as many dice.
    const auto perLanes = [](const char* key, double dice) {
        return Ms(key) / (Ms("lanes10M") * dice / 1e7);
    };
    const Target targets[] = {
        {"many dice: 10M d6, one thread / engine limit", oneThread, AtMost(1.3)},
        {"many dice: 10M d6, every core / engine limit", shared, AtMost(0.65)},
        {"many dice: naive form per line / window per line", (Ms("naive") / 1e6) / perDie10,
         AtLeast(50)},
        {"many dice: peak bytes per roll-list line, 10M d6", bytes10, AtMost(0.05)},
        {"many dice: peak bytes per roll-list line, 2G d6", bytes2G, AtMost(0.05)},
        {"many dice: time per die at 1M / at 10M", growth1, Within(0.7, 1.3)},
        {"many dice: time per die at 100M / at 10M", growth100, Within(0.7, 1.3)},
        {"many dice: time per die at 2G / at 10M", growth2G, Within(0.7, 1.3)},
        {"reading: paint at the last rows / first, 2G", ratio("paint_last", "paint_first"),
         AtMost(1.5)},
        {"reading: screen reader, last lines / first, 2G", ratio("reader_last", "reader_first"),
         AtMost(1.5)},
        {"reading: Copy, last lines / first, 2G", ratio("copy_last", "copy_first"), AtMost(1.5)},
        {"reading: Copy All 10M, drawn / kept lines", ratio("copyall", "copyall_ref"), AtMost(1.5)},
        {"many faces: face lines / allocate and zero", ratio("faces", "faces_ref"), AtMost(1.5)},
        {"logged sets: logged sets / buffered stream", ratio("logged", "logged_ref"), AtMost(2)},
        {"start-up: start-up / minimal Qt program", ratio("startup", "startup_ref"), AtMost(1.3)},
        {"charts: a roll with both charts open / with none", ratio("charted", "uncharted"),
         AtMost(1.5)},
        {"charts: the same, 4d6 drop worst", ratio("charted_dw", "uncharted_dw"), AtMost(1.5)},
        {"painting: paint at the last row of 2G / 10 rows", ratio("paint_last", "paint_ref"),
         AtMost(1.5)},
        {"many sets: 100M sets x 1d6 / engine limit", ratio("sets100M", "limit100M"), AtMost(1.5)},
        {"many sets: peak bytes per set line, 100M sets", results.at("sets100M").bytesPerLine,
         AtMost(0.05)},
        {"many sets: time per set at 2147483647 / at 100M", perSet2G, Within(0.7, 1.3)},
        {"lanes: 10000 sets x 1000 d6, first roll / lanes' limit", perLanes("dice10M_first", 1e7),
         AtMost(2.0)},
        {"first roll: 10000 x 1000 d6 / lanes on every core",
         ratio("dice10M_first", "cores_dice10M"), AtMost(3.0)},
        {"first roll: 4 x 500000000 d6 / lanes on every core",
         ratio("dice2G_first", "cores_dice2G"), AtMost(1.5)},
        {"first roll: 100M x 1 d6 / lanes on every core", ratio("sets100M_first", "cores_sets100M"),
         AtMost(3.0)},
        {"first roll: 10000 x 1000 d6 less 10 x 3 d6 / lanes on every core",
         (Ms("dice10M_first") - Ms("dice30_first")) / Ms("cores_dice10M"), kForTheNote},
        {"busy machine: median, every core / one thread", ratio("busy", "busy_1"), AtMost(1.0)},
        {"busy machine: 90th percentile, every core / one thread", ratio("busy_p90", "busy_p90_1"),
         AtMost(1.0)},
        {"lanes: the same, a later roll / lanes' limit", perLanes("dice10M", 1e7), kForTheNote},
        {"lanes: 4 sets x 500000000 d6 / lanes' limit", perLanes("dice2G", 2e9), AtMost(1.0)},
        {"lanes: 100M sets x 1d6 / lanes' limit", perLanes("sets100M", 1e8), AtMost(1.0)},
        {"lanes: 1M sets x 3d6, lanes / scalar", ratio("lanes_3d6", "scalar_3d6"), AtMost(1.0 / 3)},
        {"lanes: 1M sets x 4d6 drop worst, lanes / scalar", ratio("lanes_4d6dw", "scalar_4d6dw"),
         AtMost(1.0 / 3)},
        {"lanes: 10000 sets x 1000 d100, lanes / scalar", ratio("lanes_d100", "scalar_d100"),
         AtMost(1.0 / 3)},
        {"lanes: 10000 sets x 1000 d1000, lanes / scalar", ratio("lanes_d1000", "scalar_d1000"),
         AtMost(1.0 / 3)},
        {"many sets: 100M sets with progress / without",
         ratio("sets100M_progress", "sets100M_quiet"), AtMost(1.02)},
        {"2G sets with the dialog / without", ratio("sets2G", "sets2G_quiet"), kForTheNote},
        {"set line of 1 d6 rolled again / kept", ratio("setline_1", "setline_kept"), kForTheNote},
        {"set line of 4 d6 rolled again / kept", ratio("setline_4", "setline_kept"), kForTheNote},
        {"set line of 16 d6 rolled again / kept", ratio("setline_16", "setline_kept"), kForTheNote},
        {"set line of 64 d6 rolled again / kept", ratio("setline_64", "setline_kept"), kForTheNote},
        {"the same of 16 d6, jumping / kept", ratio("setline_jump_16", "setline_kept"),
         kForTheNote},
        {"the same of 64 d6, jumping / kept", ratio("setline_jump_64", "setline_kept"),
         kForTheNote},
        {"start-up / with one line of text", ratio("startup", "startup_text"), kForTheNote},
        {"pool break-even, dice", breakEven, kForTheNote},
    };
    std::printf("\n%-56s %10s %12s %6s\n", "target", "measured", "goal", "held");
    for (const Target& target : targets) {
        const std::string what =
            (target.goal.forTheNote ? "    (for the note) " : "") + std::string(target.what);
        if (std::isnan(target.value) || target.value < 0)
            std::printf("%-56s %10s %12s %6s\n", what.c_str(), "-", target.goal.Text().c_str(),
                        "not run on this system");
        else
            std::printf("%-56s %10.2f %12s %6s\n", what.c_str(), target.value,
                        target.goal.Text().c_str(),
                        target.goal.forTheNote            ? ""
                        : target.goal.Holds(target.value) ? "yes"
                                                          : "NO");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // "rollsack_bench sets", "... charts", "... lanes" or "... busy" runs those cases alone,
    // without the targets; "... first KEY" is one of the fresh processes FirstRollCases starts. On
    // Windows, the cases that start processes of their own and those of the charts are not run.
    const std::string only = argc > 1 ? argv[1] : "";
#ifndef _WIN32
    if (only.empty())
        StartCases(); // first, while this process is still small
#endif
    ui::PaintFillsOnTheWindowThread(); // as the program does
    QApplication application(argc, argv);
    Bench bench;
    if (only == "first") {
        FirstRoll(bench, argc > 2 ? argv[2] : "");
        return 0;
    }
    dice::WorkerPool onePool(1);
    Bench oneThread(onePool);
    if (!only.empty()) {
        if (only == "sets")
            SetCases(bench);
        else if (only == "lanes")
            LaneCases(bench);
#if ROLLSACK_CHARTS
        else if (only == "charts")
            ChartCase(bench);
#endif
#ifndef _WIN32
        else if (only == "busy")
            BusyCase(bench, oneThread);
#endif
        PrintCases();
        return 0;
    }
    ClickCase(bench);
    FaceCase(bench);
    LogCase(bench);
    PoolCase();
    RollCases(bench, oneThread);
#ifndef _WIN32
    FirstRollCases();
#endif
    EveryCoreCases();
#ifndef _WIN32
    BusyCase(bench, oneThread);
#endif
    LaneCases(bench);
    SetCases(bench);
    SetLineCases();
    ReadCases(bench);
#if ROLLSACK_CHARTS
    ChartCase(bench); // last, so that the cases before it run on the heap they always had
#endif
    PrintCases();
    PrintTargets();
    return 0;
}
