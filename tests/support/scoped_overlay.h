#pragma once
// An overlay file system for one test, laid out as on a live system: its two lower layers and its
// upper layer each on a tmpfs of its own, so that every file of a lower layer shows the device of
// its layer rather than the overlay's. Mounting needs root; where it cannot be done, the test is
// skipped with the reason.
#include <memory>
#include <string>

#include "support/scoped_tmpfs.h"

class ScopedOverlay {
public:
    // Mounts the three layers' volumes in `folder` (an existing, empty folder).
    explicit ScopedOverlay(const std::string& folder);
    ~ScopedOverlay();
    ScopedOverlay(const ScopedOverlay&) = delete;
    ScopedOverlay& operator=(const ScopedOverlay&) = delete;

    // The folder of lower layer 0 (the upper one of the two) or 1, to fill before `mount`.
    std::string lowerLayer(int layer) const;
    // Mounts the overlay of the layers on `folder`/merged; empty when it is mounted, else why not.
    std::string mount();
    // Where the overlay is mounted.
    std::string merged() const { return folder_ + "/merged"; }

private:
    std::string folder_;
    std::unique_ptr<ScopedTmpfs> layers_[3];  // the two lower layers, then the upper one
    bool mounted_ = false;
};
