#pragma once
// What every window test suite shares: a fresh main window for each test, shown and active,
// with Log To File off and every error box caught as "caption|text"; controls found by their
// object names; and helpers that read lists and use their context menus as a person would. The
// window rolls with the program's pool, or with the one a suite hands its constructor.
//
// A suite derives from WindowSuite, adds its tests as private slots and registers itself with
// ROLLSACK_WINDOW_SUITE(name); main runs the suites named on its command line, or all of them.

#include "dice/WorkerPool.h"
#include "ui/ErrorDisplay.h"
#include "ui/ResultListView.h"
#include "ui/frmMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

class WindowSuite : public QObject {
    Q_OBJECT
protected:
    explicit WindowSuite(dice::WorkerPool& pool = dice::ProcessWorkerPool()) : pool_(pool) {}

    std::unique_ptr<ui::TfrmRollsack> window_;
    QStringList errors_; // "caption|text" of every error shown

    template <class T> T* Control(const char* name) const {
        T* control = window_->findChild<T*>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QLineEdit* Edit(const char* name) const { return Control<QLineEdit>(name); }
    ui::ResultListView* List(const char* name) const { return Control<ui::ResultListView>(name); }
    void Click(const char* name) { QTest::mouseClick(Control<QPushButton>(name), Qt::LeftButton); }
    // Makes window the active window and sees that it stays so: on an X server without a window
    // manager, a late activation of another window may take it back, so it is asked again.
    static bool MakeActive(QWidget* window) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            window->activateWindow();
            if (QTest::qWaitForWindowActive(window)) {
                QTest::qWait(100);
                if (QApplication::activeWindow() == window)
                    return true;
            }
        }
        return false;
    }

private Q_SLOTS:
    void init() {
        window_ = std::make_unique<ui::TfrmRollsack>(nullptr, pool_);
        window_->show();
        // On an X server without a window manager nothing activates a new window but itself.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(MakeActive(window_.get()));
        errors_.clear();
        ui::SetErrorPresenter([this](const QString& caption, const QString& text) {
            errors_ << caption + QLatin1Char('|') + text;
        });
        Control<QCheckBox>("cbLogToFile")->setChecked(false);
    }

    void cleanup() {
        ui::SetErrorPresenter({});
        window_.reset();
    }

private:
    dice::WorkerPool& pool_;
};

inline QStringList Lines(const QAbstractItemView* list) {
    QStringList lines;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

// Runs the message loop until the window ends it, or reports -1 after a few seconds.
inline int RunUntilQuit(const std::function<void()>& action) {
    QTimer::singleShot(0, action);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
    watchdog.start(5000);
    return QCoreApplication::exec();
}

// Opens list's context menu, triggers its item named item, and returns every item as
// "text|enabled" or "text|disabled".
inline QStringList UseContextMenu(QAbstractItemView* list, const QString& item) {
    QStringList items;
    QTimer::singleShot(0, [&items, item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            items << action->text() + (action->isEnabled() ? "|enabled" : "|disabled");
            if (action->text() == item)
                chosen = action;
        }
        menu->close();
        if (chosen && chosen->isEnabled())
            chosen->trigger();
    });
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    return items;
}

inline QString Clipboard() {
    return QGuiApplication::clipboard()->text();
}

// The suites by name, each made on demand.
using SuiteMaker = std::function<std::unique_ptr<QObject>()>;
inline std::map<std::string, SuiteMaker>& Suites() {
    static std::map<std::string, SuiteMaker> suites;
    return suites;
}

template <class Suite> struct SuiteRegistration {
    explicit SuiteRegistration(const char* name) {
        Suites()[name] = [] { return std::make_unique<Suite>(); };
    }
};

#define ROLLSACK_WINDOW_SUITE(Suite, name)                                                         \
    [[maybe_unused]] static const SuiteRegistration<Suite> registered##Suite(name)
