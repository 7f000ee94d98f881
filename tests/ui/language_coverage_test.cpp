// Every text the editor window looks up on any tab, list or hint exists in both shipped language
// files for both games: no fallback marker such as "!UDataNr. 214" reaches the screen; and the
// soldier tab's value headings, which lie at fixed places, fit them with room to spare.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "editor_fixture.h"
#include "text/qt_text.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// An editor window with the shipped language file `file`, showing a slot with one base.
void OpenWithLanguage(EditorFixture& editor, const QString& file) {
    std::ifstream in(std::string(VORLAN_DATA_DIR "/") + file.toStdString(), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), {}};
    QVERIFY(!content.empty());
    editor.tables = TextTables();
    ParseLanguageText(editor.tables, content);
    SlotDescription slot = CampaignSlot(editor.gameKind);
    BaseDescription base;
    base.base.name = "Alpha";
    slot.bases = {base};
    editor.AddSlot(slot);
    editor.Open();
}

QStringList VisibleTexts(const QWidget& window) {
    QStringList texts = {window.windowTitle()};
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        texts << widget->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) texts << group->title();
        if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        }
        if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        }
        if (const auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
            for (int c = 0; c < tree->columnCount(); ++c) texts << tree->headerItem()->text(c);
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                for (int c = 0; c < tree->columnCount(); ++c)
                    texts << tree->topLevelItem(i)->text(c);
            }
        }
        if (const auto* pages = qobject_cast<const QTabWidget*>(widget)) {
            for (int i = 0; i < pages->count(); ++i) texts << pages->tabText(i);
        }
    }
    for (const QAction* action : window.findChildren<QAction*>()) texts << action->text();
    return texts;
}

}  // namespace

class LanguageCoverageTest : public QObject {
    Q_OBJECT

  private slots:
    void EveryRowFindsItsControl_data() {
        QTest::addColumn<int>("gameKind");
        QTest::addRow("ufo") << 0;
        QTest::addRow("tftd") << 1;
    }

    // A row whose control is misnamed would silently keep the German text of the designer.
    void EveryRowFindsItsControl() {
        QFETCH(int, gameKind);
        EditorFixture editor(gameKind);
        editor.window->show();
        const TUfoSave& window = *editor.window;
        for (const CaptionRow& row : window.Captions()) {
            const QString name = QString::fromLatin1(row.control.data(), row.control.size());
            QObject* control = window.objectName() == name ? editor.window.get()
                                                           : window.findChild<QObject*>(name);
            QVERIFY2(control != nullptr, qPrintable(name));
            if (row.column >= 0) {
                const auto* list = qobject_cast<const QTreeWidget*>(control);
                QVERIFY2(list != nullptr && row.column < list->columnCount(), qPrintable(name));
            }
        }
        for (const NameListFill& fill : window.NameLists()) {
            const QString name = QString::fromStdString(fill.control);
            QVERIFY2(window.findChild<QObject*>(name) != nullptr, qPrintable(name));
        }
    }

    void NoFallbackMarkerOnScreen_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("gameKind");
        for (const char* file : {"Language.txt", "English.txt"}) {
            QTest::addRow("%s ufo", file) << file << 0;
            QTest::addRow("%s tftd", file) << file << 1;
        }
    }

    void NoFallbackMarkerOnScreen() {
        QFETCH(QString, file);
        QFETCH(int, gameKind);
        EditorFixture editor(gameKind);
        OpenWithLanguage(editor, file);
        // The check panel too, saying that it found nothing.
        editor.window->CheckClick();

        static const QRegularExpression marker(
            "!(Main|Fehler|Res|UCaption|UData|XCaption|XData)Nr\\. ");
        for (const QString& text : VisibleTexts(*editor.window)) {
            QVERIFY2(!marker.match(text).hasMatch(), qPrintable(text));
        }
        for (const FakeDialogs::Shown& shown : editor.dialogs.shown) {
            QVERIFY2(!marker.match(ToQString(shown.text)).hasMatch(), shown.text.c_str());
        }
    }

    void ValueHeadingsFitWithRoomToSpare_data() { NoFallbackMarkerOnScreen_data(); }

    // Other systems' fonts run some pixels wider than this one's (Tahoma on Windows): each
    // heading keeps that much room beside its word.
    void ValueHeadingsFitWithRoomToSpare() {
        QFETCH(QString, file);
        QFETCH(int, gameKind);
        EditorFixture editor(gameKind);
        OpenWithLanguage(editor, file);
        constexpr int kSpare = 8;
        for (const char* name : {"SHeadCurrent", "SHeadInitial", "SHeadGain"}) {
            const auto* heading = editor.Find<QLabel>(name);
            const int needed = heading->fontMetrics().horizontalAdvance(heading->text());
            QVERIFY2(needed + kSpare <= heading->width(), qPrintable(heading->text()));
        }
    }
};

QTEST_MAIN(LanguageCoverageTest)
#include "language_coverage_test.moc"
