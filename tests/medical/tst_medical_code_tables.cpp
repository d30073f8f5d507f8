#include "medical/code_table_windows.h"
#include "medical/medical_record_link.h"
#include "medical_fixture.h"
#include "platform/ui/window_registry.h"
#include "support/code_row_entry.h"
#include "support/medical_record_stand_in.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace tst_medical_code_tables {

using namespace medicalfixture;

class MedicalCodeTablesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::MedicalRecordStandIn::registerInPlaceOfTheRecord();
    }
    // Runs before each test and again before each data row of member(), so no window sees rows
    // another one saved. The medicines need COLD as disease 2, and the diseases window starts with
    // two rows, which makes its next id 3.
    void init()
    {
        testsupport::resetDatabase();
        exec(QStringLiteral("INSERT INTO Diseases (nDiseaseId, tDescription, nFlag) VALUES (1, 'ASTHMA', 0), (2, 'COLD', 1)"));
    }

    // Every member over its own table: new id, required name, save with its
    // kind option or further boxes, navigation, edit, delete, and what Exit
    // (and not the close box) asks of the medical record window.
    void member_data()
    {
        // This call adds the leading columns, window to stored, and must come before the three
        // below, because each row streams its values in column order.
        testsupport::addCodeTableMemberColumns();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("exitCalls");
        // The apostrophe checks that a name is saved as typed. The condition on address and phone
        // is SQL text that member() appends after an AND.
        QTest::newRow("insurance") << "frmInsurance" << "InsuranceCompany" << "nCompanyId" << "tName"
                                   << "Enter Company Name" << -1 << "tAddr = 'Main Road' AND tPhone = '555'"
                                   << "St. Mary's" << "St. Mary's" << QStringList{"LoadInsurance"};
        // The first option, position 0, is expected in the table as flag 1; allergies and areas
        // likewise store position 1 as flag 2.
        QTest::newRow("diseases") << "frmDiseases" << "Diseases" << "nDiseaseId" << "tDescription"
                                  << "Enter Disease Name" << 0 << "nFlag = 1" << "measles" << "measles"
                                  << QStringList{"LoadDiseases", "LoadIllness"};
        // Disease 2 is the COLD that init() writes and member() picks in the lookup box.
        QTest::newRow("medicines") << "frmMedicines" << "Medicines" << "nMedId" << "tDescription"
                                   << "Enter Medicine Name" << -1 << "nDiseaseId = 2" << "Syrup" << "Syrup"
                                   << QStringList{};
        QTest::newRow("allergies") << "frmAllergicReactions" << "AllergicReactions" << "nReactionId" << "tDescription"
                                   << "Enter Allergy Name" << 1 << "nFlag = 2" << "peanuts" << "peanuts"
                                   << QStringList{"untick"};
        // The only row whose saved name differs from the typed one: maths must be stored as MATHS.
        // Its flag is compared as text.
        QTest::newRow("areas") << "frmSplAttn" << "SplAttn" << "id" << "Name" << "Enter Special Attention Name" << 1
                               << "flag = '2'" << "maths" << "MATHS" << QStringList{};
        // With nothing beyond id and name to check, 1 = 1 keeps the appended condition valid SQL.
        QTest::newRow("deformities") << "frmDeformity" << "Deformity" << "PHId" << "tDescription"
                                     << "Enter Deformity Name" << -1 << "1 = 1" << "hearing" << "hearing"
                                     << QStringList{"LoadDeformity"};
        QTest::newRow("vaccinations") << "frmVaccination" << "Vaccination" << "nVaccId" << "tDescription"
                                      << "Enter Vaccination Name" << -1 << "1 = 1" << "polio" << "polio"
                                      << QStringList{"LoadVaccination"};
    }
    void member()
    {
        const auto [window, table, idColumn, nameColumn, prompt, option, stored] = testsupport::fetchCodeTableMember();
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QStringList, exitCalls);
        testsupport::MessageLog log;
        auto* record = testsupport::MedicalRecordStandIn::open();
        // The cast gives null if the registry returns a window of another type, which the check
        // below reports.
        QPointer<ui::CodeNavigatorForm> form =
            qobject_cast<ui::CodeNavigatorForm*>(ui::WindowRegistry::instance().instanceOf(window));
        QVERIFY(form);
        form->show();
        // Both numbers are read before anything is added. An empty table gives 1 as the new id;
        // the diseases table, holding 1 and 2, gives 3.
        const int before = count(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        const int newId = count(QStringLiteral("SELECT COALESCE(max(%1), 0) + 1 FROM %2").arg(idColumn, table));

        form->cmdAdd->click();
        QCOMPARE(form->navigator().txtFields[0]->text(), QString::number(newId));
        // Saving with the name still empty must show the prompt and leave the form adding, so the
        // same entry can be completed below.
        form->cmdUpdate->click();
        QCOMPARE(log.last(), prompt);
        QVERIFY(form->isAdding());
        testsupport::typeCodeRow(*form, typed, option);
        // The box is null in a window without a lookup, and the step is then passed over.
        if (QComboBox* diseases = form->navigator().lookupBox) {
            // A disease typed, not picked, is refused.
            diseases->setEditText(QStringLiteral("NO SUCH DISEASE"));
            form->cmdUpdate->click();
            QCOMPARE(log.last(), QStringLiteral("Unable to Update the Record"));
            QVERIFY(form->isAdding());
            // The refused entry is still open, so picking a listed disease is enough for the next
            // save to succeed.
            diseases->setCurrentIndex(diseases->findText(QStringLiteral("COLD")));
        }
        form->cmdUpdate->click();
        QVERIFY(!form->isAdding());
        // Id, name and further fields are matched in one query, so a count of 1 means that a
        // single row holds them all.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 = ? AND %4").arg(table, idColumn, nameColumn, stored),
                       {newId, name}),
                 1);
        QCOMPARE(form->lblStatus->text(), QStringLiteral("First Record"));

        // A second row, the moves, an edit and a delete.
        testsupport::addSecondRowAndRenameFirst(*form, newId, option);
        // A failed check inside the helper returns only from the helper, so the failure has to be
        // asked for here to stop this test too.
        if (QTest::currentTestFailed())
            return;
        // The stored condition is checked again to show that renaming left the kind and the
        // further fields as they were.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 = 'RENAMED' AND %4")
                           .arg(table, idColumn, nameColumn, stored),
                       {newId}),
                 1);
        QCOMPARE(form->navigator().txtFields[1]->text(), QStringLiteral("RENAMED"));
        // The answer is set before the click, because the question is asked while the click is
        // being handled.
        log.answerNext(ui::MsgAnswer::Yes);
        form->cmdDelete->click();
        // Two rows were added and one deleted: diseases go from 2 to 4 and back to 3.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), before + 1);

        // Exit asks the record window; the close box does not.
        testsupport::checkOnlyTheCloseCommandAsks(form, window, record->calls, exitCalls);
        // Deleted only now, since the check above reads its list of calls.
        delete record;
    }

    // Stored kinds choose the option shown; a kind of no option shows the member's choice.
    void storedKindsChooseTheOption()
    {
        // Written before the window is made, which shows its first row at once. Flag 2 selects the
        // second button; flag 7 matches no option, so the third is expected.
        exec(QStringLiteral("INSERT INTO AllergicReactions (nReactionId, tDescription, nFlag) VALUES (1, 'A', 2), (2, 'B', 7)"));
        QPointer<ui::CodeNavigatorForm> form = medical::allergicReactionsWindow();
        QVERIFY(form->navigator().optionButtons.at(1)->isChecked());
        form->cmdNext->click();
        QVERIFY(form->navigator().optionButtons.at(2)->isChecked());
        // The options are locked while a row is only being viewed, and Edit unlocks them.
        QVERIFY(!form->navigator().Frame1->isEnabled());
        form->cmdEdit->click();
        QVERIFY(form->navigator().Frame1->isEnabled());
        // New keeps the kind shown; a new special-attention area starts as a diet area.
        form->cmdCancel->click();
        form->cmdLast->click();
        form->cmdAdd->click();
        QVERIFY(form->navigator().optionButtons.at(2)->isChecked());
        delete form.data();
        // Starting from an area of the second kind makes the change visible when New goes back to
        // the first option.
        exec(QStringLiteral("INSERT INTO SplAttn (id, Name, flag) VALUES (1, 'MATHS', '2')"));
        QPointer<ui::CodeNavigatorForm> areas = medical::specialAttentionWindow();
        QVERIFY(areas->navigator().optionButtons.at(1)->isChecked());
        areas->cmdAdd->click();
        QVERIFY(areas->navigator().optionButtons.at(0)->isChecked());
        delete areas.data();
    }

    // A medicine whose disease was deleted stays listed, with no disease chosen.
    void medicineOfADeletedDisease()
    {
        // Disease 2 exists and 9 does not. The first medicine puts COLD in the box, so the check
        // after Next also shows that the earlier choice is not left standing.
        exec(QStringLiteral("INSERT INTO Medicines (nMedId, tDescription, nDiseaseId) VALUES (1, 'SYRUP', 2), (2, 'GONE', 9)"));
        QPointer<ui::CodeNavigatorForm> form = medical::medicinesWindow();
        QCOMPARE(form->navigator().lookupBox->currentText(), QStringLiteral("COLD"));
        form->cmdNext->click();
        QCOMPARE(form->navigator().txtFields[1]->text(), QStringLiteral("GONE"));
        QCOMPARE(form->navigator().lookupBox->currentIndex(), -1);
        delete form.data();
    }
};

} // namespace tst_medical_code_tables

// The class is declared in this source file with Q_OBJECT, so the moc output has to be included
// here for its slots to be found and linked.
SCHOOL_TEST_MAIN(tst_medical_code_tables::MedicalCodeTablesTest)
#include "tst_medical_code_tables.moc"
