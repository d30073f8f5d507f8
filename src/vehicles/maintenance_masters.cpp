/*
 * One window that maintains any of three small lists: work types, spare parts or workshops. What
 * differs between them is held in a MaintenanceMaster, made by one of the three functions at the
 * end: table, columns, labels, limits, prompts and the list to reload on closing. The constructor
 * builds the boxes from it, hands the table to the ui::MasterForm base and goes to the initial
 * position; the other methods move values between a row and the boxes. Box 0 holds the id and box
 * i the text column i - 1, a shift that runs through all the code.
 */
#include "vehicles/maintenance_masters.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_link.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "platform/db/id_limits.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace vehicles {

namespace {

const QString kFlagColumn = QStringLiteral("nFlag");

} // namespace

MaintenanceMasterForm::MaintenanceMasterForm(MaintenanceMaster master, QWidget* parent)
    : ui::MasterForm(parent), m_master(std::move(master))
{
    setObjectName(m_master.windowName);
    setWindowTitle(m_master.caption);
    // Closing unloads the window, which also ends the modal dialog that holds it.
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(m_master.heading, body());
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont headingFont = Label1->font();
    headingFont.setPointSize(12);
    headingFont.setBold(true);
    Label1->setFont(headingFont);
    Label1->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout;
    for (int i = 0; i < boxCount(); ++i) {
        lblDegree[i] = new QLabel(m_master.labels.value(i), body());
        lblDegree[i]->setObjectName(QStringLiteral("lblDegree%1").arg(i));
        lblDegree[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Limits skip the id, hence i - 1: for workshops, box 2 is the address and takes the
        // second limit, 250. A limit of 0, or one missing from the list, sets none here.
        const int limit = i > 0 ? m_master.limits.value(i - 1) : 0;
        // A multiLineBox of 0 means that there is none, as box 0 is the id. For the multi-line
        // index txtFields[i] is not filled, and the box helpers below go by that null pointer to
        // reach txtLines.
        if (i > 0 && i == m_master.multiLineBox) {
            txtLines = new QPlainTextEdit(body());
            txtLines->setObjectName(QStringLiteral("txtFields%1").arg(i));
            txtLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // Tab moves on to the next box instead of being typed into the text.
            txtLines->setTabChangesFocus(true);
            txtLines->setMaximumHeight(70);
            if (limit > 0)
                connect(txtLines, &QPlainTextEdit::textChanged, this, [this, limit] {
                    // A QPlainTextEdit has no maximum length of its own, so the text is cut after
                    // each change: 251 characters become 250. Setting the text fires this signal
                    // again, but by then it fits and nothing more happens.
                    const QString text = txtLines->toPlainText();
                    if (text.size() > limit)
                        txtLines->setPlainText(text.left(limit));
                });
        } else {
            txtFields[i] = new QLineEdit(body());
            txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
            if (limit > 0)
                txtFields[i]->setMaxLength(limit);
        }
        // The boxes start locked; setEntryMode opens them for typing.
        setBoxReadOnly(i, true);
        grid->addWidget(lblDegree[i], i, 0, Qt::AlignTop);
        grid->addWidget(box(i), i, 1);
    }
    // The id is made by the window, never typed.
    txtFields[0]->setEnabled(false);
    txtFields[0]->setMaximumWidth(90);
    txtFields[1]->setMinimumWidth(240);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    if (m_master.hasRoutineFlag) {
        Frame1 = new QGroupBox(QStringLiteral("Routine / Not Routine"), body());
        Frame1->setObjectName(QStringLiteral("Frame1"));
        Option1 = new QRadioButton(QStringLiteral("Routine"), Frame1);
        Option1->setObjectName(QStringLiteral("Option1"));
        Option2 = new QRadioButton(QStringLiteral("Not Routine"), Frame1);
        Option2->setObjectName(QStringLiteral("Option2"));
        Option1->setChecked(true);
        auto* options = new QHBoxLayout(Frame1);
        options->addWidget(Option1);
        options->addWidget(Option2);
        Frame1->setEnabled(false);
        layout->addWidget(Frame1);
    }
    layout->addStretch();

    // The captions match the buttons below by position, so both lists must keep the same order.
    const char* captions[6] = {"&Add", "&Edit", "&Delete", "&Update", "&Cancel", "Cl&ose"};
    const QList<QPushButton*> buttons{cmdAdd, cmdEdit, cmdDelete, cmdUpdate, cmdCancel, cmdClose};
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(QString::fromLatin1(captions[i]));

    setIdBox(txtFields[0]);
    // The key comes first, then the text columns and, for work types, the flag. showRow reads the
    // row by these names, so each column it shows must be listed here.
    QStringList columns{m_master.keyColumn};
    columns += m_master.textColumns;
    if (m_master.hasRoutineFlag)
        columns << kFlagColumn;
    setTable(modMain::gcnMain(), m_master.table, m_master.keyColumn, columns);
    for (int i = 1; i < boxCount(); ++i)
        ui::feedsColumn(box(i), m_master.table, m_master.textColumns.value(i - 1));
    ui::NavigatorBehaviour behaviour;
    behaviour.largestId = db::kLargestSmallId;
    behaviour.endOfListTitle = m_master.table;
    behaviour.reloadAfterInsert = true;
    behaviour.hidesUnusableButtons = true;
    setBehaviour(behaviour);
    resize(460, m_master.hasRoutineFlag ? 280 : 220);
    ui::centerInClientArea(this);
    // An exception leaving the constructor would mean no window at all. Caught here, the error is
    // shown and the window still opens.
    try {
        InitialPosition();
    } catch (const std::exception& error) {
        showError(error);
    }
    // Enter in the box before the multi-line one moves into it, and the 0 returned swallows the
    // key. For workshops that is from Name to Address. The test is for more than 1 because the box
    // before box 1 is the disabled id.
    if (m_master.multiLineBox > 1) {
        const int next = m_master.multiLineBox;
        ui::attachKeyFilter(txtFields[next - 1], [this, next](int key) {
            if (key != 13)
                return key;
            box(next)->setFocus();
            return 0;
        });
    }
}

// One of the two kinds of box exists at each index, and the null pointer in txtFields tells which.
// The index must be below boxCount().
QWidget* MaintenanceMasterForm::box(int index) const
{
    return txtFields[index] ? static_cast<QWidget*>(txtFields[index]) : static_cast<QWidget*>(txtLines);
}

QString MaintenanceMasterForm::boxText(int index) const
{
    return txtFields[index] ? txtFields[index]->text() : txtLines->toPlainText();
}

void MaintenanceMasterForm::setBoxText(int index, const QString& text)
{
    if (txtFields[index])
        txtFields[index]->setText(text);
    else
        txtLines->setPlainText(text);
}

void MaintenanceMasterForm::setBoxReadOnly(int index, bool readOnly)
{
    if (txtFields[index])
        txtFields[index]->setReadOnly(readOnly);
    else
        txtLines->setReadOnly(readOnly);
}

// A flag other than 1, an empty one included, selects Not Routine.
void MaintenanceMasterForm::showRow(const QSqlRecord& row)
{
    txtFields[0]->setText(row.value(m_master.keyColumn).toString());
    for (int i = 1; i < boxCount(); ++i)
        setBoxText(i, row.value(m_master.textColumns.at(i - 1)).toString());
    if (m_master.hasRoutineFlag)
        (row.value(kFlagColumn).toInt() == 1 ? Option1 : Option2)->setChecked(true);
}

// The id box is left alone here; clearRow empties it as well.
void MaintenanceMasterForm::clearForNew()
{
    // A new work type keeps the option of the row shown before.
    for (int i = 1; i < boxCount(); ++i)
        setBoxText(i, QString());
}

void MaintenanceMasterForm::clearRow()
{
    txtFields[0]->clear();
    clearForNew();
}

// The id stays locked in both modes. Frame1 exists only for a master with the routine flag, so it
// is tested before use.
void MaintenanceMasterForm::setEntryMode(bool entry)
{
    for (int i = 1; i < boxCount(); ++i)
        setBoxReadOnly(i, !entry);
    if (Frame1)
        Frame1->setEnabled(entry);
    if (entry)
        txtFields[1]->setFocus();
}

// Returns false when nothing was written. Only the first text box is required; the workshop's
// address and phone may stay empty.
bool MaintenanceMasterForm::saveRow()
{
    if (txtFields[1]->text().isEmpty()) {
        ui::MsgBox(m_master.blankPrompt, ui::MsgButtons::Ok, ui::MsgIcon::None, m_master.blankTitle);
        // Keeps the boxes open and puts the cursor back in the one that must be filled.
        setEntryMode(true);
        return false;
    }
    // Columns and values are filled in step, because they are paired by position. A workshop gives
    // four pairs: the id shown, the name, the address and the phone.
    QStringList columns{m_master.keyColumn};
    QVariantList values{shownId()};
    for (int i = 1; i < boxCount(); ++i) {
        columns << m_master.textColumns.at(i - 1);
        values << boxText(i);
    }
    if (m_master.hasRoutineFlag) {
        columns << kFlagColumn;
        values << (Option1->isChecked() ? 1 : 0);
    }
    writeShownRow(columns, values);
    return true;
}

// The message is the same whatever the cause; the error's own text is not shown.
void MaintenanceMasterForm::saveFailed(const std::exception& error)
{
    (void)error;
    ui::MsgBox(QStringLiteral("Unable to Update the Record"));
}

void MaintenanceMasterForm::closeEvent(QCloseEvent* event)
{
    // The maintenance window's list follows what was changed here.
    ui::runShowingFailure([this] {
        // Without an open maintenance window there is no list to reload. `reload` points to a
        // virtual method of MaintenanceLists, so the call reaches the window's own version. It
        // runs on each close, whether or not a row was changed.
        if (MaintenanceLists* lists = ui::openLink<MaintenanceLists>(QStringLiteral("frmMaintain")))
            (lists->*m_master.reload)();
    });
    ui::MasterForm::closeEvent(event);
}

// The values are matched to the fields of MaintenanceMaster by position, here and in the two
// functions below, so a field added or moved there must be followed in all three. This is the one
// master with the routine flag.
MaintenanceMaster workTypesMaster()
{
    return {QStringLiteral("frmWorkTypes"), QStringLiteral("Vehicle Maintenances"),
            QStringLiteral("M A I N T E N A N C E S"), QStringLiteral("VehicleWorks"),
            QStringLiteral("nworkId"), {QStringLiteral("tDescription")},
            {QStringLiteral("ID :"), QStringLiteral("Work :")}, {0},
            QStringLiteral("Enter what kind of Work"), QStringLiteral("Work?"), true, 0,
            &MaintenanceLists::LoadWorkTypes};
}

MaintenanceMaster sparePartsMaster()
{
    return {QStringLiteral("frmSpare"), QStringLiteral("Vehicle Spare Parts"),
            QStringLiteral("S P A R E   P A R T S"), QStringLiteral("SpareParts"),
            QStringLiteral("nSpareId"), {QStringLiteral("tDescription")},
            {QStringLiteral("Spare Part ID :"), QStringLiteral("Spare Part :")}, {0},
            QStringLiteral("Enter Spare Part"), QString(), false, 0,
            &MaintenanceLists::LoadSpareParts};
}

// The labels number one more than the text columns, since the first belongs to the id. The 2 after
// the flag makes the address the multi-line box.
MaintenanceMaster workshopMaster()
{
    return {QStringLiteral("frmWorkshop"), QStringLiteral("Workshop Details"),
            QStringLiteral("W O R K S H O P"), QStringLiteral("Workshop"),
            QStringLiteral("nWorkshopId"),
            {QStringLiteral("tName"), QStringLiteral("tAddr"), QStringLiteral("tPhone")},
            {QStringLiteral("ID :"), QStringLiteral("Name :"), QStringLiteral("Address :"),
             QStringLiteral("Phone :")},
            {45, 250, 25}, QStringLiteral("Enter Workshop Name"), QString(), false, 2,
            &MaintenanceLists::LoadWorkshop};
}

} // namespace vehicles

#include "moc_maintenance_masters.cpp"
