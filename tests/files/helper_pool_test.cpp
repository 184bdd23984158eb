// The shared helpers: every piece of work runs exactly once, whoever asks and however often.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/files/helper_pool.h"

namespace {

// Checks that HelperPool::forEach runs its body exactly once per index, with four threads calling
// it at once and every body calling it again inside. It also checks that a count of zero runs
// nothing and a count of one runs on the caller's own thread.
TEST(HelperPool, EachIndexRunsOnceForConcurrentAndNestedCallers) {
    constexpr std::size_t outer = 64, inner = 50, callers = 4;
    std::vector<std::atomic<int>> runs(callers * outer * inner);
    std::vector<std::thread> threads;
    for (std::size_t c = 0; c < callers; ++c)
        threads.emplace_back([&, c] {
            HelperPool::forEach(outer, [&](std::size_t i) {
                // Index (c*outer+i)*inner+j gives each triple its own counter, so c=1, i=2, j=3
                // lands at (64+2)*50+3 = 3303, and any skipped or repeated run shows at that exact
                // index.
                HelperPool::forEach(inner, [&](std::size_t j) { ++runs[(c * outer + i) * inner + j]; });
            });
        });
    for (auto& t : threads) t.join();

    for (std::size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k].load(), 1) << k;
}

TEST(HelperPool, NothingOrOnePieceRunsOnTheCaller) {
    int calls = 0;
    HelperPool::forEach(0, [&](std::size_t) { ++calls; });
    EXPECT_EQ(calls, 0);
    std::thread::id ranOn;
    HelperPool::forEach(1, [&](std::size_t) { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

} // namespace
