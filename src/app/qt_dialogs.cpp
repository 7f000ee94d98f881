/*
 * Puts the program's Dialogs port onto Qt. Each call builds a modal QMessageBox, QInputDialog,
 * QDialog or QFileDialog parented to the active window, runs it with exec() and turns Qt's answer
 * back into the port's enums, row indices or std::string paths. Strings cross through ToQString
 * and PathToQString/PathFromQString in both directions. InstallDialogTranslations loads Qt's own
 * qtbase catalogue, so the standard buttons of these dialogs follow the language file.
 */
#include "app/qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>

#include "text/qt_text.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

// Any value not listed, None included, gives a box without an icon; Error maps to Qt's Critical.
QMessageBox::Icon ToQt(Dialogs::Icon icon) {
    switch (icon) {
        case Dialogs::Icon::Information:
            return QMessageBox::Information;
        case Dialogs::Icon::Warning:
            return QMessageBox::Warning;
        case Dialogs::Icon::Error:
            return QMessageBox::Critical;
        case Dialogs::Icon::Question:
            return QMessageBox::Question;
        case Dialogs::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Ok and any value not listed give a single Ok button.
QMessageBox::StandardButtons ToQt(Dialogs::Buttons buttons) {
    switch (buttons) {
        case Dialogs::Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Dialogs::Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Dialogs::Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Dialogs::Buttons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

QString DesktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

}  // namespace

// The box is captioned with the application's name, has no icon and only Ok; the answer is not
// reported.
void QtDialogs::Message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), ToQString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

Dialogs::Answer QtDialogs::Box(const std::string& text, const std::string& title, Buttons buttons,
                               Icon icon) {
    QMessageBox box(ToQt(icon), ToQString(title), ToQString(text), ToQt(buttons),
                    QApplication::activeWindow());
    // exec() yields the standard button pressed; any other result, Cancel included, is reported as
    // Cancel.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Ok:
            return Answer::Ok;
        default:
            return Answer::Cancel;
    }
}

int QtDialogs::Ask(const std::string& text, const std::string& title,
                   const std::vector<std::string>& buttons) {
    QMessageBox box(QMessageBox::Question, ToQString(title), ToQString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::vector<QAbstractButton*> added;
    // Every button but the last accepts; the last takes RejectRole, so it is the rejecting one.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const bool last = i + 1 == buttons.size();
        added.push_back(box.addButton(ToQString(buttons[i]),
                                      last ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    // The way out is the default too: Enter must not drop edits or overwrite the game's save.
    if (!added.empty()) {
        box.setEscapeButton(added.back());
        box.setDefaultButton(qobject_cast<QPushButton*>(added.back()));
    }
    box.exec();
    // The answer is the clicked button's index in the caller's order. With three buttons, Escape
    // clicks the last and returns 2; -1 comes only when the clicked button is none of them.
    const auto clicked = std::find(added.begin(), added.end(), box.clickedButton());
    return clicked == added.end() ? -1 : static_cast<int>(clicked - added.begin());
}

// Cancelling gives -1. The index is looked up by the chosen text, so among rows with the same text
// the first one's index comes back.
int QtDialogs::Choose(const std::string& title, const std::string& label,
                      const std::vector<std::string>& rows) {
    QStringList items;
    for (const std::string& row : rows) items.append(ToQString(row));
    bool ok = false;
    const QString chosen = QInputDialog::getItem(QApplication::activeWindow(), ToQString(title),
                                                 ToQString(label), items, 0, false, &ok);
    return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
}

int QtDialogs::ChooseWithDetails(const std::string& title, const std::string& label,
                                 const std::vector<std::string>& rows,
                                 const std::function<std::string(int row)>& details) {
    // The widgets below are created without a parent and get the dialog as parent through the
    // layout, so they go away with this stack-allocated dialog.
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName("ChooseWithDetails");
    dialog.setWindowTitle(ToQString(title));
    dialog.resize(640, 440);
    auto* list = new QListWidget;
    list->setObjectName("ChooseList");
    for (const std::string& row : rows) list->addItem(ToQString(row));
    auto* shown = new QPlainTextEdit;
    shown->setObjectName("ChooseDetails");
    shown->setReadOnly(true);
    shown->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel(ToQString(label)));
    column->addWidget(list, 1);
    column->addWidget(shown, 2);
    column->addWidget(buttons);
    // The details text follows the current row, and -1 (no row) empties it. The lambda holds
    // references to locals and to details, which outlive it because the connection is bound to the
    // dialog.
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&](int row) {
        shown->setPlainText(row >= 0 ? ToQString(details(row)) : QString());
    });
    // A double click accepts with the clicked row already current.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // This runs after the connection, so row 0's details show when the dialog opens. With no rows
    // the current row stays -1, and that is what accepting returns.
    list->setCurrentRow(0);
    if (dialog.exec() != QDialog::Accepted) return -1;
    return list->currentRow();
}

// The picker starts in startFolder when it is set and exists, else on the desktop. Qt's '/'
// separators are turned into the platform's before the path is returned.
std::string QtDialogs::BrowseForFolder(const std::string& title, const std::string& startFolder) {
    const QString start = PathToQString(startFolder);
    return PathFromQString(QDir::toNativeSeparators(QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), ToQString(title),
        !start.isEmpty() && QDir(start).exists() ? start : DesktopFolder())));
}

std::string QtDialogs::OpenFileName(const std::string& title, const std::string& filter) {
    // No start folder is passed, so Qt chooses it; cancelling yields an empty QString before
    // conversion.
    return PathFromQString(QDir::toNativeSeparators(QFileDialog::getOpenFileName(
        QApplication::activeWindow(), ToQString(title), QString(), ToQString(filter))));
}

std::string QtDialogs::SaveFileName(const std::string& title, const std::string& filter) {
    return PathFromQString(QDir::toNativeSeparators(QFileDialog::getSaveFileName(
        QApplication::activeWindow(), ToQString(title), QString(), ToQString(filter))));
}

bool InstallDialogTranslations(QTranslator& translator, const TextTables& tables) {
    const std::string language = DialogLanguage(tables);
    if (language.empty()) return false;
    // Loads qtbase_ followed by the language from Qt's translations folder. The translator is
    // installed only after a successful load, and an empty language skips both steps.
    return translator.load(QString::fromStdString("qtbase_" + language),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&translator);
}

}  // namespace vorlan
