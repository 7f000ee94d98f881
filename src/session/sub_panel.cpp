/*
 * A raised panel that lies hidden over its tab until opened. While any panel is open, the host's
 * editing is switched off. The open_ flag pairs each disable with exactly one enable.
 */
#include "session/sub_panel.h"

#include "session/editor_host.h"

namespace vorlan {

TSubPanel::TSubPanel(QWidget* parent, TEditorHost& host, const QString& name)
    : QFrame(parent), host_(host) {
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    hide();
}

void TSubPanel::OpenPanel() {
    // The flag stops a second open from disabling editing a second time. A repeated call still
    // shows the panel and brings it to the front.
    if (!open_) {
        open_ = true;
        host_.SetEditingEnabled(false);
    }
    show();
    raise();
}

// Hiding happens in every case, but editing comes back only if this panel had switched it off.
void TSubPanel::ClosePanel() {
    hide();
    if (!open_) return;
    open_ = false;
    host_.SetEditingEnabled(true);
}

// StackAll keeps every page of the layout visible, so a panel added to it lies over the tab's
// controls instead of replacing them.
QStackedLayout* PanelOverlayLayout(QWidget& area) {
    auto* stack = new QStackedLayout(&area);
    stack->setStackingMode(QStackedLayout::StackAll);
    return stack;
}

}  // namespace vorlan
