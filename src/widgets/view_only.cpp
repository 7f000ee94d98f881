#include "widgets/view_only.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace vorlan {

namespace {

constexpr const char* kViewOnly = "vorlanViewOnly";
constexpr const char* kChangesData = "vorlanChangesData";

bool ChangesData(const QWidget& control) {
    if (control.property(kViewOnly).toBool()) return false;
    return control.property(kChangesData).toBool() ||
           qobject_cast<const QAbstractButton*>(&control) != nullptr ||
           qobject_cast<const QComboBox*>(&control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&control) != nullptr;
}

}  // namespace

void MarkViewOnly(QWidget& control) {
    control.setProperty(kViewOnly, true);
}

void MarkChangesData(QWidget& control) {
    control.setProperty(kChangesData, true);
}

TViewOnlyGuard::TViewOnlyGuard(std::vector<QWidget*> roots)
    : QObject(roots.front()), roots_(std::move(roots)) {}

void TViewOnlyGuard::SetViewOnly(bool viewOnly) {
    if (viewOnly == viewOnly_) return;
    viewOnly_ = viewOnly;
    if (!viewOnly) {
        for (const auto& [control, enabled] : enabled_) {
            control->removeEventFilter(this);
            control->setEnabled(enabled);
        }
        for (const auto& [field, readOnly] : readOnly_) {
            static_cast<QLineEdit*>(field)->setReadOnly(readOnly);
        }
        enabled_.clear();
        readOnly_.clear();
        return;
    }
    for (QWidget* root : roots_) {
        for (QWidget* control : root->findChildren<QWidget*>()) {
            if (auto* field = qobject_cast<QLineEdit*>(control)) {
                // A combo box's own field goes with its box.
                if (qobject_cast<QComboBox*>(field->parentWidget()) != nullptr ||
                    field->property(kViewOnly).toBool()) {
                    continue;
                }
                readOnly_[field] = field->isReadOnly();
                field->setReadOnly(true);
            } else if (ChangesData(*control)) {
                enabled_[control] = !control->testAttribute(Qt::WA_ForceDisabled);
                control->installEventFilter(this);
                Disable(*control);
            }
        }
    }
}

void TViewOnlyGuard::Disable(QWidget& control) {
    forcing_ = true;
    control.setEnabled(false);
    forcing_ = false;
}

bool TViewOnlyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange && viewOnly_ && !forcing_) {
        auto* control = static_cast<QWidget*>(watched);
        const auto held = enabled_.find(control);
        if (held != enabled_.end()) {
            held->second = !control->testAttribute(Qt::WA_ForceDisabled);
            if (control->isEnabled()) Disable(*control);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlan
