// Every list that the check before libplist lets through is parsed by libplist, and the result is
// measured: a list deeper, larger or heavier in bytes than the limits means the check and libplist
// disagree, and the run stops there. The check is given small limits, which short inputs reach
// (it counts the same way whatever the numbers). Lists that make libplist itself crash or exhaust memory are
// reported by the sanitizer and libFuzzer. Built twice, once per form (PROPERTY_LIST_FORM_BINARY
// puts the binary magic before every input; otherwise inputs with it are skipped).
#include <plist/plist.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/property_list_limits.h"

namespace {
std::jmp_buf* keyAssertion = nullptr;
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

constexpr platform::PropertyListLimits limits{.maxDepth = 6, .maxNodes = 100, .maxBytes = 2048};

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
};

// An explicit stack, so that the measure itself never recurses over a hostile result.
Measure measure(plist_t root) {
    struct Pending { plist_t node; std::uint64_t depth; };
    Measure m;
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
    if (bytes.size() > UINT32_MAX || !platform::withinPropertyListLimits(bytes, limits)) return 0;

    plist_t root = nullptr;
    plist_from_memory(bytes.data(), std::uint32_t(bytes.size()), &root);
    if (!root) return 0;
    const Measure m = measure(root);
    if (m.depth > limits.maxDepth || m.nodes > limits.maxNodes || m.bytes > limits.maxBytes) {
        std::fprintf(stderr, "accepted list beyond the limits: depth %llu, %llu values, %llu bytes\n",
                     (unsigned long long)m.depth, (unsigned long long)m.nodes, (unsigned long long)m.bytes);
        std::abort();
    }
    plist_free(root);
    return 0;
}
