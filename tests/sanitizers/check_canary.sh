#!/usr/bin/env bash
# Runs the race canary under ThreadSanitizer with the suppression file, passes
# its reports through scripts/tsan-triage, and fails unless exactly the
# canary's own races count: the three races between a handler and its worker,
# the race with project code on a thread GLib started, and the lock-order
# inversion. Anything else that counts would fail every sanitizer run.
#
#   check_canary.sh <canary program> <suppression file> <tsan-triage>
set -uo pipefail
canary=$1
supp=$2
triage=$3
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
TSAN_OPTIONS="log_path=$logs/report:suppressions=$supp:halt_on_error=0:exitcode=0:second_deadlock_stack=1:print_suppressions=0" \
  G_SLICE=always-malloc "$canary"
rc=$?
fail=0
if [ $rc -ne 0 ]; then
  echo "canary: the program failed (exit $rc)"
  fail=1
fi
counted=$("$triage" "$logs"/* 2>&1)
# True when one counted report of the kind names both functions.
reported() {
  awk -v kind="$1" -v a="$2" -v b="$3" '
    /^WARNING: ThreadSanitizer:/ { inrep = index($0, kind) > 0; sa = sb = 0 }
    inrep && index($0, a) { sa = 1 }
    inrep && index($0, b) { sb = 1 }
    /^SUMMARY:/ { if (inrep && sa && sb) found = 1; inrep = 0 }
    END { exit found ? 0 : 1 }' <<<"$counted"
}
expect() {
  if ! reported "$1" "$2" "$3"; then
    echo "canary: not reported: $1 between $2 and $3"
    fail=1
  fi
}
expect "data race" CanaryHandlerWrites CanaryWorkerWrites
expect "data race" CanaryHandlerWritesGLibBuffer CanaryWorkerWritesGLibBuffer
expect "data race" CanaryIdleCallbackWrites CanaryWorkerWritesForIdle
expect "data race" CanaryHandlerWritesForGLibThread CanaryGLibThreadWrites
expect "lock-order-inversion" CanaryHandlerLocksFirstThenSecond CanaryWorkerLocksSecondThenFirst
n=$(grep -c '^WARNING: ThreadSanitizer:' <<<"$counted")
if [ "$n" -ne 5 ]; then
  echo "canary: $n reports count, expected the canary's 5"
  fail=1
fi
if [ $fail -ne 0 ]; then
  echo "---- reports that count"
  echo "$counted"
  exit 1
fi
echo "canary: its 5 races reported, nothing else"
