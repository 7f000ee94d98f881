// Seeing what differs in the editor window: the changes window follows edits, undo and redo and
// leads to a record; the changed-on-disk question shows what the game changed beside the edits;
// the restore choice shows what a backup would bring back.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/changes_panel.h"
#include "editor_fixture.h"
#include "session/session.h"
#include "text/qt_text.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

SlotDescription TwoSoldiers() {
    SlotDescription slot = CampaignSlot();
    BaseDescription base{0, 3, {}};
    base.base.name = "Nord";
    slot.bases = {base};
    slot.soldiers = {{.name = "Anna", .base = 3, .kills = 2}, {.name = "Bert", .base = 3}};
    return slot;
}

// The German language file, so that the window names tabs and fields as a player reads them.
struct ChangesEditor {
    ChangesEditor() {
        std::ifstream in(VORLAN_DATA_DIR "/Language.txt", std::ios::binary);
        const std::string german{std::istreambuf_iterator<char>(in), {}};
        editor.tables = TextTables();
        ParseLanguageText(editor.tables, german);
        folder = editor.AddSlot(TwoSoldiers());
        editor.configuration.BackupDir = editor.dir.folder() + "copies";
        editor.Open();
    }
    void SetCash(const char* cash) {
        editor.Find<QLineEdit>("NGeldV")->setText(cash);
        QTest::mouseClick(editor.Find<QPushButton>("VOk"), Qt::LeftButton);
    }
    void RenameSoldier(int row, const char* name) {
        auto* list = editor.Find<QTreeWidget>("SView");
        list->setCurrentItem(list->topLevelItem(row));
        editor.Find<QLineEdit>("SName")->setText(name);
        QTest::mouseClick(editor.Find<QPushButton>("SOk"), Qt::LeftButton);
    }

    EditorFixture editor;
    std::filesystem::path folder;
};

// Every value row of a changes list as "group / group: field: before -> after".
QStringList Lines(const QTreeWidget& tree) {
    QStringList lines;
    std::function<void(const QTreeWidgetItem*, const QString&)> walk =
        [&](const QTreeWidgetItem* item, const QString& path) {
            if (item->childCount() == 0) {
                lines << path + ": " + item->text(0) + ": " + item->text(1) + " -> " +
                             item->text(2);
                return;
            }
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), path.isEmpty() ? item->text(0) : path + " / " + item->text(0));
        };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i), QString());
    return lines;
}

// The value row whose field column reads `field`.
QTreeWidgetItem* RowOf(QTreeWidget& tree, const QString& field) {
    const auto found = tree.findItems(field, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.front();
}

}  // namespace

class ChangesWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void FollowsEditsUndoAndRedoAndLeadsToTheRecord();
    void ChangedOnDiskQuestionShowsWhatTheGameChanged();
    void RestoreChoiceShowsWhatTheBackupBringsBack();
    void SaveShowsTheChangesFirstWhenSetTo();
};

void ChangesWindowTest::FollowsEditsUndoAndRedoAndLeadsToTheRecord() {
    ChangesEditor h;
    QAction* menu = h.editor.Find<QAction>("Changes");
    QVERIFY(menu->isEnabled());
    QCOMPARE(menu->text(), QString("Änderungen &ansehen …"));
    menu->trigger();
    auto* panel = h.editor.Find<TChangesPanel>("ChangesPanel");
    auto* tree = h.editor.Find<QTreeWidget>("ChangesList");
    QVERIFY(panel->isVisible());
    QVERIFY(Lines(*tree).isEmpty());
    QVERIFY(h.editor.Find<QLabel>("ChangesSummary")->text().startsWith("Keine Änderungen"));

    h.SetCash("99");
    h.RenameSoldier(1, "Veteran");
    const QStringList both = {"Verschiedenes: Gesamtvermögen: 250000 -> 99",
                              "Soldaten / Veteran: Name: Bert -> Veteran"};
    QCOMPARE(Lines(*tree), both);
    QVERIFY(h.editor.Find<QLabel>("ChangesSummary")->text().startsWith("2 Werte"));

    h.editor.Find<QAction>("Undo")->trigger();
    QCOMPARE(Lines(*tree), QStringList{both.front()});
    h.editor.Find<QAction>("Redo")->trigger();
    QCOMPARE(Lines(*tree), both);

    // Elsewhere, with the other soldier chosen: the row leads back to the renamed one.
    auto* soldiers = h.editor.Find<QTreeWidget>("SView");
    soldiers->setCurrentItem(soldiers->topLevelItem(0));
    auto* pages = h.editor.Find<QTabWidget>("PageControl");
    pages->setCurrentIndex(kTabMisc);
    QTreeWidgetItem* name = RowOf(*tree, "Name");
    QVERIFY(name != nullptr);
    tree->setCurrentItem(name);
    auto* show = h.editor.Find<QPushButton>("ChangesAccept");
    QVERIFY(show->isEnabled());
    QTest::mouseClick(show, Qt::LeftButton);
    QCOMPARE(pages->currentIndex(), int{kTabSoldier});
    QCOMPARE(soldiers->indexOfTopLevelItem(soldiers->currentItem()), 1);

    // Saved, the slot holds the edits: nothing differs any more.
    h.editor.Find<QAction>("Save")->trigger();
    QVERIFY(Lines(*tree).isEmpty());
}

