#!/usr/bin/env bash
# Cleans the same cache folder twice, once with this machine's mount table and once with a table of
# several megabytes (MOUNTS bind mounts at long paths, made in a private mount namespace that ends
# with the run), and compares the times: the cost of moving an item must not grow with the table.
# Needs root (for the namespace).
#   TESSORA_BENCH   the tessora-bench binary (default: build/tessora-bench, built when missing)
#   CACHE_ITEMS     cache files moved to the Trash (default 5000)
#   MOUNTS          mounts added to the table (default 1000)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache_items="${CACHE_ITEMS:-5000}"
mounts="${MOUNTS:-1000}"

# shellcheck source=bench/bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
require_tools bc:bc unshare:util-linux
find_bench "$repo"
[ "$(id -u)" -eq 0 ] || { echo "mount_table.sh needs root for its mount namespace" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tessora-mounts-XXXXXX")"
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

# A fake home whose Library/Caches holds CACHE_ITEMS small files.
fill_home() {
  rm -rf "$work/home"
  mkdir -p "$work/home/Library/Caches" "$work/home/.local/share"
  (cd "$work/home/Library/Caches" && head -c $(( cache_items * 100 )) /dev/zero | split -b 100 -a 5 - item)
}
clean() {
  fill_home
  local start end
  start=$(date +%s.%N)
  HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" "$bench" clean userCaches >/dev/null 2>&1
  end=$(date +%s.%N)
  printf '%.3f' "$(echo "$end - $start" | bc -l)"
}

# A folder path of about 3900 bytes, in components of 200.
long_path() {
  local path="$1" part
  part=$(printf 'd%.0s' $(seq 199))
  for _ in $(seq 19); do path="$path/$part"; done
  echo "$path"
}

echo "Cleaning $cache_items cache items"
normal_lines=$(wc -l < /proc/self/mountinfo)
normal=$(clean)
printf '  %-34s %8ss  (%s mounts)\n' "with this machine's mount table" "$normal" "$normal_lines"

# In the namespace: bind mounts of a long-named folder at long paths, then the same clean.
export -f fill_home clean long_path
export work cache_items bench mounts
big=$(unshare -m --propagation private bash -c '
  set -euo pipefail
  source_folder=$(long_path "$work/source")
  mkdir -p "$source_folder"
  for i in $(seq "$mounts"); do
    point="$(long_path "$work/points/$i")"
    mkdir -p "$point"
    mount --bind "$source_folder" "$point"
  done
  echo "$(wc -l < /proc/self/mountinfo) $(wc -c < /proc/self/mountinfo) $(clean)"
')
read -r big_lines big_bytes big_took <<< "$big"
printf '  %-34s %8ss  (%s mounts, %s bytes)\n' "with a large mount table" "$big_took" "$big_lines" "$big_bytes"
r=$(ratio "$big_took" "$normal")
printf '  ratio large/normal: %s (target <= 2.0: %s)\n' "$r" \
  "$([ "$(echo "$r <= 2.0" | bc -l)" -eq 1 ] && echo ok || echo SLOWER)"
