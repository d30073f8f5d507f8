/*
 * Drives the enquiry window frmEnquiry the way a user would, through its toolbar handler, boxes
 * and buttons, and then compares the window's state, the messages shown and the rows stored in
 * EnquiryInfo, EnquiryAdmStatus and Students. Every test starts from a reset database and a newly
 * made window, so enquiry numbers begin at 1 unless the test stores rows first. The free functions
 * write and read the tables directly, playing the part of another session, while the private
 * members of the class fill in and work the window. A typical test stores rows, loads or starts an
 * enquiry, sets a status and a date, opens a message log and saves. The order matters, because New
 * and loading both overwrite the status and its date.
 */
#include "platform/db/database.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/lov_window.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "students/enquiry_window.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "transaction_watch.h"
#include "support/test_main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace tst_enquiries {

using students::frmEnquiry;

namespace {

// The connection that modMain holds for the program. It is handed out by reference, so the helpers
// here neither open nor close one of their own.
db::Database& database()
{
    return modMain::gcnMain();
}

int rows(const QString& sql, const QVariantList& params = {})
{
    return testsupport::count(sql, params);
}

QDate today()
{
    return QDate::currentDate();
}

// An enquiry stored as another session left it.
void addEnquiry(int id, const QString& caller, const QString& parent, const QString& child = QStringLiteral("Tom"),
                const QString& active = QStringLiteral("Y"))
{
    // The enquirer's address (1 Hill Road) and the parent's (9 Lake View) differ on purpose, so a
    // test can tell which of the two a box or a saved row received. The enquirer gets no mobile
    // number and the parent gets 555-0101. No status row is written, so the enquiry starts without
    // history.
    database().exec(QStringLiteral("INSERT INTO EnquiryInfo (nEnquiryId, denquirydate, venpersonname, venpersonaddress,"
                                   " vstudname, vstudage, vstudclass, vparentname, vparentaddress, vparentphonemobile,"
                                   " dfollowupdate, cActive) VALUES (?, ?, ?, ?, ?, '6', 'II', ?, ?, ?, ?, ?)"),
                    {id, QDate(2026, 3, 2), caller, QStringLiteral("1 Hill Road"), child, parent,
                     QStringLiteral("9 Lake View"), QStringLiteral("555-0101"), QDate(2026, 3, 9), active});
}

// The serial is stored as given, without the window's numbering, so a test can build a history
// with gaps such as 0 and 3.
void addStatus(int enquiryId, int serial, const QString& status, const QDate& date, const QVariant& number = QVariant())
{
    // An absent admission number is bound as a null of string type rather than as an invalid
    // QVariant, so the parameter still carries a type when vAdmnNo is stored as NULL.
    database().exec(QStringLiteral("INSERT INTO EnquiryAdmStatus (nSno, vAdmnNo, nEnquiryId, vEnquiryStatus, dStatusDate)"
                                   " VALUES (?, ?, ?, ?, ?)"),
                    {serial, number.isNull() ? QVariant(QMetaType(QMetaType::QString)) : number, enquiryId, status, date});
}

// Sets only the number and the first name. The other columns take their table defaults, which the
// conversion tests read back as active Y and cEnquiry N.
void addStudent(const QString& number)
{
    database().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES (?, 'PUPIL')"), {number});
}

// An enquiry's status history as "serial status dd/mm/yyyy number".
QStringList statusRows(int enquiryId)
{
    return programdb::rowTexts(QStringLiteral("SELECT nSno, vEnquiryStatus, dStatusDate, vAdmnNo FROM EnquiryAdmStatus"
                                              " WHERE nEnquiryId = ? ORDER BY nSno"),
                               {enquiryId}, [](const QSqlQuery& query) {
                                   // The serial is filled in first and the three texts together in
                                   // one call, so a percent sign inside a text cannot be taken for
                                   // a later marker. A row without an admission number would end
                                   // in a blank, which trimmed() removes: "0 Follow Up
                                   // 01/04/2026".
                                   return QStringLiteral("%1 %2 %3 %4")
                                       .arg(query.value(0).toInt())
                                       .arg(query.value(1).toString(),
                                            db::toDate(query.value(2)).toString(QStringLiteral("dd/MM/yyyy")),
                                            query.value(3).toString())
                                       .trimmed();
                               });
}

// The flag is Y for an enquiry that is open or converted and N once a Cancel has been saved.
QString active(int enquiryId)
{
    return database().scalar(QStringLiteral("SELECT cActive FROM EnquiryInfo WHERE nEnquiryId = ?"), {enquiryId}).toString();
}

// Sorted by the number as text, so 00001501 comes before 1500. Expected lists have to follow that
// order.
QStringList studentRows()
{
    return programdb::rowTexts(QStringLiteral("SELECT sAdmnNo, sfirstname, sactive, cEnquiry FROM Students ORDER BY sAdmnNo"),
                               {}, [](const QSqlQuery& query) {
                                   return QStringList{query.value(0).toString(), query.value(1).toString(),
                                                      query.value(2).toString(), query.value(3).toString()}
                                       .join(QLatin1Char('|'));
                               });
}

// Makes every insert into a table fail, as a refusing database would.
void refuseInserts(const QString& table)
{
    // PostgreSQL triggers must call a function, while SQLite takes the body inside the trigger
    // itself, so the two need different statements. Both raise the text "insert refused", which
    // the tests look for in the message shown to the user.
    if (testsupport::onPostgres()) {
        // There is no OR REPLACE, so this needs a database in which no refuse_insert() is left
        // from an earlier call. Dropping the trigger does not drop the function.
        database().exec(QStringLiteral("CREATE FUNCTION refuse_insert() RETURNS trigger AS $$"
                                       " BEGIN RAISE EXCEPTION 'insert refused'; END $$ LANGUAGE plpgsql"));
        // A table name cannot be a bound parameter, so it is placed into the statement text.
        database().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_insert()")
                            .arg(table));
    } else {
        // ABORT undoes only the failing statement and leaves the transaction open. Rows written
        // earlier in the same save therefore disappear only if the save itself rolls back, which
        // is what the test is after.
        database().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'insert refused'); END")
                            .arg(table));
    }
}

