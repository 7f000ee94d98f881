#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <utility>
#include <vector>

class QWidget;

namespace vorlan {

// A control that only shows or looks (a panel that lists, a month to look at, a base file written
// elsewhere): it stays usable in a slot that is only viewed.
void MarkViewOnly(QWidget& control);
// A control of another kind than buttons and lists to choose from that changes data when used
// (a picture the player clicks to build); a viewed slot disables it with the others.
void MarkChangesData(QWidget& control);

// A control, or a panel with every control under it, that edits what no save can write, and the
// hint its tooltip gives instead while it is held view-only.
struct ViewOnlyPart {
    QWidget* control;
    QString hint;
};

// Makes controls view-only: everything under the roots while a slot that cannot be written is
// open, and the parts that edit a file missing or too short in any slot. Fields become
// read-only, every button, check box and list to choose from that changes data is disabled. The
// tabs go on enabling and disabling their controls as their selection asks; the guard keeps what
// they asked for and gives it back, with the tooltip, when the control is no longer held.
class TViewOnlyGuard : public QObject {
    Q_OBJECT

  public:
    // The roots are kept for the window's life; the guard is a child of the first.
    explicit TViewOnlyGuard(std::vector<QWidget*> roots);

    void SetViewOnly(bool viewOnly);
    bool ViewOnly() const { return viewOnly_; }
    // The parts held besides; replaces those given before.
    void SetViewOnlyParts(std::vector<ViewOnlyPart> parts);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Holds every control the slot and the parts ask for, each with its hint, and gives back
    // every other one it held.
    void Apply();
    std::map<QWidget*, QString> Wanted() const;
    void Hold(QWidget& control, const QString& hint);
    void Disable(QWidget& control);

    std::vector<QWidget*> roots_;
    bool viewOnly_ = false;
    std::vector<ViewOnlyPart> parts_;
    // Set while the guard itself disables a control, whose change it must not take for the tab's.
    bool forcing_ = false;
    // The controls held disabled, each with whether its tab last wanted it enabled.
    std::map<QWidget*, bool> enabled_;
    // The fields made read-only, each with whether it was read-only before.
    std::map<QWidget*, bool> readOnly_;
    // The controls given a hint, each with the tooltip it had before.
    std::map<QWidget*, QString> toolTips_;
};

}  // namespace vorlan
