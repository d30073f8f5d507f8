// An office that upgraded a school from an earlier release follows the list
// of rows naming deleted entries through the windows: pupils placed in a gone
// division and a gone class moved out by Promotion, the other groups given
// another entry or taken out from the list itself; in the list's order, and
// in the worst order (the division's place in its class before its class
// teacher and pupils, the pupils before their mark sheet), where a mend not
// yet possible is refused saying what comes first. A teacher whose only
// subject is gone is mended in Subject - Teachers as the list says; the list
// refuses to take out a class subject the class's week needs, as Class -
// Subjects would. The open list follows each mend made in a window, and Scan
// Again then lists nothing.
#include "platform/db/orphan_rows.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/modal.h"
#include "shell/main_window.h"
#include "shell/orphan_entry_dialog.h"
#include "shell/orphan_rows_window.h"
#include "staff/teacher_subjects_window.h"
#include "students/promotion_window.h"
#include "support/earlier_release.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace tst_upgraded_school_mends {

namespace {

const QString kGoneDivision = QStringLiteral("division C - no longer exists");
const QString kGoneClass = QStringLiteral("class 7 - no longer exists");

// The list's rows as shown: what they name, and how they are mended.
QStringList shownGroups(const shell::frmOrphanRows& list)
{
    QStringList groups;
    for (int row = 0; row < list.grdRows->rowCount(); ++row)
        groups << list.grdRows->item(row, 0)->text();
    return groups;
}

} // namespace

