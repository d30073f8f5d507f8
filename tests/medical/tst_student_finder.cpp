/*
 * Drives the student finder both directly and from the medical record window. Opened directly, its
 * class and division lists are chosen from and the grid is read back. Opened from the record's
 * list button, it goes through the modal runner, which the tests replace with a function that
 * works the dialog and returns its result. That function is set before each click on the button.
 */
#include "medical/medical_record_window.h"
#include "medical/student_finder_window.h"
#include "medical_fixture.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "support/combo_steps.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <functional>

namespace tst_student_finder {

using medical::frmMedicalRecord;
using medical::frmSearch;
using namespace medicalfixture;

namespace {

using testsupport::chooseEntry;

using testsupport::comboTexts;

} // namespace

class StudentFinderTest : public QObject {
    Q_OBJECT
private:
    // What the replaced modal runner does with a finder, giving the dialog's result. While it is
    // empty, a finder closes at once with 0.
    std::function<int(frmSearch*)> m_finderAction;

private slots:
    void initTestCase()
    {
        // Without this the modal dialog would wait for a user. Any dialog other than a finder also
        // gets 0.
        ui::setModalRunner([this](QDialog* dialog) {
            auto* finder = qobject_cast<frmSearch*>(dialog);
            return finder && m_finderAction ? m_finderAction(finder) : 0;
        });
    }
    void init()
    {
        addFreshSchool();
    }

    // The divisions of the sign-in year, the students of a division by roll
    // number with every name shown, and the class chosen by its id.
    void listsTheStudentsOfADivision()
    {
        testsupport::MessageLog log;
        frmSearch finder;
        QCOMPARE(comboTexts(finder.dbcClass), (QStringList{"ONE", "TWO"}));
        QCOMPARE(finder.dbcYear->currentText(), QStringLiteral("2026-2027"));
        chooseEntry(finder.dbcClass, QStringLiteral("ONE"));
        QCOMPARE(comboTexts(finder.dbcDivision), (QStringList{"A", "B"}));
        chooseEntry(finder.dbcDivision, QStringLiteral("A"));
        // Roll number 1 comes before 2, although the admission numbers are stored in different
        // lengths.
        QCOMPARE(testsupport::gridRows(finder.msfGridSearch),
                 (QStringList{"1235|1|BEN ROY", "00001234|2|ANNA M O'BRIEN"}));
        chooseEntry(finder.dbcClass, QStringLiteral("TWO"));
        chooseEntry(finder.dbcDivision, QStringLiteral("A"));
        QCOMPARE(testsupport::gridRows(finder.msfGridSearch), QStringList{"1236|1|CARL"});
        QVERIFY(log.messages().isEmpty());
    }

    // OK writes the chosen number into the medical record window, which looks
    // the student up; Cancel leaves its box as it was.
    void okAndCancel()
    {
        testsupport::MessageLog log;
        // Becomes null if the window is destroyed on the way, so the delete at the end cannot free
        // it twice.
        QPointer<frmMedicalRecord> record =
            qobject_cast<frmMedicalRecord*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmMedicalRecord")));
        record->show();
        m_finderAction = [](frmSearch* finder) {
            chooseEntry(finder->dbcClass, QStringLiteral("ONE"));
            chooseEntry(finder->dbcDivision, QStringLiteral("A"));
            // Rows count from 0, so this is the second one, roll number 2, 00001234.
            finder->msfGridSearch->selectRow(1);
            finder->cmdOk->click();
            return 1;
        };
        record->cmdList->click();
        QCOMPARE(record->txtAdmnNo->text(), QStringLiteral("00001234"));
        QCOMPARE(record->txtName->text(), QStringLiteral("ANNA O'BRIEN K"));

        // A different pupil is put in first, so that a Cancel that still wrote its choice would
        // show.
        record->txtAdmnNo->setText(QStringLiteral("1235"));
        m_finderAction = [](frmSearch* finder) {
            chooseEntry(finder->dbcClass, QStringLiteral("ONE"));
            chooseEntry(finder->dbcDivision, QStringLiteral("A"));
            finder->cmdCancel->click();
            return 0;
        };
        record->cmdList->click();
        QCOMPARE(record->txtAdmnNo->text(), QStringLiteral("1235"));
        QCOMPARE(record->txtName->text(), QStringLiteral("BEN ROY "));
        QVERIFY(log.messages().isEmpty());
        // The stored function must not serve a later dialog.
        m_finderAction = nullptr;

        // A finder opened on its own afterwards hands its choice to nobody.
        frmSearch alone;
        // Shown without the modal runner, so the steps are done here directly.
        alone.show();
        chooseEntry(alone.dbcClass, QStringLiteral("TWO"));
        chooseEntry(alone.dbcDivision, QStringLiteral("A"));
        // No row is selected by the test: CARL, 1236, is the only one in the division.
        alone.cmdOk->click();
        QCOMPARE(alone.chosenAdmissionNumber(), QStringLiteral("1236"));
        QCOMPARE(record->txtAdmnNo->text(), QStringLiteral("1235"));
        QVERIFY(log.messages().isEmpty());
        delete record.data();
    }
};

} // namespace tst_student_finder

SCHOOL_TEST_MAIN(tst_student_finder::StudentFinderTest)
#include "tst_student_finder.moc"