// PostgreSQL keeps trigger names per table and needs the ON part. In SQLite the name stands alone
// in the whole database, so the table is not mentioned there.
void allowInserts(const QString& table)
{
    if (testsupport::onPostgres())
        database().exec(QStringLiteral("DROP TRIGGER refuse ON %1").arg(table));
    else
        database().exec(QStringLiteral("DROP TRIGGER refuse"));
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared. The exceptions are init
// and cleanup, which surround every test, and the slots ending in _data, which supply the rows for
// the test of the same name. A helper must stay out of the slots section or it would be run as a
// test.
class EnquiriesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and also before every data row, so rows of one table cannot affect
    // each other. The database is reset first, so the window is built on the fresh one.
    void init()
    {
        testsupport::resetDatabase();
        m_window = new frmEnquiry;
        m_window->show();
    }

    // Runs after a failed test too, so whatever a test changes for the whole process has to be put
    // back here and not at the end of that test.
    void cleanup()
    {
        // The pointer is null when the window has already closed and deleted itself, and deleting
        // null does nothing.
        delete m_window.data();
        // picksFromTheList installs a runner that refers to its own local variables, which are
        // gone once it returns. This one shows the dialog and returns 0 at once, so no later test
        // waits for a user.
        ui::setModalRunner([](QDialog* dialog) {
            dialog->show();
            return 0;
        });
        // aFailingPrintSaysWhy points the program folder at an empty temporary directory. Without
        // this line the tests after it would look for their report files there.
        modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR));
        // Objects handed to deleteLater are destroyed now, before the next test resets the
        // database, instead of waiting for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void opensFromTheMenuIdle()
    {
        // The window made by init goes first, so the one found in the registry below must have
        // been opened by the menu.
        delete m_window.data();
        shell::mdiORVIK main;
        main.show();
        main.clickMenu(QStringLiteral("mnuEnq"));
        // The cast gives null both when nothing is open under this name and when the open window
        // is of another type, and the next check catches either case.
        m_window = qobject_cast<frmEnquiry*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmEnquiry")));
        QVERIFY(m_window);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Enquiry Information"));
        QCOMPARE(m_window->lblHeading->text(), QStringLiteral("E N Q U I R Y   I N F O R M A T I O N"));
        QCOMPARE(m_window->tbrOprnButton(frmEnquiry::New)->text(), QStringLiteral("       New       "));
        QCOMPARE(enabledButtons(), (QList<int>{frmEnquiry::New, frmEnquiry::FindButton, frmEnquiry::Close}));
        QVERIFY(!m_window->framSearch->isEnabled());
        QVERIFY(!m_window->Frame1->isEnabled());
        // cmdOK prints. It stays usable while both frames are disabled, and printsTheEnquiryShown
        // covers what it prints when no enquiry is shown.
        QVERIFY(m_window->cmdOK->isEnabled());
        // The modes checked across the tests are 0 when idle, 1 after New, 2 after Edit and 3
        // after an enquiry has been loaded.
        QCOMPARE(m_window->mode(), 0);
        QCOMPARE(m_window->dat1->date(), today());
        QCOMPARE(m_window->cmbEnquiryStatus->count(), 3);
        QCOMPARE(m_window->cmbEnquiryStatus->itemText(2), QStringLiteral("Convert to Admission"));
        QCOMPARE(m_window->cmbEnquiryStatus->currentText(), QString());

        m_window->tbrOprn_ButtonClick(frmEnquiry::New);
        // During entry only Save and Cancel can be clicked, so the user has to finish or give up
        // the entry before doing anything else.
        QCOMPARE(enabledButtons(), (QList<int>{frmEnquiry::Save, frmEnquiry::Cancel}));
        QVERIFY(m_window->Frame1->isEnabled());
        QVERIFY(m_window->txtenquiry->isReadOnly());
        // This calls the handler directly, so it closes the window although the Close button is
        // disabled during entry. The window is deleted later, not at once, so the deferred
        // deletion has to be processed before the pointer can be seen to be null.
        m_window->tbrOprn_ButtonClick(frmEnquiry::Close);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
    }

    // The checks run in the window's order and stop at the first empty box.
    void validation_data()
    {
        // The names in "blanked" are object names of the boxes. Rows that blank two boxes pin down
        // the order of the checks, because only the message for the earlier one may appear.
        QTest::addColumn<QStringList>("blanked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // Both names are blank here, and only the enquirer's is asked for.
        QTest::newRow("enquirer's name") << QStringList{"txtcallername", "txtstudentname"}
                                         << "Enter Name of the Enquirer" << "txtcallername";
        QTest::newRow("enquirer's address, blanks only") << QStringList{"txtcalleraddress"}
                                                         << "Enter Address of the Enquirer" << "txtcalleraddress";
        QTest::newRow("child's name") << QStringList{"txtstudentname", "txtstudentage"} << "Enter Name of the Student"
                                      << "txtstudentname";
        QTest::newRow("class sought") << QStringList{"txtstudentclass"} << "Enter Class sought for the Student"
                                      << "txtstudentclass";
        // Age and status are both blank, and the age is asked for first.
        QTest::newRow("age") << QStringList{"txtstudentage", "cmbEnquiryStatus"} << "Enter Age of the Student"
                             << "txtstudentage";
        QTest::newRow("parent's name") << QStringList{"txtstudentparent"} << "Enter Parent Name" << "txtstudentparent";
        QTest::newRow("parent's address") << QStringList{"txtparentaddress"} << "Enter Address of the Parent"
                                          << "txtparentaddress";
        QTest::newRow("status") << QStringList{"cmbEnquiryStatus"} << "Please Select the Enquiry Status"
                                << "cmbEnquiryStatus";
    }
    void validation()
    {
        QFETCH(QStringList, blanked);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        // Starts from a complete enquiry, so the boxes blanked below are the only reason for a
        // refusal.
        newEnquiry(QStringLiteral("Follow Up"));
        // Boxes are filled with blanks or a line break rather than emptied, so the test also shows
        // that such text counts as empty. The combo box is picked out by name. For a multi-line
        // box findChild<QLineEdit*> returns null, and the last branch handles it.
        for (const QString& name : blanked) {
            if (name == QLatin1String("cmbEnquiryStatus"))
                m_window->cmbEnquiryStatus->setEditText(QStringLiteral("  "));
            else if (auto* line = m_window->findChild<QLineEdit*>(name))
                line->setText(QStringLiteral("   "));
            else
                m_window->findChild<QPlainTextEdit*>(name)->setPlainText(QStringLiteral(" \n "));
        }
        // Opened after the window is filled in, so the list compared below holds only what the
        // save reports.
        testsupport::MessageLog log;
        save();
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, QStringLiteral("ENQUIRY"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        // focusWidget() gives the child that last took the focus within this window, even when the
        // window is not the active one, so the test does not depend on the desktop activating it.
        QWidget* focus = m_window->focusWidget();
        QVERIFY(focus);
        // Accepts the named box itself or a direct child of it, such as the line edit inside an
        // editable combo box.
        QVERIFY2(focus->objectName() == focused || focus->parentWidget()->objectName() == focused,
                 qPrintable(focus->objectName()));
        // A refused save stores nothing and leaves the window in entry with Save enabled, so the
        // user can correct the box and try again.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryInfo")), 0);
        QCOMPARE(m_window->mode(), 1);
        QVERIFY(m_window->tbrOprnButton(frmEnquiry::Save)->isEnabled());
    }

    // Texts are stored as typed (apostrophes once, blanks kept); the parent is
    // what was copied when the box was ticked.
    void savesANewEnquiryAsTyped()
    {
        newEnquiry(QStringLiteral("Follow Up"));
        m_window->txtcallername->setText(QStringLiteral(" Seán O'Brien "));
        m_window->txtcalleraddress->setPlainText(QStringLiteral("12 O'Connell St\nDublin"));
        m_window->txtcallermobile->setText(QStringLiteral("555-0199"));
        // Ticking copies the enquirer's name, address and mobile into the parent's boxes. The
        // copied name loses its outer blanks, while the enquirer's own name is stored with them.
        m_window->Check1->setChecked(true);
        QCOMPARE(m_window->txtstudentparent->text(), QStringLiteral("Seán O'Brien"));
        m_window->txtcallermobile->setText(QStringLiteral("555-0000")); // changed after the copy
        m_window->txtschinfo->setPlainText(QStringLiteral("A friend's word"));
        m_window->txtfollowupperson->setText(QStringLiteral("Mrs D'Souza"));
        m_window->dat1->setDate(QDate(2026, 4, 1));
        m_window->dat2->setDate(QDate(2026, 4, 8));
        m_window->dtpEnqStatus->setDate(QDate(2026, 4, 1));
        testsupport::MessageLog log;
        save();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));

        // The number is given out by the save. In an empty database it is 1, and the window
        // returns to idle with the number still shown.
        QCOMPARE(m_window->txtenquiry->text(), QStringLiteral("1"));
        QCOMPARE(enabledButtons(), (QList<int>{frmEnquiry::New, frmEnquiry::FindButton, frmEnquiry::Close}));
        QVERIFY(!m_window->Frame1->isEnabled());
        QSqlQuery row = database().exec(QStringLiteral(
            "SELECT venpersonname, venpersonaddress, vparentname, vparentaddress, vparentphonemobile, venphonemobile,"
            " getschoolinfo, vfollowupname, denquirydate, dfollowupdate, cActive, vstudname FROM EnquiryInfo WHERE nEnquiryId = 1"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral(" Seán O'Brien "));
        QCOMPARE(row.value(1).toString(), QStringLiteral("12 O'Connell St\nDublin"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("Seán O'Brien"));
        QCOMPARE(row.value(3).toString(), QStringLiteral("12 O'Connell St\nDublin"));
        QCOMPARE(row.value(4).toString(), QStringLiteral("555-0199"));
        QCOMPARE(row.value(5).toString(), QStringLiteral("555-0000"));
        QCOMPARE(row.value(6).toString(), QStringLiteral("A friend's word"));
        QCOMPARE(row.value(7).toString(), QStringLiteral("Mrs D'Souza"));
        QCOMPARE(db::toDate(row.value(8)), QDate(2026, 4, 1));
        QCOMPARE(db::toDate(row.value(9)), QDate(2026, 4, 8));
        QCOMPARE(row.value(10).toString(), QStringLiteral("Y"));
        QCOMPARE(row.value(11).toString(), QStringLiteral("Anna"));
        // A new enquiry's follow-up has serial 0 and carries no admission number, since nobody was
        // enrolled.
        QCOMPARE(statusRows(1), QStringList{QStringLiteral("0 Follow Up 01/04/2026")});
    }

    // Serials of the status history. Rows given as "serial:status:days from today"
    // exist before the save; the enquiry is saved with the status on today + day.
    void statusSerials_data()
    {
        // The serial depends on the status and on the history. With rows present, a follow-up
        // takes the largest serial plus one (0 gives 1) and a conversion the largest plus two (3
        // gives 5). Without rows, a new enquiry's follow-up or cancel gets 0 and its conversion
        // gets 1.
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("day");
        QTest::addColumn<QStringList>("serials"); // serial and status of every row afterwards
        QTest::addColumn<QString>("activeAfter");
        QTest::newRow("new, follow up") << true << QStringList{} << "Follow Up" << 0 << QStringList{"0 Follow Up"} << "Y";
        QTest::newRow("new, conversion") << true << QStringList{} << "Convert to Admission" << 0
                                         << QStringList{"1 Convert to Admission"} << "Y";
        QTest::newRow("new, cancel") << true << QStringList{} << "Cancel" << 0 << QStringList{"0 Cancel"} << "N";
        // An edited enquiry without history starts at 1, where the same Cancel on a new enquiry
        // gets 0.
        QTest::newRow("edited, cancel, no history") << false << QStringList{} << "Cancel" << 0
                                                    << QStringList{"1 Cancel"} << "N";
        // The status and its date both match the stored row, so saving again adds nothing. The
        // next row moves the date by one day and does get a second entry.
        QTest::newRow("edited, same follow-up, same date: no second row")
            << false << QStringList{"0:Follow Up:0"} << "Follow Up" << 0 << QStringList{"0 Follow Up"} << "Y";
        QTest::newRow("edited, follow-up on the next day")
            << false << QStringList{"0:Follow Up:0"} << "Follow Up" << 1 << QStringList{"0 Follow Up", "1 Follow Up"} << "Y";
        QTest::newRow("edited, conversion after serial 3")
            << false << QStringList{"0:Follow Up:-3", "3:Follow Up:-1"} << "Convert to Admission" << 0
            << QStringList{"0 Follow Up", "3 Follow Up", "5 Convert to Admission"} << "Y";
        // No second Cancel row is added, yet the enquiry still turns from Y to N. The flag
        // therefore cannot depend on whether a history row was written.
        QTest::newRow("edited, cancel recorded already: still cancels")
            << false << QStringList{"2:Cancel:0"} << "Cancel" << 0 << QStringList{"2 Cancel"} << "N";
        // A typed status outside the list passes the validation, since the box is not empty. The
        // enquiry is saved without a message and without a history row.
        QTest::newRow("typed status: none recorded") << true << QStringList{} << "Enrolled" << 0 << QStringList{} << "Y";
        // The status is compared exactly, blanks included, so "Follow Up " counts as an unknown
        // status.
        QTest::newRow("a known status with a blank added") << true << QStringList{} << "Follow Up " << 0
                                                           << QStringList{} << "Y";
    }
    void statusSerials()
    {
        QFETCH(bool, adding);
        QFETCH(QStringList, before);
        QFETCH(QString, status);
        QFETCH(int, day);
        QFETCH(QStringList, serials);
        QFETCH(QString, activeAfter);
        if (adding) {
            newEnquiry(status);
        } else {
            addEnquiry(7, QStringLiteral("Ruth"), QStringLiteral("Sam"));
            // An entry such as "3:Follow Up:-1" becomes serial 3, status Follow Up, dated
            // yesterday. The status text must not contain a colon, or the parts would shift.
            for (const QString& entry : before) {
                const QStringList parts = entry.split(QLatin1Char(':'));
                addStatus(7, parts[0].toInt(), parts[1], today().addDays(parts[2].toInt()));
            }
            load(QStringLiteral("7"));
            m_window->tbrOprn_ButtonClick(frmEnquiry::Edit);
            // Sets the text as if typed, without needing a matching list entry, which is how
            // statuses outside the list can be tried.
            m_window->cmbEnquiryStatus->setEditText(status);
        }
        // Comes after loading or New, because both of them set this date themselves.
        m_window->dtpEnqStatus->setDate(today().addDays(day));
        testsupport::MessageLog log;
        save();
        // A new enquiry in an empty database is numbered 1, and the edited one was stored above as
        // 7.
        const int id = adding ? 1 : 7;
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryInfo WHERE nEnquiryId = ?"), {id}), 1);
        QCOMPARE(statusSerialsOnly(id), serials);
        QCOMPARE(active(id), activeAfter);
        const bool converted = status == QLatin1String("Convert to Admission");
        // Only a conversion creates a student and reports a number. Students is empty beforehand,
        // so that number is 00001001.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), converted ? 1 : 0);
        QCOMPARE(log.texts(), converted ? QStringList{QStringLiteral("Student is Enrolled in 00001001")} : QStringList{});
    }

    // The new admission number is the largest numeric one plus one, in eight digits.
    void conversionNumbersTheStudent_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("number");
        // With no students stored the first number is 1001, as if 1000 had been the largest.
        QTest::newRow("first student of the school") << QStringList{} << "00001001";
        // Text order would put 999 last and give 1000, a number already in use. Numeric order
        // takes 1000 as the largest and gives 1001.
        QTest::newRow("999 and 1000: numeric order, not text order") << QStringList{"999", "1000"} << "00001001";
        // Leading zeros do not count, so 00000041 is 41 and beats 7. The result is 42, which shows
        // that 1001 is a start for an empty table and not a lower limit.
        QTest::newRow("eight-digit 41") << QStringList{"00000041", "7"} << "00000042";
        QTest::newRow("a number that is not digits is passed over") << QStringList{"1001", "A9999"} << "00001002";
    }
    void conversionNumbersTheStudent()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, number);
        for (const QString& admission : stored)
            addStudent(admission);
        newEnquiry(QStringLiteral("Convert to Admission"));
        // The name is trimmed on its way into Students, unlike the enquirer's name in
        // savesANewEnquiryAsTyped, which keeps its blanks in EnquiryInfo.
        m_window->txtstudentname->setText(QStringLiteral("  Anna O'Neil  "));
        testsupport::MessageLog log;
        save();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Student is Enrolled in ") + number});
        QCOMPARE(log.messages().first().title, QStringLiteral("ENQUIRY"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        // The last two fields are sactive and cEnquiry. The second Y sets this student apart from
        // those stored by addStudent, which have N.
        QVERIFY(studentRows().contains(number + QStringLiteral("|Anna O'Neil|Y|Y")));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), int(stored.size()) + 1);
        // Only the number, the name and the two flags: the admission window completes the rest.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE sAdmnNo = ? AND nCurrentClassId IS NULL"
                                     " AND djoindate IS NULL AND nParentCode IS NULL"),
                      {number}),
                 1);
        // The conversion's history row carries the new admission number and so ties the enquiry to
        // its student.
        QCOMPARE(statusRows(1), QStringList{QStringLiteral("1 Convert to Admission %1 %2")
                                                .arg(today().toString(QStringLiteral("dd/MM/yyyy")), number)});
        // Converting leaves the enquiry active; only Cancel turns the flag to N.
        QCOMPARE(active(1), QStringLiteral("Y"));
    }

    // Saving a converted enquiry again never makes a second student for the
    // same child, on the same date or a later one; a child whose student
    // record was deleted is enrolled afresh.
    void repeatedConversionMakesNoSecondStudent()
    {
        // With 1500 as the largest number, the converted child becomes 1501.
        addStudent(QStringLiteral("1500"));
        newEnquiry(QStringLiteral("Convert to Admission"));
        testsupport::MessageLog log;
        save();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Student is Enrolled in 00001501")});

        log.clear();
        // Neither the status nor the date has changed, so the save is silent and the history stays
        // at one row.
        editAgain(QStringLiteral("1"), QStringLiteral("Convert to Admission"), today());
        QVERIFY(log.texts().isEmpty());
        QCOMPARE(statusRows(1).size(), 1);

        // The follow-up in between takes serial 2, so the second conversion gets 2 plus two, which
        // is 4. The enrolment message appears again but names the student who already exists.
        editAgain(QStringLiteral("1"), QStringLiteral("Follow Up"), today().addDays(1));
        editAgain(QStringLiteral("1"), QStringLiteral("Convert to Admission"), today().addDays(2));
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Student is Enrolled in 00001501")});
        QCOMPARE(studentRows(), (QStringList{QStringLiteral("00001501|Anna|Y|Y"), QStringLiteral("1500|PUPIL|Y|N")}));
        QCOMPARE(statusSerialsOnly(1),
                 (QStringList{"1 Convert to Admission", "2 Follow Up", "4 Convert to Admission"}));
        // Both conversion rows point to the same admission number.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryAdmStatus WHERE vAdmnNo = '00001501'")), 2);

        // The child's record deleted in the admission window: the next conversion enrols anew.
        students::deleteAdmissionNumber(database(), QStringLiteral("1501"));
        // The earlier message has the same text as the one expected next, so it must be cleared or
        // the list would hold it twice.
        log.clear();
        editAgain(QStringLiteral("1"), QStringLiteral("Convert to Admission"), today().addDays(3));
        // With 1501 deleted, 1500 is the largest number again, so the child enrolled afresh gets
        // 00001501 once more.
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Student is Enrolled in 00001501")});
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE cEnquiry = 'Y'")), 1);
    }

    // A failing statement anywhere in a save leaves nothing of it and says why.
    void failedSaveStoresNothing_data()
    {
        // "refusing" names the table whose inserts will fail. The cases cover a new enquiry
        // refused at the student and an edited one refused at the status row.
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("refusing");
        QTest::newRow("new enquiry, student refused") << true << "Students";
        QTest::newRow("edited enquiry, status refused") << false << "EnquiryAdmStatus";
    }
    void failedSaveStoresNothing()
    {
        QFETCH(bool, adding);
        QFETCH(QString, refusing);
        if (adding) {
            newEnquiry(QStringLiteral("Convert to Admission"));
        } else {
            // The name and the status are both changed in the window, so a partly kept save would
            // show as another name or an N in EnquiryInfo.
            addEnquiry(3, QStringLiteral("Ruth"), QStringLiteral("Sam"));
            load(QStringLiteral("3"));
            m_window->tbrOprn_ButtonClick(frmEnquiry::Edit);
            m_window->txtcallername->setText(QStringLiteral("Ruth Changed"));
            m_window->cmbEnquiryStatus->setEditText(QStringLiteral("Cancel"));
        }
        // The refusal is set up just before the save, when the enquiry has been stored and loaded.
        refuseInserts(refusing);
        testsupport::MessageLog log;
        save();
        QCOMPARE(log.messages().size(), 1);
        // The database's own text has to reach the user inside the message.
        QVERIFY2(log.last().contains(QStringLiteral("insert refused")), qPrintable(log.last()));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().first().title, QStringLiteral("ENQUIRY"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryAdmStatus")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryInfo")), adding ? 0 : 1);
        // The old name together with the flag Y shows that the enquiry row itself is back as it
        // was.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryInfo WHERE venpersonname = 'Ruth' AND cActive = 'Y'")),
                 adding ? 0 : 1);
        // Still in entry, so the user can save once the cause is mended.
        QCOMPARE(m_window->txtenquiry->text(), adding ? QString() : QStringLiteral("3"));
        QVERIFY(m_window->tbrOprnButton(frmEnquiry::Save)->isEnabled());
        QVERIFY(m_window->Frame1->isEnabled());

        // The same window saves again without anything being retyped. Exactly one status row
        // afterwards means that the failed try left none behind.
        allowInserts(refusing);
        log.clear();
        save();
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryAdmStatus")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), adding ? 1 : 0);
        // The failed save used up no number, so the new enquiry still becomes 1.
        QCOMPARE(m_window->txtenquiry->text(), adding ? QStringLiteral("1") : QStringLiteral("3"));
    }

    // A new enquiry is numbered above every enquiry and every status row, so the
    // history of a deleted enquiry never becomes the new one's.
    void newNumberIsAboveEnquiriesAndHistory()
    {
        newEnquiry(QStringLiteral("Follow Up"));
        save();
        QCOMPARE(m_window->txtenquiry->text(), QStringLiteral("1"));
        // A second history row, so that the count after the deletion shows both rows surviving and
        // not just the one written by the save.
        addStatus(1, 1, QStringLiteral("Cancel"), today());

        load(QStringLiteral("1"));
        testsupport::MessageLog log;
        // The question is answered with Yes while the log is in place, as the missing enquiry row
        // shows below.
        m_window->tbrOprn_ButtonClick(frmEnquiry::Delete);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Delete Current Enquiry Info?")});
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(log.messages().first().title, ui::applicationTitle());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryInfo")), 0);
        QCOMPARE(statusRows(1).size(), 2); // the history stays

        newEnquiry(QStringLiteral("Follow Up"));
        save();
        // EnquiryInfo is empty at this point, and a number taken from it alone would be 1 again.
        // The history rows of enquiry 1 push the new number to 2.
        QCOMPARE(m_window->txtenquiry->text(), QStringLiteral("2"));
        QCOMPARE(statusSerialsOnly(2), QStringList{QStringLiteral("0 Follow Up")});
        load(QStringLiteral("2"));
        QCOMPARE(m_window->cmbEnquiryStatus->currentText(), QStringLiteral("Follow Up"));

        addStatus(9, 0, QStringLiteral("Follow Up"), today()); // only history is left of enquiry 9
        newEnquiry(QStringLiteral("Follow Up"));
        save();
        // The largest enquiry is 2 and the largest number in the history is 9, so the next one is
        // 10.
        QCOMPARE(m_window->txtenquiry->text(), QStringLiteral("10"));
    }

    // New empties the status, so the status of the enquiry shown before
    // (here a conversion) cannot be saved for the new one unseen.
    void newClearsTheStatusShown()
    {
        addEnquiry(4, QStringLiteral("Ruth"), QStringLiteral("Sam"));
        addStatus(4, 1, QStringLiteral("Convert to Admission"), QDate(2026, 3, 5), QStringLiteral("00001001"));
        load(QStringLiteral("4"));
        QCOMPARE(m_window->cmbEnquiryStatus->currentText(), QStringLiteral("Convert to Admission"));
        // Loading shows the date of the stored status, not today's.
        QCOMPARE(m_window->dtpEnqStatus->date(), QDate(2026, 3, 5));

        m_window->tbrOprn_ButtonClick(frmEnquiry::New);
        QCOMPARE(m_window->cmbEnquiryStatus->currentText(), QString());
        QCOMPARE(m_window->dtpEnqStatus->date(), today());
        // fillRequired leaves the status alone, so the only box still empty is the one New
        // cleared.
        fillRequired();
        testsupport::MessageLog log;
        save();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Please Select the Enquiry Status")});
        // The one row is enquiry 4 from the start of the test.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryInfo")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), 0);
    }

    // Loading fills the boxes; a tick of "same as enquirer" follows the loaded
    // enquiry, never the one shown before.
    void loadsAnEnquiry()
    {
        // The enquirer's name has outer blanks and the parent's has none. They still count as the
        // same person, so loading ticks the box.
        addEnquiry(1, QStringLiteral("  Ruth Bell "), QStringLiteral("Ruth Bell"));
        addEnquiry(2, QStringLiteral("Ruth Bell"), QStringLiteral("Sam Bell"), QStringLiteral("Maya"));
        testsupport::MessageLog log;
        load(QStringLiteral("1"));
        QVERIFY(log.texts().isEmpty());
        QCOMPARE(m_window->mode(), 3);
        QCOMPARE(m_window->txtcallername->text(), QStringLiteral("  Ruth Bell "));
        QVERIFY(m_window->Check1->isChecked());
        QCOMPARE(m_window->txtstudentparent->text(), QStringLiteral("Ruth Bell"));
        QCOMPARE(m_window->txtparentaddress->toPlainText(), QStringLiteral("1 Hill Road")); // the enquirer's
        // With the box ticked, the parent's boxes show the enquirer's details and not the stored
        // ones. addEnquiry stores 555-0101 for the parent but no mobile for the enquirer, so the
        // box is empty.
        QCOMPARE(m_window->txtparentmobile->text(), QString());
        QCOMPARE(m_window->dat1->date(), QDate(2026, 3, 2));
        QCOMPARE(m_window->dat2->date(), QDate(2026, 3, 9));
        // An enquiry without history shows an empty status and today's date.
        QCOMPARE(m_window->cmbEnquiryStatus->currentText(), QString()); // no status yet
        QCOMPARE(m_window->dtpEnqStatus->date(), today());
        QVERIFY(m_window->txtenquiry->isReadOnly());
        QCOMPARE(enabledButtons(), (QList<int>{frmEnquiry::Edit, frmEnquiry::Delete, frmEnquiry::Cancel,
                                               frmEnquiry::Close}));

        // The next one through the search button: its own parent, unticked.
        m_window->txtenquiry->setText(QStringLiteral("2"));
        // The number box is read-only after a load, but setText still changes it, and the search
        // button loads the new number without another Find.
        m_window->cmdSearch->click();
        QVERIFY(!m_window->Check1->isChecked());
        QCOMPARE(m_window->txtstudentparent->text(), QStringLiteral("Sam Bell"));
        m_window->tbrOprn_ButtonClick(frmEnquiry::Edit);
        m_window->cmbEnquiryStatus->setEditText(QStringLiteral("Follow Up"));
        save();
        // A tick left over from enquiry 1 would have stored the enquirer's address, 1 Hill Road,
        // for the parent.
        QCOMPARE(database()
                     .scalar(QStringLiteral("SELECT vparentname || '/' || vparentaddress FROM EnquiryInfo WHERE nEnquiryId = 2"))
                     .toString(),
                 QStringLiteral("Sam Bell/9 Lake View"));
    }

    void loadingRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no such enquiry") << "99" << "Invalid Enquiry Info No:!" << "Invalid No:";
        QTest::newRow("only a sign") << "-" << "Invalid Enquiry Info No:!" << "Invalid No:";
        // Enquiry 1 exists in this test, so cutting 1.5 down to 1 would load it instead of
        // refusing.
        QTest::newRow("a fraction") << "1.5" << "Invalid Enquiry Info No:!" << "Invalid No:";
        // An empty title in this table stands for the application's own title, which the test puts
        // in its place.
        QTest::newRow("empty: no title of its own") << "" << "Please enter Enquiry Info No:" << "";
    }
    void loadingRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, title);
        addEnquiry(1, QStringLiteral("Ruth"), QStringLiteral("Sam"));
        testsupport::MessageLog log;
        load(typed);
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, title.isEmpty() ? ui::applicationTitle() : title);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        // A refusal leaves the window idle with its boxes empty.
        QCOMPARE(m_window->mode(), 0);
        QCOMPARE(m_window->txtcallername->text(), QString());
        // Delete is enabled after a refused number but not after an empty box.
        // editingWithoutAnEnquiry checks that Delete asks nothing when no enquiry is shown.
        QVERIFY(m_window->tbrOprnButton(frmEnquiry::Delete)->isEnabled() == !typed.isEmpty());
    }

    // Letters never reach the number box; Enter loads what was typed.
    void typingTheNumber()
    {
        addEnquiry(12, QStringLiteral("Ruth"), QStringLiteral("Sam"));
        m_window->tbrOprn_ButtonClick(frmEnquiry::FindButton);
        // Sends real key events, because the filter works on keys. The load helper uses setText
        // and goes past it.
        QTest::keyClicks(m_window->txtenquiry, QStringLiteral("1x2"));
        QCOMPARE(m_window->txtenquiry->text(), QStringLiteral("12"));
        QTest::keyClick(m_window->txtenquiry, Qt::Key_Return);
        QCOMPARE(m_window->txtcallername->text(), QStringLiteral("Ruth"));
        QVERIFY(m_window->txtenquiry->isReadOnly());

        // The age takes a signed number only.
        m_window->tbrOprn_ButtonClick(frmEnquiry::New);
        QTest::keyClicks(m_window->txtstudentage, QStringLiteral("a-7b"));
        QCOMPARE(m_window->txtstudentage->text(), QStringLiteral("-7"));
    }

    // Edit with nothing loaded writes nothing; Delete with nothing shown asks nothing.
    void editingWithoutAnEnquiry()
    {
        m_window->tbrOprn_ButtonClick(frmEnquiry::FindButton);
        // The handler accepts Edit although nothing is loaded, and the mode becomes 2 as in a
        // normal edit.
        m_window->tbrOprn_ButtonClick(frmEnquiry::Edit);
        QCOMPARE(m_window->mode(), 2);
        fillRequired();
        m_window->cmbEnquiryStatus->setEditText(QStringLiteral("Convert to Admission"));
        testsupport::MessageLog log;
        // There is no enquiry to update, so the save ends quietly, without a message, a row or a
        // student, and the window goes back to idle.
        save();
        QVERIFY(log.texts().isEmpty());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryInfo")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), 0);
        QCOMPARE(enabledButtons(), (QList<int>{frmEnquiry::New, frmEnquiry::FindButton, frmEnquiry::Close}));
        m_window->tbrOprn_ButtonClick(frmEnquiry::Delete);
        QVERIFY(log.texts().isEmpty());

        // Deleted at another workstation while shown: the save stores no status and no student.
        addEnquiry(5, QStringLiteral("Ruth"), QStringLiteral("Sam"));
        load(QStringLiteral("5"));
        m_window->tbrOprn_ButtonClick(frmEnquiry::Edit);
        m_window->cmbEnquiryStatus->setEditText(QStringLiteral("Convert to Admission"));
        // Removes the row behind the window's back, after it was loaded and put into edit.
        database().exec(QStringLiteral("DELETE FROM EnquiryInfo"));
        save();
        // The missing row stops the save before the conversion can leave a status row or a student
        // behind.
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Invalid Enquiry Info No:!")});
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryAdmStatus")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), 0);
    }

    // A number typed after loading, without Enter, names no enquiry: Edit and
    // Save, Delete and Print act on the enquiry on show.
    void actsOnTheLoadedEnquiryNotOnATypedNumber_data()
    {
        QTest::addColumn<int>("button"); // Save (after Edit) or Delete; 0 for Print
        QTest::addColumn<QStringList>("enquiries"); // "number enquirer statuses" afterwards
        QTest::addColumn<int>("students");
        // Enquiry 8 ends with two history rows, the follow-up from its first save and the
        // conversion. Enquiry 7 has none.
        QTest::newRow("edit and save") << int(frmEnquiry::Save)
                                       << QStringList{"7 Zoe 0", "8 Ruth Changed 2"} << 1;
        QTest::newRow("delete") << int(frmEnquiry::Delete) << QStringList{"7 Zoe 0"} << 0;
        QTest::newRow("print") << 0 << QStringList{"7 Zoe 0", "8 Ruth 1"} << 0;
    }
    void actsOnTheLoadedEnquiryNotOnATypedNumber()
    {
        QFETCH(int, button);
        QFETCH(QStringList, enquiries);
        QFETCH(int, students);
        addEnquiry(7, QStringLiteral("Zoe"), QStringLiteral("Sam"));
        // Enquiry 7 is the largest stored, so this one is saved as 8 and stays the one on show.
        newEnquiry(QStringLiteral("Follow Up"));
        testsupport::MessageLog log;
        save();
        QCOMPARE(m_window->txtenquiry->text(), QStringLiteral("8"));

        m_window->tbrOprn_ButtonClick(frmEnquiry::FindButton);
        // Stands for a number typed without Enter, so nothing is loaded by it.
        m_window->txtenquiry->setText(QStringLiteral("7"));
        if (button == frmEnquiry::Save) {
            m_window->tbrOprn_ButtonClick(frmEnquiry::Edit);
            // Edit puts the number of the enquiry on show back into the box, so the user sees
            // which one is being changed.
            QCOMPARE(m_window->txtenquiry->text(), QStringLiteral("8"));
            m_window->txtcallername->setText(QStringLiteral("Ruth Changed"));
            m_window->cmbEnquiryStatus->setEditText(QStringLiteral("Convert to Admission"));
            save();
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Student is Enrolled in 00001001")});
        } else if (button == frmEnquiry::Delete) {
            m_window->tbrOprn_ButtonClick(frmEnquiry::Delete);
        } else {
            m_window->cmdOK->click();
            // The report is selected by the enquiry on show, 8, and not by the 7 in the box.
            QCOMPARE(m_window->rptMark.selectionFormula(), QStringLiteral("{EnquiryInfo.nEnquiryId} = 8"));
        }

        QStringList stored;
        // The inner count gives 0 for an enquiry without history, so such an enquiry still appears
        // in the result.
        QSqlQuery query = database().exec(QStringLiteral(
            "SELECT nEnquiryId, venpersonname, (SELECT count(*) FROM EnquiryAdmStatus s WHERE s.nEnquiryId = e.nEnquiryId)"
            " FROM EnquiryInfo e ORDER BY nEnquiryId"));
        while (query.next())
            stored << QStringLiteral("%1 %2 %3").arg(query.value(0).toString(), query.value(1).toString(),
                                                      query.value(2).toString());
        QCOMPARE(stored, enquiries);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), students);
        // Tom is the child's name given by addEnquiry, while the window's entry uses Anna. Finding
        // Tom under 7 shows that the save did not overwrite that enquiry.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryInfo WHERE nEnquiryId = 7 AND vstudname = 'Tom'")), 1);
    }

    // The enquiry deleted at another workstation while it was edited is
    // reported only after the save's transaction has rolled back.
    void vanishedEnquiryReportedAfterRollback()
    {
        addEnquiry(5, QStringLiteral("Ruth"), QStringLiteral("Sam"));
        load(QStringLiteral("5"));
        m_window->tbrOprn_ButtonClick(frmEnquiry::Edit);
        m_window->cmbEnquiryStatus->setEditText(QStringLiteral("Convert to Admission"));
        database().exec(QStringLiteral("DELETE FROM EnquiryInfo"));
        // A message box waits for the user, and if it were shown inside the transaction, the
        // transaction would stay open for just as long. The watch starts after the DELETE above,
        // so it sees only the save.
        roll::TransactionWatch watch;
        save();
        QCOMPARE(watch.shown(), QStringList{roll::TransactionWatch::closed(QStringLiteral("Invalid Enquiry Info No:!"))});
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM EnquiryAdmStatus")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), 0);
    }

    // Covers both outcomes of the list button. With no enquiries it shows a message, and with some
    // it opens a popup whose choice is loaded into the window.
    void picksFromTheList()
    {
        testsupport::MessageLog log;
        m_window->tbrOprn_ButtonClick(frmEnquiry::FindButton);
        m_window->cmdList->click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("No Data found")});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().first().title, QStringLiteral("ENQUIRY"));

        addEnquiry(1, QStringLiteral("Zoe"), QStringLiteral("Sam"));
        addEnquiry(2, QStringLiteral("Adam O'Hara"), QStringLiteral("Sam"));
        QStringList listed;
        // Starts as true so that the check below fails if the popup is never opened.
        bool busyOverPopup = true;
        // Plays the user at the popup. It holds references to local variables of this test, so
        // cleanup has to replace it before another dialog runs.
        ui::setModalRunner([&listed, &busyOverPopup](QDialog* dialog) {
            auto* popup = qobject_cast<shell::frmLov*>(dialog);
            // Reads the cursor while the popup is up. A busy cursor left on would stay over a
            // window that is waiting for the user.
            busyOverPopup = QGuiApplication::overrideCursor() != nullptr;
            dialog->show();
            // Any other dialog is shown and closed with 0, so the casted pointer is not used when
            // it is null.
            if (!popup)
                return 0;
            shell::ListOfValues* list = popup->ListOfValues1;
            // The grid is read with rows counted from 1, so the loop runs up to and including
            // rowCount(). Column 1 is the enquiry number and column 2 the enquirer.
            for (int row = 1; row <= list->msfLOV->rowCount(); ++row)
                listed << list->cellText(row, 1) + QLatin1Char('/') + list->cellText(row, 2);
            // The percent sign is typed as part of the search. The row found is the one OK then
            // takes, here Zoe.
            list->txtFind->setText(QStringLiteral("%Zo"));
            list->cmdFind->click();
            list->cmdOK->click();
            return int(QDialog::Accepted);
        });
        log.clear();
        m_window->cmdList->click();
        // The list is ordered by name, so Adam's enquiry 2 comes before Zoe's enquiry 1.
        QCOMPARE(listed, (QStringList{QStringLiteral("2/Adam O'Hara"), QStringLiteral("1/Zoe")}));
        QVERIFY(!busyOverPopup);
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.last()));
        // The pick is loaded like a typed number, which fills the boxes and enables Delete.
        QCOMPARE(m_window->txtenquiry->text(), QStringLiteral("1"));
        QCOMPARE(m_window->txtcallername->text(), QStringLiteral("Zoe"));
        QVERIFY(m_window->tbrOprnButton(frmEnquiry::Delete)->isEnabled());
    }

    // The printed enquiry, read back from the preview.
    void printsTheEnquiryShown()
    {
        // The school's name and city become the first two lines of the printed page.
        database().exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, scity) VALUES (1, ?, ?)"),
                        {QStringLiteral("Greenfield School"), QStringLiteral("Riverton")});
        // Stored with the flag N, which the report prints as Cancelled.
        addEnquiry(1, QStringLiteral("Ruth O'Neil"), QStringLiteral("Sam O'Neil"), QStringLiteral("Maya"), QStringLiteral("N"));
        addEnquiry(2, QStringLiteral("Other"), QStringLiteral("Other"));
        load(QStringLiteral("1"));
        testsupport::MessageLog log;
        m_window->cmdOK->click();
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.last()));
        QCOMPARE(m_window->rptMark.selectionFormula(), QStringLiteral("{EnquiryInfo.nEnquiryId} = 1"));
        report::ReportPreview* preview = m_window->rptMark.lastPreview();
        QVERIFY(preview);
        const QStringList lines = testsupport::bodyLines(report::documentText(preview->document()));
        QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("Greenfield School"), QStringLiteral("Riverton"),
                                                QStringLiteral("ENQUIRY INFORMATION")}));
        // Dates are printed with the day first, so 2 March 2026 reads 02/03/2026. Name occurs
        // three times, for the enquirer, the child and the parent, and each has its own expected
        // value.
        for (const QString& expected :
             {QStringLiteral("Enquiry No. | 1 | Enquiry Date | 02/03/2026"), QStringLiteral("Status | Cancelled"),
              QStringLiteral("Name | Ruth O'Neil"), QStringLiteral("Address | 1 Hill Road"), QStringLiteral("Name | Maya"),
              QStringLiteral("Class Sought | II"), QStringLiteral("Age | 6"), QStringLiteral("Name | Sam O'Neil"),
              QStringLiteral("Mobile | 555-0101"), QStringLiteral("Date | 09/03/2026")})
            QVERIFY2(lines.contains(expected), qPrintable(expected + QStringLiteral(" in\n") + lines.join(QLatin1Char('\n'))));
        // Enquiry 2 has Other in both names, so that word on the page would mean the selection let
        // a second enquiry through.
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("Other")));

        // Nothing shown: a report of no enquiry.
        m_window->tbrOprn_ButtonClick(frmEnquiry::Cancel);
        m_window->cmdOK->click();
        // With nothing shown the selection asks for enquiry 0, for which no row is stored here,
        // and the report prints its own notice instead of an empty page.
        QCOMPARE(m_window->rptMark.selectionFormula(), QStringLiteral("{EnquiryInfo.nEnquiryId} = 0"));
        QVERIFY(report::documentText(m_window->rptMark.lastPreview()->document())
                    .contains(QStringLiteral("There is no enquiry to print.")));
    }

    void aFailingPrintSaysWhy()
    {
        // The directory has no report files in it, so printing fails at loading, and the message
        // has to name the file.
        QTemporaryDir empty;
        modMain::setProgramFolder(empty.path());
        testsupport::MessageLog log;
        m_window->cmdOK->click();
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.last().contains(QStringLiteral("rptEnquiry.rpt")));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().first().title, QStringLiteral("ENQUIRY"));
        // The busy cursor must also be taken off when printing fails, otherwise it would stay over
        // the whole program.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

