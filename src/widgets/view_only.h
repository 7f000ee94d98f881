#pragma once

#include <QObject>
#include <map>
#include <vector>

class QWidget;

namespace vorlan {

// A control that only shows or looks (a panel that lists, a month to look at, a base file written
// elsewhere): it stays usable in a slot that is only viewed.
void MarkViewOnly(QWidget& control);
// A control of another kind than buttons and lists to choose from that changes data when used
// (a picture the player clicks to build); a viewed slot disables it with the others.
void MarkChangesData(QWidget& control);

// Makes everything under a root view-only while a slot that cannot be written is open: fields
// become read-only, every button, check box and list to choose from that changes data is
// disabled. The tabs go on enabling and disabling their controls as their selection asks; the
// guard keeps what they asked for and gives it back when the slot is no longer view-only.
class TViewOnlyGuard : public QObject {
    Q_OBJECT

  public:
    // The roots are kept for the window's life; the guard is a child of the first.
    explicit TViewOnlyGuard(std::vector<QWidget*> roots);

    void SetViewOnly(bool viewOnly);
    bool ViewOnly() const { return viewOnly_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Disable(QWidget& control);

    std::vector<QWidget*> roots_;
    bool viewOnly_ = false;
    // Set while the guard itself disables a control, whose change it must not take for the tab's.
    bool forcing_ = false;
    // The controls held disabled, each with whether its tab last wanted it enabled.
    std::map<QWidget*, bool> enabled_;
    // The fields made read-only, each with whether it was read-only before.
    std::map<QWidget*, bool> readOnly_;
};

}  // namespace vorlan
