/*
 * Drives the subject record window against a freshly reset test database and checks what reaches
 * the Subjects table. Apart from opening the window by name, the tests plant rows straight with
 * SQL, build the window on them, work its controls and call cmdOprn_Click as the buttons would,
 * then compare the shown fields, the messages caught by MessageLog and the rows left in the table.
 * Rows have to be planted before the window is built, because the tests rely on it opening on
 * them. The log is created ahead of the window, so it is in place for whatever the window says.
 */
#include "academic/subject_record.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace tst_subject_record {

using academic::frmSubject;
using ui::CodeTableForm;

namespace {

// Writes the row past the window, so it can hold what the window would not let a user enter, such
// as both flags at 1. With mainId left at 0 the row is a main subject; another value is the id of
// the subject it belongs under.
void addSubject(int id, const QString& name, const QString& shortName, int last = 0, int activity = 0, int mainId = 0)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, lastperiod, "
                                           "activity, nMainId) VALUES (?, ?, ?, ?, ?, ?)"),
                            {id, name, shortName, last, activity, mainId});
}

// Gives the row as one text, such as DRAMA|DRA|1|0|0 for name, short name, last period, activity
// and main id. A missing row gives a null string, while a stored one has at least its separators,
// so isEmpty() means the subject is gone.
QString storedSubject(int id)
{
    QSqlQuery row = modMain::gcnMain().exec(QStringLiteral("SELECT ssubjectname, sshortname, lastperiod, activity, "
                                                           "nMainId FROM Subjects WHERE nsubjectid = ?"),
                                            {id});
    if (!row.next())
        return QString();
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(row.value(0).toString(), row.value(1).toString())
        .arg(row.value(2).toInt())
        .arg(row.value(3).toInt())
        .arg(row.value(4).toInt());
}

} // namespace

class SubjectRecordTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void opensByName()
    {
        QWidget* opened = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSubject"));
        auto* window = qobject_cast<frmSubject*>(opened);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Subjects Setup"));
        QCOMPARE(window->lblFields[2]->text(), QStringLiteral("Subject ID:"));
        QCOMPARE(window->lblFields[0]->text(), QStringLiteral("Subject:"));
        QCOMPARE(window->cmdOprn.deleteButton()->text(), QStringLiteral("&Remove"));
        QVERIFY(!window->chkLast->isEnabled());
        delete opened;
    }

    // Last Period and Activity exclude each other, on screen and as read back.
    void flags()
    {
        // Both flags are planted as 1 on purpose: of the two, the window must show Activity alone.
        addSubject(1, QStringLiteral("GAMES"), QStringLiteral("GAM"), 1, 1);
        addSubject(2, QStringLiteral("MATHS"), QStringLiteral("MAT"), 1, 0);
        testsupport::MessageLog log;
        frmSubject window;
        QVERIFY(window.chkAct->isChecked());
        QVERIFY(!window.chkLast->isChecked());
        // The scroll bar counts from 0, so 1 is the second subject, MATHS.
        window.hsMove->setValue(1);
        QVERIFY(window.chkLast->isChecked());
        QVERIFY(!window.chkAct->isChecked());
        window.hsMove->setValue(0);

        // New keeps Activity as the shown subject left it; Last Period is cleared.
        window.cmdOprn_Click(CodeTableForm::New);
        QVERIFY(window.chkAct->isChecked());
        QVERIFY(!window.chkLast->isChecked());
        QVERIFY(window.chkAct->isEnabled());
        window.chkLast->setChecked(true);
        QVERIFY(!window.chkAct->isChecked());
        window.chkAct->setChecked(true);
        QVERIFY(!window.chkLast->isChecked());
        // Clearing Activity does not bring Last Period back, which is why the row stored below has
        // 0 for both flags.
        window.chkAct->setChecked(false);
        window.txtSubName->setText(QStringLiteral("DRAMA"));
        window.txtShortName->setText(QStringLiteral("DRA"));
        window.cmdOprn_Click(CodeTableForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedSubject(3), QStringLiteral("DRAMA|DRA|0|0|0"));

        window.cmdOprn_Click(CodeTableForm::Edit);
        window.chkLast->setChecked(true);
        window.cmdOprn_Click(CodeTableForm::Save);
        QCOMPARE(storedSubject(3), QStringLiteral("DRAMA|DRA|1|0|0"));
        QVERIFY(!window.chkLast->isEnabled());
    }

    // A name or short name that any subject has, a sub-subject included, is refused.
    void uniqueOverEverySubject_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // The typed text differs from MATHS in case and by a trailing blank, so a plain equality
        // test would let it through.
        QTest::newRow("main subject's name") << "maths " << "M2" << "Subject Exists! Enter another one."
                                             << "Subject Exists";
        QTest::newRow("sub-subject's name") << "ALGEBRA" << "A2" << "Subject Exists! Enter another one."
                                            << "Subject Exists";
        QTest::newRow("short name") << "CALCULUS" << "alg" << "ShortName Exists! Try another one." << "Short Name";
        QTest::newRow("name blank") << " " << "X" << "Enter Subject Name" << "Subject";
        QTest::newRow("short name blank") << "CALCULUS" << "" << "Enter Short Name for the Subject" << "Short Name";
    }
    void uniqueOverEverySubject()
    {
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        QFETCH(QString, message);
        QFETCH(QString, title);
        addSubject(1, QStringLiteral("MATHS"), QStringLiteral("MAT"));
        addSubject(2, QStringLiteral("ALGEBRA"), QStringLiteral("ALG"), 0, 0, 1);
        testsupport::MessageLog log;
        frmSubject window;
        window.cmdOprn_Click(CodeTableForm::New);
        window.txtSubName->setText(name);
        window.txtShortName->setText(shortName);
        window.cmdOprn_Click(CodeTableForm::Save);
        // Just one message is expected: the first check that fails ends the save.
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, title);
        // The window stays in adding mode, so the user can correct the text and save again, and
        // the two planted rows are still the whole table.
        QCOMPARE(window.pendingOperation(), CodeTableForm::Adding);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Subjects")), 2);
    }

    void removing()
    {
        addSubject(1, QStringLiteral("MATHS"), QStringLiteral("MAT"));
        addSubject(2, QStringLiteral("ART"), QStringLiteral("ART"));
        testsupport::MessageLog log;
        frmSubject window;
        window.hsMove->setValue(1);
        window.cmdOprn_Click(CodeTableForm::Delete);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Are You Sure(Y/N)")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
        QVERIFY(storedSubject(2).isEmpty());
        // With the second subject gone the window falls back to the one that is left.
        QCOMPARE(window.txtSubName->text(), QStringLiteral("MATHS"));
    }
};

} // namespace tst_subject_record

SCHOOL_TEST_MAIN(tst_subject_record::SubjectRecordTest)
#include "tst_subject_record.moc"
