// Texts longer than their column: every text box bound to a column takes the
// column's length, and both databases refuse the same over-long texts with the
// same words.
#include "platform/db/column_lengths.h"
#include "platform/db/database.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

namespace tst_column_limits {

namespace {

// The probe tables, their limits and the writes that should be refused all go through this one
// connection, so whichever database it is open on is the one the refusal texts are checked
// against.
db::Database& database()
{
    return modMain::gcnMain();
}

// What a refused write is shown as; empty when the write was stored.
QString refusalOf(const QString& sql, const QVariantList& params)
{
    // Turns the outcome of a write into a string that QCOMPARE can hold against a row's expected
    // refusal, where an empty QString stands for a write that went through.
    try {
        database().exec(sql, params);
    } catch (const db::DbError& error) {
        // A failure that carries no refusal, such as a mistake in the SQL, gets the prefix "other:
        // ". It can then match neither an expected refusal nor the empty string that means stored,
        // and the test output shows the database's own description.
        return error.refusal().isEmpty() ? QStringLiteral("other: ") + error.description() : error.refusal();
    }
    return QString();
}

// The caller passes the text as the message is to show it, already cut: 300 letters are given as
// their first 20 plus an ellipsis, while 11 letters are given whole. The text must hold no place
// marker such as %1, because the second arg call would fill that in as well.
QString tooLong(const QString& shown, int most)
{
    return QStringLiteral("The text \"%1\" is too long for its field: the field holds at most %2 characters.")
        .arg(shown)
        .arg(most);
}

// A box the user types text into: not the line inside a spin, date or combo box.
bool isEditableText(const QWidget* box)
{
    // Date and time boxes derive from QAbstractSpinBox, so the one cast covers them along with
    // number boxes. Only the direct parent is looked at, which is where Qt puts the inner line of
    // a spin box or an editable combo box.
    if (qobject_cast<const QLineEdit*>(box))
        return !qobject_cast<const QAbstractSpinBox*>(box->parentWidget())
            && !qobject_cast<const QComboBox*>(box->parentWidget());
    // QPlainTextEdit and QTextEdit are unrelated classes in Qt, so each needs its own cast.
    // Whether a box is read-only plays no part: such a box is still counted and its limit still
    // checked.
    return qobject_cast<const QPlainTextEdit*>(box) || qobject_cast<const QTextEdit*>(box);
}

// The registered window of that name, shown and active; null when it is not.
QWidget* activeWindow(const QString& name)
{
    QWidget* window = ui::WindowRegistry::instance().instanceOf(name);
    if (!window)
        return nullptr;
    // The window has to be shown and active before a test calls setFocus on one of its boxes,
    // since Qt gives the keyboard focus only within the active window. If activation does not come
    // before the wait runs out, the caller gets null and its QVERIFY stops the test.
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot whose name has a partner ending
// in _data runs once for each row that partner adds. The names and types given to addColumn must
// match those in QFETCH. The probe tests build and drop their own tables, while the window tests
// delete the windows they open, so that one row does not lean on what another left.
class TestColumnLimits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before the first test and not between tests, so a row stored by one test is
        // still there for the next unless that test removes it.
        testsupport::resetDatabase();
    }

