# Shared by the benchmark scripts: builds escdriver and escsim, starts a
# simulated ESC (paced at its line rate) in a scratch folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bdir=${ESC_BUILD_DIR:-$top/build}
if [ -z "${ESC_NO_BUILD:-}" ]; then
  cmake -S "$top" -B "$bdir" >/dev/null
  cmake --build "$bdir" -j"$(nproc)" --target escdriver escsim >/dev/null
fi
driver=$bdir/tools/escdriver/escdriver
work=$(mktemp -d /tmp/escbench.XXXXXX)
sim_pid=
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# start_sim ARGS...: starts escsim, sets $port
start_sim() {
  "$bdir/tests/sim/escsim" "$@" > "$work/sim.out" 2> "$work/sim.log" &
  sim_pid=$!
  for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
  port=$(head -n 1 "$work/sim.out")
}

# now_s: seconds with nanoseconds
now_s() { date +%s.%N; }

# Wire time in seconds of N bytes at BAUD (10 bits a byte).
wire() { awk -v n="$1" -v b="$2" 'BEGIN { printf "%.6f", n * 10 / b }'; }
