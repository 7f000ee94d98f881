// The tab "Klimazellen" in the editor window: creating an alien through its panel, removing the
// last one, and ASTORE.DAT after the save.
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "editor_fixture.h"
#include "session/session.h"

using namespace vorlan;
using namespace vorlan::testing;

// QTest runs each private slot as its own case, and each case builds a fresh EditorFixture with
// the slot from ContainmentSlot.
class ContainmentTabTest : public QObject {
    Q_OBJECT

  private slots:
    void CreateChangeAndSave();
    void RemovingTheLastAlienDisablesTheButtons();
    void ALocationThatNamesNoBaseIsKept();
};

namespace {

// Adds base "Alpha" in slot 0 at location 10 and "Delta" in slot 3 at location 13, plus one alien
// {4, 2, 13}. Its last value equals Delta's location, so the list files it under Delta.
SlotDescription ContainmentSlot() {
    SlotDescription slot = CampaignSlot();
    for (const auto& [at, name] : {std::pair{0, "Alpha"}, std::pair{3, "Delta"}}) {
        BaseDescription base;
        base.slot = at;
        base.location = 10 + at;
        base.base.name = name;
        slot.bases.push_back(base);
    }
    slot.aliens = {{4, 2, 13}};
    return slot;
}

}  // namespace

void ContainmentTabTest::CreateChangeAndSave() {
    EditorFixture editor;
    editor.AddSlot(ContainmentSlot());
    // Read before opening, so the file written by the save can be compared with the untouched file
    // past the records that change.
    const std::string before = editor.FileBytes("ASTORE.DAT");
    editor.Open();
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabKlimazelle);
    auto* list = editor.Find<QTreeWidget>("KListe");
    QCOMPARE(list->topLevelItemCount(), 1);
    // Column 2 names the base whose location the alien holds: 13 is Delta's.
    QCOMPARE(list->topLevelItem(0)->text(2), QString("Delta"));

    QTest::mouseClick(editor.Find<QPushButton>("KAdd"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 2);
    // A new alien's panel offers "Abbrechen", which takes the alien back.
    QVERIFY(editor.Find<QWidget>("KPanel")->isVisible());
    QVERIFY(editor.Find<QPushButton>("KECancel")->isVisible());
    QVERIFY(!editor.Find<QPushButton>("KAdd")->isEnabled());
    // A new alien's base box starts on the first base, Alpha.
    QCOMPARE(editor.Find<QComboBox>("KCB3")->currentText(), QString("Alpha"));
    // The saved bytes are one above these indices: index 10 gives 0x0b and index 6 gives 0x07.
    // KCB3 index 1 is Delta, so Delta's location 13 is written.
    editor.Find<QComboBox>("KCB1")->setCurrentIndex(10);
    editor.Find<QComboBox>("KCB2")->setCurrentIndex(6);
    editor.Find<QComboBox>("KCB3")->setCurrentIndex(1);
    QTest::mouseClick(editor.Find<QPushButton>("KEOk"), Qt::LeftButton);
    QVERIFY(!editor.Find<QWidget>("KPanel")->isVisible());
    QVERIFY(editor.Find<QPushButton>("KAdd")->isEnabled());
    QCOMPARE(list->topLevelItem(1)->text(2), QString("Delta"));
    QVERIFY(editor.window->Modified());

    editor.window->SaveClick();
    const std::string store = editor.FileBytes("ASTORE.DAT");
    // Records are 12 bytes apart. The first alien keeps 4, 2, 13 at offset 0, the new one lands at
    // 12, and everything from 24 on equals the file before the save.
    QCOMPARE(store.substr(0, 3), std::string("\x04\x02\x0d", 3));
    QCOMPARE(store.substr(12, 3), std::string("\x0b\x07\x0d", 3));
    QCOMPARE(store.substr(24), before.substr(24));
}

void ContainmentTabTest::RemovingTheLastAlienDisablesTheButtons() {
    EditorFixture editor;
    editor.AddSlot(ContainmentSlot());
    const std::string before = editor.FileBytes("ASTORE.DAT");
    editor.Open();
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabKlimazelle);
    QTest::mouseClick(editor.Find<QPushButton>("KDel"), Qt::LeftButton);
    QCOMPARE(editor.Find<QTreeWidget>("KListe")->topLevelItemCount(), 0);
    for (const char* button : {"KDel", "KEigen", "KRestore"})
        QVERIFY(!editor.Find<QPushButton>(button)->isEnabled());
    // With no alien left, KEigen is disabled, so clicking it must not open the panel.
    QTest::mouseClick(editor.Find<QPushButton>("KEigen"), Qt::LeftButton);
    QVERIFY(!editor.Find<QWidget>("KPanel")->isVisible());
    editor.window->SaveClick();
    // Removing the only alien writes zeros over its 12-byte record and leaves the rest of the file
    // as loaded.
    QCOMPARE(editor.FileBytes("ASTORE.DAT"), std::string(12, '\0') + before.substr(12));
}

void ContainmentTabTest::ALocationThatNamesNoBaseIsKept() {
    EditorFixture editor;
    SlotDescription slot = ContainmentSlot();
    // Location 20 matches neither base (10 and 13), so the base box opens with no choice.
    slot.aliens = {{4, 2, 20}};
    editor.AddSlot(slot);
    editor.Open();
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabKlimazelle);
    editor.Find<QTreeWidget>("KListe")->setCurrentItem(
        editor.Find<QTreeWidget>("KListe")->topLevelItem(0));
    QTest::mouseClick(editor.Find<QPushButton>("KEigen"), Qt::LeftButton);
    QVERIFY(editor.Find<QWidget>("KPanel")->isVisible());
    QCOMPARE(editor.Find<QComboBox>("KCB3")->currentIndex(), -1);
    editor.Find<QComboBox>("KCB2")->setCurrentIndex(4);
    QTest::mouseClick(editor.Find<QPushButton>("KEOk"), Qt::LeftButton);
    editor.window->SaveClick();
    // Only KCB2 changed, and its index 4 is saved as 5. The location 20, which names no base, is
    // written back unchanged rather than replaced by a base.
    QCOMPARE(editor.FileBytes("ASTORE.DAT").substr(0, 3), std::string("\x04\x05\x14", 3));
}

QTEST_MAIN(ContainmentTabTest)
#include "containment_tab_test.moc"
