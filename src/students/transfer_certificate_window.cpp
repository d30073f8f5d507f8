/*
 * Runs the window where students are gathered into a grid, marked, and given transfer
 * certificates. Rows come from the class's candidates, from a single picked student or from
 * certificates already issued, and all of them go in through addRow. LeavingControls supplies the
 * class, the division and the buttons, and calls back into the window to save, print and clear.
 * The grid's cells hold the work between loading and saving: the save reads each row back from
 * them, while the printout is selected from the stored certificates by issue date.
 */
#include "students/transfer_certificate_window.h"

#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/signed_in_year.h"
#include "students/class_roll.h"
#include "students/student_window_parts.h"
#include "students/transfer_certificates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kTransferCertificateWindowTitle = QStringLiteral("TRANSFER CERTIFICATE");

// The named members must stay in the order in which LeavingSettings declares them, or this does
// not compile. Members left out keep their defaults.
LeavingSettings transferSettings()
{
    return {
        .windowName = QStringLiteral("FrmTransfer"),
        .caption = QStringLiteral("Transfer Certificate"),
        .heading = QStringLiteral("TRANSFER CERTIFICATE"),
        .headingFrameName = QStringLiteral("picHeader"),
        .headingLabelName = QStringLiteral("lblZone"),
        .messageTitle = kTransferCertificateWindowTitle,
        .failureTitle = kTransferCertificateWindowTitle,
        .noStudentsTitle = kTransferCertificateWindowTitle,
        .hasPrint = true,
        .buttonsIncludeExit = true,
        .activeStudentsOnly = true,
    };
}

// The order is that of the grid's columns, so the headings, the widths and the texts in addRow
// must change along with it.
enum CertificateColumn { CertSerialColumn, CertAdmnNoColumn, CertRollNoColumn, CertNameColumn, CertSelectColumn };

} // namespace

