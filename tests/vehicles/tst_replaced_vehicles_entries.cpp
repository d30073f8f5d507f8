// Vehicle Entry saves the supplier its boxes show: picked from the supplier
// list for a new vehicle, or typed by number and looked up with Enter while
// a vehicle is edited. While the window is open another workstation deletes
// that supplier (no vehicle names it yet) and makes a new one, which the
// numbering gives the same number: the Save is refused in words naming both,
// nothing saved. The supplier renamed meanwhile is the same supplier.
#include "vehicles/vehicle_window.h"
#include "vehicles_fixture.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace tst_replaced_vehicles_entries {

namespace {

using vehicles::frmVehicle;
using OpenWindow = testsupport::ShownEntryWindow;
using Family = testsupport::ShownEntryCase;

// CITY MOTORS (1) sold vehicle KA 01; ACME (2) sold none.
void seedSuppliers()
{
    vehiclestest::vehicle(1, QStringLiteral("KA 01"));
    vehiclestest::supplier(2, QStringLiteral("ACME"));
}

void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void openOn(OpenWindow& open, std::unique_ptr<frmVehicle> w)
{
    auto* window = w.get();
    open.save = [window] { click(window->cmdButtons[frmVehicle::Save]); };
    open.window = std::move(w);
}

// New, the registration number, and ACME picked from the supplier list.
void newVehicleFromAcme(OpenWindow& open)
{
    auto w = std::make_unique<frmVehicle>();
    w->show();
    click(w->cmdButtons[frmVehicle::New]);
    QTest::keyClicks(w->txtRegNo, QStringLiteral("KA 09"));
    QTest::keyClicks(w->txtNoofTyres, QStringLiteral("6"));
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QTableView* list = w->mshfgSupplier;
    const QModelIndex acme = list->model()->index(0, 1);
    QCOMPARE(acme.data().toString(), QStringLiteral("ACME"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(acme).center());
    QCOMPARE(w->txtSupplierName->text(), QStringLiteral("ACME"));
    openOn(open, std::move(w));
}

// KA 01 found and edited, its supplier typed as 2 and looked up with Enter.
void vehicleEditedToAcme(OpenWindow& open)
{
    auto w = std::make_unique<frmVehicle>();
    w->show();
    click(w->cmdButtons[frmVehicle::Find]);
    w->cmbRegNo->setCurrentIndex(w->cmbRegNo->findText(QStringLiteral("KA 01")));
    emit w->cmbRegNo->activated(w->cmbRegNo->currentIndex());
    click(w->cmdButtons[frmVehicle::Edit]);
    w->txtSupplierID->selectAll();
    QTest::keyClicks(w->txtSupplierID, QStringLiteral("2"));
    QTest::keyClick(w->txtSupplierID, Qt::Key_Return);
    QCOMPARE(w->txtSupplierName->text(), QStringLiteral("ACME"));
    openOn(open, std::move(w));
}

Family acmeCase(std::function<void(OpenWindow&)> show, const QString& written)
{
    return {&seedSuppliers, std::move(show), QStringLiteral("Supplier"), QStringLiteral("SupplierID"), 2,
            QStringLiteral("INSERT INTO Supplier (SupplierID, SupplierName) VALUES (?, 'BEST SUPPLIES')"),
            QStringLiteral("UPDATE Supplier SET SupplierName = 'ACME MOTORS' WHERE SupplierID = ?"),
            QStringLiteral("Supplier 2 is now BEST SUPPLIES, no longer ACME as this window shows: ACME was deleted and "
                           "its number given again. Choose the supplier again: the vehicle is not saved."),
            written};
}

QHash<QString, Family> families()
{
    return {
        {QStringLiteral("new vehicle, supplier from the list"),
         acmeCase(&newVehicleFromAcme,
                  QStringLiteral("SELECT count(*) FROM VehicleDetails WHERE RegNo = 'KA 09' AND SupplierID = 2"))},
        {QStringLiteral("edited vehicle, supplier typed"),
         acmeCase(&vehicleEditedToAcme,
                  QStringLiteral("SELECT count(*) FROM VehicleDetails WHERE VehicleId = 1 AND SupplierID = 2"))},
    };
}

} // namespace

class ReplacedVehiclesEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetSharedDatabase(); }

    void theSaveNamesTheSupplierShown_data() { testsupport::addShownEntryRows(families().keys()); }
    void theSaveNamesTheSupplierShown()
    {
        QFETCH(QString, family);
        QFETCH(QString, meanwhile);
        testsupport::checkSaveNamesShownEntry(families().value(family), meanwhile);
    }
};

} // namespace tst_replaced_vehicles_entries

SCHOOL_TEST_MAIN(tst_replaced_vehicles_entries::ReplacedVehiclesEntriesTest)
#include "tst_replaced_vehicles_entries.moc"