class UpgradedSchoolMendsTest : public QObject {
    Q_OBJECT
private slots:
    // Class I ran divisions A and C, class 7 division A; the earlier release
    // deleted division C with two pupils, a class teacher and a pupil's mark
    // sheet in it, class 7 with a pupil in it and on his record, the exam
    // type ORAL that sheet and a mark setup name, and the subject LATIN that
    // a class subject (the 3 periods of class I's week), the sheet's line and
    // a teacher's only subject name.
    void init()
    {
        roll::startSchool({1}, 1);
        roll::addClasses({{1, "I"}, {2, "II"}, {7, "VII"}});
        roll::addDivision(1, 1, QStringLiteral("A"));
        roll::addDivision(1, 1, QStringLiteral("C"));
        roll::addDivision(1, 2, QStringLiteral("A"));
        roll::addDivision(1, 7, QStringLiteral("A"));
        for (const auto& [number, name] : {std::pair{"1001", "Asha"}, {"1002", "Ben"}, {"1003", "Cara"}, {"1004", "Dan"}})
            roll::addStudent({QLatin1String(number), QLatin1String(name)});
        roll::placeStudent(QStringLiteral("1001"), 1, 1, QStringLiteral("C"));
        roll::placeStudent(QStringLiteral("1002"), 1, 1, QStringLiteral("C"));
        roll::placeStudent(QStringLiteral("1003"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1004"), 1, 7, QStringLiteral("A"));
        for (const char* statement :
             {"UPDATE Students SET nCurrentClassId = 7 WHERE sAdmnNo = '1004'",
              "INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES (5, 'Ms', 'AMA', 'MENSAH', 'AME'), "
              "(6, 'Mr', 'KOFI', 'ASANTE', 'KAS')",
              "UPDATE Classes SET nperiods = 5, weekdays = 3 WHERE nclassid = 1",
              "INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES (1, '6', 1, 'A', 9, 2)",
              "INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (1, 1, 'C', '5')",
              "INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (5, 'MATHS', 'MAT', 0), "
              "(9, 'LATIN', 'LAT', 0)",
              "INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES (1, 1, 0, 9, 3)",
              "INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (1, 'MID TERM', 0), (7, 'ORAL', 0)",
              "INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (1, 'TERM 1', '2025-06-02', "
              "'2025-09-30', 1)",
              "INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) "
              "VALUES (7, 1, 0, 5, 50, 20)",
              "INSERT INTO PrimaryMarkHead (MarkID, nClassID, nDivisionid, sAdmnno, Termid, nExamTypeID, nYearID) "
              "VALUES (1, 1, 'C', '1001', 1, 7, 1)",
              "INSERT INTO PrimaryMarkDetail (MarkID, nSubjectID, nTeacherID) VALUES (1, 9, 5)"})
            roll::exec(QString::fromLatin1(statement));
        for (const auto& [table, where] : {std::pair{"Division", "divname = 'C'"}, {"Classes", "nclassid = 7"},
                                           {"ExamTypes", "nExamTypeid = 7"}, {"Subjects", "nsubjectid = 9"}})
            testsupport::deleteAsEarlierRelease(QLatin1String(table), QLatin1String(where));
        // As the upgrade lists them.
        db::scanOrphanRows(modMain::gcnMain());
        roll::showMain(m_main, m_log);
        // Give Another takes the first entry offered.
        ui::setModalRunner([](QDialog* dialog) {
            if (auto* entry = qobject_cast<shell::frmOrphanEntry*>(dialog))
                entry->cboEntry->setCurrentIndex(0);
            return int(QDialog::Accepted);
        });
    }

    void cleanup()
    {
        ui::setModalRunner(nullptr);
        roll::closeMain(m_main, m_log);
    }

    void everyGroupIsMended_data()
    {
        QTest::addColumn<bool>("worstFirst");
        QTest::newRow("in the list's order") << false;
        QTest::newRow("in the worst order") << true;
    }
    void everyGroupIsMended()
    {
        QFETCH(bool, worstFirst);
        shell::frmOrphanRows list;
        QCOMPARE(list.grdRows->rowCount(), 12);
        // The class subject the week needs is not taken out: given another.
        for (int row = 0; row < list.grdRows->rowCount(); ++row)
            if (list.grdRows->item(row, 0)->text().startsWith(QStringLiteral("class subjects of I"))) {
                list.grdRows->selectRow(row);
                m_log->clear();
                list.cmdTakeOut->click();
                QVERIFY2(m_log->last().startsWith(QStringLiteral("Taking out the class subjects of I would leave I with 0 "
                                                                 "periods a week of its 3")),
                         qPrintable(m_log->last()));
            }
        QCOMPARE(list.grdRows->rowCount(), 12);
        // A pupil's placement and his current class, both naming the gone
        // class, read as two lines.
        QCOMPARE(shownGroups(list).filter(QStringLiteral("Dan (1004) name the class 7")),
                 (QStringList{QStringLiteral("pupils' placements: Dan (1004) name the class 7, which no longer exists: 1 row"),
                              QStringLiteral("pupils' placements (current class): Dan (1004) name the class 7, which no "
                                             "longer exists: 1 row")}));
        QStringList refusals;
        for (int round = 0; list.grdRows->rowCount() > 0 && round < 30; ++round) {
            bool mended = false;
            const int rows = list.grdRows->rowCount();
            for (int at = 0; at < rows && !mended; ++at) {
                const int row = worstFirst ? rows - 1 - at : at;
                const QString words = list.grdRows->item(row, 0)->text();
                const QString mending = list.grdRows->item(row, 1)->text();
                QVERIFY2(mending.contains(QStringLiteral("Give Another")) || mending.contains(QStringLiteral("Take Out"))
                             || mending.startsWith(QStringLiteral("Mend them in Student, Promotion"))
                             || mending.startsWith(QStringLiteral("Mend them in Setup, Subject - Teachers")),
                         qPrintable(mending));
                m_log->clear();
                const QStringList before = shownGroups(list);
                if (words.startsWith(QStringLiteral("pupils' placements"))) {
                    movePupilsOut(words.contains(QStringLiteral("the class 7")));
                    // Mended in a window: the open list follows.
                    QCoreApplication::processEvents();
                } else if (words.startsWith(QStringLiteral("teacher subjects"))) {
                    takeOutTeachersSubjects(QStringLiteral("6"));
                    QCoreApplication::processEvents();
                } else {
                    list.grdRows->selectRow(row);
                    (list.cmdGive->isEnabled() ? list.cmdGive : list.cmdTakeOut)->click();
                }
                mended = shownGroups(list).size() < before.size();
                if (!mended)
                    refusals << m_log->last();
            }
            QVERIFY2(mended, qPrintable(shownGroups(list).join(QLatin1Char('\n')) + QStringLiteral("\nrefused: ")
                                        + refusals.join(QLatin1Char('\n'))));
        }
        list.cmdScan->click();
        QCOMPARE(shownGroups(list), QStringList{});
        QCOMPARE(list.lblSummary->text(), QStringLiteral("No row names something that no longer exists."));
        if (worstFirst) {
            // The division's place in its class waited for its class teacher
            // and its pupils, and said so.
            QVERIFY2(refusals.contains(QStringLiteral("The division \"C\" of the class \"I\" is used by pupils' placements: "
                                                      "Asha (1001), Ben (1002); its class teacher: AMA MENSAH: it cannot "
                                                      "be removed.")),
                     qPrintable(refusals.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(refusals, QStringList{});
        }
        // The pupils stand where they were moved; the sheet moved with its pupil.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nclassid = 1 AND cdivisionid = 'A'")), 3);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM PrimaryMarkHead WHERE nDivisionid = 'A' "
                                            "AND nExamTypeID = 1")),
                 1);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM Students WHERE nCurrentClassId = 7")), 0);
    }

private:
    // Promotion as the list says: From the gone class or division, To a
    // class and division that exist, Save.
    void movePupilsOut(bool ofTheGoneClass)
    {
        auto* window = roll::openFromMenu<students::frmPromotion>(*m_main, QStringLiteral("mnuActPromotion"),
                                                                 QStringLiteral("frmPromotion"));
        QVERIFY(window);
        testsupport::chooseEntry(window->cmbFromClass, ofTheGoneClass ? kGoneClass : QStringLiteral("I"));
        testsupport::chooseEntry(window->cmbFromDivision, ofTheGoneClass ? QStringLiteral("A") : kGoneDivision);
        testsupport::chooseEntry(window->cmbToClass, ofTheGoneClass ? QStringLiteral("II") : QStringLiteral("I"));
        testsupport::chooseEntry(window->cmbTodivision, QStringLiteral("A"));
        window->cmdButtons[0]->click();
        roll::closeWindow(QStringLiteral("frmPromotion"));
    }

    // Subject - Teachers as the list says: the Teacher ID and Enter, each row
    // that shows what no longer exists taken out with the Delete key, Save.
    void takeOutTeachersSubjects(const QString& code)
    {
        auto* window = roll::openFromMenu<staff::frmTeacherSubjects>(*m_main, QStringLiteral("mnuSubjectTeachers"),
                                                                    QStringLiteral("frmTeacherSubjects"));
        QVERIFY(window);
        window->teacherPicker->setCodeSilently(code);
        ui::typeKey(window->txtTeachID, 13);
        while (window->flxSubjectDiv->rowCount() > 0) {
            const QRect first = window->flxSubjectDiv->visualRect(window->flxSubjectDiv->model()->index(0, 0));
            QTest::mouseClick(window->flxSubjectDiv->viewport(), Qt::LeftButton, {}, first.center());
            QTest::keyClick(window->flxSubjectDiv, Qt::Key_Delete);
        }
        window->cmdSave->click();
        roll::closeWindow(QStringLiteral("frmTeacherSubjects"));
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
};

} // namespace tst_upgraded_school_mends

SCHOOL_TEST_MAIN(tst_upgraded_school_mends::UpgradedSchoolMendsTest)

#include "tst_upgraded_school_mends.moc"
