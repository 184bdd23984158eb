#!/usr/bin/env bash
# Compares the large-file scanner and the duplicate finder with the usual command-line tools on
# generated trees: speed against find, fdupes, jdupes and rmlint, the same groups as fdupes, and
# the duplicate finder's peak memory per inventoried file. Runs alone or from bench/compare.sh.
#   TESSORA_BENCH   the tessora-bench binary (default: build/tessora-bench, built when missing)
#   LARGE_FILES     files in the large-file tree (default 200000)
#   DUPE_FILES      files in the duplicate tree (default 50000)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
large_files="${LARGE_FILES:-200000}"
dupe_files="${DUPE_FILES:-50000}"

# --- tools ---------------------------------------------------------------------------------------
# shellcheck source=bench/bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
require_tools fdupes:fdupes jdupes:jdupes rmlint:rmlint /usr/bin/time:time python3:python3 bc:bc
find_bench "$repo"

work="$(mktemp -d "${TMPDIR:-/tmp}/tessora-compare-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# --- generated trees -----------------------------------------------------------------------------
# Large-file tree: nested folders, mostly small files, a few large ones.
# Duplicate tree: no hidden items and no pruned folders (so fdupes sees what the finder sees), many
# files sharing a size, and a few hundred duplicate groups of files from 1 KB to 50 MB.
python3 - "$work" "$large_files" "$dupe_files" <<'PY'
import math, os, random, sys
work, large_files, dupe_files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(20240501)

def write(path, data):
    with open(path, "wb") as f:
        f.write(data)

def random_bytes(n):
    return os.urandom(n)

