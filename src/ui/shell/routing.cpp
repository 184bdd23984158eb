/*
 * Maps a notification's object to a module: only QString values are looked up.
 */
#include "ui/shell/routing.h"

namespace Routing {

std::optional<Module> moduleFromObject(const QVariant& object) {
    if (object.typeId() != QMetaType::QString) return std::nullopt;
    return Module::fromRawValue(object.toString());
}

} // namespace Routing
