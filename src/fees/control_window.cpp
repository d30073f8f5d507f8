/*
 * Builds the dialog that lists the document-number settings and adds or deletes invoice settings
 * through ControlIds. An entry moves through fixed states: New opens the four mode buttons,
 * choosing one opens the boxes it needs, and Save or Cancel returns to the resting state. Which
 * widgets are enabled is the record of that state, so each handler has to leave them as the next
 * one expects. The chosen mode is held in m_prePostFix from the click until the save. After each
 * successful save or delete the grid is filled again from the database rather than patched.
 */
#include "fees/control_window.h"

#include "fees/control_ids.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "school_year/academic_year.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace fees {

namespace {

const QString kControlWindowTitle = QStringLiteral("CONTROL NUMBER GENERATION");
// The year's id travels in the first cell of each grid row under this role; deleting reads it back
// from there, since the cell's text is only the period.
constexpr int YearRole = Qt::UserRole;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    QPushButton* button = ui::makeCommandButton(name, caption, tip, parent);
    button->setMinimumWidth(80);
    return button;
}

QLineEdit* makeBox(QWidget* parent, const char* name, const QString& tip)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    return box;
}

// A NULL prefix or postfix reads 'NA' in the grid, while a stored empty text stays blank, so the
// two can be told apart.
QString shown(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NA") : value.toString();
}

} // namespace

