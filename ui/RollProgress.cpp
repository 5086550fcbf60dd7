#include "ui/RollProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QProgressBar>
#include <QProgressDialog>

namespace ui {

RollProgress::RollProgress(QWidget* owner, QWidget* exit)
    : QObject(owner), owner_(owner), exit_(exit) {}

void RollProgress::Start() {
    Finish(); // what an earlier roll may have left up
    running_ = true;
    cancelled_ = false;
    drawing_ = false;
    nextLook_ = timing_.every;
    nextUpdate_ = std::chrono::milliseconds{0};
    clock_.start();
}

bool RollProgress::Report(std::int32_t setsDone, std::int32_t sets) {
    // Once cancelled, the roll ends within a run of sets: nothing more is handled.
    if (cancelled_ || !running_)
        return !cancelled_;
    const std::chrono::milliseconds now{clock_.elapsed()};
    if (!TimeToLook(now))
        return true;
    if (!dialog_ && now >= timing_.showAfter)
        MakeDialog(sets);
    // The dialog's numbers change a few times a second, not at every look: each change is news
    // to a screen reader, which asks the program about it.
    if (dialog_ && now >= nextUpdate_) {
        Update(setsDone, sets);
        nextUpdate_ = now + kUpdateEvery;
    }
    HandleEvents();
    return !cancelled_;
}

void RollProgress::LookUp() {
    const std::chrono::milliseconds now{clock_.elapsed()};
    if (!running_ || !TimeToLook(now))
        return;
    if (!dialog_ && !cancelled_ && now >= timing_.showAfter)
        MakeDialog(0);
    if (dialog_ && !cancelled_ && !drawing_) {
        drawing_ = true;
        dialog_->setCancelButton(nullptr);
        dialog_->setRange(0, 0); // busy: a pass has no count worth telling
        dialog_->setLabelText(tr("Drawing the charts…"));
        dialog_->show();
    }
    HandleEvents();
}

bool RollProgress::TimeToLook(std::chrono::milliseconds now) {
    if (now < nextLook_)
        return false;
    nextLook_ = now + timing_.every;
    return true;
}

void RollProgress::HandleEvents() {
    // Until the modal dialog is up, and once it is gone, input waits in the queue; the window
    // repaints all the same.
    QCoreApplication::processEvents(dialog_ && dialog_->isVisible()
                                        ? QEventLoop::AllEvents
                                        : QEventLoop::ExcludeUserInputEvents);
}

void RollProgress::Finish() {
    running_ = false;
    // Hidden at once: an error box may follow, whose own loop would not delete it.
    if (dialog_) {
        qApp->removeEventFilter(this);
        dialog_->hide();
        dialog_->deleteLater();
    }
    dialog_ = nullptr;
}

void RollProgress::MakeDialog(std::int32_t sets) {
    auto* dialog = new QProgressDialog(owner_);
    dialog->setObjectName(QStringLiteral("dlgRollProgress"));
    dialog->setWindowTitle(tr("Rolling Dice"));
    // Not modal: a modal dialog would block the owner's Exit and its closing as well.
    dialog->setWindowModality(Qt::NonModal);
    qApp->installEventFilter(this);
    // Shown, updated and taken down here only.
    dialog->setMinimumDuration(0);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setRange(0, sets);
    if (auto* bar = dialog->findChild<QProgressBar*>())
        bar->setAccessibleName(tr("Sets rolled"));
    // The Cancel button, Esc and the title bar's close button all stop the roll.
    connect(dialog, &QProgressDialog::canceled, this, &RollProgress::Cancel);
    connect(dialog, &QDialog::rejected, this, &RollProgress::Cancel);
    dialog_ = dialog; // shown by its first update, with its numbers
}

void RollProgress::Update(std::int32_t setsDone, std::int32_t sets) {
    const QLocale locale;
    dialog_->setLabelText(tr("Rolling the dice: %1 of %2 sets done")
                              .arg(locale.toString(setsDone), locale.toString(sets)));
    dialog_->setValue(setsDone);
    if (!dialog_->isVisible())
        dialog_->show();
}

bool RollProgress::eventFilter(QObject* watched, QEvent* event) {
    if (!dialog_ || !dialog_->isVisible() || !watched->isWidgetType() ||
        !HoldsBack(static_cast<QWidget*>(watched), event))
        return QObject::eventFilter(watched, event);
    event->ignore();
    return true;
}

bool RollProgress::HoldsBack(const QWidget* target, const QEvent* event) const {
    const QWidget* window = target->window();
    if (window == dialog_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Esc on the window is its Exit.
        return window != owner_ || static_cast<const QKeyEvent*>(event)->key() != Qt::Key_Escape;
    case QEvent::Shortcut: // Alt+X
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return target != exit_;
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    case QEvent::Close:
        // The window's closing ends the program; a chart's waits, as it may be being drawn.
        return event->spontaneous() && window != owner_;
    default:
        return false;
    }
}

} // namespace ui
