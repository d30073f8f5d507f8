/*
 * Checks the window for exam types and the seeding of mark setups that goes with a new type. The
 * tests store rows by SQL, build the window from examTypesWindow() or fetch it by name from the
 * registry, press its buttons through the click handlers and read the tables back. They cover the
 * id proposed for a new type, which boxes are open when, deleting with its question and its
 * refusal, and which ExamMark rows AddToExamMark() creates.
 */
#include "assessment/exam_types.h"
#include "assessment/exam_types_window.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace tst_exam_types {

using assessment::SetupBoundForm;

namespace {

// Drops the query it gets back, so it suits statements without a result; code that needs rows
// calls gcnMain() itself.
void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// The flag is stored as 0, so a 1 found later must have been written by the window.
void addExamType(int id, const QString& name)
{
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (?, ?, 0)"), {id, name});
}

// Turns each row into "class/group/subject max-min", so class 1, group 0, subject 10 with marks 50
// and 20 reads "1/0/10 50-20". The ORDER BY makes the list comparable as a whole, whatever order
// the rows were inserted in.
QStringList markSetup(int examType)
{
    QStringList rows;
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT nclassid, ngroupid, nsubjectid, nmaxmark, nminmark FROM ExamMark WHERE nexamtypeid = ? "
                       "ORDER BY nclassid, ngroupid, nsubjectid"),
        {examType});
    while (query.next())
        rows << QStringLiteral("%1/%2/%3 %4-%5")
                    .arg(query.value(0).toInt())
                    .arg(query.value(1).toInt())
                    .arg(query.value(2).toInt())
                    .arg(query.value(3).toDouble())
                    .arg(query.value(4).toDouble());
    return rows;
}

} // namespace

class ExamTypesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // With 1, 2 and 5 stored the new id is 6; the gap at 3 is not filled. The new row is then the
    // fourth in id order, hence "Record: 4".
    void ids_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("position");
        QTest::newRow("empty table") << QList<int>{} << "1" << "Record: 1";
        QTest::newRow("a gap") << QList<int>{1, 2, 5} << "6" << "Record: 4";
    }
    void ids()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QString, proposed);
        QFETCH(QString, position);
        for (int id : stored)
            addExamType(id, QStringLiteral("TEST %1").arg(id));
        testsupport::MessageLog log;
        SetupBoundForm window(assessment::examTypesWindow());
        window.cmdAdd_Click();
        QCOMPARE(window.fieldText(0), proposed);
        QVERIFY(!window.flagBox->isChecked());
        // Add and Update take turns: while a new row is open only Update can be pressed, and after
        // saving it is off again.
        QVERIFY(window.cmdUpdate->isEnabled());
        QVERIFY(!window.cmdAdd->isEnabled());
        // The apostrophe would end the text early if the name were pasted into the SQL statement.
        window.setFieldText(1, QStringLiteral("Mock's Exam"));
        window.flagBox->setChecked(true);
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
        QSqlQuery row = modMain::gcnMain().exec(
            QStringLiteral("SELECT sExamTypeName, cflag FROM ExamTypes WHERE nExamTypeid = ?"), {proposed.toInt()});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("Mock's Exam"));
        QCOMPARE(row.value(1).toInt(), 1);
        QCOMPARE(window.fieldText(0), proposed); // the new row is shown
        QCOMPARE(window.lblStatus->text(), position);
        QVERIFY(!window.cmdUpdate->isEnabled());
    }

    void boxesLockedWhileBrowsing()
    {
        addExamType(1, QStringLiteral("UNIT TEST"));
        // The pointer owns the window; the reference taken from it below is only borrowed and must
        // not outlive it.
        std::unique_ptr<QWidget> opened(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmExamTypes")));
        QCOMPARE(opened->windowTitle(), QStringLiteral("ExamTypes"));
        auto& window = *qobject_cast<SetupBoundForm*>(opened.get());
        auto* name = static_cast<QLineEdit*>(window.txtFields[1]);
        QVERIFY(window.idBox()->isReadOnly());
        QVERIFY(name->isReadOnly());
        // A check box has no read-only state, so the window locks it by disabling it, and the test
        // asks isEnabled() here where it asks isReadOnly() of the text boxes.
        QVERIFY(!window.flagBox->isEnabled());
        window.cmdEdit_Click();
        QVERIFY(!name->isReadOnly());
        QVERIFY(window.flagBox->isEnabled());
        // The id stays locked even during an edit, since it is the key the row is found by.
        QVERIFY(window.idBox()->isReadOnly());
        window.flagBox->setChecked(true);
        window.cmdUpdate_Click();
        QVERIFY(!window.flagBox->isEnabled());
        // count() returns the number the query selects. Here that is the flag itself, not a number
        // of rows.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT cflag FROM ExamTypes WHERE nExamTypeid = 1")), 1);
    }

    // Delete asks first and shows the new last row; an assessment type a mark
    // setup names is refused in words and stays, with its setup.
    void deleteAsksAndKeepsATypeInUse()
    {
        // Only type 2 gets a mark setup. Type 3 is last and free, so it can be deleted first,
        // which leaves the window on the type that must be refused.
        addExamType(1, QStringLiteral("UNIT TEST"));
        addExamType(2, QStringLiteral("TERMINAL"));
        addExamType(3, QStringLiteral("MOCK"));
        // The refusal names the class by its sclassname, so the class row has to exist for the
        // message to read FORM 1.
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'FORM 1')"));
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname) VALUES (10, 'MATHS')"));
        exec(QStringLiteral("INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) "
                            "VALUES (2, 1, 0, 10, 100, 40)"));
        testsupport::MessageLog log;
        SetupBoundForm window(assessment::examTypesWindow());
        window.cmdLast_Click();
        // Holds for one question only. The Delete after it goes through with no answer prepared.
        log.answerNext(ui::MsgAnswer::No);
        window.cmdDelete_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("          Delete(Y/N)?")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Exam Types"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamTypes")), 3);
        window.cmdDelete_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamTypes")), 2);
        QCOMPARE(window.fieldText(0), QStringLiteral("2")); // the new last row

        log.clear();
        window.cmdDelete_Click();
        // The question comes before the check for use: the user agrees first and is then told why
        // the type has to stay.
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("          Delete(Y/N)?"),
                                           QStringLiteral("The assessment type \"TERMINAL\" is used by mark setups of "
                                                          "FORM 1: it cannot be deleted.")}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamTypes")), 2);
        QCOMPARE(window.fieldText(0), QStringLiteral("2"));
        QCOMPARE(markSetup(2).size(), 1);

        // With the setups gone nothing holds type 2 any more, so the next two clicks delete 2 and
        // then 1 and leave the table empty. The log is cleared after them to drop their two
        // questions.
        exec(QStringLiteral("DELETE FROM ExamMark"));
        window.cmdDelete_Click();
        window.cmdDelete_Click();
        log.clear();
        window.cmdDelete_Click(); // asked, then nothing to delete
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("          Delete(Y/N)?"), db::DbError::noCurrentRow().description()}));
    }

    // A new assessment type gets the mark setup of the classes and groups that
    // have any, one row per subject with mark sheets there.
    void markSetupSeeding()
    {
        addExamType(1, QStringLiteral("UNIT TEST"));
        addExamType(2, QStringLiteral("TERMINAL"));
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'FORM 1'), (2, 'FORM 2'), (3, 'FORM 3')"));
        exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (1, 'SCIENCE'), (2, 'ARTS')"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname) VALUES (10, 'MATHS'), (11, 'ALGEBRA'), "
                            "(20, 'ENGLISH'), (21, 'GRAMMAR'), (30, 'ART')"));
        // These rows decide where seeding happens: type 1 has a setup for class 1 with group 0 and
        // for class 2 with group 1, and for no other pair.
        exec(QStringLiteral("INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) "
                            "VALUES (1, 1, 0, 10, 50, 20), (1, 2, 1, 20, 100, 40)"));
        // Sheets of two divisions for one subject count once.
        exec(QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nclassid, nDivisionID, nGroupid, nSubjectid) VALUES "
                            "(1, 1, 'A', 0, 10), (2, 1, 'A', 0, 11), (3, 1, 'B', 0, 11), (4, 2, 'A', 1, 20), "
                            "(5, 2, 'A', 2, 21), (6, 3, 'A', 0, 30)"));
        SetupBoundForm window(assessment::examTypesWindow());
        window.cmdLast_Click();
        QCOMPARE(window.fieldText(0), QStringLiteral("2"));
        // Seeding is called directly with the id on screen, so the result does not depend on
        // saving a new type through the window.
        assessment::ExamTypes::AddToExamMark(modMain::gcnMain(), window.fieldText(0).toInt());
        // Sheets 1 to 3 give class 1 group 0 the subjects 10 and 11, and sheet 4 gives class 2
        // group 1 subject 20. Sheet 5 belongs to group 2 of class 2 and sheet 6 to class 3,
        // neither of which has a setup, so 21 and 30 are absent. Marks start at 0-0; those of type
        // 1 are not copied.
        const QStringList seeded{QStringLiteral("1/0/10 0-0"), QStringLiteral("1/0/11 0-0"), QStringLiteral("2/1/20 0-0")};
        QCOMPARE(markSetup(2), seeded);
        assessment::ExamTypes::AddToExamMark(modMain::gcnMain(), window.fieldText(0).toInt()); // a second seeding adds nothing and keeps what is there
        QCOMPARE(markSetup(2), seeded);
        // The setup of type 1 only serves as a guide to classes and groups and must come through
        // both seedings with its marks unchanged.
        QCOMPARE(markSetup(1), (QStringList{QStringLiteral("1/0/10 50-20"), QStringLiteral("2/1/20 100-40")}));
    }
};

} // namespace tst_exam_types

SCHOOL_TEST_MAIN(tst_exam_types::ExamTypesTest)
#include "tst_exam_types.moc"
