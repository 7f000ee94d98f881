// What the editor window tells the player beyond the values: the open slot and unsaved changes in
// its title, typed values not yet taken over, the hints of the input fields, and Escape on a
// panel.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "editor_fixture.h"
#include "model/base_record.h"
#include "session/session.h"
#include "transfers/transfer_edit.h"
#include "widgets/input_field.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// What a player types replaces the field's whole text, key by key.
void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

class EditorHintsTest : public QObject {
    Q_OBJECT

  private slots:
    void TitleNamesTheSlotAndMarksUnsavedChanges();
    void TypedValuesAreTintedAndSaveAsksAboutThem();
    void NumberFieldsRefuseLettersAndNameTheirRange();
    void TransferHoursHintTakesZeroWhereTheFileHoldsIt();
    void EscapeClosesAPanelAsItsCancelDoes();
    void DateChangesSetTheWeekday();
};

void EditorHintsTest::TitleNamesTheSlotAndMarksUnsavedChanges() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    const QString caption = editor.window->windowTitle();
    editor.Open();
    QCOMPARE(editor.window->windowTitle(), caption + " - Spielstand Nr. 1: Basis");

    Type(editor.Find<QLineEdit>("NGeldV"), "99");
    QCOMPARE(editor.window->windowTitle(), caption + " - Spielstand Nr. 1: Basis");
    QTest::keyClick(editor.Find<QLineEdit>("NGeldV"), Qt::Key_Return);
    QCOMPARE(editor.window->windowTitle(), caption + " - Spielstand Nr. 1: Basis *");
    // A change made in core, with no notice of a tab, shows as well.
    editor.window->session().Modified = false;
    QVERIFY(!editor.window->windowTitle().endsWith("*"));
    editor.window->session().Modified = true;

    Type(editor.Find<QLineEdit>("NNameV"), "Neu");
    QTest::keyClick(editor.Find<QLineEdit>("NNameV"), Qt::Key_Return);
    QCOMPARE(editor.window->windowTitle(), caption + " - Spielstand Nr. 1: Neu *");
    editor.Find<QAction>("Save")->trigger();
    QCOMPARE(editor.window->windowTitle(), caption + " - Spielstand Nr. 1: Neu");

    editor.window->BackClick();
    QCOMPARE(editor.window->windowTitle(), caption);
}

void EditorHintsTest::TypedValuesAreTintedAndSaveAsksAboutThem() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    editor.Open();
    auto* cash = editor.Find<QLineEdit>("NGeldV");
    auto* hour = editor.Find<QLineEdit>("NZeitV1");
    const QColor plain = cash->palette().color(QPalette::Base);
    const auto money = [&] { return editor.window->session().CurrentData.Money; };
    const std::int32_t before = money();

    // Typed back to the value shown, a field is no longer pending; Enter takes it over.
    Type(cash, "77");
    QVERIFY(IsPending(*cash));
    QVERIFY(cash->palette().color(QPalette::Base) != plain);
    Type(cash, QString::number(before));
    QVERIFY(!IsPending(*cash));
    // A number is the same in another spelling.
    Type(cash, "0" + QString::number(before));
    QVERIFY(!IsPending(*cash));
    Type(cash, "77");
    QTest::keyClick(cash, Qt::Key_Return);
    QVERIFY(!IsPending(*cash));
    QCOMPARE(cash->palette().color(QPalette::Base), plain);
    QCOMPARE(money(), 77);

    // "Verwerfen" and every value the program shows end the mark as well.
    Type(cash, "78");
    QTest::mouseClick(editor.Find<QPushButton>("VRestore"), Qt::LeftButton);
    QVERIFY(!IsPending(*cash));
    QVERIFY(PendingFields(*editor.window).empty());

    // Cancel: nothing saved, the typed values stay.
    Type(cash, "1234");
    Type(hour, "5");
    editor.dialogs.answers = {Dialogs::Answer::Cancel};
    editor.Find<QAction>("Save")->trigger();
    QCOMPARE(editor.dialogs.shown.back().buttons, Dialogs::Buttons::YesNoCancel);
    QVERIFY(editor.window->Modified());
    QCOMPARE(PendingFields(*editor.window).size(), std::size_t{2});

    // No: saved without them, and they show the values again.
    editor.dialogs.answers = {Dialogs::Answer::No};
    editor.Find<QAction>("Save")->trigger();
    QVERIFY(!editor.window->Modified());
    QCOMPARE(money(), 77);
    QCOMPARE(cash->text(), QString("77"));
    QCOMPARE(LittleEndianAt<std::int32_t>(editor.FileBytes("LIGLOB.DAT"), 0), 77);

    // Yes: both groups are taken over, then saved.
    Type(cash, "1234");
    Type(hour, "5");
    editor.dialogs.answers = {Dialogs::Answer::Yes};
    editor.Find<QAction>("Save")->trigger();
    QVERIFY(!editor.window->Modified());
    QVERIFY(PendingFields(*editor.window).empty());
    QCOMPARE(money(), 1234);
    QCOMPARE(editor.window->session().CurrentData.Hour, 5);
    QCOMPARE(LittleEndianAt<std::int32_t>(editor.FileBytes("LIGLOB.DAT"), 0), 1234);

    // Nothing pending: no question.
    const std::size_t shown = editor.dialogs.shown.size();
    editor.Find<QAction>("Save")->trigger();
    QVERIFY(editor.dialogs.shown.size() == shown ||
            editor.dialogs.shown.back().buttons != Dialogs::Buttons::YesNoCancel);
}

