#include "core/finders/duplicate_finder.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <span>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "core/finders/file_digest.h"
#include "core/finders/folder_walk.h"
#include "core/finders/parallel_jobs.h"
#include "core/finders/walk_order.h"
#include "platform/allocated_size.h"

namespace DuplicateFinder {

namespace {

using finders::Digest;
using finders::FileRecord;
using finders::Inventory;

constexpr std::size_t progressEveryBuckets = 20;

// Files of one size bucket that also share their logical size: only they can be identical.
struct Candidates {
    std::uint32_t begin, end;   // positions in the inventory order
    std::uint32_t bucket;       // 1-based size-bucket number
};

// One inode to read, on behalf of every candidate (hard link) that shares it.
struct ReadJob {
    static constexpr std::uint32_t noRest = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t position;               // a candidate with this inode
    std::uint32_t restIndex = noRest;     // its slot in the second stage, when it has one
    finders::Unread head = finders::Unread::failed;   // none once the first chunk is digested
    finders::Unread rest = finders::Unread::failed;   // none once the rest is digested, when needed
    uid_t owner = 0;                      // as read on the handle the first chunk came from

    bool headRead() const { return head == finders::Unread::none; }
    bool restRead() const { return rest == finders::Unread::none; }
    Digest headDigest{};                  // digest of the first chunk (the whole file when shorter)
};

// Sets of positions kept back to back, to spare one allocation per set.
struct Sets {
    std::vector<std::uint32_t> members;
    std::vector<std::uint32_t> ends;      // end of each set in `members`

