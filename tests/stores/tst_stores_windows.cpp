/*
 * Puts a family of record windows through the same user actions and checks the widgets, the
 * messages shown and the rows stored. Most tests take just a window name from their data rows,
 * turn it into a Member with member(), and let that seed the tables, build the window and fill in
 * an entry. Buttons are pressed through click(), which allows for each window numbering its
 * toolbar from its own first index. The expected numbers all come from the shared seed: by name
 * the codes run 7, 1, 2 at positions 1, 2, 3, and the next free code is 8. Each test starts from a
 * freshly reset database, so seeding has to come before a window is built.
 */
#include "kitchen/kitchen_item_window.h"
#include "stores/item_category_window.h"
#include "stores/item_group_window.h"
#include "stores/items_window.h"
#include "stores/location_window.h"
#include "stores/unit_window.h"
#include "stores_fixture.h"

#include "platform/db/db_error.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "stores/location.h"
#include "support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

// QTest keeps data columns as metatypes, so this is what lets anOfferedCodeTakenMeanwhileMovesOn
// carry a function in a column. The macro has to stand at global scope, ahead of the addColumn and
// QFETCH that use the type.
Q_DECLARE_METATYPE(std::function<void()>)

namespace tst_stores_windows {

using namespace storestest;
using stores::StoresRecord;
using stores::StoresRecordForm;

namespace {

// One member of the window family: its table, the rows it starts from
// (codes 2, 7, 1 named C, A, B: shown A, B, C), how to make it and how to
// fill a valid new entry.
struct Member {
    // Pasted into the SQL text with arg(), as is codeColumn, so both must hold valid SQL. That
    // also lets codeColumn be an expression: the cast for ShopItems makes the stored text '07'
    // match the number 7.
    QString table;
    QString codeColumn;
    // Inserts fixed codes, so it expects empty tables and is run once per test.
    std::function<void()> seed;
    // Gives a new window without a parent. The caller owns it, either through a unique_ptr or by
    // setting WA_DeleteOnClose, but not both.
    std::function<StoresRecordForm*()> make;
    // Expects a window already in New mode, made by the same Member: several of these cast to
    // their own window class without a check. The code box is left alone, except for a kitchen
    // item whose code is still empty.
    std::function<void(StoresRecordForm*)> fill;