frmControl::frmControl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmControl"));
    setWindowTitle(QStringLiteral("Control Form"));
    // The dialog frees itself when closed, so it must be created with new, and a pointer to it
    // must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* banner = new QFrame(this);
    ui::paintBanner(banner);
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->addWidget(ui::makeHeading(QStringLiteral("Label1"), QStringLiteral("Control Form"), banner, 1.4));

    auto* entry = new QGroupBox(this);
    auto* form = new QGridLayout(entry);
    const QStringList captions{QStringLiteral("None"), QStringLiteral("Prefix"), QStringLiteral("Postfix"),
                               QStringLiteral("Pre/PostFix")};
    const QStringList tips{QStringLiteral("Click to select none"), QStringLiteral("Click to select if Prefix"),
                           QStringLiteral("Click to select if Postfix"), QStringLiteral("Click to select Pre/PostFix")};
    // The button's position in optPS is also the value stored in nPrePostFix, so the captions, the
    // tips and this order must stay in step: 'Postfix' is index 2 and is saved as 2.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(captions.at(i), entry);
        option->setObjectName(QStringLiteral("optPS_%1").arg(i));
        option->setToolTip(tips.at(i));
        optPS << option;
        // The clicked signal comes from the user's click and not from setChecked, so ClearFields
        // can uncheck the buttons without running optPS_Click and opening the boxes again.
        connect(option, &QRadioButton::clicked, this, [this, i] { optPS_Click(i); });
    }
    auto* options = new QHBoxLayout;
    // Only the order on screen differs, with 'None' last; the indexes in optPS stay as they are.
    for (int i : {1, 2, 3, 0})
        options->addWidget(optPS.at(i));
    chkDtInc = new QCheckBox(QStringLiteral("Include Year? :"), entry);
    chkDtInc->setObjectName(QStringLiteral("chkDtInc"));
    chkDtInc->setLayoutDirection(Qt::RightToLeft);
    options->addSpacing(20);
    options->addWidget(chkDtInc);
    options->addStretch();
    form->addLayout(options, 0, 0, 1, 4);

    txtPrefix = makeBox(entry, "txtPrefix", QStringLiteral("Enter the Prefix Value"));
    txtPostfix = makeBox(entry, "txtPostfix", QStringLiteral("Enter the Postfix value"));
    ui::feedsColumn(txtPrefix, QStringLiteral("tblControlId"), QStringLiteral("vPreFixVal"));
    ui::feedsColumn(txtPostfix, QStringLiteral("tblControlId"), QStringLiteral("vPostFixVal"));
    txtStNum = makeBox(entry, "txtStNum", QStringLiteral("Enter the Starting Number"));
    txtLstIncNo = makeBox(entry, "txtLstIncNo", QStringLiteral("Enter the increment number"));
    // The number the next invoice carries: a BIGINT column, never below 0.
    ui::takesNumbers(txtLstIncNo, ui::NumberBox::wholeNumber(0, std::numeric_limits<qint64>::max() / 100));
    dcbCntrctType = new ui::LookupCombo(entry);
    dcbCntrctType->setObjectName(QStringLiteral("dcbCntrctType"));
    dcbCntrctType->setSource(modMain::gcnMain(), school_year::AcademicYears::ListQuery());
    // A failed read of the years is shown to the user and the window still opens. The selection
    // follows the filling because a year can only be selected once it is in the list.
    ui::runShowingFailure([this] { dcbCntrctType->refill(); }, kControlWindowTitle, ui::MsgIcon::Critical);
    if (!shell::selectSignedInYear(*dcbCntrctType))
        dcbCntrctType->setCurrentIndex(-1);
    // Each field takes two neighbouring grid columns, the caption at the given column and the box
    // at the next, so a row holds fields at columns 0 and 2.
    auto addField = [&](int row, int column, const QString& label, QWidget* box) {
        auto* caption = new QLabel(label, entry);
        caption->setBuddy(box);
        form->addWidget(caption, row, column);
        form->addWidget(box, row, column + 1);
    };
    addField(1, 0, QStringLiteral("Prefix Value"), txtPrefix);
    addField(1, 2, QStringLiteral("Postfix Value"), txtPostfix);
    addField(2, 0, QStringLiteral("Start Number"), txtStNum);
    addField(2, 2, QStringLiteral("Increment No."), txtLstIncNo);
    addField(3, 0, QStringLiteral("Year :"), dcbCntrctType);

    auto* gridBox = new QGroupBox(QStringLiteral("Control Number Details"), this);
    auto* gridLayout = new QVBoxLayout(gridBox);
    msfControl = new QTableWidget(0, 9, gridBox);
    msfControl->setObjectName(QStringLiteral("msfControl"));
    msfControl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfControl->setSelectionBehavior(QAbstractItemView::SelectRows);
    msfControl->setSelectionMode(QAbstractItemView::SingleSelection);
    msfControl->verticalHeader()->hide();
    msfControl->setMinimumSize(560, 180);
    gridLayout->addWidget(msfControl);

    auto* buttons = new QHBoxLayout;
    cmdNew = makeButton(this, "cmdNew", QStringLiteral("&New"), QStringLiteral("Click to add a NEW record"));
    cmdSave = makeButton(this, "cmdSave", QStringLiteral("&Save"), QStringLiteral("Click to SAVE the record"));
    cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("&Delete"), QStringLiteral("Click to DELETE current record"));
    cmdEdit = makeButton(this, "cmdEdit", QStringLiteral("&Edit"), QStringLiteral("Click to Edit the record"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"), QStringLiteral("Click to CANCEL the entry"));
    buttons->addStretch();
    for (QPushButton* button : {cmdNew, cmdSave, cmdDelete, cmdEdit, cmdCancel})
        buttons->addWidget(button);
    buttons->addStretch();
    connect(cmdNew, &QPushButton::clicked, this, &frmControl::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmControl::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmControl::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmControl::cmdCancel_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(entry);
    layout->addWidget(gridBox, 1);
    layout->addLayout(buttons);

    // Form_Load
    for (QWidget* control : std::initializer_list<QWidget*>{optPS.at(0), optPS.at(1), optPS.at(2), optPS.at(3), chkDtInc,
                                                            txtPrefix, txtPostfix, txtStNum, txtLstIncNo})
        control->setEnabled(false);
    // With Save and Cancel off, the window starts in its resting state, where New begins an entry
    // and Delete works on the grid.
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdEdit->setEnabled(false);
    LoadControlGrid();
}

// Empties the grid and fills it again from the database. The headings are set on each call as
// well, because the column widths are measured from them.
void frmControl::LoadControlGrid()
{
    msfControl->setRowCount(0);
    const QStringList headings{QStringLiteral("Year"), QStringLiteral("ModID"), QStringLiteral("Table Name"),
                               QStringLiteral("PrePostFix"), QStringLiteral("Prefix"), QStringLiteral("Postfix"),
                               QStringLiteral("DateInc."), QStringLiteral("StartNo."), QStringLiteral("NextInc.No.")};
    msfControl->setHorizontalHeaderLabels(headings);
    // Widths in twips, 15 to a pixel: 2000 gives 133 pixels and 750 gives 50. A width of 0 hides
    // its column, so the module and table name are filled in but not shown, and the cell positions
    // still match the headings.
    const int widths[] = {2000, 0, 0, 1000, 750, 750, 750, 750, 1000};
    for (int c = 0; c < 9; ++c) {
        msfControl->setColumnHidden(c, widths[c] == 0);
        // As wide as the twips ask, and never narrower than the heading.
        msfControl->setColumnWidth(c, std::max(widths[c] / 15, msfControl->horizontalHeader()->sectionSizeHint(c) + 8));
    }
    ui::runShowingFailure(
        [this] {
            // The whole list is read before the first row is inserted, so a failed read leaves the
            // grid empty rather than half filled.
            for (const ControlIds::Setting& s : ControlIds::All(modMain::gcnMain())) {
                const int row = msfControl->rowCount();
                msfControl->insertRow(row);
                const QStringList cells{s.yearText, s.moduleId, s.tableName, QString::number(s.prePostFix),
                                        shown(s.prefix), shown(s.postfix), QString::number(s.dateIncluded),
                                        s.startNo.toString(), QString::number(s.lastIncreNo)};
                for (int c = 0; c < cells.size(); ++c)
                    msfControl->setItem(row, c, ui::readOnlyCell(cells.at(c)));
                // The id is kept even when the year's text is empty.
                msfControl->item(row, 0)->setData(YearRole, s.yearId);
            }
        },
        kControlWindowTitle, ui::MsgIcon::Critical);
}

// Empties and closes the entry boxes and mode buttons, then makes New available. The year is only
// disabled and keeps its selection, so the next entry starts with the same year. Save, Cancel and
// Delete are left to the calling handler, as they differ between starting and ending an entry.
void frmControl::ClearFields()
{
    for (QLineEdit* box : {txtPrefix, txtPostfix, txtStNum, txtLstIncNo}) {
        box->clear();
        box->setEnabled(false);
    }
    for (QRadioButton* option : optPS) {
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is
        // lifted for the moment of clearing. Without this the last chosen mode would stay checked
        // in the next entry.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        option->setEnabled(false);
    }
    dcbCntrctType->setEnabled(false);
    // Enabled before it is given the focus, since a disabled button cannot take it.
    cmdNew->setEnabled(true);
    cmdNew->setFocus();
}

// Starts an entry with only the mode buttons open; the other boxes wait for optPS_Click, because
// the mode decides which of them apply.
void frmControl::cmdNew_Click()
{
    ClearFields();
    for (QRadioButton* option : optPS)
        option->setEnabled(true);
    // Must follow ClearFields, which enables New. Delete stays off during the entry until a save
    // or Cancel turns it on again.
    cmdNew->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdCancel->setEnabled(true);
    cmdSave->setEnabled(true);
}

// Opens the boxes that the chosen mode needs and remembers the mode for the save. The number
// boxes, the year and the year option apply to every mode.
void frmControl::optPS_Click(int index)
{
    for (QWidget* control : std::initializer_list<QWidget*>{txtStNum, txtLstIncNo, dcbCntrctType, chkDtInc})
        control->setEnabled(true);
    // A click has already checked the button; this keeps the buttons and m_prePostFix in agreement
    // when the method is called directly.
    optPS.at(index)->setChecked(true);
    m_prePostFix = index;
    // Mode 3 opens both boxes, mode 1 the prefix alone, mode 2 the postfix alone, and mode 0
    // neither.
    txtPrefix->setEnabled(index == 1 || index == 3);
    txtPostfix->setEnabled(index == 2 || index == 3);
    if (index == 2)
        txtPostfix->clear();
    // The cursor goes to the first box the mode needs: mode 0 to the start number, mode 2 to the
    // postfix, modes 1 and 3 to the prefix.
    QLineEdit* focus = index == 0 ? txtStNum : index == 2 ? txtPostfix : txtPrefix;
    focus->setFocus();
}

// Stops at the first failing check, so the user sees one message at a time. It must run before the
// save reads the boxes, as the save turns an unreadable increment number into 0.
bool frmControl::ValidateFields()
{
    // Returns false so that a check can show its message and leave the method in one statement.
    auto refuse = [](const QString& text, QWidget* control) {
        ui::MsgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, QStringLiteral("Insufficient Data"));
        // The box may still be closed. When Save is pressed right after New, no mode is chosen,
        // the mode checks pass, and the empty start number is refused while its box is disabled,
        // so the focus stays where it is.
        if (control->isEnabled())
            control->setFocus();
        return false;
    };
    const bool prefixChosen = optPS.at(1)->isChecked();
    const bool postfixChosen = optPS.at(2)->isChecked();
    const bool bothChosen = optPS.at(3)->isChecked();
    if (prefixChosen && txtPrefix->text().isEmpty())
        return refuse(QStringLiteral("Prefix cannot be blank"), txtPrefix);
    if (postfixChosen && txtPostfix->text().isEmpty())
        return refuse(QStringLiteral("Postfix cannot be blank"), txtPostfix);
    if (bothChosen && (txtPrefix->text().isEmpty() || txtPostfix->text().isEmpty()))
        return refuse(QStringLiteral("Prefix/Postfix cannot be blank"), txtPrefix);
    if (txtStNum->text().isEmpty())
        return refuse(QStringLiteral("Starting number cannot be blank"), txtStNum);
    if (dcbCntrctType->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Year cannot be blank"), dcbCntrctType);
    if (txtLstIncNo->text().isEmpty())
        return refuse(QStringLiteral("Last increment number cannot be blank"), txtLstIncNo);
    // The start number is checked by the record as it is stored.
    if (const QString refusal = ui::typedNumberRefusal(txtLstIncNo); !refusal.isEmpty())
        return refuse(refusal, txtLstIncNo);
    return true;
}

// Nothing is changed in the window until the row is stored. The start number goes over as text,
// and a refusal by AddInvoiceSetting, for '12a' say, is shown in the same way as a database
// failure.
void frmControl::cmdSave_Click()
{
    if (!ValidateFields())
        return;
    const bool saved = ui::runShowingFailure(
        [this] {
            ControlIds::AddInvoiceSetting(modMain::gcnMain(), dcbCntrctType->currentId().toInt(), m_prePostFix,
                                          txtPrefix->text().trimmed(), txtPostfix->text().trimmed(),
                                          chkDtInc->isChecked() ? 1 : 0, txtStNum->text().trimmed(),
                                          ui::wholeNumberOf(txtLstIncNo->text()).value_or(0));
        },
        kControlWindowTitle, ui::MsgIcon::Critical);
    // After a failure the boxes keep what was typed and Save stays on, so the entry can be
    // corrected and sent again.
    if (!saved)
        return;
    // The new row is shown and the boxes are cleared before the message, so the window behind it
    // already shows the result.
    LoadControlGrid();
    ClearFields();
    ui::MsgBox(QStringLiteral("Record Saved Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kControlWindowTitle);
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdNew->setEnabled(true);
    cmdDelete->setEnabled(true);
}

// Works on the year of the current row rather than on the row alone: when a year has three
// invoicing rows, choosing one of them and answering Yes deletes all three.
void frmControl::cmdDelete_Click()
{
    // The current row is -1 when no row is current, as in an empty grid; the cell is then not
    // asked for and the message below is shown.
    const int row = msfControl->currentRow();
    const QTableWidgetItem* year = row >= 0 ? msfControl->item(row, 0) : nullptr;
    if (!year || year->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("There are no records to delete"), ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        return;
    }
    // Any answer other than Yes leaves the rows alone.
    if (ui::MsgBox(QStringLiteral("Do you want to delete the record with  Control ID - ") + year->text(),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, QStringLiteral("Confirm Delete"))
        != ui::MsgAnswer::Yes)
        return;
    // Taken from the cell before the deletion, because filling the grid again destroys its items.
    const int yearId = year->data(YearRole).toInt();
    if (!ui::runShowingFailure([yearId] { ControlIds::DeleteYear(modMain::gcnMain(), yearId); }, kControlWindowTitle,
                               ui::MsgIcon::Critical))
        return;
    LoadControlGrid();
    ui::MsgBox(QStringLiteral("Record Deleted Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kControlWindowTitle);
}

// Gives up the entry without touching the database or the grid, and leaves the buttons as they are
// after a successful save.
void frmControl::cmdCancel_Click()
{
    ClearFields();
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdDelete->setEnabled(true);
    cmdNew->setEnabled(true);
}

} // namespace fees

#include "moc_control_window.cpp"
