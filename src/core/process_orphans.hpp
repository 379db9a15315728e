// Processes a child leaves behind when it ends: in its process group or out of it (setsid).
#pragma once

#include <sys/types.h>

#include <vector>

namespace fw {

// While it lives, this program is Linux's child subreaper: a process orphaned anywhere below one of
// its children becomes its child instead of init's, so whatever a child started can be found after
// the child is gone; end_caught() kills those and reaps them.
//
// A caught process is any child of the program that it did not have when the catcher was made.
// That is safe because a catcher lives only while one task of the window thread waits for its own
// child (the XFOIL run, which handles no other event meanwhile): the program starts no other child
// then, children it already had are left alone, and a program it detached earlier (the browser)
// was handed to init when its short-lived parent ended, so it is not below the program any more.
class OrphanCatcher {
public:
    OrphanCatcher();
    OrphanCatcher(const OrphanCatcher&) = delete;
    OrphanCatcher& operator=(const OrphanCatcher&) = delete;
    // Ends what is caught, then gives back the subreaper setting found at the start.
    ~OrphanCatcher();

    // Kills every caught process, with the group it leads, and reaps it; again for those orphaned
    // by these kills, until none is left. Call it once the task's own child has been reaped.
    void end_caught();

private:
    std::vector<pid_t> earlier_;  // sorted
    int previous_setting_ = 0;
    bool all_ended_ = false;
};

}  // namespace fw
