/*
 * Creates the controls of the registration window, places them and decides what a key press does
 * in them. buildLayout makes five group boxes with their fields, the supplier list, the button row
 * and the layouts, and connects clicks and picks to handlers of frmVehicle. attachKeys then puts
 * key filters on fields held in the same members, so buildLayout has to run first. The controls
 * are children of the window or of one of its group boxes, so Qt deletes them with it.
 */
#include "vehicles/vehicle_window.h"

#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/typed_number.h"
#include "shell/shared_procedures.h"
#include "vehicles/form_parts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The controls of the registration window, their places and their keys.
namespace vehicles {

void frmVehicle::buildLayout()
{
    frames[0] = new QGroupBox(QStringLiteral("General"), this);
    frames[1] = new QGroupBox(QStringLiteral("Supplier"), this);
    frames[2] = new QGroupBox(QStringLiteral("Tax"), this);
    frames[3] = new QGroupBox(QStringLiteral("Insurance"), this);
    frames[4] = new QGroupBox(QStringLiteral("Certificate Of Fitness"), this);

    QWidget* general = frames[0];
    txtVehicleID = namedBox(general, "txtVehicleID");
    txtVehicleID->setReadOnly(true);
    txtRegNo = namedBox(general, "txtRegNo", 15);
    // The list shares one place with txtRegNo (see regNoPlace) and starts hidden, so at first the
    // text box stands there alone.
    cmbRegNo = new QComboBox(general);
    cmbRegNo->setObjectName(QStringLiteral("cmbRegNo"));
    cmbRegNo->hide();
    txtMake = namedBox(general, "txtMake", 10);
    txtModel = namedBox(general, "txtModel", 50);
    txtValueonTheRoad = namedBox(general, "txtValueonTheRoad");
    txtEngineNo = namedBox(general, "txtEngineNo", 25);
    txtCasisNo = namedBox(general, "txtCasisNo", 25);
    txtSize = namedBox(general, "txtSize", 5);
    txtNoofTyres = namedBox(general, "txtNoofTyres", 5);
    txtPC = namedBox(general, "txtPC");
    QWidget* regNoPlace = sideBySide(general, txtRegNo, cmbRegNo);
    addCaptionedFields(new QGridLayout(general), general, 2,
                       {{QStringLiteral("Vehicle Id"), txtVehicleID},
                        {QStringLiteral("Registration No"), regNoPlace},
                        {QStringLiteral("Model"), txtModel},
                        {QStringLiteral("Value on the Road"), txtValueonTheRoad},
                        {QStringLiteral("Make"), txtMake},
                        {QStringLiteral("Size"), txtSize},
                        {QStringLiteral("Chasis No"), txtCasisNo},
                        {QStringLiteral("No Of  Tyres"), txtNoofTyres},
                        {QStringLiteral("Engine No"), txtEngineNo},
                        {QStringLiteral("Pass. Capacity"), txtPC}});

    QWidget* supplier = frames[1];
    txtSupplierID = namedBox(supplier, "txtSupplierID");
    Command2 = new QToolButton(supplier);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setArrowType(Qt::DownArrow);
    txtSupplierName = namedBox(supplier, "txtSupplierName");
    txtSupplierName->setReadOnly(true);
    txtInvoiceNo = namedBox(supplier, "txtInvoiceNo", 15);
    dtpInvoiceDate = datePicker(supplier, "dtpInvoiceDate");
    QWidget* supplierPlace = sideBySide(supplier, txtSupplierID, Command2);
    addCaptionedFields(new QGridLayout(supplier), supplier, 1,
                       {{QStringLiteral("Supplier ID"), supplierPlace},
                        {QStringLiteral("Supplier Name"), txtSupplierName},
                        {QStringLiteral("Invoice No"), txtInvoiceNo},
                        {QStringLiteral("InvoiceDate"), dtpInvoiceDate}});

    dtpRenewal = datePicker(frames[2], "dtpRenewal");
    txtTax = namedBox(frames[2], "txtTax");
    txtClacssificatio = namedBox(frames[2], "txtClacssificatio", 200);
    addCaptionedFields(new QGridLayout(frames[2]), frames[2], 1,
                       {{QStringLiteral("Renewal Date"), dtpRenewal},
                        {QStringLiteral("Tax"), txtTax},
                        {QStringLiteral("Classification"), txtClacssificatio}});

    txtIType = namedBox(frames[3], "txtIType", 10);
    txttPolicyNo = namedBox(frames[3], "txttPolicyNo", 25);
    dtpIdate = datePicker(frames[3], "dtpIdate");
    txtPremium = namedBox(frames[3], "txtPremium");
    cmbPayable = new QComboBox(frames[3]);
    cmbPayable->setObjectName(QStringLiteral("cmbPayable"));
    // The first item added to an empty list becomes the current one, so the box opens on "Monthly"
    // rather than blank.
    cmbPayable->addItems({QStringLiteral("Monthly"), QStringLiteral("Quarterly"), QStringLiteral("Yearly")});
    dtpIrenewaldate = datePicker(frames[3], "dtpIrenewaldate");
    addCaptionedFields(new QGridLayout(frames[3]), frames[3], 2,
                       {{QStringLiteral("Type"), txtIType},
                        {QStringLiteral("Policy No"), txttPolicyNo},
                        {QStringLiteral("Date"), dtpIdate},
                        {QStringLiteral("Premium"), txtPremium},
                        {QStringLiteral("Payable"), cmbPayable},
                        {QStringLiteral("Renewal"), dtpIrenewaldate}});

    dtpCFDate = datePicker(frames[4], "dtpCFDate");
    dtpCFRenewalDate = datePicker(frames[4], "dtpCFRenewalDate");
    addCaptionedFields(new QGridLayout(frames[4]), frames[4], 1,
                       {{QStringLiteral("Date"), dtpCFDate}, {QStringLiteral("Renewal Date"), dtpCFRenewalDate}});

    // The supplier list lies over the window until a supplier is picked.
    m_suppliers = new ui::QueryTableModel(this);
    // The list is a child of the window itself and goes into none of the layouts below, so showing
    // or hiding it moves no other control.
    mshfgSupplier = dropList(this, "mshfgSupplier", m_suppliers,
                             {QStringLiteral("Supplier ID"), QStringLiteral("Supplier Name")});

    // The position of a caption is the number given to cmdButtons_Click and used in the object
    // name: "&Print All" is button 3, cmdButtons3. Moving a caption here would put it on another
    // button's action.
    const char* names[8] = {"&New", "&Edit", "&Save", "&Print All", "&Cancel", "C&lose", "&Find", "&Renewal"};
    auto* buttons = new QHBoxLayout;
    for (int index = 0; index < 8; ++index) {
        cmdButtons[index] = new QPushButton(QString::fromLatin1(names[index]), this);
        cmdButtons[index]->setObjectName(QStringLiteral("cmdButtons%1").arg(index));
        // In a dialog, Enter pressed in a field would otherwise click an auto-default button; here
        // Enter moves to the next field.
        cmdButtons[index]->setAutoDefault(false);
        // The index is captured by value, because the loop variable is gone by the time a button
        // is clicked.
        connect(cmdButtons[index], &QPushButton::clicked, this, [this, index] { cmdButtons_Click(index); });
    }
    // The order on screen differs from the order of the array: Find stands before Cancel here,
    // though its caption comes later above.
    for (const int index : {New, Edit, Save, Find, Cancel, PrintAll, Renewal, Close})
        buttons->addWidget(cmdButtons[index]);

    auto* grid = new QGridLayout;
    grid->addWidget(frames[0], 0, 0, 1, 2);
    grid->addWidget(frames[1], 1, 0);
    grid->addWidget(frames[2], 1, 1);
    grid->addWidget(frames[3], 2, 0);
    grid->addWidget(frames[4], 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(Command2, &QToolButton::clicked, this, &frmVehicle::Command2_Click);
    connect(mshfgSupplier, &QTableView::clicked, this, [this](const QModelIndex& index) { mshfgSupplier_Click(index.row()); });
    // Qt sends activated when the user picks an entry, not when code changes the index, so filling
    // the list loads no record. The number is written to txtRegNo after FindRecord, so the box
    // ends up showing the picked number whatever the search left in it.
    connect(cmbRegNo, &QComboBox::activated, this, [this](int index) {
        const QString regNo = cmbRegNo->itemText(index);
        FindRecord(regNo);
        txtRegNo->setText(regNo);
    });
    // The chain follows the captions on screen, not the order of creation: Model comes before
    // Make, though txtMake was made first. The read-only boxes, the date pickers and the two combo
    // boxes are left out.
    ui::setTabChain({txtRegNo, txtModel, txtValueonTheRoad, txtMake, txtSize, txtCasisNo, txtNoofTyres, txtEngineNo,
                     txtPC, txtSupplierID, txtInvoiceNo, txtTax, txtClacssificatio, txtIType, txttPolicyNo, txtPremium});
}

void frmVehicle::attachKeys()
{
    // Enter (13) is handed to EnterToTab and then dropped by returning 0, so the field does not
    // handle it a second time; another key, say 65, comes back as 65. The lambda captures nothing
    // and is copied into the filters, which outlive this method.
    auto enterMovesOn = [](int key) {
        modMain::EnterToTab(key);
        return key == 13 ? 0 : key;
    };
    // This filter does not look at m_findLock, so a registration number can still be typed while
    // the lock is set.
    ui::attachKeyFilter(txtRegNo, [enterMovesOn](int key) { return enterMovesOn(modMain::UpperKey(key)); });
    // m_findLock is read at each key press, not when the filter is attached, so setting it takes
    // effect at once. While it is set, Enter is dropped as well and does not move on.
    for (QLineEdit* edit : {txtMake, txtModel, txtCasisNo, txtEngineNo, txtSize})
        ui::attachKeyFilter(edit, [this, enterMovesOn](int key) { return m_findLock ? 0 : enterMovesOn(key); });
    // NumericKeyFilter sees the key first, so Enter moves on only if that filter hands 13 back
    // unchanged.
    for (QLineEdit* edit : {txtValueonTheRoad, txtNoofTyres, txtPC})
        ui::attachKeyFilter(edit, [this, enterMovesOn](int key) {
            return m_findLock ? 0 : enterMovesOn(modMain::NumericKeyFilter(key));
        });
    ui::attachKeyFilter(txtPremium, [enterMovesOn](int key) { return enterMovesOn(modMain::NumericKeyFilter(key)); });
    ui::attachKeyFilter(txtInvoiceNo, enterMovesOn);
    // The two lists change only by a choice from them.
    for (QComboBox* list : {cmbRegNo, cmbPayable})
        ui::attachKeyFilter(list, [](int) { return 0; });
    // Enter looks up the typed supplier; text that yields no id is looked up as 0. If it is found
    // the focus moves on, otherwise the text is selected so that the next typing replaces it.
    // Enter is dropped in both cases.
    ui::attachKeyFilter(txtSupplierID, [this](int key) {
        if (key != 13)
            return key;
        if (FindSupplierName(ui::typedIdOf(txtSupplierID->text()).value_or(0))) {
            modMain::EnterToTab(13);
        } else {
            ui::MsgBox(QStringLiteral("Supplier Not Found"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                       QStringLiteral("Supplier"));
            txtSupplierID->selectAll();
        }
        return 0;
    });
    // A read-only box still takes focus and key presses, so Enter can load the vehicle whose id
    // stands here; it does not move on to the next field.
    ui::attachKeyFilter(txtVehicleID, [this](int key) {
        if (key != 13)
            return key;
        LoadVehicleById();
        return 0;
    });
}

} // namespace vehicles
