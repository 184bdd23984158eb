# What the comparison scripts share (sourced, not run): their tools, the bench driver, timing.

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# require_tools COMMAND:PACKAGE...: installs the packages whose command is missing.
require_tools() {
  local missing=() pair
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair##*:}")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing ${missing[*]}…"
    as_root apt-get update -qq >/dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# find_bench REPO: sets `bench` to $TESSORA_BENCH, else REPO/build/tessora-bench, built when missing.
find_bench() {
  bench="${TESSORA_BENCH:-$1/build/tessora-bench}"
  if [ ! -x "$bench" ]; then
    echo "Building tessora-bench…"
    cmake -S "$1" -B "$1/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$1/build" --target tessora-bench -j"$(nproc)" >/dev/null
    bench="$1/build/tessora-bench"
  fi
}

# Best wall-clock seconds of N runs of a command (output discarded).
best_of() {
  local runs=$1; shift
  local best=""
  for _ in $(seq "$runs"); do
    local start end took
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    took=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$took < $best" | bc -l)" -eq 1 ]; then best=$took; fi
  done
  printf '%.3f' "$best"
}
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }
verdict() { [ "$(echo "$1 <= 1.0" | bc -l)" -eq 1 ] && echo ok || echo SLOWER; }
