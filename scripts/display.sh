# Sourced by scripts/run after its build, with the program's name in
# `program` and `headless` set by --headless: decides where the program's
# window goes. With a display (DISPLAY or WAYLAND_DISPLAY) it is shown there;
# without one (a plain ssh login, a container), or with --headless, the
# program runs on an invisible virtual display (xvfb-run, 1366x768), and the
# script says so first. Sets the array `exec_prefix`.
exec_prefix=()
if [ -n "${headless:-}" ] || [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  if [ -z "${headless:-}" ]; then
    echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset): $program shows a window, which needs one;" \
         "to see it, start scripts/run in a desktop session or log in with 'ssh -X'." >&2
  fi
  echo "run: $program runs on an invisible virtual display (xvfb-run): nothing is shown." \
       "Stop it with Ctrl+C." >&2
  exec_prefix=(xvfb-run -a -s "-screen 0 1366x768x24")
fi