FrmTransfer::FrmTransfer(QWidget* parent) : QWidget(parent), rptTC(modMain::gcnMain())
{
    // The callbacks reach txtStudent and mfgTC through this at the time they run, since both are
    // still null at this point. The object itself has to come first because the layout below uses
    // its labels, its field grid and cmdList.
    leaving = new LeavingControls(this, transferSettings(), cmdOprn,
                                  {.rollBox = [this] { return txtStudent; },
                                   .clearEntry = [this] { ClearEntry(); },
                                   .saveEntry = [this] { IssueTransferCertificates(); },
                                   .printEntry = [this] { PrintTransferCertificate(); },
                                   .studentPicked = [this](const PickedStudent& student) { studentPicked(student); },
                                   .setEditing = [this](bool editing) { mfgTC->setEnabled(editing); },
                                   .afterCancel = [this] { mfgTC->setRowCount(0); }});
    dtpTCIssDt = makeDatePicker(this, QStringLiteral("dtpTCIssDt"));
    txtStudent = new QLineEdit(this);
    txtStudent->setObjectName(QStringLiteral("txtStudent"));
    chkSelectAll = new QCheckBox(QStringLiteral("Select All"), this);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    cmdSearch = ui::makeCommandButton("cmdSearch", QStringLiteral("Search"), QStringLiteral("Click to Search"), this);
    txtTCNo = new QLineEdit(this);
    txtTCNo->setObjectName(QStringLiteral("txtTCNo"));
    mfgTC = new QTableWidget(this);
    mfgTC->setObjectName(QStringLiteral("mfgTC"));
    mfgTC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mfgTC->setSelectionMode(QAbstractItemView::SingleSelection);
    mfgTC->verticalHeader()->hide();
    mfgTC->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);

    QGridLayout* fields = leaving->makeFieldGrid();
    fields->addWidget(leaving->fieldLabel("Issue Date :"), 0, 4);
    fields->addWidget(dtpTCIssDt, 0, 5);
    fields->addWidget(leaving->fieldLabel("Student :"), 1, 0);
    auto* studentRow = new QHBoxLayout;
    studentRow->addWidget(txtStudent, 1);
    studentRow->addWidget(leaving->cmdList);
    fields->addLayout(studentRow, 1, 1);
    fields->addWidget(chkSelectAll, 1, 2, 1, 2);
    fields->addWidget(cmdSearch, 1, 4);
    fields->addWidget(leaving->fieldLabel("Transfer Certificate No.:"), 2, 0, 1, 2);
    fields->addWidget(txtTCNo, 2, 2, 1, 2);
    fields->addWidget(mfgTC, 3, 0, 1, 6);
    // Spare width goes to columns 1 and 5, and spare height to row 3, where the grid spans all six
    // columns.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(5, 1);
    fields->setRowStretch(3, 1);
    leaving->finishLayout(fields);

    // clicked fires for the user's click but not for setChecked, so ticking the box from code
    // loads nothing.
    connect(chkSelectAll, &QCheckBox::clicked, this, [this] { chkSelectAll_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(mfgTC, &QTableWidget::cellClicked, this, [this](int row, int column) { mfgTC_Click(row, column); });
    // Only the user's typing counts; emptying the box from code changes nothing.
    connect(txtTCNo, &QLineEdit::textEdited, this, [this] { txtTCNo_Change(); });

    // Comes last because it clears the text boxes, sets up the grid and fills in the date, which
    // all have to exist by then.
    Form_Load();
}

void FrmTransfer::Form_Load()
{
    ui::BusyPointer busy;
    leaving->clearClass();
    CenterForm();
    ClearEntry();
    leaving->SetButtons(ui::EntryMode::Browsing);
    SetGridHeadings();
    dtpTCIssDt->setDate(shell::proposedDate());
}

void FrmTransfer::CenterForm()
{
    // The size is set before centring, since the centred position depends on it. At 96 dpi this is
    // 600 by 440 pixels.
    resize(twipsToPixels(this, 9000), twipsToPixels(this, 6600));
    ui::centerInClientArea(this);
}

void FrmTransfer::SetGridHeadings()
{
    // clear() drops the cells and headings but keeps the row count, so the rows are removed
    // separately. The labels go only to columns that exist, so the column count is set before
    // them, and the widths follow because setColumnTwips measures the headings.
    mfgTC->clear();
    mfgTC->setRowCount(0);
    mfgTC->setColumnCount(5);
    mfgTC->setHorizontalHeaderLabels({QStringLiteral("SNo."), QStringLiteral("Admission No."), QStringLiteral("Roll No."),
                                      QStringLiteral("Name"), QStringLiteral("Select(Y/N)?")});
    // In twips, one per column in grid order: at 96 dpi 750 is 50 pixels and 3500 is 233, unless
    // the heading needs more.
    const int widths[5] = {750, 1000, 750, 3500, 1000};
    for (int column = 0; column < 5; ++column)
        setColumnTwips(column, widths[column]);
}

void FrmTransfer::setColumnTwips(int column, int twips)
{
    // Never narrower than the column's heading.
    mfgTC->setColumnWidth(column, qMax(twipsToPixels(this, twips), mfgTC->horizontalHeader()->sectionSizeHint(column)));
}

void FrmTransfer::ClearEntry()
{
    txtTCNo->clear();
    txtStudent->clear();
    txtTCNo->setEnabled(true);
}

void FrmTransfer::txtTCNo_Change()
{
    // A typed certificate number may be printed before it is saved.
    leaving->SetButtons(ui::EntryMode::Editing, true);
}

void FrmTransfer::addRow(const QString& admnNo, const QString& rollNo, const QString& name, const QString& select,
                         const QString& firstName)
{
    // The number continues from the text of the last row, not from the row count: after a row
    // showing 7 comes 8. An empty grid, a missing cell or a text that is no positive number starts
    // again at 1.
    int serial = 1;
    if (const int rows = mfgTC->rowCount(); rows > 0) {
        const QTableWidgetItem* above = mfgTC->item(rows - 1, CertSerialColumn);
        const int previous = above ? above->text().toInt() : 0;
        serial = previous > 0 ? previous + 1 : 1;
    }
    const int row = mfgTC->rowCount();
    mfgTC->insertRow(row);
    const QString texts[5] = {QString::number(serial), admnNo, rollNo, name, select};
    for (int column = 0; column < 5; ++column)
        mfgTC->setItem(row, column, new QTableWidgetItem(texts[column]));
    // The first name travels unseen on the admission number's cell, and the save reads it from
    // there under the same role. This must follow the loop above, because the new row has no cells
    // before it.
    mfgTC->item(row, CertAdmnNoColumn)->setData(Qt::UserRole, firstName);
}

void FrmTransfer::chkSelectAll_Click()
{
    // The click that unticks the box ends here too, so the rows already loaded stay.
    if (leaving->className().isEmpty() || leaving->divisionText().isEmpty() || !chkSelectAll->isChecked())
        return;
    try {
        const db::BoundQuery students =
            transferCandidatesQuery(modMain::gcnMain(), leaving->classId(), leaving->divisionText(), modMain::gnYearId);
        QSqlQuery query = modMain::gcnMain().exec(students.sql, students.params);
        // The grid is emptied only when the first student arrives, so a class without candidates
        // leaves the present rows standing.
        bool first = true;
        while (query.next()) {
            if (first) {
                mfgTC->setRowCount(0);
                first = false;
            }
            // Students come in with an empty select cell, which the save treats as unmarked. A
            // null roll number is shown as an empty text.
            addRow(query.value(0).toString(), query.value(5).isNull() ? QString() : query.value(5).toString(),
                   query.value(1).toString(), QString(), query.value(6).toString());
            // Once students are loaded, the roll number column has 1500 twips instead of 750 and
            // the name 3000 instead of 3500.
            setColumnTwips(CertRollNoColumn, 1500);
            setColumnTwips(CertNameColumn, 3000);
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, leaving->settings().failureTitle, MsgIcon::Critical);
    }
}

// The student is added unmarked below the rows already there. Picked and marked twice, he still
// gets one certificate, because the first row takes him off the roll and the second is then passed
// over.
void FrmTransfer::studentPicked(const PickedStudent& student)
{
    addRow(student.admnNo, student.rollNo, student.name, QString(), student.firstName);
}

void FrmTransfer::cmdSearch_Click()
{
    try {
        if (leaving->className().isEmpty() || leaving->divisionText().isEmpty() || !dtpTCIssDt->date().isValid()) {
            MsgBox(QStringLiteral("No details found for the selected Class, Division and Issue Date"), MsgButtons::Ok,
                   MsgIcon::Critical, kTransferCertificateWindowTitle);
            return;
        }
        // Certificates already issued are added below the present rows and shown with Y. The query
        // yields just three columns, so these rows carry no first name.
        const db::BoundQuery issued = issuedCertificatesQuery(leaving->classId(), leaving->divisionText(), dtpTCIssDt->date());
        QSqlQuery query = modMain::gcnMain().exec(issued.sql, issued.params);
        while (query.next())
            addRow(query.value(0).toString(), query.value(1).isNull() ? QString() : query.value(1).toString(),
                   query.value(2).toString(), QStringLiteral("Y"));
    } catch (const std::exception& error) {
        ui::showFailure(error, leaving->settings().failureTitle, MsgIcon::Critical);
    }
}

void FrmTransfer::mfgTC_Click(int row, int column)
{
    // Marks can change only while the Save button is enabled, and only by a click in the last
    // column. The button's state thus serves as the test for editing.
    if (mfgTC->rowCount() == 0 || !cmdOprn.saveButton()->isEnabled() || column != CertSelectColumn || row < 0)
        return;
    QTableWidgetItem* cell = mfgTC->item(row, CertSelectColumn);
    if (!cell) {
        cell = new QTableWidgetItem;
        mfgTC->setItem(row, CertSelectColumn, cell);
    }
    // An empty cell turns to Y, Y to N, and N back to Y. The save looks for exactly Y, so N and
    // empty mean the same to it.
    cell->setText(cell->text() == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
}

void FrmTransfer::IssueTransferCertificates()
{
    if (mfgTC->rowCount() == 0) {
        MsgBox(QStringLiteral("There are no records to SAVE"), MsgButtons::Ok, MsgIcon::Critical, kTransferCertificateWindowTitle);
        return;
    }
    // One class and division are recorded on every certificate of the run, also for students who
    // were picked singly, so both must be chosen.
    if (leaving->className().isEmpty() || leaving->divisionText().isEmpty()) {
        MsgBox(QStringLiteral("Select the Class and Division the students leave from"), MsgButtons::Ok,
               MsgIcon::Critical, kTransferCertificateWindowTitle);
        return;
    }
    // Every row is handed over, marked or not; the issuing function skips the unmarked ones
    // itself.
    QVector<CertificateRow> rows;
    for (int row = 0; row < mfgTC->rowCount(); ++row) {
        // A cell that was never set reads as an empty text, so a missing select cell counts as
        // unmarked.
        const auto text = [this, row](int column) {
            const QTableWidgetItem* cell = mfgTC->item(row, column);
            return cell ? cell->text() : QString();
        };
        const QTableWidgetItem* admnNo = mfgTC->item(row, CertAdmnNoColumn);
        rows.append({text(CertAdmnNoColumn), text(CertRollNoColumn), text(CertSelectColumn) == QLatin1String("Y"),
                     admnNo ? admnNo->data(Qt::UserRole).toString() : QString()});
    }
    try {
        // The namespace has to be written out: inside the class the plain name finds this member
        // function, which hides the free one.
        students::IssueTransferCertificates(modMain::gcnMain(), rows, leaving->classId(), leaving->divisionText(), dtpTCIssDt->date(),
                                            modMain::gnYearId);
    } catch (const std::exception& error) {
        // The issue runs in one transaction, so after a failure no certificate of the run is
        // stored. The grid keeps its rows and marks for another try.
        ui::showFailure(error, leaving->settings().failureTitle, MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("Data saved successfully"), MsgButtons::Ok, MsgIcon::Information, kTransferCertificateWindowTitle);
}

void FrmTransfer::PrintTransferCertificate()
{
    const QDate issued = dtpTCIssDt->date();
    rptTC.reset();
    rptTC.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptTC.rpt")));
    // Every certificate of the issue date, whatever its class.
    rptTC.setSelectionFormula(QStringLiteral("{TransferCertificateDetails.dDateOfIssue} = date(%1,%2,%3)")
                                  .arg(issued.year())
                                  .arg(issued.month())
                                  .arg(issued.day()));
    shell::launchReport(rptTC, kTransferCertificateWindowTitle);
}

} // namespace students

#include "moc_transfer_certificate_window.cpp"
