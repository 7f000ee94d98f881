#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

namespace vorlan::testing {

// The control with this objectName below root; a missing control fails the test loudly instead
// of crashing it.
template <class T>
T* Find(const QObject& root, const QString& name) {
    T* found = root.findChild<T*>(name);
    if (found == nullptr) throw std::runtime_error("no control named " + name.toStdString());
    return found;
}

}  // namespace vorlan::testing
