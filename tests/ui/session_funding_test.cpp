// The funding tab through its controls: the accept rules, the month choice, "Originalwerte" and the
// bytes of DIPLOM.DAT after a save.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editor_fixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr std::size_t kRecord = 36;
constexpr std::size_t kMarch = 2;

}  // namespace

class SessionFundingTest : public QObject {
    Q_OBJECT

  private slots:
    void AcceptRestoreAndSave();
};

void SessionFundingTest::AcceptRestoreAndSave() {
    EditorFixture editor;
    SlotDescription slot = CampaignSlot();
    slot.month = static_cast<std::int32_t>(kMarch);
    slot.countries[0].pact = 1;  // unhappy, yet still with X-Com
    slot.countries[1].pact = 0;  // signed with the aliens
    slot.countries[1].pending = 1;
    slot.countries[2].pact = 3;
    // Above what the tab stores; the file's 16 bits are shown unsigned.
    slot.countries[3].funding[kMarch] = static_cast<std::int16_t>(std::uint16_t{40000});
    editor.AddSlot(slot);
    editor.Open();
    const std::string before = editor.FileBytes("DIPLOM.DAT");
    auto edit = [&](int row) { return editor.Find<QLineEdit>(QString("GE%1").arg(row)); };
    auto pact = [&](int row) { return editor.Find<QComboBox>(QString("GCB%1").arg(row)); };
    auto* month = editor.Find<QComboBox>("GCBMonat");

    QCOMPARE(month->currentIndex(), int(kMarch));
    QCOMPARE(pact(1)->currentIndex(), 0);
    QCOMPARE(pact(2)->currentIndex(), 1);
    QCOMPARE(edit(4)->text(), QString("40000000"));

    // Input that is never accepted is dropped by a change of month.
    edit(5)->setText("123000");
    month->setCurrentIndex(0);
    QCOMPARE(edit(5)->text(), QString::number(500 * 1000));
    month->setCurrentIndex(int(kMarch));
    QCOMPARE(edit(5)->text(), QString::number((500 + kMarch) * 1000));

    const struct {
        int row;
        const char* typed;
        std::int16_t stored;
    } inputs[] = {
        {6, "1500", 1}, {7, "999", 0}, {8, "-5000", 0}, {9, "40000000", 32767}, {10, "abc", 1002}};
    for (const auto& input : inputs) edit(input.row)->setText(input.typed);
    pact(2)->setCurrentIndex(0);
    pact(3)->setCurrentIndex(1);
    QTest::keyClick(edit(1), Qt::Key_Return);  // Enter in a funding edit accepts like "Übernehmen"
    QVERIFY(editor.window->Modified());
    QCOMPARE(edit(6)->text(), QString("1000"));

    editor.Find<QAction>("Save")->trigger();
    const std::string after = editor.FileBytes("DIPLOM.DAT");
    for (const auto& input : inputs) {
        const std::size_t record = kRecord * static_cast<std::size_t>(input.row - 1);
        QCOMPARE(LittleEndianAt<std::int16_t>(after, record + 4 + 2 * kMarch), input.stored);
    }
    QCOMPARE(LittleEndianAt<std::int16_t>(after, 2),
             std::int16_t{1});  // unchanged choice keeps its mood
    QCOMPARE(LittleEndianAt<std::int16_t>(after, kRecord + 2),
             std::int16_t{3});  // back with X-Com ...
    QCOMPARE(LittleEndianAt<std::int16_t>(after, kRecord + 30),
             std::int16_t{0});  // ... and no pact pending
    QCOMPARE(LittleEndianAt<std::int16_t>(after, 2 * kRecord + 2), std::int16_t{0});
    QCOMPARE(LittleEndianAt<std::int16_t>(after, 3 * kRecord + 4 + 2 * kMarch),
             std::int16_t{32767});
    // Only the mood, the funding and the pending word of a record change.
    for (const auto& [from, to] : ChangedRanges(before, after)) {
        const auto first = static_cast<std::size_t>(from);
        const auto last = static_cast<std::size_t>(to) - 1;
        QVERIFY(first / kRecord == last / kRecord);
        QVERIFY(first % kRecord >= 2 && last % kRecord < 32);
    }

    // "Originalwerte" brings back the saved pacts and month, and leaves Modified alone.
    pact(1)->setCurrentIndex(1);
    edit(6)->setText("9000");
    QTest::mouseClick(editor.Find<QPushButton>("GOk"), Qt::LeftButton);
    editor.window->session().Modified = false;
    QTest::mouseClick(editor.Find<QPushButton>("GRestore"), Qt::LeftButton);
    QCOMPARE(pact(1)->currentIndex(), 0);
    QCOMPARE(edit(6)->text(), QString("1000"));
    QVERIFY(!editor.window->Modified());
}

QTEST_MAIN(SessionFundingTest)
#include "session_funding_test.moc"
