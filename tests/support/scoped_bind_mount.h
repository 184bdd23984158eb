#pragma once
// A folder or file bound over another name (`mount --bind`) for one test: another mount of the
// same device. Declare it after the tree holding both, so that it is gone before the tree is; it
// is unmounted wherever it was moved meanwhile.
#include <cstdint>
#include <string>

class ScopedBindMount {
public:
    ScopedBindMount(const std::string& source, std::string target);
    ~ScopedBindMount();
    ScopedBindMount(const ScopedBindMount&) = delete;
    ScopedBindMount& operator=(const ScopedBindMount&) = delete;

    // Empty when it is bound, else why not (for the test's skip message).
    const std::string& failure() const { return failure_; }

private:
    std::string target_;
    std::string failure_;
    std::uint64_t id_ = 0;  // the kernel's mount id
};
