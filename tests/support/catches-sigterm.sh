# Sourced. waits_to_catch_sigterm PID SECONDS PROGRAM: waits until process PID runs PROGRAM and
# catches SIGTERM (the program sets its handler as it starts, before its window), for at most
# SECONDS; fails if it ends or the time passes first. On a loaded machine a start takes long: a
# signal sent before the handler is set ends the program as SIGTERM's default does. Until it runs
# PROGRAM, PID may still be the shell's own child, which catches SIGTERM with the shell's handlers
# (bash's, once it has an EXIT trap) and ends on it.
waits_to_catch_sigterm() {
    local pid=$1 tenths=$(($2 * 10)) program caught
    program=$(readlink -f "$3")
    for _ in $(seq "$tenths"); do
        caught=$(sed -n 's/^SigCgt:\s*//p' "/proc/$pid/status" 2>/dev/null) || return 1
        [[ -n $caught ]] || return 1
        # SIGTERM is signal 15: bit 14 of the mask.
        [[ $(readlink "/proc/$pid/exe") == "$program" ]] && (((16#$caught >> 14) & 1)) &&
            return 0
        sleep 0.1
    done
    return 1
}
