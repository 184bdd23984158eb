#pragma once
// Counts the emissions of one signal of a model.
#include <QObject>
#include <memory>

template <typename Object, typename Signal>
std::shared_ptr<int> countOf(Object& object, Signal signal) {
    auto count = std::make_shared<int>(0);
    QObject::connect(&object, signal, [count] { ++*count; });
    return count;
}