void ChangesWindowTest::ChangedOnDiskQuestionShowsWhatTheGameChanged() {
    ChangesEditor h;
    h.SetCash("99");
    h.RenameSoldier(0, "Anke");
    // Meanwhile the game saves: the save's name, and a kill more for the soldier renamed.
    SlotDescription later = TwoSoldiers();
    later.saveName = "Spaeter";
    later.soldiers[0].kills = 3;
    h.editor.AddSlot(later);

    QStringList shown;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* question = qobject_cast<TChangesPanel*>(QApplication::activeModalWidget());
        QVERIFY(question != nullptr);
        title = question->windowTitle();
        shown = Lines(*question->findChild<QTreeWidget*>("ChangesList"));
        question->reject();
    });
    // "Unterschiede anzeigen", then "Abbrechen" when asked again.
    h.editor.dialogs.asks = {2, 3};
    h.editor.Find<QAction>("Save")->trigger();

    QCOMPARE(h.editor.dialogs.askButtons.size(), std::size_t{2});
    QCOMPARE(h.editor.dialogs.askButtons[0].size(), std::size_t{4});
    QCOMPARE(ToQString(h.editor.dialogs.askButtons[0][2]), QString("&Unterschiede anzeigen"));
    QCOMPARE(title, QString("Unterschiede seit dem Laden"));
    const QString both = " – vom Spiel und von Ihnen geändert";
    QCOMPARE(shown, (QStringList{
                        "Vom Spiel geändert / Verschiedenes: Spielstandname: Basis -> Spaeter",
                        "Vom Spiel geändert / Soldaten / Anna" + both + ": Abschüsse: 2 -> 3",
                        "Ihre Änderungen / Verschiedenes: Gesamtvermögen: 250000 -> 99",
                        "Ihre Änderungen / Soldaten / Anke" + both + ": Name: Anna -> Anke",
                    }));
    // Cancelled: the edits stay unsaved and the game's save stays as it is.
    QVERIFY(h.editor.window->Modified());
}

void ChangesWindowTest::RestoreChoiceShowsWhatTheBackupBringsBack() {
    ChangesEditor h;
    h.SetCash("99");
    h.editor.Find<QAction>("Save")->trigger();
    // The first save backed the slot up as it was loaded; nobody chooses a backup here.
    h.editor.Find<QAction>("Restore")->trigger();
    QCOMPARE(h.editor.dialogs.choiceDetails.size(), std::size_t{1});
    QCOMPARE(h.editor.dialogs.choiceDetails[0].size(), std::size_t{1});
    QCOMPARE(ToQString(h.editor.dialogs.choiceDetails[0][0]),
             QString("Das Wiederherstellen dieser Sicherung ändert im Spielstand:\n"
                     "Verschiedenes: Gesamtvermögen: 99 -> 250000"));
}

// With "Vor dem Speichern Änderungen zeigen", "Abbrechen" writes nothing and "Speichern" saves.
void ChangesWindowTest::SaveShowsTheChangesFirstWhenSetTo() {
    ChangesEditor h;
    h.editor.configuration.ShowChangesBeforeSave = true;
    h.SetCash("99");
    const auto before = Snapshot(h.folder);
    for (const char* button : {"ChangesClose", "ChangesAccept"}) {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* question = qobject_cast<TChangesPanel*>(QApplication::activeModalWidget());
            QVERIFY(question != nullptr);
            shown = Lines(*question->findChild<QTreeWidget*>("ChangesList"));
            QCOMPARE(question->findChild<QPushButton*>("ChangesAccept")->text(),
                     QString("Speichern"));
            QTest::mouseClick(question->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        h.editor.Find<QAction>("Save")->trigger();
        QCOMPARE(shown, QStringList{"Verschiedenes: Gesamtvermögen: 250000 -> 99"});
        QCOMPARE(Snapshot(h.folder) == before, std::string(button) == "ChangesClose");
    }
    QVERIFY(!h.editor.window->Modified());
}

QTEST_MAIN(ChangesWindowTest)
#include "changes_window_test.moc"
