/*
 * Builds an overlay from three tmpfs volumes for one test. The constructor creates lower0, lower1
 * and upper in the folder and mounts a small tmpfs on each, then creates the merged folder. The
 * test fills the lower layers through lowerLayer and then calls mount, which sets mounted_ once
 * the overlay is on merged. The destructor body detaches the overlay first; only then are the
 * layers_ members destroyed, unmounting their tmpfs volumes from under it.
 */
#include "support/scoped_overlay.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Each layer's volume holds 8 MiB: 8 shifted left by 20 is 8 × 1,048,576 bytes.
constexpr std::size_t layerBytes = 8u << 20;
}

ScopedOverlay::ScopedOverlay(const std::string& folder) : folder_(folder) {
    const char* names[] = {"/lower0", "/lower1", "/upper"};
    for (int i = 0; i < 3; ++i) {
        ::mkdir((folder_ + names[i]).c_str(), 0755);
        layers_[i] = std::make_unique<ScopedTmpfs>(folder_ + names[i], layerBytes);
    }
    ::mkdir(merged().c_str(), 0755);
}

ScopedOverlay::~ScopedOverlay() {
    if (mounted_) ::umount2(merged().c_str(), MNT_DETACH);
}

std::string ScopedOverlay::lowerLayer(int layer) const { return layers_[layer]->folder(); }

std::string ScopedOverlay::mount() {
    if (::geteuid() != 0) return "mounting an overlay needs root";
    for (const auto& layer : layers_)
        if (!layer->mounted()) return "tmpfs cannot be mounted here";
    // Overlayfs requires upperdir and workdir on the same file system, so both are folders of the
    // one upper tmpfs.
    const std::string upper = layers_[2]->folder();
    ::mkdir((upper + "/files").c_str(), 0755);
    ::mkdir((upper + "/work").c_str(), 0755);
    // lowerdir lists the layers from top to bottom, so a file in layer 0 hides a file of the same
    // name in layer 1.
    const std::string options = "lowerdir=" + lowerLayer(0) + ":" + lowerLayer(1) + ",upperdir=" + upper +
                                "/files,workdir=" + upper + "/work";
    if (::mount("overlay", merged().c_str(), "overlay", 0, options.c_str()) != 0)
        return std::string("an overlay cannot be mounted here: ") + std::strerror(errno);
    mounted_ = true;
    return {};
}
