#!/usr/bin/env bash
# Compares the on-disk size walk and the junk scan with du and gdu on generated trees, side by
# side in one run, then runs bench/compare_finders.sh when it is there.
#   TESSORA_BENCH   the tessora-bench binary (default: build/tessora-bench, built when missing)
#   SIZE_FILES      small files in the size tree (default 200000, never fewer)
#   CACHE_ITEMS     cache folders in the fake home (default 3000)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
size_files="${SIZE_FILES:-200000}"
[ "$size_files" -ge 200000 ] || size_files=200000
cache_items="${CACHE_ITEMS:-3000}"

# --- tools ---------------------------------------------------------------------------------------
# shellcheck source=bench/bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
require_tools gdu:gdu bc:bc du:coreutils split:coreutils
find_bench "$repo"
export TESSORA_BENCH="$bench"

work="$(mktemp -d "${TMPDIR:-/tmp}/tessora-compare-XXXXXX")"
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

# --- generated trees -----------------------------------------------------------------------------
# Size tree: 40 × 25 folders of small files (150 bytes each), written by split in one go per folder.
echo "Generating $size_files small files…"
size_tree="$work/size"
per_folder=$(( (size_files + 999) / 1000 ))
for a in $(seq -w 0 39); do
  for b in $(seq -w 0 24); do
    folder="$size_tree/dir$a/sub$b"
    mkdir -p "$folder"
    head -c $(( per_folder * 150 )) /dev/zero | (cd "$folder" && split -b 150 -a 4 - f)
  done
done

# Fake home laid out as on a Mac: many application caches (nested folders of small files), logs,
# crash reports, Xcode data, developer-tool caches, saved window states and a Trash.
echo "Generating a home with $cache_items cache folders…"
home="$work/home"
fill() {  # fill FOLDER FILES BYTES
  mkdir -p "$1"
  head -c $(( $2 * $3 )) /dev/zero | (cd "$1" && split -b "$3" -a 3 - c)
}
for i in $(seq -w 1 "$cache_items"); do
  fill "$home/Library/Caches/org.example.app$i/Cache.db-data" 8 2000
  fill "$home/Library/Caches/org.example.app$i/fsCachedData" 4 300
done
mkdir -p "$home/Library/Caches/com.apple.Safari" "$home/Library/Caches/CloudKit"
fill "$home/Library/Logs" 300 5000
fill "$home/Library/Logs/DiagnosticReports" 200 20000
for p in $(seq 1 40); do fill "$home/Library/Developer/Xcode/DerivedData/Project$p-abc/Build/Intermediates" 50 4000; done
fill "$home/.npm/_cacache/content-v2/sha512" 2000 1500
fill "$home/.cache/pip/http" 500 3000
for s in $(seq 1 100); do fill "$home/Library/Saved Application State/org.example.app$s.savedState" 3 1000; done
fill "$home/.local/share/Trash/files/old-project" 400 2500
home_files=$(find "$home" -type f | wc -l)


# --- size walk against du and gdu ----------------------------------------------------------------
echo
echo "On-disk size of a tree of $size_files files (warm cache, best of 3)"
"$bench" size "$size_tree" >/dev/null 2>&1; du -s -B1 "$size_tree" >/dev/null; gdu -nps --no-prefix "$size_tree" >/dev/null
ours=$(best_of 3 "$bench" size "$size_tree")
du_took=$(best_of 3 du -s -B1 "$size_tree")
gdu_took=$(best_of 3 gdu -nps --no-prefix "$size_tree")
ours_bytes=$("$bench" size "$size_tree" 2>/dev/null)
du_bytes=$(du -s -B1 "$size_tree" | cut -f1)
gdu_bytes=$(gdu -nps --no-prefix "$size_tree" | awk '{print $1}')
printf '  %-26s %8ss  %14s bytes (regular files only)\n' "tessora-bench size" "$ours" "$ours_bytes"
printf '  %-26s %8ss  %14s bytes (folders included)\n' "du -s -B1" "$du_took" "$du_bytes"
printf '  %-26s %8ss  %14s bytes (folders included)\n' "gdu -nps --no-prefix" "$gdu_took" "$gdu_bytes"
r=$(ratio "$ours" "$du_took")
printf '  ratio tessora/du:  %s (target <= 1.0: %s)\n' "$r" "$(verdict "$r")"
printf '  ratio tessora/gdu: %s\n' "$(ratio "$ours" "$gdu_took")"

# --- junk scan against gdu on the same home ------------------------------------------------------
echo
echo "Junk scan of a home of $home_files files and $cache_items cache folders (warm cache, best of 3)"
junk() { HOME="$home" XDG_DATA_HOME="$home/.local/share" "$bench" junk; }
junk >/dev/null 2>&1; gdu -nps --no-prefix "$home" >/dev/null
ours=$(best_of 3 junk)
gdu_took=$(best_of 3 gdu -nps --no-prefix "$home")
items=$(junk 2>/dev/null | grep -c '"path"' || true)
printf '  %-26s %8ss  %6s items in 6 categories\n' "tessora-bench junk" "$ours" "$items"
printf '  %-26s %8ss  whole home\n' "gdu -nps --no-prefix" "$gdu_took"
printf '  ratio tessora/gdu: %s\n' "$(ratio "$ours" "$gdu_took")"

cleanup
trap - EXIT

# --- the finders' comparison, when present -------------------------------------------------------
if [ -f "$repo/bench/compare_finders.sh" ]; then
  bash "$repo/bench/compare_finders.sh"
fi
