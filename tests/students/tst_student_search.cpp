/*
 * Drives the student search window with Qt Test against a small made-up school of ten pupils, two
 * school years and three classes, in which several pupils exist only to show up if a listing rule
 * breaks. init builds the school, opens the main window and gets the search window from the window
 * registry. The tests then click mode buttons, fill fields and compare grid rows, the student
 * count, logged messages and printed text. cleanup takes the windows down so that the next test
 * can build its own. Expected rows and counts are worked out from the pupils placed in init, so a
 * change to that data has to be followed through the tests.
 */
#include "admission/admission_entry.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "students/student_search_window.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace tst_student_search {

using students::frmSearchMember;

// Stands in for the admission window: what it was asked to show.
class FakeAdmission : public QWidget, public admission::AdmissionEntry {
    Q_OBJECT
public:
    // QWidget has to stay the first base class, because moc expects the QObject branch of multiple
    // inheritance to come first.
    FakeAdmission() { setObjectName(QStringLiteral("frmAdmission")); }
    void showStudent(const QString& admnNo) override { calls << admnNo; }
    // Static because the registry's factory creates the object and the test holds no pointer to
    // it. The list therefore outlives each window, and a test that reads it must clear it first.
    static inline QStringList calls;
};

// Qt Test runs the private slots as tests, apart from init, cleanup and the slots ending in _data,
// which supply the rows for the test of the same name.
class StudentSearchTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and again before every data row, so a test may change the window
    // freely. The school data must be in place before the windows open.
    void init()
    {
        // Years 0 and 1 exist and year 1 is the current one. Rows placed in year 0 are there to
        // prove that last year's entries stay out of the lists.
        roll::startSchool({0, 1}, 1);
        roll::exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname) VALUES (1, 'Greenfield School')"));
        roll::exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (1, 'SCIENCE')"));
        roll::addClasses({{1, "I"}, {2, "II"}, {3, "III"}});
        roll::addDivision(1, 1, QStringLiteral("A"));
        roll::addDivision(1, 1, QStringLiteral("B"));
        roll::addDivision(1, 2, QStringLiteral("A"));
        roll::addDivision(0, 1, QStringLiteral("C"));
        // A nullptr for the last name or initials is stored as a database null, not as an empty
        // text. The grid shows each null as one space after its separator, so ABEL, with both
        // missing, is expected with four trailing spaces and ANNE OKAFOR, without initials, with
        // two.
        const auto pupil = [](const char* number, const char* first, const char* last, const char* initials,
                              const char* active = "Y") {
            roll::Pupil p{QString::fromLatin1(number), QString::fromUtf8(first)};
            p.last = last ? QVariant(QString::fromLatin1(last)) : roll::null();
            p.initials = initials ? QVariant(QString::fromLatin1(initials)) : roll::null();
            p.active = QString::fromLatin1(active);
            roll::addStudent(p);
        };
        pupil("1001", "ASHA", "NAIR", "K");
        pupil("1002", "ABEL", nullptr, nullptr);
        pupil("1003", "ANNE", "OKAFOR", nullptr);
        pupil("1004", "ALI", "HASSAN", nullptr, "N");  // left the school
        pupil("1005", "AMOS", "BANDA", nullptr);       // promoted out of his only class row
        pupil("1006", "ARI", "COHEN", nullptr);        // in a class that no longer exists
        // The apostrophe would end an SQL text literal early if it were not escaped. Further down,
        // zoe is stored in small letters to test letter case, and Z_Y holds a character that LIKE
        // treats as a wildcard.
        pupil("1007", "O'NEIL", "KIM", nullptr);
        pupil("1008", "AMA", "MENSAH", nullptr);
        pupil("1009", "zoe", "ward", nullptr);
        pupil("1010", "Z_Y", "TEST", nullptr);
        // The arguments after the admission number are year, class and division.
        roll::placeStudent(QStringLiteral("1001"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1002"), 1, 1, QStringLiteral("B"));
        // The last argument is the group, so ANNE is the one pupil whose grid row ends in SCIENCE;
        // the others show "no group".
        roll::placeStudent(QStringLiteral("1003"), 1, 2, QStringLiteral("A"), roll::null(), QStringLiteral("N"), 1);
        roll::placeStudent(QStringLiteral("1004"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1005"), 0, 1, QStringLiteral("C"), roll::null(), QStringLiteral("Y"));
        // Class 9 is not among the three classes added above, so ARI must stay out of the lists
        // although the row belongs to the current year.
        roll::placeStudent(QStringLiteral("1006"), 1, 9, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1007"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1008"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1009"), 1, 2, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1010"), 1, 2, QStringLiteral("A"));

        roll::showMain(m_main, m_log);
        // Nothing in the menus opens the search; it is reached through the window registry.
        m_window = qobject_cast<frmSearchMember*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSearchMember")));
        // The cast gives null if the registry returns nothing or a window of another type;
        // stopping here keeps the tests from using a null pointer.
        QVERIFY(m_window);
        m_window->show();
    }
    // Runs after every test and data row. The registry is shared by the whole process, so a
    // substitute admission window registered by one test would otherwise still be found by the
    // next.
    void cleanup()
    {
        ui::WindowRegistry::instance().unregisterWindow(QStringLiteral("frmAdmission"));
        // Asking the registry, rather than deleting m_window, covers the case where no search
        // window is open: the pointer is then null and nothing is deleted.
        if (QPointer<QWidget> window = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmSearchMember")))
            delete window;
        roll::closeMain(m_main, m_log);
    }

    void opensWithNoModeAndAnEmptyList()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Search Student"));
        QVERIFY(!m_window->Option1->isChecked() && !m_window->Option2->isChecked() && !m_window->Option3->isChecked());
        QVERIFY(!m_window->txtFindText->isVisible());
        QVERIFY(!m_window->cmbClassDivision->isVisible());
        // The grid keeps one blank row at its end, even when nothing is listed. Its five empty
        // cells, joined by four bars, read as "||||".
        QCOMPARE(testsupport::gridRows(m_window->MSHFlexMemberDetails), QStringList{QStringLiteral("||||")});
        QCOMPARE(m_window->lblTotStudents->text(), QStringLiteral("0"));
        QCOMPARE(roll::comboTexts(m_window->cmbDivision), QStringList{QStringLiteral("<All>")});
        // With no students listed, the card button must answer with a message instead of a report.
        m_window->cmdIdCard->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("No Records found")});
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Information);
    }

    void nameModeFollowsEachKey()
    {
        m_window->Option1->click();
        QCOMPARE(m_window->lblSearch->text(), QStringLiteral("Name"));
        QCOMPARE(m_window->lblStatus->text(), QStringLiteral(" Key in  Name That is to be Searched"));
        QVERIFY(m_window->txtFindText->isVisible());
        QCOMPARE(m_window->lblTotStudents->text(), QStringLiteral("0"));
        // Letters are typed as capitals; the last name in alphabetical order stands on top.
        QTest::keyClicks(m_window->txtFindText, QStringLiteral("a"));
        QCOMPARE(m_window->txtFindText->text(), QStringLiteral("A"));
        // Seven pupils have a first name starting with A, but ALI has left, AMOS has only a
        // promoted row from last year and ARI's class is missing, which leaves four. The pupil zoe
        // ward has an a in the last name only and must not appear.
        QCOMPARE(testsupport::gridRows(m_window->MSHFlexMemberDetails),
                 (QStringList{QStringLiteral("1001|ASHA NAIR K|I|A|no group"), QStringLiteral("1003|ANNE OKAFOR  |II|A|SCIENCE"),
                              QStringLiteral("1008|AMA MENSAH  |I|A|no group"), QStringLiteral("1002|ABEL    |I|B|no group"),
                              QStringLiteral("||||")}));
        QCOMPARE(m_window->lblTotStudents->text(), QStringLiteral("4"));
        // The key is added to the A already there, so the search is now for AM. AMOS would match
        // it too, but is not a current pupil.
        QTest::keyClicks(m_window->txtFindText, QStringLiteral("m"));
        QCOMPARE(testsupport::gridRows(m_window->MSHFlexMemberDetails),
                 (QStringList{QStringLiteral("1008|AMA MENSAH  |I|A|no group"), QStringLiteral("||||")}));
        QCOMPARE(m_window->lblTotStudents->text(), QStringLiteral("1"));
    }

    void nameSearchMatchesWhatIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("apostrophe") << "O'" << QStringList{QStringLiteral("1007")};
        QTest::newRow("letter case of the stored name") << "ZO" << QStringList{QStringLiteral("1009")};
        // As a LIKE wildcard the underscore would stand for any one character, and "Z_" would then
        // also find zoe, number 1009.
        QTest::newRow("underscore is no wildcard") << "Z_" << QStringList{QStringLiteral("1010")};
        QTest::newRow("percent is no wildcard") << "%" << QStringList{};
        // Of the ten pupils, 1004, 1005 and 1006 drop out for the reasons given in init, so seven
        // remain.
        QTest::newRow("empty: everyone current")
            << "" << QStringList{QStringLiteral("1009"), QStringLiteral("1007"), QStringLiteral("1001"), QStringLiteral("1003"),
                                 QStringLiteral("1008"), QStringLiteral("1010"), QStringLiteral("1002")};
    }
    void nameSearchMatchesWhatIsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, numbers);
        m_window->Option1->click();
        // QLineEdit sends no change signal when the new text equals the old one. Setting X first
        // makes sure that the empty row also triggers a search.
        m_window->txtFindText->setText(QStringLiteral("X"));
        m_window->txtFindText->setText(typed);
        QStringList found;
        const QAbstractItemModel* model = m_window->MSHFlexMemberDetails->model();
        // The upper bound leaves out the blank last row.
        for (int row = 0; row < model->rowCount() - 1; ++row)
            found << model->index(row, 0).data().toString();
        // The comma operator puts both sorts under the one condition. For the empty search only
        // the set of pupils counts, not their order.
        if (typed.isEmpty())
            found.sort(), numbers.sort();
        QCOMPARE(found, numbers);
        QCOMPARE(m_window->lblTotStudents->text(), QString::number(numbers.size()));
        QVERIFY(m_log->texts().isEmpty());
    }

    void classModeNarrowsToADivisionAndWidensAgain()
    {
        m_window->Option2->click();
        QCOMPARE(m_window->lblStatus->text(), QStringLiteral(" Key in  Class That is to be Searched"));
        QVERIFY(m_window->cmbClassDivision->isVisible() && m_window->cmbDivision->isVisible());
        // Class III is offered although it has neither divisions nor pupils.
        QCOMPARE(roll::comboTexts(m_window->cmbClassDivision),
                 (QStringList{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III")}));
        roll::chooseEntry(m_window->cmbClassDivision, QStringLiteral("I"));
        QCOMPARE(roll::comboTexts(m_window->cmbDivision),
                 (QStringList{QStringLiteral("<All>"), QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(testsupport::gridRows(m_window->MSHFlexMemberDetails),
                 (QStringList{QStringLiteral("1007|O'NEIL KIM  |I|A|no group"), QStringLiteral("1001|ASHA NAIR K|I|A|no group"),
                              QStringLiteral("1008|AMA MENSAH  |I|A|no group"), QStringLiteral("1002|ABEL    |I|B|no group"),
                              QStringLiteral("||||")}));
        roll::chooseEntry(m_window->cmbDivision, QStringLiteral("B"));
        QCOMPARE(testsupport::gridRows(m_window->MSHFlexMemberDetails),
                 (QStringList{QStringLiteral("1002|ABEL    |I|B|no group"), QStringLiteral("||||")}));
        // Going back to all divisions must bring back the three pupils of division A as well as
        // ABEL from B.
        roll::chooseEntry(m_window->cmbDivision, QStringLiteral("<All>"));
        QCOMPARE(m_window->lblTotStudents->text(), QStringLiteral("4"));

        // Another mode starts empty.
        m_window->Option3->click();
        QCOMPARE(testsupport::gridRows(m_window->MSHFlexMemberDetails), QStringList{QStringLiteral("||||")});
        QCOMPARE(m_window->lblTotStudents->text(), QStringLiteral("0"));
    }

    void divisionModeListsEveryClassHighestFirst()
    {
        m_window->Option3->click();
        QVERIFY(!m_window->cmbDivision->isVisible());
        QCOMPARE(roll::comboTexts(m_window->cmbClassDivision),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        // Current pupils in a division A are 1003, 1009 and 1010 in class II and 1001, 1007 and
        // 1008 in class I, hence three of each. Column 2 of the grid holds the class.
        roll::chooseEntry(m_window->cmbClassDivision, QStringLiteral("A"));
        QStringList classes;
        const QAbstractItemModel* model = m_window->MSHFlexMemberDetails->model();
        for (int row = 0; row < model->rowCount() - 1; ++row)
            classes << model->index(row, 2).data().toString();
        QCOMPARE(classes, (QStringList{QStringLiteral("II"), QStringLiteral("II"), QStringLiteral("II"), QStringLiteral("I"),
                                       QStringLiteral("I"), QStringLiteral("I")}));
        // The only pupil ever placed in C is AMOS, and that was in year 0, so the list is empty.
        roll::chooseEntry(m_window->cmbClassDivision, QStringLiteral("C"));
        QCOMPARE(m_window->lblTotStudents->text(), QStringLiteral("0"));
    }

    void opensTheChosenStudentInTheAdmissionWindow()
    {
        FakeAdmission::calls.clear();
        ui::WindowRegistry::instance().registerWindow(QStringLiteral("frmAdmission"), [] { return new FakeAdmission; });
        m_window->Option1->click();
        // AB matches ABEL alone, so row 0 is student 1002 and row 1 is the blank row.
        m_window->txtFindText->setText(QStringLiteral("AB"));
        QTableView* grid = m_window->MSHFlexMemberDetails;
        const QAbstractItemModel* model = grid->model();
        // Enter carries no cell of its own, so the current index has to be on the row before the
        // key is sent. Column 1 is used on purpose: the number passed on must come from column 0
        // whichever cell is chosen.
        grid->setCurrentIndex(model->index(0, 1));
        emit grid->doubleClicked(model->index(0, 1));
        QCOMPARE(FakeAdmission::calls, QStringList{QStringLiteral("1002")});
        // Enter does the same; the empty last row opens nothing.
        QTest::keyClick(grid, Qt::Key_Return);
        grid->setCurrentIndex(model->index(1, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        emit grid->doubleClicked(model->index(1, 0));
        // One call from the double click and one from the first Enter; the two attempts on the
        // blank row add none.
        QCOMPARE(FakeAdmission::calls.size(), 2);
        QVERIFY(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmSearchMember")));
    }

    // Unregistering the name leaves the registry with no window to build, and choosing a student
    // must then log exactly one message.
    void aMissingAdmissionWindowIsReported()
    {
        ui::WindowRegistry::instance().unregisterWindow(QStringLiteral("frmAdmission"));
        m_window->Option1->click();
        m_window->txtFindText->setText(QStringLiteral("AB"));
        // The handler is called below without an index, so the current cell is what tells it which
        // student is meant.
        m_window->MSHFlexMemberDetails->setCurrentIndex(m_window->MSHFlexMemberDetails->model()->index(0, 0));
        m_window->MSHFlexMemberDetails_DblClick();
        QCOMPARE(m_log->messages().size(), 1);
        QVERIFY(m_log->last().contains(QStringLiteral("not available")));
    }

    void anAdmissionWindowWithoutTheEntryIsReported()
    {
        // A plain QWidget can be opened but does not implement AdmissionEntry, so the window is
        // found and still cannot be given a student.
        ui::WindowRegistry::instance().registerWindow(QStringLiteral("frmAdmission"), [] {
            auto* window = new QWidget;
            window->setObjectName(QStringLiteral("frmAdmission"));
            return window;
        });
        m_window->Option1->click();
        m_window->txtFindText->setText(QStringLiteral("AB"));
        m_window->MSHFlexMemberDetails->setCurrentIndex(m_window->MSHFlexMemberDetails->model()->index(0, 0));
        m_window->MSHFlexMemberDetails_DblClick();
        QCOMPARE(m_log->messages().size(), 1);
        QVERIFY(m_log->last().contains(QStringLiteral("frmAdmission does not offer")));
    }

    // Mode 1 searches by name, 2 by class and 3 by division, and choice is the text typed or the
    // entry picked. Modes 1 and 3 share one report file, while class mode has its own with a
    // subtotal per division: 3 pupils in A and 1 in B make the final 4.
    void printsTheListOfTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("name") << 1 << "AN" << "rptStudentClassDivision.rpt"
                              << QStringList{QStringLiteral("Academic Year : 2025-2026"),
                                             QStringLiteral("1003 | ANNE | OKAFOR | II | A"), QStringLiteral("1 | Students")}
                              << QStringList{QStringLiteral("ALI"), QStringLiteral("AMA")};
        // The class list holds the pupils the grid lists: not last year's class, nor students who have left.
        QTest::newRow("class") << 2 << "I" << "rptClassDivsionWise.rpt"
                               << QStringList{QStringLiteral("Academic Year : 2025-2026"), QStringLiteral("Class : I"),
                                              QStringLiteral("Division : A"), QStringLiteral("1001 | ASHA | NAIR"),
                                              QStringLiteral("3 | Students in the division"), QStringLiteral("Division : B"),
                                              QStringLiteral("1002 | ABEL"), QStringLiteral("4 | Students")}
                               << QStringList{QStringLiteral("ANNE"), QStringLiteral("ALI"), QStringLiteral("AMOS"),
                                              QStringLiteral("Division : C")};
        QTest::newRow("division") << 3 << "B" << "rptStudentClassDivision.rpt"
                                  << QStringList{QStringLiteral("Academic Year : 2025-2026"),
                                                 QStringLiteral("1002 | ABEL | I | B"), QStringLiteral("1 | Students")}
                                  << QStringList{QStringLiteral("ASHA")};
    }
    // Prints the cards first and the list afterwards, because both buttons work on the same
    // rptStudent object. If the card selection for O'NEIL were kept, the pupils expected in each
    // row would be missing from the list.
    void printsTheListOfTheMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, choice);
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        // A selection left by the ID cards does not narrow the list.
        m_window->Option1->click();
        m_window->txtFindText->setText(QStringLiteral("O"));
        m_window->cmdIdCard->click();
        if (mode == 1) {
            m_window->txtFindText->setText(choice);
        } else {
            (mode == 2 ? m_window->Option2 : m_window->Option3)->click();
            // The same combo box holds classes in mode 2 and divisions in mode 3, so the mode must
            // be clicked before an entry is chosen.
            roll::chooseEntry(m_window->cmbClassDivision, choice);
        }
        m_window->cmdprint->click();
        QVERIFY2(m_log->texts().isEmpty(), qPrintable(m_log->last()));
        QVERIFY(m_window->rptStudent.reportFileName().endsWith(file));
        report::ReportPreview* preview = m_window->rptStudent.lastPreview();
        QVERIFY(preview);
        const QString text = testsupport::bodyLines(report::documentText(preview->document())).join(QLatin1Char('\n'));
        // Lines are matched as parts of the whole text, so "1002 | ABEL" is also found inside a
        // longer line. For the same reason a name in absent must not occur within any expected
        // text.
        for (const QString& line : lines)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" missing from:\n") + text));
        for (const QString& name : absent)
            QVERIFY2(!text.contains(name), qPrintable(name + QStringLiteral(" printed in:\n") + text));
    }

    void printsTheCardsOfTheListedStudents()
    {
        m_window->Option2->click();
        roll::chooseEntry(m_window->cmbClassDivision, QStringLiteral("II"));
        m_window->cmdIdCard->click();
        QVERIFY2(m_log->texts().isEmpty(), qPrintable(m_log->last()));
        // The selection has one term per listed student, joined by " or ". The terms are sorted
        // before comparing because their order makes no difference to which cards are chosen.
        QStringList terms = m_window->rptStudent.selectionFormula().split(QStringLiteral(" or "));
        terms.sort();
        QCOMPARE(terms, (QStringList{QStringLiteral("{Students.sadmnno}='1003'"), QStringLiteral("{Students.sadmnno}='1009'"),
                                     QStringLiteral("{Students.sadmnno}='1010'")}));
        report::ReportPreview* preview = m_window->rptStudent.lastPreview();
        QVERIFY(preview);
        const QString text = report::documentText(preview->document());
        for (const char* line : {"ANNE OKAFOR", "Adm. No. : 1003", "Class : II A", "zoe ward", "Z_Y TEST"})
            QVERIFY2(text.contains(QString::fromUtf8(line)), qPrintable(text));
        // ASHA is in class I, so this name would show that the cards are not limited to the listed
        // students.
        QVERIFY(!text.contains(QStringLiteral("ASHA")));
    }

private:
    // Both are handed to showMain in init and to closeMain in cleanup, and those two calls must
    // stay paired.
    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
    // Not an owner: cleanup deletes the window through the registry, and the pointer is valid only
    // from init until then.
    frmSearchMember* m_window = nullptr;
};

} // namespace tst_student_search

// The .moc include that ends the file supplies the meta-object code for both Q_OBJECT classes.
// They are declared in a source file rather than a header, so the include has to come after them,
// and the program would not link without it.
SCHOOL_TEST_MAIN(tst_student_search::StudentSearchTest)
#include "tst_student_search.moc"
