#pragma once
// Ends the program the ordinary way when the session or a process manager asks it to (SIGTERM,
// SIGINT, SIGHUP): the message loop stops and the program exits with code 0, as on Exit.

class QApplication;

namespace app {

void EndOnTerminationSignal(QApplication& application);

} // namespace app
