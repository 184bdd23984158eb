#include "core/snapshot/snapshotter.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Snapshotter {

void markResultsReady() {
    const char* folder = std::getenv(folderVariable);
    if (!folder) return;
    // The value is used as given: one ending in "/" gives "//", which the file system accepts.
    const std::string marker = std::string(folder) + "/" + resultsReadyName;

    // A fresh empty file renamed over the marker: whatever already has the name (an old marker,
    // or a link planted there) is replaced, never followed or written through.
    std::string temporary = marker + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return;
    ::fchmod(fd, 0644);
    const bool closed = ::close(fd) == 0;
    if (!closed || ::rename(temporary.c_str(), marker.c_str()) != 0) ::unlink(temporary.c_str());
}

} // namespace Snapshotter
