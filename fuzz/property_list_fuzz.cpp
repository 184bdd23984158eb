// Checks that the guard before libplist never undercounts what libplist builds or does. Every
// input the guard accepts at its real limits is parsed by libplist and measured (m): the depth,
// values and bytes of the result, and the work of the parse that grows faster than the text, seen
// by standing in for two functions libplist calls through its symbol table: memmove, which moves
// the rest of a text down at each entity reference (the bytes moved), and plist_dict_set_item,
// which looks a new key up among the keys of its dictionary (their count, and that count times the
// key's bytes). The guard must then refuse the same bytes when any one limit is set just below m
// (the others at their real values), so that an undercount shows at any size, not only past fixed
// limits. It must also never refuse at
// the real limits what it accepts at small ones, and a list it accepts at small limits (which short
// inputs reach) must stay within them. The measure counts as the guard documents (an empty
// container adds no level, keys are values); the guard may count more, never less. Inputs refused
// at the real limits never reach libplist, which they could exhaust; since the limits only refuse
// more as they shrink, such an input is refused at every tighter limit too. Lists that make
// libplist itself crash or exhaust memory are reported by the sanitizer and libFuzzer. Built twice,
// once per form (PROPERTY_LIST_FORM_BINARY puts the binary magic before every input; otherwise
// inputs with it are skipped).
#include <dlfcn.h>
#include <plist/plist.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/property_list_limits.h"

namespace {
std::jmp_buf* keyAssertion = nullptr;

// The work libplist does while one list is parsed; counted only then.
struct ParseWork {
    bool counting = false;
    std::uint64_t entityBytesMoved = 0;
    std::uint64_t keyComparisons = 0;
    std::uint64_t keyBytesCompared = 0;
} work;
} // namespace

// AddressSanitizer's own memmove is weak: this one takes libplist's calls, counts them while a
// list is parsed (libplist moves memory only to replace entity references then), and hands them on.
extern "C" void* __asan_memmove(void* to, const void* from, std::size_t size);
extern "C" void* memmove(void* to, const void* from, std::size_t size) {
    if (work.counting) work.entityBytesMoved += size;
    return __asan_memmove(to, from, size);
}

// libplist's XML reader adds each dictionary entry through the library's exported function, which
// this one stands in for before handing the call on.
extern "C" void plist_dict_set_item(plist_t node, const char* key, plist_t item) {
    using SetItem = void (*)(plist_t, const char*, plist_t);
    static const auto real = reinterpret_cast<SetItem>(::dlsym(RTLD_NEXT, "plist_dict_set_item"));
    if (work.counting && key) {
        const std::uint64_t keysBefore = plist_dict_get_size(node);
        work.keyComparisons += keysBefore;
        work.keyBytesCompared += keysBefore * std::strlen(key);
    }
    real(node, key, item);
}

// libplist asserts, when it copies a dictionary key out, that the key holds no NUL character,
// which a binary list can give it (a UTF-16 key holding U+0000). Only the measure below copies
// keys out (the application never does): that assertion leads back to it, any other aborts.
extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line, const char* function) noexcept {
    if (keyAssertion && std::strcmp(function, "plist_get_key_val") == 0) std::longjmp(*keyAssertion, 1);
    std::fprintf(stderr, "%s:%u: %s: Assertion `%s' failed.\n", file, line, function, assertion);
    std::abort();
}

namespace {

constexpr platform::PropertyListLimits realLimits{};
constexpr platform::PropertyListLimits smallLimits{.maxDepth = 6, .maxNodes = 100, .maxBytes = 2048,
                                                  .maxEntityBytesMoved = 512, .maxKeyComparisons = 40,
                                                  .maxKeyBytesCompared = 256};

// The next entry of a dictionary; `keyBytes` is its key's length (up to a NUL it holds).
plist_t nextEntry(plist_t dict, plist_dict_iter iter, std::uint64_t& keyBytes) {
    static char* key;   // static, so that they keep their values across the jump
    static plist_t value;
    key = nullptr;
    value = nullptr;
    std::jmp_buf jump;
    keyAssertion = &jump;
    if (setjmp(jump) == 0)
        plist_dict_next_item(dict, iter, &key, &value);
    else
        plist_dict_next_item(dict, iter, nullptr, &value);   // the assertion came before the step
    keyAssertion = nullptr;
    keyBytes = key ? std::strlen(key) : 0;
    free(key);
    return value;
}

struct Measure {
    std::uint64_t depth = 0;   // containers holding one another, the outermost 1 (empty ones add none)
    std::uint64_t nodes = 0;   // values, dictionary keys included
    std::uint64_t bytes = 0;   // held by strings, keys and data
    ParseWork work;            // done while parsing
};

// An explicit stack, so that the measure itself never recurses over a hostile result.
Measure measure(plist_t root, const ParseWork& parseWork) {
    struct Pending { plist_t node; std::uint64_t depth; };
    Measure m;
    m.work = parseWork;
    std::vector<Pending> pending{{root, 1}};
    m.nodes = 1;
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        std::uint64_t length = 0;
        switch (plist_get_node_type(next.node)) {
        case PLIST_STRING:
            plist_get_string_ptr(next.node, &length);
            m.bytes += length;
            break;
        case PLIST_DATA:
            plist_get_data_ptr(next.node, &length);
            m.bytes += length;
            break;
        case PLIST_ARRAY: {
            plist_array_iter iter = nullptr;
            plist_array_new_iter(next.node, &iter);
            plist_t item = nullptr;
            for (plist_array_next_item(next.node, iter, &item); item; plist_array_next_item(next.node, iter, &item)) {
                if (m.depth < next.depth) m.depth = next.depth;
                ++m.nodes;
                pending.push_back({item, next.depth + 1});
            }
            free(iter);
            break;
        }
        case PLIST_DICT: {
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(next.node, &iter);
            std::uint64_t keyBytes = 0;
            for (plist_t value = nextEntry(next.node, iter, keyBytes); value; value = nextEntry(next.node, iter, keyBytes)) {
                if (m.depth < next.depth) m.depth = next.depth;
                m.nodes += 2;
                m.bytes += keyBytes;
                pending.push_back({value, next.depth + 1});
            }
            free(iter);
            break;
        }
        default:
            break;
        }
    }
    return m;
}

