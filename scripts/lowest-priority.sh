#!/usr/bin/env bash
# Runs COMMAND at the lowest priority, so that it takes only the processor time that the rest
# leaves idle and never slows the rest down. Where the kernel shares the processor between
# sessions (autogroups), a session has an equal share whatever its processes' niceness, so the
# session is lowered as well: run this in a session of its own (setsid), as the test command's
# background builds are.
#   scripts/lowest-priority.sh COMMAND...
set -euo pipefail
echo 19 >/proc/self/autogroup 2>/dev/null || true
exec nice -n 19 "$@"
