#pragma once
// What the program asks of the system's signals and announcements, set once at start-up.

class QApplication;

namespace app {

// Ends the program the ordinary way when the session or a process manager asks it to (SIGTERM,
// SIGINT, SIGHUP): the message loop stops and the program exits with code 0, as on Exit.
void EndOnTerminationSignal(QApplication& application);

// A write past the user's file size limit then fails with an error that the roll log reports,
// instead of the system ending the program (SIGXFSZ) and losing the window's results.
void FailWritesPastFileSizeLimit();

// Reads the user's date and time formats again whenever the system announces a change of them
// (Windows' WM_SETTINGCHANGE for "intl"; a POSIX system announces none).
void FollowLocaleChanges(QApplication& application);

// Before the application exists: asks the platform for the palette of the user's colour scheme
// as it changes, dark where the user has chosen dark apps in Windows' settings
// (ui/ColourScheme.h draws it). A POSIX desktop's platform theme gives it unasked.
void AskForColourScheme();

} // namespace app
