# Sourced. waits_to_catch_sigterm PID SECONDS: waits until process PID catches SIGTERM (the
# program sets its handler as it starts, before its window), for at most SECONDS; fails if it
# ends or the time passes first. On a loaded machine a start takes long: a signal sent before
# the handler is set ends the program as SIGTERM's default does.
waits_to_catch_sigterm() {
    local pid=$1 tenths=$(($2 * 10)) caught
    for _ in $(seq "$tenths"); do
        caught=$(sed -n 's/^SigCgt:\s*//p' "/proc/$pid/status" 2>/dev/null) || return 1
        [[ -n $caught ]] || return 1
        # SIGTERM is signal 15: bit 14 of the mask.
        (((16#$caught >> 14) & 1)) && return 0
        sleep 0.1
    done
    return 1
}