# Large-file tree: 40 × 25 folders.
root = os.path.join(work, "large")
per_folder = max(1, large_files // 1000)
made = 0
for a in range(40):
    for b in range(25):
        folder = os.path.join(root, f"dir{a:02d}", f"sub{b:02d}")
        os.makedirs(folder)
        for i in range(per_folder):
            if made >= large_files:
                break
            # Many files share a size but differ in their first bytes, as real ones do.
            size = rng.choice((10, 100, 700, 3000, 9000, 40000))
            if made % 2000 == 0:
                size = rng.randint(2, 20) * 1_000_000
            tag = b"%d;" % made
            write(os.path.join(folder, f"file{i:04d}.dat"), (tag + b"\0" * size)[:size])
            made += 1
while made < large_files:
    write(os.path.join(root, f"extra{made}.dat"), b"x")
    made += 1

# Duplicate tree.
root = os.path.join(work, "dupes")
folders = [os.path.join(root, f"d{a:02d}", f"e{b:02d}") for a in range(20) for b in range(10)]
for folder in folders:
    os.makedirs(folder)
count = 0
def place(data, tag):
    global count
    write(os.path.join(rng.choice(folders), f"{tag}-{count:06d}.bin"), data)
    count += 1

groups = 300
for g in range(groups):
    size = int(math.exp(rng.uniform(math.log(1_000), math.log(50_000_000))))
    data = random_bytes(size)
    for _ in range(rng.choice((2, 2, 2, 3, 4))):
        place(data, f"dup{g}")
# Same size, different first mebibyte, and same first mebibyte, different later.
for i in range(40):
    head = random_bytes(1 << 20)
    for j in range(3):
        place(head + random_bytes(2 << 20), "late")
same_sizes = (4096, 8192, 16384, 65536)
while count < dupe_files:
    if rng.random() < 0.6:
        place(random_bytes(rng.choice(same_sizes)), "same")
    else:
        place(random_bytes(rng.randint(1, 200_000)), "uniq")
PY

sync   # settle delayed allocation, so allocated sizes no longer change
large_tree="$work/large"
dupe_tree="$work/dupes"
large_count=$(find "$large_tree" -type f | wc -l)
dupe_count=$(find "$dupe_tree" -type f | wc -l)


# --- large files against find --------------------------------------------------------------------
# A high threshold (few results) and a low one (a third of the tree found, every result recorded).
"$bench" large "$large_tree" 1 >/dev/null 2>&1                      # warm the cache
for threshold in 1000000 8192; do
  echo
  echo "Large-file scan: $large_count files, threshold $threshold bytes (warm cache, best of 3)"
  ours=$(best_of 3 "$bench" large "$large_tree" "$threshold")
  theirs=$(best_of 3 find "$large_tree" -type f -size +"${threshold}c")
  ours_found=$("$bench" large "$large_tree" "$threshold" 2>/dev/null | wc -l)
  find_found=$(find "$large_tree" -type f -size +"${threshold}c" | wc -l)
  r=$(ratio "$ours" "$theirs")
  printf '  %-22s %8ss  %6s files (allocated size)\n' "tessora-bench large" "$ours" "$ours_found"
  printf '  %-22s %8ss  %6s files (logical size)\n' "find -type f -size +Nc" "$theirs" "$find_found"
  printf '  ratio tessora/find: %s (target <= 0.5: %s)\n' "$r" "$([ "$(echo "$r <= 0.5" | bc -l)" -eq 1 ] && echo ok || echo SLOWER)"
done

# --- duplicates against fdupes, jdupes, rmlint ---------------------------------------------------
echo
echo "Duplicate finder: $dupe_count files (warm cache)"
cd "$work"
"$bench" dupes "$dupe_tree" 1 >/dev/null 2>&1                       # warm the cache
declare -A took
took[tessora]=$(best_of 2 "$bench" dupes "$dupe_tree" 1)
took[fdupes]=$(best_of 1 fdupes -q -r "$dupe_tree")
took[jdupes]=$(best_of 1 jdupes -r "$dupe_tree")
took[rmlint]=$(best_of 1 rmlint -T df -o fdupes:"$work/rmlint.out" "$dupe_tree")
fastest=""
for tool in tessora fdupes jdupes rmlint; do
  if [ -z "$fastest" ] || [ "$(echo "${took[$tool]} < ${took[$fastest]}" | bc -l)" -eq 1 ]; then fastest=$tool; fi
done
for tool in tessora fdupes jdupes rmlint; do
  printf '  %-8s %8ss  x%s of the fastest (%s)\n' "$tool" "${took[$tool]}" "$(ratio "${took[$tool]}" "${took[$fastest]}")" "$fastest"
done

# Same groups as fdupes. The finder buckets files by allocated size, by design, so a set of
# identical files whose copies take different room on disk (an extra extent block, say) is not
# one of its groups: fdupes' groups are split the same way before comparing. Each group is
# written as its sorted paths on one line, groups sorted.
canonical() {
  python3 -c '
import os, sys
split = sys.argv[1] == "split"
groups, group, parted = [], [], 0
def close(group):
    global parted
    if not split:
        groups.append(group); return
    by_room = {}
    for path in group:
        by_room.setdefault(os.lstat(path).st_blocks, []).append(path)
    parted += len(by_room) > 1
    groups.extend(g for g in by_room.values() if len(g) >= 2)
for line in sys.stdin.read().split("\n"):
    if line:
        group.append(line)
    elif group:
        close(group); group = []
if group:
    close(group)
print("\n".join(sorted("\t".join(sorted(g)) for g in groups)))
if split:
    print(parted, file=sys.stderr)' "$1"
}
"$bench" dupes "$dupe_tree" 1 2>/dev/null | canonical as-is >"$work/ours.groups"
fdupes -q -r "$dupe_tree" | canonical split >"$work/fdupes.groups" 2>"$work/fdupes.parted"
if cmp -s "$work/ours.groups" "$work/fdupes.groups"; then
  echo "  same groups as fdupes: yes ($(wc -l <"$work/ours.groups") groups; $(cat "$work/fdupes.parted") of fdupes' had copies of unequal allocated size)"
else
  echo "  same groups as fdupes: NO (tessora $(wc -l <"$work/ours.groups"), fdupes $(wc -l <"$work/fdupes.groups") groups)"
  diff "$work/ours.groups" "$work/fdupes.groups" | head -5 | cut -c1-200
fi

# --- memory --------------------------------------------------------------------------------------
peak_kib() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'; }
# The footprint: a search that finds one pair, so that what the digest and the group identifiers
# load once is counted there and not spread over the files.
mkdir -p "$work/one-pair"
printf 'pair' >"$work/one-pair/a"; printf 'pair' >"$work/one-pair/b"
base=$(peak_kib "$bench" dupes "$work/one-pair" 1)
echo
echo "Duplicate finder peak memory (target < 160 B per inventoried file; the process's own"
echo "footprint on a folder of one pair of copies, ${base} KiB, is subtracted)"
for tree in "$dupe_tree:$dupe_count" "$large_tree:$large_count"; do
  path=${tree%%:*}; files=${tree##*:}
  peak=$(peak_kib "$bench" dupes "$path" 1)
  per=$(( (peak - base) * 1024 / files ))
  verdict=$([ "$per" -lt 160 ] && echo ok || echo OVER)
  printf '  %-7s %7d files  peak %6d KiB  %4d B per file (%s), %4d B with the footprint\n' \
    "$(basename "$path")" "$files" "$peak" "$per" "$verdict" $(( peak * 1024 / files ))
done
