#include "widgets/sub_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include "session/step_names.h"
#include "widgets/editor_host.h"
#include "widgets/input_field.h"
#include "widgets/view_only.h"

namespace vorlan {

TSubPanel::TSubPanel(QWidget* parent, TEditorHost& host, const QString& name)
    : QFrame(parent), host_(host), stepName_(kResStepOther) {
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    hide();
}

void TSubPanel::SetCancelButton(QAbstractButton& button) {
    cancel_ = &button;
    MarkViewOnly(button);
}

void TSubPanel::OpenPanel() {
    if (!open_) {
        open_ = true;
        host_.SetEditingEnabled(false);
    }
    show();
    raise();
    // Escape reaches the panel only through the focus, which may still be on a locked control.
    if (!isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
}

void TSubPanel::ClosePanel() {
    hide();
    // What was typed and not taken over goes with the panel.
    ResetFields(PendingFields(*this));
    if (!open_) return;
    open_ = false;
    // Recorded while the lock still holds, so that it joins a step the panel's tab made on
    // opening it (a record added and then filled in here is one step).
    host_.StepMade(stepName_);
    host_.SetEditingEnabled(true);
}

void TSubPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || !open_) {
        QFrame::keyPressEvent(event);
        return;
    }
    // A panel that hides its cancel button must be finished with OK.
    if (cancel_ == nullptr) {
        ClosePanel();
    } else if (cancel_->isVisible() && cancel_->isEnabled()) {
        cancel_->click();
    }
}

QStackedLayout* PanelOverlayLayout(QWidget& area) {
    auto* stack = new QStackedLayout(&area);
    stack->setStackingMode(QStackedLayout::StackAll);
    return stack;
}

}  // namespace vorlan