    std::size_t size() const { return ends.size(); }
    std::span<const std::uint32_t> operator[](std::size_t i) const {
        std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
        return {members.data() + begin, ends[i] - begin};
    }
    // Splits `sorted` into runs of equal keys and keeps the runs of two or more, ordered by
    // their first (earliest) position.
    template <typename SameKey>
    void addRuns(const std::vector<std::uint32_t>& sorted, SameKey same) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;   // (first position, start)
        for (std::size_t i = 0; i < sorted.size();) {
            std::size_t j = i + 1;
            while (j < sorted.size() && same(sorted[i], sorted[j])) ++j;
            if (j - i >= 2) runs.push_back({*std::min_element(sorted.begin() + i, sorted.begin() + j), std::uint32_t(i)});
            i = j;
        }
        std::sort(runs.begin(), runs.end());
        for (auto [first, start] : runs) {
            std::vector<std::uint32_t> run;
            for (std::size_t k = start; k < sorted.size() && (k == start || same(sorted[start], sorted[k])); ++k)
                run.push_back(sorted[k]);
            std::sort(run.begin(), run.end());
            members.insert(members.end(), run.begin(), run.end());
            ends.push_back(static_cast<std::uint32_t>(members.size()));
        }
    }
};

template <typename T>
void release(std::vector<T>& v) { std::vector<T>().swap(v); }

// Largest waste first; equal wastes keep their order. Each group's waste is worked out once.
std::vector<DuplicateGroup> byWaste(std::vector<DuplicateGroup> groups) {
    std::vector<std::pair<std::int64_t, std::size_t>> wastes;   // (waste, index)
    wastes.reserve(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) wastes.push_back({groups[i].wastedBytes(), i});
    std::stable_sort(wastes.begin(), wastes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<DuplicateGroup> sorted;
    sorted.reserve(groups.size());
    for (auto [waste, i] : wastes) sorted.push_back(std::move(groups[i]));
    return sorted;
}

// The inventory's files that may be copies, in result order. A file mounted over a name (a bind
// mount) is the same file seen twice, not a copy, and cannot be moved away: it never is one.
std::vector<std::uint32_t> candidateOrder(const Inventory& inventory) {
    std::vector<std::uint32_t> order = finders::sizeThenWalkOrder(inventory);
    std::erase_if(order, [&](std::uint32_t file) { return inventory.files[file].mountPoint; });
    return order;
}

class Search {
public:
    Search(finders::Walked& walked, const std::function<void(const std::string&)>& progress,
           const finders::StopCheck& stop, const LeftOutReport& leftOut)
        : inventory_(walked.inventory), root_(walked.root.get()), progress_(progress), stop_(stop),
          leftOut_(leftOut), order_(candidateOrder(inventory_)) {}

    std::vector<DuplicateGroup> run() {
        formCandidates();
        readHeads();
        if (stopped_) return {};
        Sets heads = setsByHead();
        readRests(heads);
        if (stopped_) return {};
        Sets finals = setsByContent(heads);
        reportLeftOut(heads);
        std::vector<uid_t> owners;   // per member of `finals`
        owners.reserve(finals.members.size());
        for (std::uint32_t p : finals.members) owners.push_back(jobs_[jobOf_[p]].owner);
        // The read state is no longer needed: free it before the results take their place
        // (assigning `{}` to a vector would empty it and keep its storage).
        release(jobs_); release(jobOf_); release(rests_);
        heads = Sets{};
        return byWaste(groupsOf(finals, owners));
    }

private:
    const FileRecord& at(std::uint32_t position) const { return inventory_.files[order_[position]]; }

    // Size buckets (runs of equal size in the order) of two files or more, each split by logical
    // size; every inode gets one read job.
    void formCandidates() {
        const auto count = static_cast<std::uint32_t>(order_.size());
        std::size_t candidates = 0;
        for (std::uint32_t begin = 0; begin < count;) {
            std::uint32_t end = begin + 1;
            while (end < count && at(end).size == at(begin).size) ++end;
            if (end - begin >= 2) {
                ++buckets_;
                std::stable_sort(order_.begin() + begin, order_.begin() + end, [&](std::uint32_t a, std::uint32_t b) {
                    return inventory_.files[a].logicalSize < inventory_.files[b].logicalSize;
                });
                for (std::uint32_t from = begin; from < end;) {
                    std::uint32_t to = from + 1;
                    while (to < end && at(to).logicalSize == at(from).logicalSize) ++to;
                    if (to - from >= 2 && at(from).logicalSize >= 0) {
                        candidates_.push_back({from, to, static_cast<std::uint32_t>(buckets_)});
                        candidates += to - from;
                    }
                    from = to;
                }
            }
            begin = end;
        }
        jobOf_.assign(order_.size(), 0);
        jobs_.reserve(candidates);
        std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, std::uint32_t>> inodes;
        for (const auto& c : candidates_) {
            inodes.clear();
            for (std::uint32_t p = c.begin; p < c.end; ++p) inodes.push_back({{at(p).device, at(p).inode}, p});
            std::sort(inodes.begin(), inodes.end());
            for (std::size_t i = 0; i < inodes.size(); ++i) {
                if (i == 0 || inodes[i].first != inodes[i - 1].first) jobs_.push_back(ReadJob{inodes[i].second});
                jobOf_[inodes[i].second] = static_cast<std::uint32_t>(jobs_.size() - 1);
            }
        }
    }

    finders::UniqueFd open(const FileRecord& file) const {
        return finders::UniqueFd(finders::openBeneath(root_, inventory_.relativePath(file),
                                                      O_RDONLY | O_NONBLOCK | O_NOCTTY));
    }

    // Whether to end the search: once the caller's check has said so, every later check says so
    // without asking it again.
    bool stopping() const {
        if (stopped_.load(std::memory_order_relaxed)) return true;
        if (!stop_ || !stop_()) return false;
        stopped_ = true;
        return true;
    }

    finders::FileIdentity identity(std::uint32_t position) const {
        const FileRecord& file = at(position);
        return {file.device, file.inode, file.logicalSize, file.modifiedNs};
    }

    // What may be read of the candidate at `position`, open as `fd`: the room the walk saw it take.
    std::int64_t allowanceOf(int fd, std::uint32_t position) const {
        return readAllowance(finders::DescriptorReads(fd), at(position).size);
    }

    // The size bucket a read job belongs to.
    std::size_t bucketOf(std::size_t job) const {
        std::uint32_t position = jobs_[job].position;
        auto c = std::upper_bound(candidates_.begin(), candidates_.end(), position,
                                  [](std::uint32_t p, const Candidates& c) { return p < c.begin; });
        return std::prev(c)->bucket;
    }

    // First stage: the first chunk of every candidate inode.
    void readHeads() {
        std::size_t announced = 0;   // bucket numbers already announced
        auto announceUpTo = [&](std::size_t bucket) {
            while (announced + progressEveryBuckets <= bucket) {
                announced += progressEveryBuckets;
                if (progress_)
                    progress_("Comparaison " + std::to_string(announced) + "/" + std::to_string(buckets_) + "…");
            }
        };
        finders::runJobs(jobs_.size(), [&](std::size_t i, std::span<unsigned char> scratch) {
            if (stopped_) return;
            ReadJob& job = jobs_[i];
            auto fd = open(at(job.position));
            struct stat st {};
            if (!fd || ::fstat(fd.get(), &st) != 0) return;
            auto digest = finders::digestOfSpan(fd.get(), identity(job.position), 0,
                                                std::min(at(job.position).logicalSize, chunkSize),
                                                allowanceOf(fd.get(), job.position), scratch, stopCheck_);
            job.head = digest.why;
            if (digest) { job.headDigest = *digest; job.owner = st.st_uid; }
        }, [&](std::size_t started) {
            if (started == jobs_.size()) announceUpTo(buckets_);
            else if (started > 0) announceUpTo(bucketOf(started - 1));
        });
    }

    // Candidates grouped by first-chunk digest; unreadable files are in no set.
    Sets setsByHead() const {
        Sets sets;
        std::vector<std::uint32_t> readable;
        for (const auto& c : candidates_) {
            readable.clear();
            for (std::uint32_t p = c.begin; p < c.end; ++p)
                if (jobs_[jobOf_[p]].headRead()) readable.push_back(p);
            auto head = [&](std::uint32_t p) -> const Digest& { return jobs_[jobOf_[p]].headDigest; };
            std::sort(readable.begin(), readable.end(), [&](std::uint32_t a, std::uint32_t b) { return head(a) < head(b); });
            sets.addRuns(readable, [&](std::uint32_t a, std::uint32_t b) { return head(a) == head(b); });
        }
        return sets;
    }

    // Second stage: files longer than one chunk whose first chunks match are read on from
    // where the first stage stopped, once per inode.
    void readRests(const Sets& heads) {
        std::vector<std::uint32_t> restJobs;
        for (std::size_t s = 0; s < heads.size(); ++s) {
            if (at(heads[s].front()).logicalSize <= chunkSize) continue;
            for (std::uint32_t p : heads[s]) {
                ReadJob& job = jobs_[jobOf_[p]];
                if (job.restIndex == ReadJob::noRest) {
                    job.restIndex = static_cast<std::uint32_t>(restJobs.size());
                    restJobs.push_back(jobOf_[p]);
                }
            }
        }
        rests_.assign(restJobs.size(), Digest{});
        finders::runJobs(restJobs.size(), [&](std::size_t i, std::span<unsigned char> scratch) {
            if (stopped_) return;
            ReadJob& job = jobs_[restJobs[i]];
            auto fd = open(at(job.position));
            if (!fd) return;
            // What the first stage may have read is the first chunk of the allowance.
            auto digest = finders::digestOfSpan(fd.get(), identity(job.position), chunkSize,
                                                at(job.position).logicalSize - chunkSize,
                                                allowanceOf(fd.get(), job.position) - chunkSize, scratch, stopCheck_);
            job.rest = digest.why;
            if (digest) rests_[i] = *digest;
        }, {});
    }

    // Each first-stage set split by the digest of what follows the first chunk, when there is
    // more: the files of a final set have the same whole content.
    Sets setsByContent(const Sets& heads) const {
        Sets finals;
        std::vector<std::uint32_t> readable;
        auto rest = [&](std::uint32_t p) -> const Digest& { return rests_[jobs_[jobOf_[p]].restIndex]; };
        for (std::size_t s = 0; s < heads.size(); ++s) {
            auto set = heads[s];
            readable.clear();
            if (at(set.front()).logicalSize <= chunkSize) {
                readable.assign(set.begin(), set.end());   // the first chunk was the whole content
                finals.addRuns(readable, [](std::uint32_t, std::uint32_t) { return true; });
                continue;
            }
            for (std::uint32_t p : set)
                if (jobs_[jobOf_[p]].restRead()) readable.push_back(p);
            std::sort(readable.begin(), readable.end(), [&](std::uint32_t a, std::uint32_t b) { return rest(a) < rest(b); });
            finals.addRuns(readable, [&](std::uint32_t a, std::uint32_t b) { return rest(a) == rest(b); });
        }
        return finals;
    }

    // Every candidate that could not be compared, with why: its first chunk could not be
    // digested, or the rest of it, which its first chunk's set needed.
    void reportLeftOut(const Sets& heads) const {
        if (!leftOut_) return;
        std::vector<bool> restNeeded(order_.size());
        for (std::size_t s = 0; s < heads.size(); ++s)
            if (at(heads[s].front()).logicalSize > chunkSize)
                for (std::uint32_t p : heads[s]) restNeeded[p] = true;
        for (const auto& c : candidates_) {
            for (std::uint32_t p = c.begin; p < c.end; ++p) {
                const ReadJob& job = jobs_[jobOf_[p]];
                const finders::Unread why = !job.headRead() ? job.head : restNeeded[p] ? job.rest : finders::Unread::none;
                if (why != finders::Unread::none) leftOut_({inventory_.path(at(p)), reasonText(why)});
            }
        }
    }

    static std::string reasonText(finders::Unread why) {
        switch (why) {
        case finders::Unread::changed: return changedDuringSearchText;
        case finders::Unread::beyondAllocation: return beyondAllocationText;
        default: return unreadableText;
        }
    }

    // Groups in the order their sets were formed, each oldest first: a file without a date
    // counts as the distant past, equal dates keep walk order. `owners` follows `sets.members`.
    std::vector<DuplicateGroup> groupsOf(const Sets& sets, const std::vector<uid_t>& owners) const {
        std::vector<DuplicateGroup> groups;
        groups.reserve(sets.size());
        std::vector<std::pair<std::uint32_t, uid_t>> members;   // (position, owner)
        for (std::size_t s = 0, member = 0; s < sets.size(); ++s) {
            members.clear();
            for (std::uint32_t p : sets[s]) members.push_back({p, owners[member++]});
            std::stable_sort(members.begin(), members.end(), [&](const auto& a, const auto& b) {
                return at(a.first).modifiedNs < at(b.first).modifiedNs;
            });
            DuplicateGroup group{DuplicateGroup::newId(), at(members.front().first).size, {}};
            group.files.reserve(members.size());
            for (auto [p, owner] : members) {
                const FileRecord& file = at(p);
                group.files.push_back(FileEntry{inventory_.path(file), file.size, Inventory::date(file.modifiedNs),
                                                inventory_.dataId(file), inventory_.folderId(file), owner, file.links});
            }
            groups.push_back(std::move(group));
        }
        return groups;
    }

    const Inventory& inventory_;
    const int root_;
    const std::function<void(const std::string&)>& progress_;
    const finders::StopCheck& stop_;
    const LeftOutReport& leftOut_;
    mutable std::atomic<bool> stopped_{false};
    const finders::StopCheck stopCheck_ = [this] { return stopping(); };
    std::vector<std::uint32_t> order_;        // inventory indices: size, largest first, then walk order
    std::vector<std::uint32_t> jobOf_;        // per position: its read job (candidates only)
    std::vector<Candidates> candidates_;      // in increasing positions
    std::vector<ReadJob> jobs_;
    std::vector<Digest> rests_;               // per second-stage slot: digest past the first chunk
    std::size_t buckets_ = 0;
};

} // namespace

std::int64_t readAllowance(std::int64_t allocated, std::int64_t fileSystemBytes) {
    constexpr std::int64_t timesTheRoom = 64;
    const std::int64_t room = fileSystemBytes > 0 ? std::min(allocated, fileSystemBytes) : allocated;
    if (room <= 0) return chunkSize;
    if (room > (std::numeric_limits<std::int64_t>::max() - chunkSize) / timesTheRoom)
        return std::numeric_limits<std::int64_t>::max();
    return chunkSize + timesTheRoom * room;
}

std::int64_t readAllowance(const finders::FileReads& file, std::int64_t allocated) {
    struct statvfs st {};
    if (file.fileSystem(st) != 0 || st.f_blocks == 0 || st.f_frsize == 0) return readAllowance(allocated, 0);
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t blocks = st.f_blocks, fragment = st.f_frsize;
    const std::int64_t bytes = blocks > most / fragment ? std::numeric_limits<std::int64_t>::max()
                                                        : static_cast<std::int64_t>(blocks * fragment);
    return readAllowance(allocated, bytes);
}

std::optional<std::string> hash(const std::string& path, std::optional<std::int64_t> limit) {
    finders::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;

    // With a limit, whole chunks are read until the total reaches it: at least one chunk.
    std::int64_t length = st.st_size;
    if (limit) {
        std::int64_t chunks = std::max<std::int64_t>(1, *limit / chunkSize + (*limit % chunkSize > 0 ? 1 : 0));
        if (chunks <= length / chunkSize) length = chunks * chunkSize;
    }
    const finders::FileIdentity identity{st.st_dev, st.st_ino, st.st_size,
                                         st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
    std::vector<unsigned char> buffer(128 * 1024);
    const std::int64_t allowance = readAllowance(finders::DescriptorReads(fd.get()), platform::allocatedSize(st));
    auto digest = finders::digestOfSpan(fd.get(), identity, 0, length, allowance, buffer);
    if (!digest) return std::nullopt;
    return finders::hex(*digest);
}

std::vector<DuplicateGroup> scan(const std::string& root, std::int64_t minSize,
                                 const std::function<void(const std::string&)>& progress, const SystemRoots& roots,
                                 const finders::StopCheck& stop, const LeftOutReport& leftOut) {
    if (progress) progress("Inventaire des fichiers…");
    finders::Walked walked = finders::walkFolder(root, minSize, [&](std::int64_t seen) {
        if (progress) progress(std::to_string(seen) + " fichiers inventoriés…");
    }, roots);
    if (!walked.root) return {};
    return Search(walked, progress, stop, leftOut).run();
}

} // namespace DuplicateFinder
