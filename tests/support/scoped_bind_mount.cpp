#include "support/scoped_bind_mount.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

ScopedBindMount::ScopedBindMount(const std::string& source, std::string target) : target_(std::move(target)) {
    if (::geteuid() != 0)
        failure_ = "binding a mount needs root";
    else if (::mount(source.c_str(), target_.c_str(), nullptr, MS_BIND, nullptr) != 0)
        failure_ = std::string("mount --bind fails here: ") + std::strerror(errno);
}

ScopedBindMount::~ScopedBindMount() {
    if (failure_.empty()) ::umount2(target_.c_str(), MNT_DETACH);
}
