/*
 * Holds controls back from editing while a slot cannot be written, and for parts that edit what no
 * save can write. TViewOnlyGuard works out which controls it wants held and with which hint, gives
 * back each control it held that dropped out, then holds the rest: fields become read-only, other
 * controls are disabled under an event filter, and hints replace tooltips. Three maps keep what
 * each control had before, so it can be restored. Both setters end in Apply, which always gives
 * back before it holds.
 */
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
    // Buttons, combo boxes and spin boxes count whether marked or not; the mark only adds controls
    // of other kinds.
    return control.property(kChangesData).toBool() ||
           qobject_cast<const QAbstractButton*>(&control) != nullptr ||
           qobject_cast<const QComboBox*>(&control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&control) != nullptr;
}

// A field the guard makes read-only; a combo box's own field goes with its box.
QLineEdit* Field(QWidget& control) {
    auto* field = qobject_cast<QLineEdit*>(&control);
    // A combo box's editable line is a QLineEdit child of the box, so it is skipped and the box
    // itself is disabled instead.
    if (field == nullptr || qobject_cast<QComboBox*>(field->parentWidget()) != nullptr)
        return nullptr;
    return field;
}

// Whether the guard holds the control when it lies under something held; a control only for
// looking never is.
bool Holds(QWidget& control) {
    // The view-only mark wins even over a button; a control named as a part is held without this
    // test.
    if (control.property(kViewOnly).toBool()) return false;
    return Field(control) != nullptr || ChangesData(control);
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
    Apply();
}

void TViewOnlyGuard::SetViewOnlyParts(std::vector<ViewOnlyPart> parts) {
    parts_ = std::move(parts);
    Apply();
}

std::map<QWidget*, QString> TViewOnlyGuard::Wanted() const {
    std::map<QWidget*, QString> wanted;
    if (viewOnly_) {
        for (QWidget* root : roots_) {
            // The roots themselves are not tested; their controls get an empty hint, which a part
            // covering the same control then overwrites with its own.
            for (QWidget* control : root->findChildren<QWidget*>())
                if (Holds(*control)) wanted[control];
        }
    }
    for (const ViewOnlyPart& part : parts_) {
        // A control named as a part is held even where it only opens a panel: its panel would
        // show nothing to edit.
        if (Field(*part.control) != nullptr || ChangesData(*part.control))
            wanted[part.control] = part.hint;
        for (QWidget* control : part.control->findChildren<QWidget*>())
            if (Holds(*control)) wanted[control] = part.hint;
    }
    return wanted;
}

void TViewOnlyGuard::Apply() {
    const std::map<QWidget*, QString> wanted = Wanted();
    for (auto held = enabled_.begin(); held != enabled_.end();) {
        if (wanted.contains(held->first)) {
            ++held;
            continue;
        }
        // The filter comes off first, or eventFilter would take the restoring setEnabled for the
        // tab's change and disable the control again.
        held->first->removeEventFilter(this);
        held->first->setEnabled(held->second);
        held = enabled_.erase(held);
    }
    for (auto held = readOnly_.begin(); held != readOnly_.end();) {
        if (wanted.contains(held->first)) {
            ++held;
            continue;
        }
        static_cast<QLineEdit*>(held->first)->setReadOnly(held->second);
        held = readOnly_.erase(held);
    }
    for (auto hinted = toolTips_.begin(); hinted != toolTips_.end();) {
        const auto still = wanted.find(hinted->first);
        // A control still held but now without a hint, for instance after its part was dropped
        // while the slot stays view-only, also gets its old tooltip back.
        if (still != wanted.end() && !still->second.isEmpty()) {
            ++hinted;
            continue;
        }
        hinted->first->setToolTip(hinted->second);
        hinted = toolTips_.erase(hinted);
    }
    // Hold saves a state only for a control not yet in its map, so what a control had before its
    // first hold survives any number of Apply calls.
    for (const auto& [control, hint] : wanted) Hold(*control, hint);
}

void TViewOnlyGuard::Hold(QWidget& control, const QString& hint) {
    if (!hint.isEmpty()) {
        if (!toolTips_.contains(&control)) toolTips_[&control] = control.toolTip();
        control.setToolTip(hint);
    }
    if (QLineEdit* field = Field(control)) {
        if (!readOnly_.contains(field)) readOnly_[field] = field->isReadOnly();
        field->setReadOnly(true);
        return;
    }
    if (enabled_.contains(&control)) return;
    // WA_ForceDisabled is set only by setEnabled(false) on the control itself, so this records the
    // tab's wish and not the effect of a disabled parent.
    enabled_[&control] = !control.testAttribute(Qt::WA_ForceDisabled);
    control.installEventFilter(this);
    Disable(control);
}

void TViewOnlyGuard::Disable(QWidget& control) {
    // setEnabled sends EnabledChange to the filter at once; the flag keeps that change from being
    // recorded as the tab's wish.
    forcing_ = true;
    control.setEnabled(false);
    forcing_ = false;
}

bool TViewOnlyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !forcing_) {
        auto* control = static_cast<QWidget*>(watched);
        const auto held = enabled_.find(control);
        if (held != enabled_.end()) {
            held->second = !control->testAttribute(Qt::WA_ForceDisabled);
            // The tab's call is recorded, and an enabling one is undone at once; the event still
            // passes on and is never swallowed.
            if (control->isEnabled()) Disable(*control);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlan
