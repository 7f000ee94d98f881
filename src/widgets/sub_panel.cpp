#include "widgets/sub_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include "widgets/editor_host.h"
#include "widgets/input_field.h"
#include "widgets/view_only.h"

namespace vorlan {

TSubPanel::TSubPanel(QWidget* parent, TEditorHost& host, const QString& name)
    : QFrame(parent), host_(host) {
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
