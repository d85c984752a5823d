#!/usr/bin/env bash
# scripts_test.sh SCRIPTS_DIR: checks the job count of scripts/jobs.sh and
# where scripts/run puts the window with and without a display.
set -uo pipefail
scripts=$1
failed=0
# The count of the run that started this test is not the default looked at.
unset ESC_JOBS

# jobs.sh with the given arguments: "jobs=N args=..." or "exit RC".
jobs_of() {
  bash -c 'set -euo pipefail; source "$0/jobs.sh" "${@}"; echo "jobs=$jobs args=${args[*]:-}"' "$scripts" "$@" 2>/dev/null ||
    echo "exit $?"
}

expect() {
  local got=$1 want=$2 what=$3
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: got '$got', want '$want'"
    failed=1
  fi
}

expect "$(ESC_JOBS=3 jobs_of)" "jobs=3 args=" "ESC_JOBS"
expect "$(ESC_JOBS=3 jobs_of -j 5 -R spinup)" "jobs=5 args=-R spinup" "-j N wins over ESC_JOBS"
expect "$(jobs_of -j2)" "jobs=2 args=" "-jN"
expect "$(jobs_of --jobs 4 -V)" "jobs=4 args=-V" "--jobs N"
expect "$(jobs_of -R x --jobs=6)" "jobs=6 args=-R x" "--jobs=N after other options"
expect "$(jobs_of -R x)" "jobs=$(nproc) args=-R x" "one job per processor by default"
for bad in "-j 0" "-j x" "-j" "--jobs=" "-j 2x"; do
  # shellcheck disable=SC2086
  expect "$(jobs_of $bad)" "exit 2" "refused: $bad"
done

# Where scripts/run puts the window: "PREFIX|MESSAGES" for a display setting.
display_of() {
  bash -c 'program=escupdate; headless=$1; source "$0/display.sh"; echo "${exec_prefix[*]:-}|"' \
    "$scripts" "$@" 2>&1 | tr '\n' ' '
}
virtual="xvfb-run -a -s -screen 0 1366x768x24"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY bash -c "$(declare -f display_of); scripts=$scripts; display_of ''")
case $out in
  *"no display"*"invisible virtual display"*"$virtual|"*) ;;
  *) echo "FAIL: without a display: $out"; failed=1 ;;
esac
out=$(DISPLAY=:7 bash -c "$(declare -f display_of); scripts=$scripts; display_of ''")
expect "$out" "| " "with a display: shown there, nothing said"
out=$(DISPLAY=:7 bash -c "$(declare -f display_of); scripts=$scripts; display_of 1")
case $out in
  *"no display"*) echo "FAIL: --headless with a display claims none: $out"; failed=1 ;;
  *"invisible virtual display"*"$virtual|"*) ;;
  *) echo "FAIL: --headless: $out"; failed=1 ;;
esac
exit $failed
