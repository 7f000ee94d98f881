// What the slot list tells a player: a game folder without slots, a slot that cannot be written,
// and which slot is open.
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "editor_fixture.h"
#include "session/slots.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// The slot texts in the numbered tables, the folder message with its folder.
void AddSlotTexts(TextTables& tables) {
    constexpr std::size_t kCount = kResReadOnlySlot + 1;
    if (tables.Res.entries.size() < kCount) tables.Res.entries.resize(kCount);
    tables.Res.entries[kResNoSlots].text = "A49 %s";
    tables.Res.entries[kResReadOnlyMark].text = "(A50)";
    tables.Res.entries[kResReadOnlySlot].text = "A51";
}

std::vector<std::string> Messages(const FakeDialogs& dialogs) {
    std::vector<std::string> texts;
    for (const auto& shown : dialogs.shown) texts.push_back(shown.text);
    return texts;
}

}  // namespace

class SlotHintsTest : public QObject {
    Q_OBJECT

  private slots:
    void AFolderWithoutSlotsIsNamedOnce() {
        EditorFixture editor;
        AddSlotTexts(editor.tables);
        editor.configuration.UfoFolder = editor.dir.folder() + "UFO";
        editor.window->show();
        QCOMPARE(Messages(editor.dialogs),
                 std::vector<std::string>{
                     "A49 " + editor.dir.folder() + "UFO" +
                     static_cast<char>(std::filesystem::path::preferred_separator)});
        QVERIFY(!editor.Find<QPushButton>("Slot1")->isEnabled());

        // A folder with one slot says nothing; its other nine buttons are simply empty slots.
        editor.window->hide();
        editor.dialogs.shown.clear();
        editor.configuration.UfoFolder = editor.dir.folder();
        editor.AddSlot(CampaignSlot(), 7);
        editor.window->show();
        QVERIFY(editor.dialogs.shown.empty());
        QVERIFY(editor.Find<QPushButton>("Slot7")->isEnabled());
    }

    void AWriteProtectedSlotOpensWithSavingSwitchedOff() {
        EditorFixture editor;
        AddSlotTexts(editor.tables);
        const auto folder = editor.AddSlot(CampaignSlot(), 2);
        editor.AddSlot(CampaignSlot(), 3);
        using std::filesystem::perms;
        std::filesystem::permissions(folder / "CRAFT.DAT",
                                     perms::owner_read | perms::group_read | perms::others_read);
        editor.window->show();
        auto* button = editor.Find<QPushButton>("Slot2");
        QCOMPARE(button->text(), QString("2: Basis (A50)"));
        QVERIFY(button->isEnabled());
        QCOMPARE(editor.Find<QPushButton>("Slot3")->text(), QString("3: Basis"));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(editor.window->session().OpenSlot, std::uint8_t{2});
        QCOMPARE(Messages(editor.dialogs), std::vector<std::string>{"A51"});
        auto* save = editor.Find<QAction>("Save");
        QVERIFY(!save->isEnabled());
        QVERIFY(!editor.Find<QAction>("Restore")->isEnabled());
        // A panel giving the lock back does not switch saving on.
        editor.window->SetEditingEnabled(false);
        editor.window->SetEditingEnabled(true);
        QVERIFY(!save->isEnabled());

        QTest::mouseClick(editor.Find<QPushButton>("Slot3"), Qt::LeftButton);
        QVERIFY(save->isEnabled());
    }

    void TheOpenSlotsButtonIsMarked() {
        EditorFixture editor;
        for (int n : {1, 4}) editor.AddSlot(CampaignSlot(), n);
        editor.window->show();
        auto* first = editor.Find<QPushButton>("Slot1");
        auto* fourth = editor.Find<QPushButton>("Slot4");
        QVERIFY(!first->isChecked() && !fourth->isChecked());

        QTest::mouseClick(fourth, Qt::LeftButton);
        QVERIFY(fourth->isChecked() && fourth->font().bold());
        QVERIFY(!first->isChecked() && !first->font().bold());
        // A second click on the open slot leaves it open and marked.
        QTest::mouseClick(fourth, Qt::LeftButton);
        QVERIFY(fourth->isChecked());

        // Cancelling the question about unsaved changes keeps the mark where the open slot is.
        editor.window->session().Modified = true;
        editor.dialogs.answers = {Dialogs::Answer::Cancel};
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(fourth->isChecked() && !first->isChecked());

        editor.dialogs.answers = {Dialogs::Answer::No};
        editor.window->BackClick();
        editor.window->show();
        QVERIFY(!fourth->isChecked() && !fourth->font().bold());
    }
};

QTEST_MAIN(SlotHintsTest)
#include "slot_hints_test.moc"
