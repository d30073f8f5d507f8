/*
 * Drives the vehicle registration window through its own buttons and boxes and checks what reaches
 * the VehicleDetails table. Tests seed rows through the fixture, press New, Find, Edit, Save or
 * Cancel with cmdButtons_Click, and compare the messages caught by a MessageLog, the state of the
 * window, and the rows read back by SQL or through Vehicle. Boxes are filled only after New, or
 * after Find, a pick and Edit, because those steps decide whether Save adds a row or rewrites one.
 * The last test leaves the window out and lets two savers compete for one number on the shared
 * database.
 */
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_window.h"
#include "vehicles_fixture.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace tst_vehicle_registration {

using namespace vehiclestest;
using vehicles::frmVehicle;
using vehicles::Vehicle;

namespace {

// Fills the boxes that a save needs: a registration number and a known supplier.
void typeVehicle(frmVehicle& w, const QString& regNo)
{
    w.txtRegNo->setText(regNo);
    w.txtMake->setText(QStringLiteral("TATA"));
    // The blanks around model and size are deliberate: an insert keeps them and an edit trims
    // them, and the round-trip test compares both results.
    w.txtModel->setText(QStringLiteral("  Starbus "));
    w.txtSize->setText(QStringLiteral(" L "));
    w.txtNoofTyres->setText(QStringLiteral("6"));
    w.txtPC->setText(QStringLiteral("40"));
    w.txtTax->setText(QStringLiteral("1200"));
    w.txtPremium->setText(QStringLiteral("15000"));
    w.txtValueonTheRoad->setText(QStringLiteral("1250000.50"));
    // Supplier 1 is the row that init inserts. Tests that want a refusal overwrite this box
    // afterwards.
    w.txtSupplierID->setText(QStringLiteral("1"));
    // The apostrophe would end a quoted literal early if the text were pasted into an SQL
    // statement.
    w.txttPolicyNo->setText(QStringLiteral("P'1"));
    // The entry at index 2 is the one that is read back as "Yearly".
    w.cmbPayable->setCurrentIndex(2);
    // The four dates all differ, so two date fields swapped on the way to the table or back would
    // show. The last one is a leap day.
    w.dtpInvoiceDate->setDate(QDate(2007, 3, 4));
    w.dtpRenewal->setDate(QDate(2027, 1, 31));
    w.dtpIrenewaldate->setDate(QDate(2026, 12, 1));
    w.dtpCFRenewalDate->setDate(QDate(2028, 2, 29));
}

// Starts a new vehicle (New) with those boxes filled.
void enterNewVehicle(frmVehicle& w, const QString& regNo)
{
    // New comes before the typing: it puts the next free id into txtVehicleID and leaves any edit
    // in progress, so the next Save adds a row.
    w.cmdButtons_Click(frmVehicle::New);
    typeVehicle(w, regNo);
}

// Finds a vehicle by its registration number and turns to editing it.
void findAndEdit(frmVehicle& w, const QString& regNo)
{
    w.cmdButtons_Click(frmVehicle::Find);
    const int index = w.cmbRegNo->findText(regNo);
    // A failed QVERIFY returns from this helper only. The test is marked as failed, but its caller
    // runs on with whatever state the window is in.
    QVERIFY(index >= 0);
    w.cmbRegNo->setCurrentIndex(index);
    // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the signal
    // that loads the vehicle is emitted by hand.
    emit w.cmbRegNo->activated(index);
    QVERIFY(w.cmdButtons[frmVehicle::Edit]->isEnabled());
    w.cmdButtons_Click(frmVehicle::Edit);
}

// Types into the named box and presses Save; the box, or nullptr when the
// window has none of that name (then nothing is saved).
QLineEdit* typeAndSave(frmVehicle& w, const QString& box, const QString& typed)
{
    // findChild matches the object name, which lets the data tables name a box as plain text.
    auto* edit = w.findChild<QLineEdit*>(box);
    if (!edit)
        return nullptr;
    edit->setText(typed);
    w.cmdButtons_Click(frmVehicle::Save);
    return edit;
}

// Reads the make straight from the table, so a check that nothing was written relies neither on
// the window nor on Vehicle.
QString make(int id)
{
    return scalar(QStringLiteral("SELECT Make FROM VehicleDetails WHERE VehicleId = ?"), {id}).toString();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data twin once per row of its
// table. The tests expect init to leave no vehicles behind: they compare whole-table counts and
// take 1 as the first new id.
class VehicleRegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        prepare();
        // Without this row a save would stop at the supplier check. The apostrophe in the name
        // also has to survive storing and the look-up.
        supplier(1, QStringLiteral("O'NEIL MOTORS"));
    }