    // The window over the member's seeded table, shown.
    std::unique_ptr<StoresRecordForm> open() const
    {
        // Rows must be in before make(), because the window reads its table while it is
        // constructed; everyOpeningReadsTheTable counts them without ever calling show().
        seed();
        std::unique_ptr<StoresRecordForm> window(make());
        window->show();
        return window;
    }
};

// The insertion order 2, 7, 1 differs from both the name order (7, 1, 2) and the code order (1, 2,
// 7), so a window that sorts wrongly cannot pass by luck.
void threeNamed(const std::function<void(int, const QString&)>& insert)
{
    insert(2, QStringLiteral("C"));
    insert(7, QStringLiteral("A"));
    insert(1, QStringLiteral("B"));
}

// Builds the Member for a window name. The last return has no test of its own, so any name not
// matched above it is treated as frmItems; a new window needs its own branch before that point.
Member member(const QString& name)
{
    if (name == QLatin1String("frmLocation"))
        return {QStringLiteral("Location"), QStringLiteral("LocationCode"),
                [] { threeNamed([](int c, const QString& n) { location(c, n); }); },
                [] { return new stores::frmLocation; },
                [](StoresRecordForm* w) { QTest::keyClicks(w->txtName, QStringLiteral("zeta")); }};
    if (name == QLatin1String("frmUnit"))
        return {QStringLiteral("Unit"), QStringLiteral("UnitCode"),
                [] { threeNamed([](int c, const QString& n) { unit(c, n, n, n, QStringLiteral("1")); }); },
                [] { return new stores::frmUnit; },
                [](StoresRecordForm* w) {
                    QTest::keyClicks(w->txtName, QStringLiteral("ZETA"));
                    // The description box belongs to frmUnit and not to the shared base form,
                    // hence the cast.
                    QTest::keyClicks(static_cast<stores::frmUnit*>(w)->txtDesc, QStringLiteral("Zeta units"));
                }};
    if (name == QLatin1String("frmItemCategory"))
        return {QStringLiteral("Category"), QStringLiteral("CategoryCode"),
                [] { threeNamed([](int c, const QString& n) { category(c, n, QStringLiteral("I")); }); },
                [] { return new stores::frmItemCategory; },
                [](StoresRecordForm* w) { QTest::keyClicks(w->txtName, QStringLiteral("zeta")); }};
    if (name == QLatin1String("frmGroup"))
        return {QStringLiteral("CategoryGroup"), QStringLiteral("GroupCode"),
                [] {
                    // The groups below are inserted under category 1, so it has to exist first.
                    // The fill step picks the same category.
                    category(1, QStringLiteral("GROCERY"), QStringLiteral("I"));
                    threeNamed([](int c, const QString& n) { group(c, n, 1); });
                },
                [] { return new stores::frmGroup; },
                [](StoresRecordForm* w) {
                    QTest::keyClicks(w->txtName, QStringLiteral("zeta"));
                    static_cast<stores::frmGroup*>(w)->dbcCategory->selectId(1);
                }};
    if (name == QLatin1String("frmShopItems"))
        // Kitchen codes are text kept as typed, in text order: '07' (A), '1' (B), '2' (C).
        return {QStringLiteral("ShopItems"), QStringLiteral("CAST(ItemCode AS INTEGER)"),
                [] {
                    category(1, QStringLiteral("GROCERY"), QStringLiteral("I"));
                    group(1, QStringLiteral("RICE"), 1);
                    unit(1, QStringLiteral("Kilogram"), QStringLiteral("KG"), QStringLiteral("KG"), QStringLiteral("1"));
                    // Codes are strings here because threeNamed passes integers, which would lose
                    // the leading zero of '07'. Text order '07', '1', '2' gives A, B, C, the same
                    // positions as in the other windows.
                    for (const auto& [code, itemName] : {std::pair{"2", "C"}, std::pair{"07", "A"}, std::pair{"1", "B"}})
                        exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, GroupCode, UnitCode) "
                                            "VALUES (?, ?, 1, 1)"),
                             {QString::fromLatin1(code), QString::fromLatin1(itemName)});
                },
                [] { return new kitchen::frmShopItems; },
                [](StoresRecordForm* w) {
                    auto* items = static_cast<kitchen::frmShopItems*>(w);
                    // New leaves the kitchen code empty, so 8 is supplied, the same code the other
                    // windows reach by themselves. A code the test has already typed is kept.
                    if (w->txtCode->text().isEmpty())
                        w->txtCode->setText(QStringLiteral("8"));
                    QTest::keyClicks(w->txtName, QStringLiteral("zeta"));
                    items->dbcGroup->selectId(1);
                    items->dbcUnit->selectId(1);
                }};
    return {QStringLiteral("Items"), QStringLiteral("Itemcode"),
            [] {
                // Category, group and unit go in ahead of the items; the fill step later selects
                // group 1 and unit 1 from them.
                category(1, QStringLiteral("GROCERY"), QStringLiteral("I"));
                group(1, QStringLiteral("RICE"), 1);
                unit(1, QStringLiteral("Kilogram"), QStringLiteral("KG"), QStringLiteral("KG"), QStringLiteral("1"));
                threeNamed([](int c, const QString& n) { item(c, n); });
            },
            [] { return new stores::frmItems; },
            [](StoresRecordForm* w) {
                auto* items = static_cast<stores::frmItems*>(w);
                QTest::keyClicks(w->txtName, QStringLiteral("zeta"));
                items->txtRate->setText(QStringLiteral("3.5"));
                items->dbcGroup->selectId(1);
                items->dbcUnit->selectId(1);
            }};
}

