#include "core/files/selected_bytes.h"

#include "core/files/fs.h"

namespace FS {

void SelectedBytes::add(const platform::FileLink& file) {
    // A file with one link shares its data with no other file; one whose data is unknown counts alone.
    if (file.links > 1 && !counted_.insert({file.device, file.inode}).second) return;
    bytes_ = saturatingAdd(bytes_, file.bytes);
}

} // namespace FS