    // With no vehicles New offers 1. With ids 1 and 5 it offers 6, not 2 or 3, so the id is the
    // largest plus one: gaps are not filled and rows are not counted. The second New also shows
    // that the id is worked out afresh on each press.
    void newIdsFollowTheLargest()
    {
        frmVehicle w;
        w.cmdButtons_Click(frmVehicle::New);
        QCOMPARE(w.txtVehicleID->text(), QStringLiteral("1"));
        vehicle(1, QStringLiteral("KA01"));
        vehicle(5, QStringLiteral("KA05"));
        w.cmdButtons_Click(frmVehicle::New);
        QCOMPARE(w.txtVehicleID->text(), QStringLiteral("6"));
    }

    void aNewVehicleIsStoredAsTypedAndReadBack()
    {
        testsupport::MessageLog log;
        frmVehicle w;
        enterNewVehicle(w, QStringLiteral(" KA 01 X "));
        // Blanks and a leading zero: the box is read as a number, so " 06 " comes back as "6"
        // below, while the registration number keeps its blanks.
        w.txtNoofTyres->setText(QStringLiteral(" 06 "));
        w.cmdButtons_Click(frmVehicle::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // A save that went through switches Save off and empties the boxes. A refused one leaves
        // both as they were, which the refusal tests check.
        QVERIFY(!w.cmdButtons[frmVehicle::Save]->isEnabled());
        QVERIFY(w.txtRegNo->text().isEmpty());

        Vehicle stored(conn());
        QVERIFY(stored.SearchVehicle(1));
        // The insert keeps the texts as typed; the money is exact.
        QCOMPARE(stored.RegNo, QStringLiteral(" KA 01 X "));
        QCOMPARE(stored.Model, QStringLiteral("  Starbus "));
        QCOMPARE(stored.Size, QStringLiteral(" L "));
        QCOMPARE(stored.PolicyNo, QStringLiteral("P'1"));
        // The amount comes back with its trailing zero, as text with two decimals.
        QCOMPARE(stored.ValueOnRoad.toString(), QStringLiteral("1250000.50"));
        QCOMPARE(stored.NoOfTyres, QStringLiteral("6")); // the number, on insert as on update
        QCOMPARE(stored.PC, 40);
        QCOMPARE(stored.Payable, QStringLiteral("Yearly"));
        QCOMPARE(stored.InvoiceDate, QDate(2007, 3, 4));
        QCOMPARE(stored.CFRenewal, QDate(2028, 2, 29));
        // A search that finds nothing returns false and leaves the vehicle loaded before in place,
        // so the id is still 1 on the next line.
        QVERIFY(!stored.SearchVehicle(2));
        QCOMPARE(stored.VehicleID.toInt(), 1);

        // Found again by its number: every box and date comes back.
        findAndEdit(w, QStringLiteral(" KA 01 X "));
        // The test never typed this name; loading the vehicle fetched it by the supplier id.
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("O'NEIL MOTORS"));
        QCOMPARE(w.txttPolicyNo->text(), QStringLiteral("P'1"));
        QCOMPARE(w.dtpIrenewaldate->date(), QDate(2026, 12, 1));
        QCOMPARE(w.cmbPayable->currentText(), QStringLiteral("Yearly"));
        // Only make and tyres are retyped. Model and size stay as loaded, so their trimming below
        // is the work of the edit path and not of new typing.
        w.txtMake->setText(QStringLiteral("ASHOK"));
        w.txtNoofTyres->setText(QStringLiteral(" 6 "));
        w.cmdButtons_Click(frmVehicle::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(stored.SearchVehicle(1));
        // The rewrite stores size and model trimmed and the tyres as a number.
        QCOMPARE(stored.Make, QStringLiteral("ASHOK"));
        QCOMPARE(stored.Model, QStringLiteral("Starbus"));
        QCOMPARE(stored.Size, QStringLiteral("L"));
        QCOMPARE(stored.NoOfTyres, QStringLiteral("6"));
        QCOMPARE(stored.InvoiceDate, QDate(2007, 3, 4));
        QCOMPARE(stored.RRenewalDate, QDate(2027, 1, 31));
    }

    void duplicateRegistrationNumbersAreRefused_data()
    {
        // Vehicles 1 and 2 hold "KA 01" and "KA 02". The typed texts equal "KA 01" or differ from
        // it only in outer blanks or case, so the comparison must ignore both, on an add as on an
        // edit.
        QTest::addColumn<bool>("onEdit");
        QTest::addColumn<QString>("typed");
        QTest::newRow("add, same") << false << "KA 01";
        QTest::newRow("add, blanks") << false << "  KA 01  ";
        QTest::newRow("add, case") << false << "ka 01";
        QTest::newRow("edit, blanks") << true << " KA 01 ";
        QTest::newRow("edit, case") << true << "ka 01";
    }
    void duplicateRegistrationNumbersAreRefused()
    {
        QFETCH(bool, onEdit);
        QFETCH(QString, typed);
        vehicle(1, QStringLiteral("KA 01"));
        vehicle(2, QStringLiteral("KA 02"));
        testsupport::MessageLog log;
        frmVehicle w;
        if (onEdit) {
            // The edit opens vehicle 2 and gives it the number of vehicle 1.
            findAndEdit(w, QStringLiteral("KA 02"));
            w.txtRegNo->setText(typed);
        } else {
            enterNewVehicle(w, typed);
        }
        w.cmdButtons_Click(frmVehicle::Save);
        QCOMPARE(log.last(), QStringLiteral("Same Register No Already Exists"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Halverin"));
        // The entry stays for the user to correct.
        QCOMPARE(w.txtRegNo->text(), typed);
        QVERIFY(w.cmdButtons[frmVehicle::Save]->isEnabled());
        // focusWidget names the child that last asked for the focus, so it works on a window that
        // is never shown, where hasFocus would be false.
        QCOMPARE(w.focusWidget(), w.txtRegNo);
        // The count catches a row wrongly added; the number of vehicle 2, read next, catches a row
        // wrongly rewritten.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleDetails")), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT RegNo FROM VehicleDetails WHERE VehicleId = 2")).toString(),
                 QStringLiteral("KA 02"));
        // Its own number may be kept on an edit.
        if (onEdit) {
            // The log still holds the refusal, so it is emptied before the check that no message
            // appears. The duplicate check has to leave out the vehicle being edited, or no edit
            // could keep its number.
            log.clear();
            w.txtRegNo->setText(QStringLiteral("KA 02"));
            w.cmdButtons_Click(frmVehicle::Save);
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        }
    }

    // Inserts through the fixture instead of the window, so the refusal comes from the table
    // itself. " ka 01" differs from "KA 01" by a blank and by case, which shows that the database
    // ignores the same differences as the window.
    void theDatabaseRefusesASecondNumber()
    {
        vehicle(1, QStringLiteral("KA 01"));
        bool refused = false;
        try {
            vehicle(2, QStringLiteral(" ka 01"));
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    void valueAndSupplierChecks_data()
    {
        QTest::addColumn<bool>("onEdit");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Ten refusals, each run on an add and on an edit, give 20 rows. The mode goes into the
        // row name to keep the names apart.
        for (const bool edit : {false, true}) {
            const char* mode = edit ? "edit" : "add";
            // The two blanks after "Enter" belong to the message, which is compared character for
            // character.
            QTest::addRow("%s, tax", mode) << edit << "txtTax" << "-1" << "Enter  Non Negative value";
            QTest::addRow("%s, premium", mode) << edit << "txtPremium" << "-5" << "Enter  Non Negative value";
            QTest::addRow("%s, tyres", mode) << edit << "txtNoofTyres" << "-2" << "Enter  Non Negative value";
            QTest::addRow("%s, passengers", mode) << edit << "txtPC" << "-5" << "Enter  Non Negative value";
            QTest::addRow("%s, value below zero", mode) << edit << "txtValueonTheRoad" << "-5" << "Enter  Non Negative value";
            QTest::addRow("%s, tyres with a fraction", mode)
                << edit << "txtNoofTyres" << "12.5" << "\"12.5\" is not a whole number: type it without a fraction.";
            QTest::addRow("%s, value with two points", mode)
                << edit << "txtValueonTheRoad" << "1250000.50.5"
                << "\"1250000.50.5\" is not an amount: type digits with at most one decimal point.";
            // The typed value has eleven digits before the point where the column holds ten. The
            // quoted range reaches below zero because it is the column's; a negative amount such
            // as -5 is caught with the non-negative message instead.
            QTest::addRow("%s, value beyond its column", mode)
                << edit << "txtValueonTheRoad" << "12345678901"
                << "The number entered is out of range: the field holds numbers from -9999999999.99 to 9999999999.99.";
            // Text that is no number and a number without a supplier row give different messages.
            QTest::addRow("%s, supplier text", mode) << edit << "txtSupplierID" << "A1" << "Wrong Supplier Id";
            QTest::addRow("%s, supplier unknown", mode) << edit << "txtSupplierID" << "99" << "Supplier ID not Valid";
        }
    }
    void valueAndSupplierChecks()
    {
        QFETCH(bool, onEdit);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        vehicle(1, QStringLiteral("KA 01"));
        testsupport::MessageLog log;
        frmVehicle w;
        if (onEdit) {
            findAndEdit(w, QStringLiteral("KA 01"));
            // A valid change made beside the bad box. The make is still "TATA" at the end, so one
            // refused box holds back the whole rewrite and not just its own column.
            w.txtMake->setText(QStringLiteral("CHANGED"));
        } else {
            enterNewVehicle(w, QStringLiteral("KA 09"));
        }
        QLineEdit* edit = typeAndSave(w, box, typed);
        // typeAndSave returns nullptr for a misspelt box name, and the checks below read through
        // this pointer.
        QVERIFY(edit);
        QCOMPARE(log.last(), message);
        QCOMPARE(w.focusWidget(), edit);
        // The refused text stays in its box, with the focus on it, so the user can correct it.
        QCOMPARE(edit->text(), typed);
        QVERIFY(w.cmdButtons[frmVehicle::Save]->isEnabled());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleDetails")), 1);
        QCOMPARE(make(1), QStringLiteral("TATA"));
    }

    // The value on the road is stored whole however its thousands are set apart.
    // A vehicle naming a supplier gone under an earlier release shows it by
    // its words and is saved again keeping it; a new vehicle naming it is refused.
    void aGoneSupplierIsKept()
    {
        // Supplier 4 is there while the vehicle is pointed at it and is deleted only afterwards,
        // which leaves a vehicle naming a supplier without a row.
        supplier(4, QStringLiteral("OLD MOTORS"));
        vehicle(1, QStringLiteral("KA 01"));
        exec(QStringLiteral("UPDATE VehicleDetails SET SupplierID = 4 WHERE VehicleId = 1"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Supplier"), QStringLiteral("SupplierID = 4"));
        testsupport::MessageLog log;
        frmVehicle w;
        findAndEdit(w, QStringLiteral("KA 01"));
        QCOMPARE(w.txtSupplierID->text(), QStringLiteral("4"));
        // With no row to take a name from, the box shows words built around the id.
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("supplier 4 - no longer exists"));
        w.txtMake->setText(QStringLiteral("CHANGED"));
        // An edit may keep a missing supplier that the vehicle already names. A missing id newly
        // typed on an edit is refused, as the 99 in valueAndSupplierChecks shows.
        w.cmdButtons_Click(frmVehicle::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(make(1), QStringLiteral("CHANGED"));
        QCOMPARE(scalar(QStringLiteral("SELECT SupplierID FROM VehicleDetails WHERE VehicleId = 1")).toInt(), 4);

        enterNewVehicle(w, QStringLiteral("KA 09"));
        // Types 4 over the valid 1 that enterNewVehicle filled in, so the supplier is the only
        // thing wrong with this entry.
        typeAndSave(w, QStringLiteral("txtSupplierID"), QStringLiteral("4"));
        QCOMPARE(log.last(), QStringLiteral("Supplier ID not Valid"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleDetails")), 1);
    }

    void valueOnTheRoadAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("commas") << "1,250,000.50" << "1250000.50";
        // Blanks between the thousands are dropped and the single decimal is filled up to two.
        QTest::newRow("blanks") << "1 250 000.5" << "1250000.50";
        // The third decimal is rounded, not cut off: 12.345 becomes 12.35, where cutting would
        // give 12.34.
        QTest::newRow("third decimal") << "12.345" << "12.35";
    }
    void valueOnTheRoadAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        testsupport::MessageLog log;
        frmVehicle w;
        enterNewVehicle(w, QStringLiteral("KA 07"));
        w.txtValueonTheRoad->setText(typed);
        w.cmdButtons_Click(frmVehicle::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // This local name hides the fixture's vehicle() function until the end of the test.
        Vehicle vehicle(conn());
        QVERIFY(vehicle.SearchVehicle(1));
        QCOMPARE(vehicle.ValueOnRoad.toString(), stored);
    }

    // Each amount and number box reads the whole of what was typed: it stores
    // the number the text holds or refuses the text saying why, never the
    // number the text begins with.
    void typedNumbersAreReadWhole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        auto range = [](const char* from, const char* to) {
            return testsupport::outOfRange(QString::fromLatin1(from), QString::fromLatin1(to));
        };
        const QString nonNegative = QStringLiteral("Enter  Non Negative value");
        const QString moneyRange =
            testsupport::outOfRange(QStringLiteral("-9999999999.99"), QStringLiteral("9999999999.99"));
        const QString grouped = QStringLiteral("1,250,000.50");
        // Seventeen digits lie above the upper limit of all four boxes, the money box included.
        const QString seventeenDigits = QStringLiteral("12345678901234567");
        auto noAmount = [](const QString& typed) {
            return QStringLiteral("\"%1\" is not an amount: type digits with at most one decimal point.").arg(typed);
        };
        auto noNumber = [](const QString& typed) {
            return QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.").arg(typed);
        };
        // One entry per box, with the outcome expected for each of four typed texts. The two
        // malformed texts need no field, as their message follows from the whole flag.
        struct Box {
            const char* name;
            const char* column;
            // For "1,250,000.50", "-5", 17 digits and " 1,250 ": what is stored ("=" and a value) or the refusal.
            QString grouped, negative, seventeen, small;
            // Whole-number boxes say "not a number", the money box "not an amount".
            bool whole = true;
        };
        // The commas are not the reason for this refusal, since " 1,250 " is stored as 1250 in the
        // same boxes. The text also lies above the 32767 of txtTax and txtPC, yet the fraction
        // message is the one expected, so the fraction is judged before the range.
        const QString fraction = QStringLiteral("\"1,250,000.50\" is not a whole number: type it without a fraction.");
        const Box boxes[] = {
            {"txtTax", "Tax", fraction, nonNegative, range("0", "32767"), QStringLiteral("=1250")},
            {"txtPC", "PC", fraction, nonNegative, range("0", "32767"), QStringLiteral("=1250")},
            {"txtPremium", "Premium", fraction, nonNegative, range("0", "2147483647"), QStringLiteral("=1250")},
            {"txtValueonTheRoad", "ValueOnRoad", QStringLiteral("=1250000.50"), nonNegative, moneyRange,
             QStringLiteral("=1250.00"), false},
        };
        // Four boxes with six texts each give 24 rows. "12.50.0" and "31/02/2025" both begin with
        // a good number, 12.50 and 31, which a reader that stops at the first odd character would
        // store.
        for (const Box& box : boxes) {
            const QList<std::pair<QString, QString>> cases{{grouped, box.grouped},
                                                           {QStringLiteral("12.50.0"), (box.whole ? noNumber : noAmount)(QStringLiteral("12.50.0"))},
                                                           {QStringLiteral("31/02/2025"), (box.whole ? noNumber : noAmount)(QStringLiteral("31/02/2025"))},
                                                           {QStringLiteral("-5"), box.negative},
                                                           {seventeenDigits, box.seventeen},
                                                           {QStringLiteral(" 1,250 "), box.small}};
            for (const auto& [typed, outcome] : cases) {
                // Splits the outcome into two columns: "=1250" gives stored "1250" and no message,
                // and any other outcome is the message with nothing stored. The test tells the two
                // cases apart by whether message is empty.
                const bool stored = outcome.startsWith(QLatin1Char('='));
                QTest::addRow("%s %s", box.name, qPrintable(typed))
                    << box.name << box.column << typed << (stored ? outcome.mid(1) : QString())
                    << (stored ? QString() : outcome);
            }
        }
    }
    void typedNumbersAreReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        frmVehicle w;
        enterNewVehicle(w, QStringLiteral("KA 07"));
        QLineEdit* edit = typeAndSave(w, box, typed);
        QVERIFY(edit);
        // A refusal must leave the table empty, as the vehicle typed here would have been its only
        // row.
        if (!message.isEmpty()) {
            QCOMPARE(log.last(), message);
            QCOMPARE(w.focusWidget(), edit);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleDetails")), 0);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // A column name cannot be bound as a parameter, so it is put into the statement text; it
        // comes from the table of boxes above. No WHERE is needed because one row exists.
        const QVariant value = scalar(QStringLiteral("SELECT %1 FROM VehicleDetails").arg(column));
        // The money column goes through Money so that it keeps its two decimals ("1250.00"); the
        // other columns are compared as plain integers ("1250").
        const QString read = column == QLatin1String("ValueOnRoad") ? platform::Money::fromValue(value).toString()
                                                                    : QString::number(value.toLongLong());
        QCOMPARE(read, stored);
    }

    void aFailedSaveKeepsTheEntry()
    {
        // The condition holds for id 1, the one New offers here, so the entry passes the window's
        // own checks and fails only in the database.
        refuse(QStringLiteral("INSERT"), QStringLiteral("VehicleDetails"), QStringLiteral("NEW.VehicleId > 0"));
        testsupport::MessageLog log;
        frmVehicle w;
        enterNewVehicle(w, QStringLiteral("KA 07"));
        w.cmdButtons_Click(frmVehicle::Save);
        // Exactly one message: the failure is reported, and reported once.
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(w.txtRegNo->text(), QStringLiteral("KA 07"));
        // The id stays too, so Save can be pressed again without starting over.
        QCOMPARE(w.txtVehicleID->text(), QStringLiteral("1"));
        QVERIFY(w.cmdButtons[frmVehicle::Save]->isEnabled());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleDetails")), 0);
    }

    void anEditNeverReachesAnotherVehicle()
    {
        vehicle(1, QStringLiteral("KA 01"));
        vehicle(2, QStringLiteral("KA 02"));
        testsupport::MessageLog log;
        frmVehicle w;
        findAndEdit(w, QStringLiteral("KA 01"));
        // After Find and Edit the id box is open for typing, so the id on the screen can differ
        // from the vehicle that was loaded.
        QVERIFY(!w.txtVehicleID->isReadOnly());
        // Another id typed but not loaded: the screen still shows vehicle 1.
        w.txtVehicleID->setText(QStringLiteral("2"));
        w.txtMake->setText(QStringLiteral("WRONG"));
        w.cmdButtons_Click(frmVehicle::Save);
        // The save is refused with one message and both rows keep their make. Going by the typed
        // id would have written vehicle 1's boxes over vehicle 2.
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(w.focusWidget(), w.txtVehicleID);
        QCOMPARE(make(1), QStringLiteral("TATA"));
        QCOMPARE(make(2), QStringLiteral("TATA"));

        // Loaded with Enter, vehicle 2 is shown whole and is the one rewritten.
        log.clear();
        // Return in the id box loads the typed vehicle and replaces the unsaved "WRONG" with the
        // stored make.
        QTest::keyClick(w.txtVehicleID, Qt::Key_Return);
        QCOMPARE(w.txtRegNo->text(), QStringLiteral("KA 02"));
        QCOMPARE(w.txtMake->text(), QStringLiteral("TATA"));
        // The id is locked once loaded this way, so it cannot drift from the boxes again before
        // Save.
        QVERIFY(w.txtVehicleID->isReadOnly());
        w.txtMake->setText(QStringLiteral("VOLVO"));
        w.cmdButtons_Click(frmVehicle::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(make(1), QStringLiteral("TATA"));
        QCOMPARE(make(2), QStringLiteral("VOLVO"));

        // After an edit, New and Save add a row.
        w.cmdButtons_Click(frmVehicle::New);
        // New has to end the edit. If the window still counted as editing, Save would rewrite a
        // vehicle and the count below would stay at 2.
        QVERIFY(!w.isEditing());
        typeVehicle(w, QStringLiteral("KA 03"));
        w.cmdButtons_Click(frmVehicle::Save);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleDetails")), 3);
    }

    void theSupplierListAndLookUp()
    {
        // ACME has the higher id but the earlier name, so row 0 tells an order by name from an
        // order by id.
        supplier(2, QStringLiteral("ACME"));
        testsupport::MessageLog log;
        frmVehicle w;
        w.cmdButtons_Click(frmVehicle::New);
        // The button flips a toggle of its own and does not look at whether the list is showing.
        // The first press turns it on and shows the list; the pick hides the list with the toggle
        // still on; the second press turns it off, so nothing appears; the third shows the list
        // again.
        w.Command2_Click();
        // isHidden is asked instead of isVisible because the window itself is never shown, and
        // isVisible would be false for all its children.
        QVERIFY(!w.mshfgSupplier->isHidden());
        // By name: ACME first.
        w.mshfgSupplier_Click(0);
        QCOMPARE(w.txtSupplierID->text(), QStringLiteral("2"));
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("ACME"));
        QVERIFY(w.mshfgSupplier->isHidden());
        // The toggle was not reset by the pick: the next press hides, the one after shows.
        w.Command2_Click();
        QVERIFY(w.mshfgSupplier->isHidden());
        w.Command2_Click();
        QVERIFY(!w.mshfgSupplier->isHidden());
        // A click on a group closes it without turning the toggle.
        QTest::mouseClick(w.frames[2], Qt::LeftButton);
        QVERIFY(w.mshfgSupplier->isHidden());
        // The toggle was still on from the third press, so this fourth one turns it off and the
        // list stays hidden.
        w.Command2_Click();
        QVERIFY(w.mshfgSupplier->isHidden());

        w.txtSupplierID->setText(QStringLiteral("7"));
        QTest::keyClick(w.txtSupplierID, Qt::Key_Return);
        QCOMPARE(log.last(), QStringLiteral("Supplier Not Found"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Supplier"));
        // The unknown id is left selected, so the next typing replaces it.
        QCOMPARE(w.txtSupplierID->selectedText(), QStringLiteral("7"));
    }

    void findLockRefusesTyping()
    {
        frmVehicle w;
        w.cmdButtons_Click(frmVehicle::Find);
        QVERIFY(w.findLocked());
        // Real key events are needed here: the tests fill boxes with setText, which does not pass
        // through the keyboard.
        QTest::keyClicks(w.txtMake, QStringLiteral("AB"));
        QVERIFY(w.txtMake->text().isEmpty());
        // Cancel ends the lock and puts the list of registration numbers away.
        w.cmdButtons_Click(frmVehicle::Cancel);
        QVERIFY(!w.findLocked());
        QVERIFY(w.cmbRegNo->isHidden());
    }

    // Two workstations register the same number at the same moment, each
    // shown the same new id: one vehicle is stored, the other save is told
    // the number is taken (the window's own message), never refused by the index.
    void oneRegistrationNumberRegisteredOnce()
    {
        // The savers work on the shared database, so it is reset here and supplier 1 is inserted
        // again after the reset.
        testsupport::resetSharedDatabase();
        supplier(1, QStringLiteral("O'NEIL MOTORS"));
        // Whether the two saves really overlap depends on timing, so the race is run four times,
        // each with a number of its own.
        for (int round = 1; round <= 4; ++round) {
            // Read once before either save starts, so both carry the same id, as two windows
            // opened together would.
            const int shownId = vehicles::nextVehicleId(modMain::gcnMain());
            // Sized beforehand so that each saver writes only its own element and the vector never
            // grows while both run.
            QVector<Vehicle::Outcome> outcomes(2);
            const QStringList failures = testsupport::runAtOnce(2, [&](int place) {
                Vehicle vehicle(modMain::gcnMain());
                vehicle.VehicleID = shownId;
                // In round 3 the two numbers are "KA 3" and " ka 3 ", which count as the same
                // number.
                vehicle.RegNo = place == 0 ? QStringLiteral("KA %1").arg(round) : QStringLiteral(" ka %1 ").arg(round);
                vehicle.SupplierId = 1;
                vehicle.Make = QStringLiteral("MAKE %1").arg(place);
                outcomes[place] = vehicle.SaveRecord();
            });
            // One entry for each saver, neither holding a failure text: the loser gets an outcome
            // back and not an exception.
            QCOMPARE(failures, QStringList(2));
            QCOMPARE(outcomes.count(Vehicle::Outcome::Saved), 1);
            QCOMPARE(outcomes.count(Vehicle::Outcome::DuplicateRegNo), 1);
            // Each round adds a single row, so the count equals the round number.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleDetails")), round);
        }
    }
};

} // namespace tst_vehicle_registration

// The class with Q_OBJECT lives in a .cpp file, so its moc output is included below, where the
// class is already complete.
SCHOOL_TEST_MAIN(tst_vehicle_registration::VehicleRegistrationTest)
#include "tst_vehicle_registration.moc"