void members()
{
    // The column name must match the name given to QFETCH in each test that uses these rows.
    QTest::addColumn<QString>("window");
    for (const char* name : {"frmLocation", "frmUnit", "frmItemCategory", "frmGroup", "frmItems", "frmShopItems"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The index a member's buttons give New.
int first(StoresRecordForm* w)
{
    return w->settings().firstButtonIndex;
}

// Button values such as New and Save are offsets. With a first index of 1, for example, each would
// be passed on one higher.
void click(StoresRecordForm* w, int button)
{
    w->tbrOprn_Click(first(w) + button);
}

// Compares codes by number, so "007", "07" and "7" all give 7. An empty or non-numeric box gives
// 0, which no seeded row has.
int plainCode(const QLineEdit* box)
{
    return box->text().toInt();
}

void enter(QWidget* box)
{
    ui::typeKey(box, 13);
}

} // namespace

// QTest runs every private slot as a test, apart from special names such as init(), and feeds a
// slot from the one with the same name plus _data. A helper therefore must not be added as a
// private slot. As the class is declared in a .cpp file, its .moc has to be included after it.
class StoresWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and again before each data row, which is why every row can
    // seed the same codes without a clash.
    void init() { testsupport::resetDatabase(); }

    void buttonsAndLocksFollowTheMode_data() { members(); }
    // Walks from browsing to editing, back, to adding and back again, checking the whole set of
    // buttons and locks after each step.
    void buttonsAndLocksFollowTheMode()
    {
        QFETCH(QString, window);
        const Member m = member(window);
        std::unique_ptr<StoresRecordForm> w = m.open();
        QVERIFY(!w->loadFailed());
        // Both lambdas read the widgets anew at each call. The code box stays writable while
        // browsing because a code can be typed there and looked up with Enter.
        auto browsing = [&] {
            return w->tbrOprn[0]->isEnabled() && w->tbrOprn[1]->isEnabled() && w->tbrOprn[2]->isEnabled()
                && w->tbrOprn[5]->isEnabled() && !w->tbrOprn[3]->isEnabled() && !w->tbrOprn[4]->isEnabled()
                && w->hsMove->isEnabled() && w->txtName->isReadOnly() && !w->txtCode->isReadOnly();
        };
        // Leaves the code box out, as its lock depends on the case: closed while editing, closed
        // for a new item, open for a new kitchen item.
        auto entering = [&] {
            return !w->tbrOprn[0]->isEnabled() && !w->tbrOprn[1]->isEnabled() && !w->tbrOprn[2]->isEnabled()
                && !w->tbrOprn[5]->isEnabled() && w->tbrOprn[3]->isEnabled() && w->tbrOprn[4]->isEnabled()
                && !w->hsMove->isEnabled() && !w->txtName->isReadOnly();
        };
        // The first row by name is shown, the scroll bar over the three rows.
        QVERIFY(browsing());
        QCOMPARE(plainCode(w->txtCode), 7);
        QCOMPARE(w->hsMove->minimum(), 1);
        QCOMPARE(w->hsMove->maximum(), 3);
        // Moves off the first row on purpose. The last check expects code 2, so a Cancel that
        // merely went back to the first row would show 7 and fail.
        w->hsMove->setValue(3);
        QCOMPARE(plainCode(w->txtCode), 2);

        click(w.get(), StoresRecordForm::Edit);
        QCOMPARE(w->Action(), int(StoresRecord::Editing));
        QVERIFY(entering());
        // The code of the row being edited cannot change.
        QVERIFY(w->txtCode->isReadOnly());
        click(w.get(), StoresRecordForm::Cancel);
        QVERIFY(browsing());

        click(w.get(), StoresRecordForm::New);
        QCOMPARE(w->Action(), int(StoresRecord::Adding));
        QVERIFY(entering());
        // Cancel shows again the row shown before New.
        click(w.get(), StoresRecordForm::Cancel);
        QCOMPARE(w->Action(), int(StoresRecord::Browsing));
        QVERIFY(browsing());
        QCOMPARE(plainCode(w->txtCode), 2);
    }

    void aNewRowIsShownLastAndStored_data() { members(); }
    void aNewRowIsShownLastAndStored()
    {
        QFETCH(QString, window);
        const Member m = member(window);
        // Locals are destroyed in reverse order, so declaring the log first keeps it alive until
        // the window is gone.
        testsupport::MessageLog log;
        std::unique_ptr<StoresRecordForm> w = m.open();
        click(w.get(), StoresRecordForm::New);
        // Items draw their code at saving; the others offer the next free code.
        if (window == QLatin1String("frmItems"))
            QVERIFY(w->txtCode->text().isEmpty() && w->txtCode->isReadOnly());
        else if (window == QLatin1String("frmShopItems")) // the user types the code
            QVERIFY(w->txtCode->text().isEmpty() && !w->txtCode->isReadOnly());
        else
            QCOMPARE(plainCode(w->txtCode), 8);
        m.fill(w.get());
        click(w.get(), StoresRecordForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
        QCOMPARE(w->Action(), int(StoresRecord::Browsing));
        // Three seeded rows and the new one. The name ZETA also sorts after A, B and C, so
        // position 4 agrees with the name order as well.
        QCOMPARE(w->hsMove->maximum(), 4);
        QCOMPARE(w->hsMove->value(), 4);
        QCOMPARE(plainCode(w->txtCode), 8);
        // Some windows turn typed letters into capitals, so the comparison ignores case.
        QCOMPARE(w->txtName->text().toUpper(), QStringLiteral("ZETA"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 8").arg(m.table, m.codeColumn)),
                 1);
    }

    // A code another row holds gives the shared duplicate message; the entry stays open.
    void aDuplicateCodeKeepsTheEntryOpen_data()
    {
        QTest::addColumn<QString>("window");
        // These are the windows that offer a next free code in an open box, which the test can
        // then overwrite.
        for (const char* name : {"frmLocation", "frmUnit", "frmItemCategory", "frmGroup"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aDuplicateCodeKeepsTheEntryOpen()
    {
        QFETCH(QString, window);
        const Member m = member(window);
        testsupport::MessageLog log;
        std::unique_ptr<StoresRecordForm> w = m.open();
        click(w.get(), StoresRecordForm::New);
        // Has to follow New, which puts the offered 8 in the box. Code 7 belongs to row A. As a
        // code the user chose, it is refused at Save, whereas an offered code that gets taken is
        // moved on to the next free one.
        w->txtCode->setText(QStringLiteral("7"));
        m.fill(w.get());
        click(w.get(), StoresRecordForm::Save);
        QCOMPARE(log.last(), QString::fromLatin1(db::kDuplicateDataMessage));
        QCOMPARE(w->Action(), int(StoresRecord::Adding));
        QVERIFY(w->tbrOprn[3]->isEnabled());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(m.table)), 3);
        // The window's own set of records must not have gained the refused row either.
        QCOMPARE(w->record().recordcount(), 3);
    }

    // Another workstation stored a row under the code this window offered at
    // New: the entry is kept under the next free code, and the user is told.
    void anOfferedCodeTakenMeanwhileMovesOn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<std::function<void()>>("storeOther");
        QTest::addColumn<QString>("told");
        // Each lambda is wrapped in std::function so that its type matches the column exactly,
        // while the plain literals are stored as QString by QTest. The told text follows the
        // window's way of showing codes: locations are padded to three digits, categories are not.
        QTest::newRow("frmLocation") << "frmLocation"
                                     << std::function<void()>([] { location(8, QStringLiteral("OTHER")); })
                                     << "Code 008 was taken by another user meanwhile: the entry is saved under code 009.";
        QTest::newRow("frmItemCategory")
            << "frmItemCategory" << std::function<void()>([] { category(8, QStringLiteral("OTHER"), QStringLiteral("I")); })
            << "Code 8 was taken by another user meanwhile: the entry is saved under code 9.";
    }
    void anOfferedCodeTakenMeanwhileMovesOn()
    {
        QFETCH(QString, window);
        QFETCH(std::function<void()>, storeOther);
        QFETCH(QString, told);
        const Member m = member(window);
        testsupport::MessageLog log;
        std::unique_ptr<StoresRecordForm> w = m.open();
        click(w.get(), StoresRecordForm::New);
        QCOMPARE(plainCode(w->txtCode), 8);
        // Must run between New and Save. Any earlier, New would see code 8 in use and offer 9
        // straight away, and there would be no clash to settle.
        storeOther();
        m.fill(w.get());
        click(w.get(), StoresRecordForm::Save);
        QCOMPARE(log.texts(), QStringList{told});
        QCOMPARE(w->Action(), int(StoresRecord::Browsing));
        QCOMPARE(plainCode(w->txtCode), 9);
        // Finds the entry by its new code and its name together, so the other user's row cannot be
        // mistaken for it. The name is compared in capitals because a category may keep the case
        // typed.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 9 AND upper(%3) = 'ZETA'")
                                        .arg(m.table, m.codeColumn,
                                             window == QLatin1String("frmLocation") ? QStringLiteral("LocationName")
                                                                                    : QStringLiteral("Description"))),
                 1);
        // Three seeded rows, OTHER under 8 and the new entry under 9.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(m.table)), 5);
    }

    // Two workstations press New and save at the same moment: both entries
    // are kept, under two codes.
    void newCodesClaimedAtSave()
    {
        testsupport::resetSharedDatabase();
        for (int round = 1; round <= 4; ++round) {
            // Sized before the workers start; each writes just the element at its own place, so
            // neither resizes it.
            QVector<int> codes(2);
            const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
                stores::Location record(modMain::gcnMain());
                record.setAction(StoresRecord::Adding);
                record.setCode(record.NewCode());
                record.setName(QStringLiteral("PLACE %1 %2").arg(round).arg(place));
                // Marks the code as offered and not typed, which allows saving to replace it. That
                // is why Code() is read after SaveRecord and not before.
                record.setOfferedCode(true);
                record.SaveRecord();
                codes[place] = record.Code();
            });
            QCOMPARE(outcomes, QStringList(2));
            // The table is not emptied between rounds, so it grows by two each time: 2, 4, 6, 8.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Location")), 2 * round);
            QVERIFY(codes[0] != codes[1]);
            for (int code : codes)
                QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Location WHERE LocationCode = ?"), {code}),
                         1);
        }
    }

    void aCodeIsLookedUpOnEnter_data() { members(); }
    void aCodeIsLookedUpOnEnter()
    {
        QFETCH(QString, window);
        const Member m = member(window);
        testsupport::MessageLog log;
        std::unique_ptr<StoresRecordForm> w = m.open();
        // Setting the text alone does not move to another row; the lookup happens on Enter. Code 2
        // is row C, third by name.
        w->txtCode->setText(QStringLiteral("2"));
        enter(w->txtCode);
        QCOMPARE(w->hsMove->value(), 3);
        QCOMPARE(w->txtName->text(), QStringLiteral("C"));
        QVERIFY(log.messages().isEmpty());

        // A code no row has: said so, and the row shown before comes back.
        w->txtCode->setText(QStringLiteral("99"));
        enter(w->txtCode);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, w->settings().messageTitle);
        QVERIFY(log.last().contains(QStringLiteral("not found")));
        QCOMPARE(plainCode(w->txtCode), 2);
        // The record's position is checked as well as the box, since restoring the text alone
        // would leave the two out of step.
        QCOMPARE(w->record().curposition(), 3);

        // While adding, Enter moves on to the name instead (a kitchen code must be free).
        click(w.get(), StoresRecordForm::New);
        // Row B already holds code 1, yet Enter raises no message for it while adding; the message
        // count below stays at 1. Kitchen codes are checked at this point, so 5 is used, which no
        // seeded row has. setText also works on the read-only box of frmItems, because read-only
        // stops just the user's typing.
        w->txtCode->setText(window == QLatin1String("frmShopItems") ? QStringLiteral("5") : QStringLiteral("1"));
        enter(w->txtCode);
        QCOMPARE(w->Action(), int(StoresRecord::Adding));
        QCOMPARE(log.messages().size(), 1);
        click(w.get(), StoresRecordForm::Cancel);
    }

    // Delete removes the row shown, whatever has been typed into the code box since.
    void deleteRemovesTheShownRow_data() { members(); }
    void deleteRemovesTheShownRow()
    {
        QFETCH(QString, window);
        const Member m = member(window);
        testsupport::MessageLog log;
        std::unique_ptr<StoresRecordForm> w = m.open();
        w->hsMove->setValue(2); // B, code 1
        // No Enter follows, so the shown row is still B. Were Delete to go by the box, it would
        // remove row C, which the two counts below would reveal.
        w->txtCode->setText(QStringLiteral("2"));
        // The answer has to be queued before the click, because the question is asked and answered
        // inside it.
        log.answerNext(ui::MsgAnswer::Yes);
        click(w.get(), StoresRecordForm::Delete);
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.last().endsWith(QStringLiteral("\nDo you wish to continue?")));
        const QString countSql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(m.table, m.codeColumn);
        QCOMPARE(testsupport::count(countSql, {1}), 0);
        QCOMPARE(testsupport::count(countSql, {2}), 1);
        // The row before it is shown; the scroll bar covers the two left.
        QCOMPARE(plainCode(w->txtCode), 7);
        // A and C remain. Position 2 was deleted, so the window steps back to position 1, which is
        // code 7.
        QCOMPARE(w->hsMove->maximum(), 2);
        QCOMPARE(w->hsMove->value(), 1);

        // No answers Yes: nothing is deleted.
        log.answerNext(ui::MsgAnswer::No);
        click(w.get(), StoresRecordForm::Delete);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(m.table)), 2);
    }

    void closingIsRefusedWhileSomethingIsPending_data() { members(); }
    // Builds the window by hand instead of with open(): it deletes itself on closing, and a
    // unique_ptr would then delete it a second time. The QPointer turns null when the window goes,
    // which is how the end is detected.
    void closingIsRefusedWhileSomethingIsPending()
    {
        QFETCH(QString, window);
        const Member m = member(window);
        m.seed();
        testsupport::MessageLog log;
        QPointer<StoresRecordForm> w(m.make());
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        click(w, StoresRecordForm::Edit);
        // close() returns false when the window refuses the close event. WA_DeleteOnClose acts
        // only on an accepted close, so the window is still there for the checks that follow.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(log.last(), QStringLiteral("Pending Operations found. Save or Cancel changes made!"));
        QCOMPARE(log.messages().last().title, w->settings().messageTitle);
        click(w, StoresRecordForm::Cancel);
        click(w, StoresRecordForm::Exit);
        // Deletion is left to the event loop, so the check keeps processing events until the
        // pointer is null.
        QTRY_VERIFY(w.isNull());
    }

    // Every opening reads the table afresh: rows other windows added are seen.
    void everyOpeningReadsTheTable_data() { members(); }
    void everyOpeningReadsTheTable()
    {
        QFETCH(QString, window);
        const Member m = member(window);
        {
            // No seed has run yet, so the table is empty. The inner block destroys this window
            // before the rows are added, and the second window has to find them by itself.
            std::unique_ptr<StoresRecordForm> empty(m.make());
            QCOMPARE(empty->record().recordcount(), 0);
            QCOMPARE(empty->hsMove->maximum(), 0);
            // Nothing to delete or edit in an empty table.
            testsupport::MessageLog log;
            click(empty.get(), StoresRecordForm::Delete);
            click(empty.get(), StoresRecordForm::Edit);
            // Delete must not even ask its question when there is no row to remove.
            QVERIFY(log.messages().isEmpty());
            QCOMPARE(empty->Action(), int(StoresRecord::Browsing));
        }
        m.seed();
        std::unique_ptr<StoresRecordForm> w(m.make());
        QCOMPARE(w->record().recordcount(), 3);
    }

    // The location grid lists every location by name, whatever is typed; a pick shows it.
    void theLocationGridListsEveryLocation()
    {
        member(QStringLiteral("frmLocation")).seed();
        stores::frmLocation w;
        w.show();
        // No location has code 9, so a grid filtered by the typed text would come up empty.
        w.txtCode->setText(QStringLiteral("9"));
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the grid can be checked on the next line.
        QApplication::sendEvent(w.txtCode, &down);
        QVERIFY(w.flxStatus->isVisible());
        // The grid gives plain codes, while the code box pads the picked one to "002".
        QCOMPARE(testsupport::gridRows(w.flxStatus), (QStringList{"7|A", "1|B", "2|C"}));
        QCOMPARE(w.flxStatus->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Locationname"));
        // Row index 2 is the third row, location C with code 2.
        w.flxStatus->setCurrentIndex(w.flxStatus->model()->index(2, 0));
        QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.flxStatus, &enterKey);
        QVERIFY(!w.flxStatus->isVisible());
        QCOMPARE(w.txtCode->text(), QStringLiteral("002"));
        QCOMPARE(w.txtName->text(), QStringLiteral("C"));
        QCOMPARE(w.hsMove->value(), 3);
        // The flag boxes say what they hold.
        QCOMPARE(w.chkServe->text() + w.chkService->text() + w.chkStock->text(), QStringLiteral("YesNoYes"));
    }

    // Names of locations are stored in capitals as they are typed.
    void aLocationNameIsTypedInCapitals()
    {
        testsupport::MessageLog log;
        stores::frmLocation w;
        // Calls the form without click(), so the button number goes in unshifted. This relies on
        // frmLocation having 0 as its first button index.
        w.tbrOprn_Click(StoresRecordForm::New);
        // Nothing was seeded, so the first free code is 1, shown with three digits.
        QCOMPARE(w.txtCode->text(), QStringLiteral("001"));
        // Sends real key presses, since the capitals are made as the letters are typed.
        QTest::keyClicks(w.txtName, QStringLiteral("science lab"));
        w.chkStock->setChecked(true);
        w.tbrOprn_Click(StoresRecordForm::Save);
        // Joins three columns to check them in one go: the name, N for the serving flag that was
        // left alone, and Y for the stock flag that was ticked.
        QCOMPARE(conn().scalar(QStringLiteral("SELECT LocationName || ServingFlag || StockFlag FROM Location "
                                              "WHERE LocationCode = 1"))
                     .toString(),
                 QStringLiteral("SCIENCE LABNY"));
    }

    // Every stores master opens from its menu item by name.
    void everyMasterIsRegistered_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"frmLocation", "frmUnit", "frmItemCategory", "frmGroup", "frmItems", "frmSupplier",
                                 "frmVendor", "frmItemDesc", "frmShopItems"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyMasterIsRegistered()
    {
        QFETCH(QString, window);
        ui::WindowRegistry& registry = ui::WindowRegistry::instance();
        QVERIFY(registry.isBuilt(window));
        // Held by a QPointer, because the opened window is expected to delete itself once closed;
        // the last check waits for that.
        QPointer<QWidget> opened = registry.instanceOf(window);
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), window);
        opened->close();
        QTRY_VERIFY(opened.isNull());
    }

    void aWindowWithoutItsTableSaysSoAndCloses()
    {
        // With the references other tables hold to it, on PostgreSQL.
        exec(testsupport::onPostgres() ? QStringLiteral("DROP TABLE Location CASCADE") : QStringLiteral("DROP TABLE Location"));
        testsupport::MessageLog log;
        // The table has to be gone before this line, as the failure is found during construction:
        // loadFailed() is already true before show().
        QPointer<StoresRecordForm> w(new stores::frmLocation);
        // Without this, closing would just hide the window and the pointer would never become
        // null.
        w->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(w->loadFailed());
        w->show();
        QTRY_VERIFY(w.isNull());
        QCOMPARE(log.last(), QStringLiteral("Error: Unable to connect to the database. Verify that you are you are "
                                            "properly connected to the server!"));
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
    }
};

} // namespace tst_stores_windows

SCHOOL_TEST_MAIN(tst_stores_windows::StoresWindowsTest)
#include "tst_stores_windows.moc"
