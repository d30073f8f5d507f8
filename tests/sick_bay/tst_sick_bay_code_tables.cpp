#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "sick_bay/code_table_windows.h"
#include "sick_bay/sick_report_link.h"
#include "support/code_row_entry.h"
#include "support/medical_record_stand_in.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace tst_sick_bay_code_tables {

using testsupport::count;

namespace {

using programdb::exec;

// Stand in for the sick report and medical record windows: record what the
// code-table windows ask of them.
class SickStandIn : public QWidget, public sick_bay::SickReportLink {
    Q_OBJECT
public:
    // Holds the names in the order of the calls, so a call made twice shows up as well as one left
    // out.
    QStringList calls;
    void LoadConsultation() override { calls << QStringLiteral("LoadConsultation"); }
    void LoadSymptoms() override { calls << QStringLiteral("LoadSymptoms"); }
    void LoadDoctors() override { calls << QStringLiteral("LoadDoctors"); }
    void LoadHospitals() override { calls << QStringLiteral("LoadHospitals"); }
};

// Gives null when the window of that name is not a W, since qobject_cast checks the real class.
template <class W>
W* open(const QString& name)
{
    return qobject_cast<W*>(ui::WindowRegistry::instance().instanceOf(name));
}

} // namespace

class SickBayCodeTablesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::WindowRegistry::instance().registerWindow(QStringLiteral("frmSickReport"), [] { return new SickStandIn; });
        testsupport::MedicalRecordStandIn::registerInPlaceOfTheRecord();
    }
    void init() { testsupport::resetDatabase(); }

    // Every member over its own table: the new id, the required name, a save
    // with its kind or its address and phone, the moves, an edit, a delete, and
    // what its close command (not the close box) asks of the sick report window.
    void member_data()
    {
        // Adds the columns up to "stored". The two below come after them, and each row must stream
        // its values in that same order.
        testsupport::addCodeTableMemberColumns();
        QTest::addColumn<bool>("plain");     // plain buttons shown and hidden, not enabled and disabled
        QTest::addColumn<QStringList>("exitCalls");
        // Option 2 is the button to choose and "nFlag = 2" the condition its saved row must meet.
        QTest::newRow("consultation") << "frmConsultation" << "consultation" << "nid" << "tDescription" << "Enter  Name"
                                      << 2 << "nFlag = 2" << false << QStringList{"LoadConsultation"};
        // Option -1 is for a window without option buttons. "1 = 1" is true for any row, as this
        // table has nothing to check beyond the name.
        QTest::newRow("symptoms") << "frmSymptoms" << "symptoms" << "nsymid" << "tDescription" << "Enter Symptom" << -1
                                  << "1 = 1" << true << QStringList{"LoadSymptoms"};
        QTest::newRow("doctor") << "frmDoctor" << "doctor" << "ndoctorid" << "tName" << "Enter  Name" << -1
                                << "tAddr = 'Main Road' AND tPhone = '555'" << true << QStringList{"LoadDoctors"};
        // Expects no call, although member() sets the opener to "Sick" before it closes the
        // window.
        QTest::newRow("hospital") << "frmHospital" << "Hospital" << "nHospitalId" << "tName" << "Enter Hospital Name"
                                  << -1 << "tAddr = 'Main Road' AND tPhone = '555'" << false << QStringList{};
    }
    void member()
    {
        const auto [window, table, idColumn, nameColumn, prompt, option, stored] = testsupport::fetchCodeTableMember();
        QFETCH(bool, plain);
        QFETCH(QStringList, exitCalls);
        testsupport::MessageLog log;
        auto* report = open<SickStandIn>(QStringLiteral("frmSickReport"));
        // A QPointer turns null if closing the form destroys it, where a plain pointer would
        // dangle.
        QPointer<ui::CodeNavigatorForm> form = open<ui::CodeNavigatorForm>(window);
        QVERIFY(form);
        form->show();
        QVERIFY(form->lblStatus->text().isEmpty());

        form->cmdAdd->click();
        QCOMPARE(form->navigator().txtFields[0]->text(), QStringLiteral("1"));
        QCOMPARE(form->cmdAdd->isVisible(), !plain);
        QVERIFY(form->cmdUpdate->isVisible() && form->cmdUpdate->isEnabled());
        // The name is still empty: the save must ask for it and leave the new row open, so that
        // the entry can go on.
        form->cmdUpdate->click();
        QCOMPARE(log.last(), prompt);
        QVERIFY(form->isAdding());
        testsupport::typeCodeRow(*form, QStringLiteral("St. Mary's"), option);
        form->cmdUpdate->click();
        QVERIFY(!form->isAdding());
        // Table and column names cannot be bound, so arg() puts them into the text; the name with
        // its apostrophe goes in as a bound value.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 1 AND %3 = ? AND %4").arg(table, idColumn, nameColumn, stored),
                       {QStringLiteral("St. Mary's")}),
                 1);
        QCOMPARE(form->lblStatus->text(), QStringLiteral("First Record"));

        // A second row, the moves, an edit and a delete.
        testsupport::addSecondRowAndRenameFirst(*form, 1, option);
        // A failed check inside the helper returns from the helper only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 1 AND %3 = 'RENAMED' AND %4")
                           .arg(table, idColumn, nameColumn, stored)),
                 1);
        // Queued before the click, because the question is asked while cmdDelete's click is still
        // running.
        log.answerNext(ui::MsgAnswer::Yes);
        form->cmdNext->click();
        form->cmdDelete->click();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 1);

        // The close command asks the sick report window; the close box does not.
        modMain::gsHospitalOpener = QStringLiteral("Sick");
        testsupport::checkOnlyTheCloseCommandAsks(form, window, report->calls, exitCalls);
        delete report;
    }

    // The hospital window refills the medical record window's list only when
    // that window opened it and it is left with its close command (Exit or Esc).
    void hospitalCloseReloadsTheMedicalRecordFromItsOpenerOnly_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("MedRec exit") << "MedRec" << "exit" << true;
        QTest::newRow("MedRec Esc") << "MedRec" << "esc" << true;
        QTest::newRow("MedRec close box") << "MedRec" << "box" << false;
        QTest::newRow("Sick exit") << "Sick" << "exit" << false;
        QTest::newRow("nobody exit") << "" << "exit" << false;
    }
    void hospitalCloseReloadsTheMedicalRecordFromItsOpenerOnly()
    {
        QFETCH(QString, opener);
        QFETCH(QString, how);
        QFETCH(bool, reloads);
        exec(QStringLiteral("INSERT INTO Hospital (nHospitalId, tName) VALUES (1, 'CITY')"));
        auto* record = testsupport::MedicalRecordStandIn::open();
        modMain::gsHospitalOpener = opener;
        QPointer<ui::CodeNavigatorForm> form = open<ui::CodeNavigatorForm>(QStringLiteral("frmHospital"));
        form->show();
        QCOMPARE(ui::CodeNavigatorForm::boxText(form->navigator().textBoxes.at(0)), QString());
        if (how == QLatin1String("exit"))
            form->cmdClose->click();
        else if (how == QLatin1String("esc"))
            QTest::keyClick(form->navigator().txtFields[1], Qt::Key_Escape);
        else
            form->close();
        QCOMPARE(record->calls, reloads ? QStringList{"LoadHospital"} : QStringList{});
        // The opener is used up by the reload. After the close box, or with another opener, it
        // keeps its value.
        QCOMPARE(modMain::gsHospitalOpener, reloads ? QString() : opener);
        // Harmless if closing has already destroyed the form: the QPointer then holds null, and
        // deleting null does nothing.
        delete form.data();
        delete record;
    }

    // A stored kind chooses its option: 1 "Hopital", 2 "Others", anything else "Home".
    void consultationKindsChooseTheOption()
    {
        exec(QStringLiteral("INSERT INTO consultation (nid, tDescription, nFlag) VALUES (1, 'A', 1), (2, 'B', 2), "
                            "(3, 'C', 3), (4, 'D', NULL)"));
        QPointer<ui::CodeNavigatorForm> form = sick_bay::consultationWindow();
        QCOMPARE(form->navigator().optionButtons.at(0)->text(), QStringLiteral("Home"));
        // Option indexes expected for rows A to D: kinds 1 and 2 choose buttons 1 and 2, while 3
        // and NULL both fall back to button 0, "Home".
        for (int expected : {1, 2, 0, 0}) {
            QVERIFY2(form->navigator().optionButtons.at(expected)->isChecked(), qPrintable(form->navigator().txtFields[0]->text()));
            form->cmdNext->click();
        }
        delete form.data();
    }
};

} // namespace tst_sick_bay_code_tables

SCHOOL_TEST_MAIN(tst_sick_bay_code_tables::SickBayCodeTablesTest)
#include "tst_sick_bay_code_tables.moc"
