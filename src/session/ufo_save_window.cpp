/*
 * The editor window's constructor, its game binding and its change flag. The window keeps
 * references to the dialogs and configuration, and a pointer to the text tables it is bound to.
 */
#include "session/ufo_save_window.h"

#include <QCloseEvent>

#include "app/configuration.h"
#include "text/dialogs.h"
#include "text/text_table.h"

namespace vorlan {

TUfoSave::TUfoSave(Dialogs& dialogs, const Configuration& configuration, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), configuration_(configuration) {
    setObjectName("UfoSave");
    setWindowTitle("Ufo - Enemy Unknown : Spielstand - Editor");
    setFixedSize(513, 326);
}

TUfoSave::~TUfoSave() = default;

// Only the pointer is kept, so the tables must outlive the window or be bound again.
void TUfoSave::BindGame(int gameKind, const TextTables& tables) {
    gameKind_ = gameKind;
    tables_ = &tables;
}

bool TUfoSave::Modified() const { return modified_; }

// The close is accepted unconditionally; unsaved changes are asked about in FormCloseQuery.
void TUfoSave::closeEvent(QCloseEvent* event) { event->accept(); }

}  // namespace vorlan
