#pragma once

#include <QFrame>
#include <QStackedLayout>
#include <vector>

#include "text/caption_table.h"
#include "text/name_list.h"

class QAbstractButton;

namespace vorlan {

class TEditorHost;

// A panel that opens over a tab. While it is open it holds the editor lock, so nothing else can
// be edited and the tab cannot change; it gives the lock back when it closes. It names its own
// captions and name lists, which its tab passes on to the window.
class TSubPanel : public QFrame {
    Q_OBJECT

  public:
    TSubPanel(QWidget* parent, TEditorHost& host, const QString& name);

    virtual std::vector<CaptionRow> Captions() const { return {}; }
    virtual std::vector<NameListFill> NameLists() const { return {}; }

    bool IsOpen() const { return open_; }
    // The button that closes the panel without taking anything over ("Abbrechen", or the tab's
    // button that opened it). Escape presses it while it can be pressed; a panel without one is
    // just closed.
    // It stays usable in a slot that is only viewed.
    void SetCancelButton(QAbstractButton& button);
    // What the panel changed while it was open becomes, when it closes, one step of this name.
    void SetStepName(int name) { stepName_ = name; }

  protected:
    // Shows the panel over the tab and takes the lock; opening an open panel changes nothing.
    void OpenPanel();
    // Hides the panel, puts back the values its input fields showed and gives the lock back.
    void ClosePanel();

    void keyPressEvent(QKeyEvent* event) override;

    TEditorHost& host_;

  private:
    QAbstractButton* cancel_ = nullptr;
    int stepName_;
    // Not the panel's visibility: that also follows the tab sheet it lies on.
    bool open_ = false;
};

// A layout for an area that panels lie over: every widget added gets the whole area, the one
// raised last shows on top, and the area is as large as the largest of them needs.
QStackedLayout* PanelOverlayLayout(QWidget& area);

}  // namespace vorlan