private:
    // Relies on the button numbers running without a gap from New to Close. The result is in
    // ascending order, so expected lists must be written that way too.
    QList<int> enabledButtons() const
    {
        QList<int> on;
        for (int index = frmEnquiry::New; index <= frmEnquiry::Close; ++index)
            if (m_window->tbrOprnButton(index)->isEnabled())
                on << index;
        return on;
    }

    // Fills the boxes that validation insists on, except the status, which the caller has to set.
    void fillRequired()
    {
        m_window->txtcallername->setText(QStringLiteral("Ruth"));
        m_window->txtcalleraddress->setPlainText(QStringLiteral("1 Hill Road"));
        m_window->txtstudentname->setText(QStringLiteral("Anna"));
        m_window->txtstudentclass->setText(QStringLiteral("II"));
        m_window->txtstudentage->setText(QStringLiteral("6"));
        m_window->txtstudentparent->setText(QStringLiteral("Sam"));
        m_window->txtparentaddress->setPlainText(QStringLiteral("9 Lake View"));
    }

    // New has to come first, because it clears the status along with the rest of the entry.
    void newEnquiry(const QString& status)
    {
        m_window->tbrOprn_ButtonClick(frmEnquiry::New);
        fillRequired();
        m_window->cmbEnquiryStatus->setEditText(status);
    }

    void save() { m_window->tbrOprn_ButtonClick(frmEnquiry::Save); }

    // Find, then the number typed into the box and Enter.
    void load(const QString& number)
    {
        // Find opens the number box for input. setText then goes past the key filter, so texts
        // such as "1.5" can be tried as well.
        m_window->tbrOprn_ButtonClick(frmEnquiry::FindButton);
        m_window->txtenquiry->setText(number);
        ui::typeKey(m_window->txtenquiry, 13);
    }

    void editAgain(const QString& number, const QString& status, const QDate& date)
    {
        load(number);
        m_window->tbrOprn_ButtonClick(frmEnquiry::Edit);
        m_window->cmbEnquiryStatus->setEditText(status);
        // The date is set after loading, which fills it from the last status or with today. Set
        // earlier, it would be overwritten.
        m_window->dtpEnqStatus->setDate(date);
        save();
    }

    // "serial status" of every status row of the enquiry.
    static QStringList statusSerialsOnly(int enquiryId)
    {
        // Leaves out the dates and admission numbers that statusRows includes, so expected lists
        // stay the same whatever day the test runs.
        QStringList list;
        QSqlQuery query = database().exec(
            QStringLiteral("SELECT nSno, vEnquiryStatus FROM EnquiryAdmStatus WHERE nEnquiryId = ? ORDER BY nSno"), {enquiryId});
        while (query.next())
            list << QStringLiteral("%1 %2").arg(query.value(0).toInt()).arg(query.value(1).toString());
        return list;
    }

    // A QPointer, because the window can delete itself when it is closed. It then turns null,
    // which opensFromTheMenuIdle checks and cleanup relies on.
    QPointer<frmEnquiry> m_window;
};

} // namespace tst_enquiries

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included here,
// after the class, for its slots to be found and linked.
SCHOOL_TEST_MAIN(tst_enquiries::EnquiriesTest)
#include "tst_enquiries.moc"