    // A table of the probe's own, with the triggers the migrations give every table.
    void overLongTextsAreRefusedAlike_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // Exactly ten letters, the full length of the probe's VARCHAR(10). One more letter gives
        // the eleven of "Bartholomew", the shortest text that must be refused.
        const QString ten = QStringLiteral("Bartholome");
        QTest::newRow("varchar at its length") << "name" << ten << QString();
        QTest::newRow("varchar one beyond") << "name" << ten + QLatin1Char('w') << tooLong(QStringLiteral("Bartholomew"), 10);
        // U+00E9 takes two bytes in UTF-8, so these ten characters are 20 bytes. A limit that
        // counted bytes would refuse them; the row holds the count to characters.
        QTest::newRow("accented letters count as one") << "name" << QString(10, QChar(0xE9)) << QString();
        QTest::newRow("accented one beyond") << "name" << QString(11, QChar(0xE9)) << tooLong(QString(11, QChar(0xE9)), 10);
        // Fourteen characters, of which only blanks lie beyond the tenth. The row checks that the
        // write is not refused, not how many of the blanks are kept.
        QTest::newRow("trailing blanks let through") << "name" << ten + QStringLiteral("    ") << QString();
        // A very long text is not repeated whole in the message: the first 20 characters are
        // followed by an ellipsis. The rows of eleven characters show that shorter texts are
        // quoted in full.
        QTest::newRow("300 characters")
            << "name" << QString(300, QLatin1Char('x')) << tooLong(QString(20, QLatin1Char('x')) + QChar(0x2026), 10);
        QTest::newRow("char at its length") << "code" << QStringLiteral("ABC") << QString();
        QTest::newRow("char one beyond") << "code" << QStringLiteral("ABCD") << QStringLiteral(
            "The text \"ABCD\" is too long for its field: the field holds at most 3 characters.");
    }
    void overLongTextsAreRefusedAlike()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        // A failed QCOMPARE returns from the function at once and skips the DROP at its end, so a
        // table left by an earlier row has to be cleared before the CREATE.
        database().exec(QStringLiteral("DROP TABLE IF EXISTS LengthProbe"));
        database().exec(QStringLiteral("CREATE TABLE LengthProbe (id INTEGER PRIMARY KEY, name VARCHAR(10), code CHAR(3))"));
        // Has to come after the CREATE, since the limits are put on tables that exist, and before
        // the first write that should be refused.
        db::enforceColumnLengths(database());
        // The column name is put into the SQL text because a bound parameter can stand only for a
        // value; the text under test itself is bound.
        QCOMPARE(refusalOf(QStringLiteral("INSERT INTO LengthProbe (id, %1) VALUES (1, ?)").arg(column), {text}), refusal);
        // Row 2 leaves both limited columns null, so it is stored whatever the text under test is.
        // The UPDATE then has a row to change even when the INSERT above was refused, and the two
        // kinds of write are checked apart.
        database().exec(QStringLiteral("INSERT INTO LengthProbe (id) VALUES (2)"));
        QCOMPARE(refusalOf(QStringLiteral("UPDATE LengthProbe SET %1 = ? WHERE id = 2").arg(column), {text}), refusal);
        database().exec(QStringLiteral("DROP TABLE LengthProbe"));
    }

    // Numbers beyond a NUMERIC column: SQLite would store them whole, PostgreSQL
    // refuses them; both refuse with the same words, after the same rounding.
    void numbersBeyondTheirColumnAreRefusedAlike_data()
    {
        QTest::addColumn<QString>("column");
        // The numbers travel as text so that their decimal digits reach the database as written. A
        // double cannot hold 9999999999.995 exactly, and the rows on either side of the rounding
        // point depend on that last digit.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        // NUMERIC(12,2) has 12 digits in all with 2 after the point, which leaves 10 before it:
        // 9999999999.99 is the largest value, and the same figure with a minus sign is the
        // smallest.
        const QString amounts = QStringLiteral(
            "The number entered is out of range: the field holds numbers from -9999999999.99 to 9999999999.99.");
        QTest::newRow("amount at its largest") << "amount" << "9999999999.99" << QString();
        // The range applies to the rounded value: .994 rounds down to .99 and fits, while .995 in
        // the next row rounds up to 10000000000.00, which needs an eleventh digit before the
        // point.
        QTest::newRow("amount rounding down to its largest") << "amount" << "9999999999.994" << QString();
        QTest::newRow("amount rounding beyond") << "amount" << "9999999999.995" << amounts;
        QTest::newRow("amount of eleven digits") << "amount" << "12345678901" << amounts;
        QTest::newRow("negative amount of eleven digits") << "amount" << "-12345678901.50" << amounts;
        // NUMERIC(14,4) also leaves 10 digits before the point, but has 4 after it. The refusal
        // therefore names other bounds than for the amount, which shows that they come from the
        // column's own precision and scale.
        QTest::newRow("rate at its largest") << "rate" << "9999999999.9999" << QString();
        QTest::newRow("rate beyond") << "rate" << "10000000000" << QStringLiteral(
            "The number entered is out of range: the field holds numbers from -9999999999.9999 to 9999999999.9999.");
        // NUMERIC(3) gives no scale, which means no decimals, so the range is -999 to 999 and the
        // message shows its bounds without a point.
        QTest::newRow("whole at its largest") << "whole" << "999" << QString();
        QTest::newRow("whole beyond") << "whole" << "1000" << QStringLiteral(
            "The number entered is out of range: the field holds numbers from -999 to 999.");
    }
    void numbersBeyondTheirColumnAreRefusedAlike()
    {
        QFETCH(QString, column);
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        database().exec(QStringLiteral("DROP TABLE IF EXISTS NumberProbe"));
        database().exec(QStringLiteral(
            "CREATE TABLE NumberProbe (id INTEGER PRIMARY KEY, amount NUMERIC(12,2), rate NUMERIC(14,4), whole NUMERIC(3))"));
        db::enforceColumnLengths(database());
        QCOMPARE(refusalOf(QStringLiteral("INSERT INTO NumberProbe (id, %1) VALUES (1, ?)").arg(column), {number}), refusal);
        // As in the text probe, a row with null in the limited columns passes the limits and gives
        // the UPDATE something to change.
        database().exec(QStringLiteral("INSERT INTO NumberProbe (id) VALUES (2)"));
        QCOMPARE(refusalOf(QStringLiteral("UPDATE NumberProbe SET %1 = ? WHERE id = 2").arg(column), {number}), refusal);
        database().exec(QStringLiteral("DROP TABLE NumberProbe"));
    }

    // A row breaking several limits is refused with the words of the first
    // column broken, in the table's order.
    void aRowBreakingSeveralLimitsNamesItsFirst_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("amount");
        // The length of the column whose refusal is expected. It serves to tell the columns apart:
        // 3 can only be code, and a refused number has no count of characters in its message at
        // all.
        QTest::addColumn<int>("most");
        QTest::newRow("first and last text") << "ABCDEFG" << "A" << "ABCDEFG" << "1" << 5;
        QTest::newRow("middle and last text") << "A" << "ABCD" << "ABCDEFG" << "1" << 3;
        // Both last (seven letters in VARCHAR(5)) and amount (1000 in NUMERIC(3)) are broken. The
        // table declares last before amount, so the text refusal has to win over the number
        // refusal.
        QTest::newRow("last text and number") << "A" << "A" << "ABCDEFG" << "1000" << 5;
    }
    void aRowBreakingSeveralLimitsNamesItsFirst()
    {
        QFETCH(QString, first);
        QFETCH(QString, code);
        QFETCH(QString, last);
        QFETCH(QString, amount);
        QFETCH(int, most);
        database().exec(QStringLiteral("DROP TABLE IF EXISTS SeveralProbe"));
        database().exec(QStringLiteral("CREATE TABLE SeveralProbe (id INTEGER PRIMARY KEY, first VARCHAR(5), "
                                       "code CHAR(3), last VARCHAR(5), amount NUMERIC(3))"));
        db::enforceColumnLengths(database());
        // The INSERT names amount ahead of code and last, unlike the CREATE. If the refusal
        // followed the order of the statement, the row with 1000 would be refused for its number;
        // the values are listed in the same changed order to match.
        const QString refused = refusalOf(
            QStringLiteral("INSERT INTO SeveralProbe (id, first, amount, code, last) VALUES (1, ?, ?, ?, ?)"),
            {first, amount, code, last});
        // Only the end of the message is compared, as that is where the length stands. A write
        // that was stored gives an empty string and fails here too.
        QVERIFY2(refused.endsWith(QStringLiteral("at most %1 characters.").arg(most)), qPrintable(refused));
        database().exec(QStringLiteral("DROP TABLE SeveralProbe"));
    }

    // The migrated tables refuse as well: a group name of 300 characters.
    void migratedTablesRefuse()
    {
        // Fixes the length at 50 first, so that a changed schema shows up here and not as a
        // puzzling difference in the message compared below.
        QCOMPARE(db::columnLength(QStringLiteral("Groups"), QStringLiteral("SGROUPNAME")), 50);
        const QString name = QString(300, QLatin1Char('g'));
        QCOMPARE(refusalOf(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (7, ?)"), {name}),
                 tooLong(QString(20, QLatin1Char('g')) + QChar(0x2026), 50));
        // The refusal must also leave nothing behind: no row with this id, not even one with a
        // shortened name.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Groups WHERE ngroupid = 7")), 0);
        // A library title priced beyond its NUMERIC(12,2) column.
        QCOMPARE(refusalOf(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, nprice) VALUES (7, 'Priced', ?)"),
                           {QStringLiteral("12345678901")}),
                 QStringLiteral("The number entered is out of range: the field holds numbers from -9999999999.99 to "
                                "9999999999.99."));
    }

    // Every text box of every window that names its column holds that
    // column's length (or a narrower limit of its own), and every column named
    // is a text column of the schema.
    void everyWindowsBoxesTakeTheirColumnsLength()
    {
        testsupport::MessageLog messages;
        // Faults are gathered over all the windows and reported together at the end, so one run
        // lists every box to be put right instead of stopping at the first.
        QStringList faults;
        int fed = 0;
        int boxes = 0;
        ui::WindowRegistry& registry = ui::WindowRegistry::instance();
        QStringList names = registry.knownNames();
        names.sort();
        for (const QString& name : names) {
            // Names the registry knows but reports as not built are passed over, as are those that
            // give no window; neither counts as a fault.
            if (!registry.isBuilt(name))
                continue;
            QWidget* window = registry.instanceOf(name);
            if (!window)
                continue;
            window->resize(1366, 768);
            window->show();
            // Lets the events raised by showing the window be handled before its boxes are looked
            // at.
            QCoreApplication::processEvents();
            for (const QWidget* box : window->findChildren<QWidget*>()) {
                if (!isEditableText(box))
                    continue;
                ++boxes;
                const QString column = ui::fedColumn(box);
                // A box that names no column is no fault in itself, as it may not be saved
                // anywhere. It is counted in boxes but not in fed.
                if (column.isEmpty())
                    continue;
                // A box that loses its column leaves no fault, because the check above skips it.
                // This count, held against the floor of 201 at the end, is what shows the loss;
                // since it is a floor, binding more boxes still passes.
                ++fed;
                // fedColumn gives table and column joined by a dot. For "Vendor.VendorName" the
                // dot is at 6, so left(6) gives "Vendor" and mid(7) gives "VendorName".
                const int dot = int(column.indexOf(QLatin1Char('.')));
                const int length = db::columnLength(column.left(dot), column.mid(dot + 1));
                const int limit = ui::textLimit(box);
                // A negative length means the name is not a text column of the schema. A length of
                // 0 passes without a check on the box. Above 0, the box needs a limit from 1 up to
                // that length: for a column of 50, limits of 30 and 50 pass, while 0 and 51 are
                // faults.
                if (length < 0)
                    faults << QStringLiteral("%1.%2: %3 is no text column").arg(name, box->objectName(), column);
                else if (length > 0 && (limit <= 0 || limit > length))
                    faults << QStringLiteral("%1.%2: limit %3, %4 holds %5")
                                  .arg(name, box->objectName())
                                  .arg(limit)
                                  .arg(column)
                                  .arg(length);
            }
            window->close();
            // Asks the registry again instead of using the window pointer, which may no longer be
            // valid once the window has closed. If nothing is open under the name the pointer is
            // null, and deleting null does nothing.
            delete registry.openInstance(name);
            QCoreApplication::processEvents();
        }
        qInfo("%d of %d editable text boxes name their column", fed, boxes);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The boxes bound so far: a window that stops naming its columns shows here.
        QVERIFY2(fed >= 201, qPrintable(QStringLiteral("only %1 boxes name their column").arg(fed)));
    }

    // The boxes an office found taking any length, each limited by its column.
    void officeBoxesAreLimited_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        // Pairs of a window's registered name and a box's object name. The last pair is the
        // exception: it gives a class name, which the test looks for by type.
        const QList<std::pair<const char*, const char*>> boxes{
            {"frmDoctor", "txtFields1"},          {"frmDoctor", "txtFields2"},
            {"frmMedicalRecord", "txtdoctorname"}, {"frmMedicalRecord", "txtdoctoraddress"},
            {"frmArts", "txtFields1"},            {"frmSports", "txtFields1"},
            {"frmSportsAchievements", "txtFields1"}, {"frmArtsAchievements", "txtFields1"},
            {"frmWorkTypes", "txtFields1"},       {"frmSpare", "txtFields1"},
            {"frmRoutes", "txtNotes"},            {"frmShopItems", "txtName"},
            {"frmVendor", "txtFields2"},          {"frmSickReport", "txtSummary"},
            {"frmClassTeacher", "txtTeachID"},
            {"frmAdmission", "txtAdmnNo"},        {"frmAdmission", "txtKinAdmissionNo1"},
            {"frmAdmission", "txtKinAdmissionNo2"}, {"frmAdmission", "txtAttnDescription"},
            {"frmVehicle", "txtCasisNo"},         {"frmVehicle", "txtClacssificatio"},
            {"frmFuel", "txtBillNo"},             {"frmMaintain", "txtRcpt"},
            {"frmMaintain", "txtStart"},          {"frmTripSheet", "txtReason"},
            {"frmExamMarkII", "txtNT"},           {"frmPrimaryMark", "txtNTB"},
            {"frmGrading", "txtGrdDesc"},         {"frmUserEntry", "txtUserName"},
            {"frmPump", "txtFields3"},            {"frmItemDesc", "txtFields1"},
            {"frmUserTypes", "txtFields1"},       {"frmUnit", "txtDesc"},
            {"frmControl", "txtPrefix"},          {"frmReceptionMstr", "txtSubTopic"},
            {"frmSupplier", "txtDistrict"},       {"frmTopicDetails", "txtrecords"},
            {"frmShopPurchase", "txtBillNo"},     {"frmAuthor", "txtLname"},
            {"frmLevels", "txtFields1"},
            // The transfer note's Notes box (its only box of several lines).
            {"frmTranItem", "QPlainTextEdit"}};
        // The two names joined by a dot become the row's name, so a failure reads as, say,
        // "frmDoctor.txtFields1". The values are turned into QString because QFETCH needs the very
        // type the columns were declared with.
        for (const auto& [window, box] : boxes)
            QTest::addRow("%s.%s", window, box) << QString::fromLatin1(window) << QString::fromLatin1(box);
    }
    void officeBoxesAreLimited()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        testsupport::MessageLog messages;
        QWidget* shown = ui::WindowRegistry::instance().instanceOf(window);
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // With no name given, findChild returns the first QPlainTextEdit it meets, which is only
        // clear in a window that has just one.
        QWidget* found = box == QLatin1String("QPlainTextEdit") ? shown->findChild<QPlainTextEdit*>()
                                                                : shown->findChild<QWidget*>(box);
        QVERIFY(found);
        const QString column = ui::fedColumn(found);
        QVERIFY2(!column.isEmpty(), "the box names no column");
        const int dot = int(column.indexOf(QLatin1Char('.')));
        const int length = db::columnLength(column.left(dot), column.mid(dot + 1));
        // Stricter than the sweep over all windows: there a box without a column, or a column of
        // length 0, is passed over, while here either one fails the row.
        QVERIFY(length > 0);
        QVERIFY(ui::textLimit(found) > 0 && ui::textLimit(found) <= length);
        // Several rows share a window, four of them frmAdmission, so it is deleted to keep what
        // one row did to it from reaching the next.
        delete shown;
    }

    // 300 characters typed or pasted into a box of several lines and into a
    // line: each keeps what its column holds.
    void typedTextStopsAtTheColumnsLength()
    {
        testsupport::MessageLog messages;
        QWidget* window = activeWindow(QStringLiteral("frmVendor"));
        QVERIFY(window);
        // The lengths are read from the schema, so the test follows a column that is widened, as
        // long as it stays within the 300 characters typed below. Beyond that the boxes would hold
        // only 300 and the comparisons would fail.
        const int addressLength = db::columnLength(QStringLiteral("Vendor"), QStringLiteral("VendorAddress"));
        const int nameLength = db::columnLength(QStringLiteral("Vendor"), QStringLiteral("VendorName"));
        QVERIFY(addressLength > 0 && nameLength > 0);
        auto* address = window->findChild<QPlainTextEdit*>(QStringLiteral("txtFields2"));
        auto* name = window->findChild<QLineEdit*>(QStringLiteral("txtFields1"));
        QVERIFY(address && name);
        // Qt ignores typed keys in a read-only box. Opening both boxes here lets the test type
        // without going through the window's own buttons.
        address->setReadOnly(false);
        name->setReadOnly(false);
        address->setFocus();
        QTest::keyClicks(address, QString(300, QLatin1Char('a')));
        QCOMPARE(address->toPlainText().size(), addressLength);
        // Replaces the whole text in one step, the way a paste arrives, where the keys above came
        // one by one. QPlainTextEdit has no maximum length of its own, so both ways have to be cut
        // by the program. Comparing the full text also shows that none of the typed letters are
        // left.
        address->setPlainText(QString(300, QLatin1Char('b')));
        QCOMPARE(address->toPlainText(), QString(addressLength, QLatin1Char('b')));
        name->setFocus();
        QTest::keyClicks(name, QString(300, QLatin1Char('n')));
        QCOMPARE(name->text().size(), nameLength);
        delete window;
    }

    // A description of a student's special need typed into the admission
    // window stops at its column's length.
    void admissionTextStopsAtTheColumnsLength()
    {
        testsupport::MessageLog messages;
        QWidget* window = activeWindow(QStringLiteral("frmAdmission"));
        QVERIFY(window);
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtAttnDescription"));
        QVERIFY(box);
        // Compared in lower case because the spelling of table and column may differ between the
        // window and the schema.
        QCOMPARE(ui::fedColumn(box).toLower(), QStringLiteral("studattn.vdescription"));
        const int length = db::columnLength(QStringLiteral("StudAttn"), QStringLiteral("vDescription"));
        QVERIFY(length > 0);
        // A new student: the window's boxes are open for typing.
        auto* add = window->findChild<QPushButton*>(QStringLiteral("cmdOprn0"));
        QVERIFY(add);
        add->click();
        box->setFocus();
        // Fifty more than the column holds, whatever its length, so there are always keys that
        // must be turned away.
        QTest::keyClicks(box, QString(length + 50, QLatin1Char('d')));
        QCOMPARE(box->text().size(), length);
        delete window;
    }

    // The batch-edited grids name the columns their cells are saved into; a
    // narrower limit of the grid's own is kept.
    void batchGridColumnsNameTheirColumns_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("gridColumn");
        QTest::addColumn<QString>("column");
        // The column's length in the schema, not a limit set by the grid. The test checks it
        // against the database first, then uses it to judge the cell editors.
        QTest::addColumn<int>("limit");
        QTest::newRow("fee types") << "frmFeeTypeMaster" << 0 << "m_Fee_Master.vFeeDesc" << 100;
        QTest::newRow("reduction types") << "frmReductionTypes" << 0 << "m_reduction_plan.rdp_long_text" << 100;
        QTest::newRow("work habits") << "frmWrkHabits" << 0 << "m_WrkHabits.vWrkDesc" << 200;
        QTest::newRow("target grade") << "frmWrkHabits" << 1 << "m_WrkHabits.cTrgGrd" << 20;
        QTest::newRow("habit target") << "frmWrkHabitTrg" << 0 << "m_WrkHabits_Target.vWrkIDDesc" << 20;
        QTest::newRow("target description") << "frmWrkHabitTrg" << 1 << "m_WrkHabits_Target.vWrkDesc" << 200;
    }
    void batchGridColumnsNameTheirColumns()
    {
        QFETCH(QString, window);
        QFETCH(int, gridColumn);
        QFETCH(QString, column);
        QFETCH(int, limit);
        testsupport::MessageLog messages;
        QWidget* shown = ui::WindowRegistry::instance().instanceOf(window);
        QVERIFY(shown);
        auto* grid = shown->findChild<QTableWidget*>();
        QVERIFY(grid);
        QCOMPARE(ui::fedColumn(grid, gridColumn).toLower(), column.toLower());
        const int dot = int(column.indexOf(QLatin1Char('.')));
        QCOMPARE(db::columnLength(column.left(dot), column.mid(dot + 1)), limit);
        QLineEdit editor;
        // Half the column's length stands for a narrower limit the grid has set itself, 50 for a
        // column of 100. limitCellEditor may lower a limit but must not raise it.
        editor.setMaxLength(limit / 2);
        ui::limitCellEditor(&editor, grid, gridColumn);
        QCOMPARE(editor.maxLength(), limit / 2);
        // A new QLineEdit takes up to 32767 characters, far more than these columns hold, so here
        // the limit has to come down to the column's length.
        QLineEdit wide;
        ui::limitCellEditor(&wide, grid, gridColumn);
        QCOMPARE(wide.maxLength(), limit);
        delete shown;
    }

    // A grid column named after its column: the cell editor takes the length.
    void gridCellEditorsTakeTheColumnsLength()
    {
        QTableWidget grid(2, 2);
        // Only column 1 is bound, and before any editor opens. The test never calls
        // limitCellEditor, so the limit found on the editor must come from this call alone.
        ui::feedsColumn(&grid, 1, QStringLiteral("ClassPeriod"), QStringLiteral("vPrdDesc"));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // An empty cell has no item, and item(0, 1) would return null. The grid takes ownership of
        // the new one.
        grid.setItem(0, 1, new QTableWidgetItem);
        grid.editItem(grid.item(0, 1));
        // Qt creates a cell's editor as a child of the viewport, and only while the cell is being
        // edited, so this search has to follow editItem.
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), db::columnLength(QStringLiteral("ClassPeriod"), QStringLiteral("vPrdDesc")));
        // The name belongs to one grid column: its unbound neighbour still reports none.
        QCOMPARE(ui::fedColumn(&grid, 0), QString());
    }
};

} // namespace tst_column_limits

SCHOOL_TEST_MAIN(tst_column_limits::TestColumnLimits)
#include "tst_column_limits.moc"
