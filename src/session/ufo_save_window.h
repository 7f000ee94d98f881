#pragma once

#include <QMainWindow>
#include <string>

namespace vorlan {

class Dialogs;
struct Configuration;
struct TextTables;

// The save-game editor window. The launcher binds it to a game, shows it for
// "Spielstände bearbeiten" and asks it whether it holds unsaved changes.
class TUfoSave : public QMainWindow {
    Q_OBJECT

public:
    TUfoSave(Dialogs& dialogs, const Configuration& configuration, QWidget* parent = nullptr);
    ~TUfoSave() override;

    // The launcher's game buttons: GameKind and the four table references.
    void BindGame(int gameKind, const TextTables& tables);
    bool Modified() const;

signals:
    // "&Zurück": the editor has hidden itself; the launcher shows itself again.
    void backRequested();
    // "B&eenden": the launcher closes, which ends the program after its close query.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Dialogs& dialogs_;
    const Configuration& configuration_;
    int gameKind_ = 0;
    const TextTables* tables_ = nullptr;
    bool modified_ = false;
};

}  // namespace vorlan
