#pragma once
// Which module a "TessoraSelectModule" notification names.
#include <QVariant>
#include <optional>

#include "ui/theme/module.h"

namespace Routing {
// Only a string holding one of the seven raw values, exactly and case-sensitively, names a module;
// no object, another type or any other string names none and the notification is ignored.
std::optional<Module> moduleFromObject(const QVariant& object);
}
