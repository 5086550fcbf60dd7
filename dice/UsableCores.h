#pragma once
// How many cores this process may run on: those the system lets it use (the affinity that
// taskset, a container's CPU set or Windows' process affinity gives it), not all the machine has.
// A pool of more threads than that would share cores between its own threads, and a roll would
// wait on the thread that waits for its core.

namespace dice {

// At least 1.
unsigned UsableCores();

} // namespace dice
