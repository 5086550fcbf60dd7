#pragma once
// What the window shows while a long roll runs. The request runs on the window's thread and says
// every few milliseconds how far it has got; the window looks up meanwhile: every 50 ms it
// repaints and answers the window system and screen readers, and once the roll has run half a
// second it shows a progress dialog: the sets done of those asked, and a Cancel button (Esc
// cancels too); then, while the charts read every set, that they are drawn. Before
// the dialog, input waits for the roll to end, as it always has. While it is up, the window takes
// only what ends the program: a click on Exit, Alt+X, Esc, or closing it, which stops the roll
// after its run of sets first. The rest of its input, and its charts' closing, is dropped, as a
// modal dialog would drop it. A roll that ends sooner shows nothing at all.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <chrono>
#include <cstdint>

namespace ui {

class RollProgress : public QObject {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds showAfter{500}; // the dialog, once the roll has run this long
        std::chrono::milliseconds every{50};      // events handled: repaints, the window system,
                                                  // a screen reader's questions
    };

    // The dialog is owner's; exit is the owner's button that ends the program.
    RollProgress(QWidget* owner, QWidget* exit);
    void SetTiming(Timing timing) { timing_ = timing; }

    // A roll begins: nothing is shown yet, nothing is cancelled.
    void Start();
    // The roll has done setsDone of sets; false once the user has asked it to stop.
    bool Report(std::int32_t setsDone, std::int32_t sets);
    // After the roll, while the window draws what it left (its charts, which read every set):
    // the window looks up as during the roll, and the dialog, if up, says so and has nothing to
    // cancel.
    void LookUp();
    // Asks the running roll, if any, to stop.
    void Cancel() { cancelled_ = true; }
    // The roll has ended: the dialog goes.
    void Finish();

protected:
    // Holds back the input of the dialog's owner and its charts while the dialog is up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HoldsBack(const QWidget* target, const QEvent* event) const;
    // Whether it is time to look up, now.
    bool TimeToLook(std::chrono::milliseconds now);
    void HandleEvents();
    void MakeDialog(std::int32_t sets);
    void Update(std::int32_t setsDone, std::int32_t sets);

    QWidget* owner_;
    QWidget* exit_;
    Timing timing_;
    static constexpr std::chrono::milliseconds kUpdateEvery{250}; // the dialog's numbers

    QElapsedTimer clock_;
    std::chrono::milliseconds nextLook_{0};
    std::chrono::milliseconds nextUpdate_{0};
    bool running_ = false;
    bool cancelled_ = false;
    bool drawing_ = false; // the roll is over: the charts are drawn
    QPointer<QProgressDialog> dialog_;
};

} // namespace ui