void EditorHintsTest::NumberFieldsRefuseLettersAndNameTheirRange() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    editor.Open();
    auto* hour = editor.Find<QLineEdit>("NZeitV1");
    hour->clear();
    QTest::keyClicks(hour, "a1x");
    QCOMPARE(hour->text(), QString("1"));
    auto* cash = editor.Find<QLineEdit>("NGeldV");
    cash->clear();
    QTest::keyClicks(cash, " -5 ");
    QCOMPARE(cash->text(), QString(" -5 "));
    QTest::keyClicks(cash, "0");
    QCOMPARE(cash->text(), QString(" -5 "));

    QCOMPARE(hour->toolTip(), QString("Bereich: 0 bis 23"));
    QCOMPARE(cash->toolTip(), QString("Bereich: -2100000000 bis 2100000000"));
    QCOMPARE(editor.Find<QLineEdit>("NNameV")->toolTip(),
             QString("Höchstens %1 Zeichen").arg(editor.Find<QLineEdit>("NNameV")->maxLength()));
    QVERIFY(editor.Find<QLineEdit>("GE1")->toolTip().startsWith("Bereich: 0 bis 32767000"));
    QCOMPARE(editor.Find<QLineEdit>("SHits")->toolTip(), QString("Bereich: 0 bis 32767"));
}

// A transfer's hours take 0 where the file holds 0: the hint says so below the range, which the
// quantity's does not.
void EditorHintsTest::TransferHoursHintTakesZeroWhereTheFileHoldsIt() {
    EditorFixture editor;
    while (editor.tables.Res.count() <= kResArrivedHoursNote) {
        const int n = editor.tables.Res.count();
        editor.tables.Res.entries.push_back({"A" + std::to_string(n), n});
    }
    editor.AddSlot(CampaignSlot());
    editor.Open();
    const QString hours = editor.Find<QLineEdit>("TE2")->toolTip();
    QVERIFY2(hours.endsWith("\nA" + QString::number(kResArrivedHoursNote)), qPrintable(hours));
    QVERIFY(!editor.Find<QLineEdit>("TE1")->toolTip().contains('\n'));
}

// The base name panel: what was typed goes, the lock comes back, nothing was renamed.
void EditorHintsTest::EscapeClosesAPanelAsItsCancelDoes() {
    EditorFixture editor;
    SlotDescription slot = CampaignSlot();
    TBasisTeil base;
    base.name = "Alpha";
    base.layout.fill(kEmptyCell);
    base.buildDays.fill(kNoBuildDays);
    slot.bases = {{0, 4, base}};
    editor.AddSlot(slot);
    editor.Open();
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabBase);
    QTest::mouseClick(editor.Find<QLabel>("BasePic1"), Qt::LeftButton);
    QTest::mouseClick(editor.Find<QPushButton>("SNameB"), Qt::LeftButton);
    auto* panel = editor.Find<QWidget>("BNCpanel");
    auto* name = editor.Find<QLineEdit>("BNCnname");
    QVERIFY(panel->isVisible());
    QVERIFY(editor.window->session().EditingLocked);

    name->setFocus();
    Type(name, "Omega");
    QVERIFY(IsPending(*name));
    QTest::keyClick(name, Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(!editor.window->session().EditingLocked);
    QVERIFY(!IsPending(*name));
    QCOMPARE(editor.window->session().CurrentData.Bases.Find(0)->name, std::string("Alpha"));
    QVERIFY(!editor.window->Modified());
}

void EditorHintsTest::DateChangesSetTheWeekday() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    editor.Open();
    auto* weekday = editor.Find<QComboBox>("NDatumV1");
    auto* month = editor.Find<QComboBox>("NDatumV3");
    for (QComboBox* list : {weekday, month}) {
        while (list->count() < 12) list->addItem(QString::number(list->count()));
    }
    month->setCurrentIndex(0);
    Type(editor.Find<QLineEdit>("NDatumV4"), "1999");
    Type(editor.Find<QLineEdit>("NDatumV2"), "1");
    QCOMPARE(weekday->currentIndex(), 5);  // a Friday
    Type(editor.Find<QLineEdit>("NDatumV2"), "31");
    QCOMPARE(weekday->currentIndex(), 0);  // a Sunday
    // An impossible date leaves the weekday, which stays a choice of its own.
    month->setCurrentIndex(1);
    emit month->activated(1);
    QCOMPARE(weekday->currentIndex(), 0);
    weekday->setCurrentIndex(3);
    QTest::keyClick(editor.Find<QLineEdit>("NDatumV2"), Qt::Key_Return);
    QCOMPARE(editor.window->session().CurrentData.Weekday, 3);
}

QTEST_MAIN(EditorHintsTest)
#include "editor_hints_test.moc"
