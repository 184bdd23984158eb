#pragma once
// Keeps the runs of one background job one at a time. A run asked for while another is under way
// waits for it to end, and any number of such asks make a single run then, so that a caller who
// asks after a change (an application quit) still gets a run that sees it. Used on one thread.
class OneRunAtATime {
public:
    // Whether a run may start now; otherwise the ask waits for the running one.
    bool tryStart() {
        if (running_) {
            waiting_ = true;
            return false;
        }
        running_ = true;
        return true;
    }
    // The running one ended: whether the run that waited starts now.
    bool finish() {
        running_ = waiting_;
        waiting_ = false;
        return running_;
    }

private:
    bool running_ = false;
    bool waiting_ = false;
};