bool beyond(const Measure& m, const platform::PropertyListLimits& limits) {
    return m.depth > limits.maxDepth || m.nodes > limits.maxNodes || m.bytes > limits.maxBytes ||
           m.work.entityBytesMoved > limits.maxEntityBytesMoved || m.work.keyComparisons > limits.maxKeyComparisons ||
           m.work.keyBytesCompared > limits.maxKeyBytesCompared;
}

[[noreturn]] void disagree(const char* what, const Measure& m) {
    std::fprintf(stderr,
                 "%s; libplist built depth %llu, %llu values, %llu bytes, moved %llu bytes for entity references, "
                 "made %llu key comparisons of %llu bytes\n",
                 what, (unsigned long long)m.depth, (unsigned long long)m.nodes, (unsigned long long)m.bytes,
                 (unsigned long long)m.work.entityBytesMoved, (unsigned long long)m.work.keyComparisons,
                 (unsigned long long)m.work.keyBytesCompared);
    std::abort();
}

// The guard must refuse `bytes` with each limit in turn set just below what libplist built.
void requireRefusedJustBelow(std::string_view bytes, const Measure& m) {
    struct Tightened { const char* name; std::uint64_t measured; std::size_t platform::PropertyListLimits::*limit; };
    const Tightened tightened[] = {
        {"depth", m.depth, &platform::PropertyListLimits::maxDepth},
        {"values", m.nodes, &platform::PropertyListLimits::maxNodes},
        {"bytes", m.bytes, &platform::PropertyListLimits::maxBytes},
        {"entity bytes moved", m.work.entityBytesMoved, &platform::PropertyListLimits::maxEntityBytesMoved},
        {"key comparisons", m.work.keyComparisons, &platform::PropertyListLimits::maxKeyComparisons},
        {"key bytes compared", m.work.keyBytesCompared, &platform::PropertyListLimits::maxKeyBytesCompared},
    };
    for (const Tightened& t : tightened) {
        if (t.measured == 0) continue;
        platform::PropertyListLimits limits = realLimits;
        limits.*t.limit = t.measured - 1;
        if (platform::withinPropertyListLimits(bytes, limits)) {
            std::fprintf(stderr, "accepted with the %s limit at %llu: ", t.name, (unsigned long long)(t.measured - 1));
            disagree("undercount", m);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef PROPERTY_LIST_FORM_BINARY
    std::string bytes = "bplist00";
#else
    std::string bytes;
#endif
    bytes.append(reinterpret_cast<const char*>(data), size);
#ifndef PROPERTY_LIST_FORM_BINARY
    if (bytes.starts_with("bplist00")) return -1;   // not kept in the corpus
#endif
    if (bytes.size() > UINT32_MAX) return 0;
    const bool withinSmall = platform::withinPropertyListLimits(bytes, smallLimits);
    const bool withinReal = platform::withinPropertyListLimits(bytes, realLimits);
    if (withinSmall && !withinReal) {
        std::fprintf(stderr, "refused at the real limits, accepted at small ones\n");
        std::abort();
    }
    if (!withinReal) return 0;

    plist_t root = nullptr;
    work = ParseWork{.counting = true};
    plist_from_memory(bytes.data(), std::uint32_t(bytes.size()), &root);
    const ParseWork parseWork = work;
    work.counting = false;
    // A list libplist gives up on has cost it the work done until then, which the guard bounds too.
    const Measure m = root ? measure(root, parseWork) : Measure{.work = parseWork};
    if (root) plist_free(root);
    if (beyond(m, realLimits)) disagree("accepted list beyond the real limits", m);
    if (withinSmall && beyond(m, smallLimits)) disagree("accepted list beyond the small limits", m);
    requireRefusedJustBelow(bytes, m);
    return 0;
}
