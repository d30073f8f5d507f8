/*
 * Lets the user tick students or medical items and launches the medical report of one kind for
 * them. Form_Load supplies the kind and has to run before the dialog is used, because the
 * constructor only builds empty controls. On the student side a class choice refills the divisions
 * and a division choice refills the tick list, while the item side empties both combos and lists
 * the kind's items in the same tick list. Printing passes the ticked keys to the report code
 * first, then starts the report with the session id of the same connection.
 */
#include "medical/medical_report_window.h"

#include "academic/class_year_tables.h"
#include "medical/medical_reports.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_control.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace medical {

namespace {

const QString kMedicalReportWindowTitle = QStringLiteral("MEDICAL RECORD");

QVector<QPair<QString, QString>> readRows(const db::BoundQuery& query)
{
    return reports::pairs(modMain::gcnMain(), query);
}

} // namespace

frmRptMedical::frmRptMedical(QWidget* parent)
    : QDialog(parent), rptMed(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    setObjectName(QStringLiteral("frmRptMedical"));
    setWindowTitle(QStringLiteral("Medical Report"));

    Frame1 = new QGroupBox(QStringLiteral("Select Criteria"), this);
    optStudents = new QRadioButton(QStringLiteral("Students"), Frame1);
    optStudents->setObjectName(QStringLiteral("optStudents"));
    optMedical = new QRadioButton(Frame1);
    optMedical->setObjectName(QStringLiteral("optMedical"));
    cmbClass = new QComboBox(Frame1);
    cmbClass->setObjectName(QStringLiteral("cmbClass"));
    cmbDivision = new QComboBox(Frame1);
    cmbDivision->setObjectName(QStringLiteral("cmbDivision"));
    auto* criteria = new QGridLayout(Frame1);
    criteria->addWidget(optStudents, 0, 0);
    criteria->addWidget(optMedical, 0, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Class"), Frame1), 1, 0);
    criteria->addWidget(cmbClass, 1, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Div"), Frame1), 1, 2);
    criteria->addWidget(cmbDivision, 1, 3);

    Frame2 = new QGroupBox(this);
    // Has to run before the layouts below, which place lvwItems and optSelect; nothing else in the
    // constructor sets them.
    makeTickList(Frame2, this);
    auto* list = new QVBoxLayout(Frame2);
    list->addWidget(lvwItems);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(optSelect[0]);
    buttons->addWidget(optSelect[1]);
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    layout->addLayout(buttons);
    resize(460, 480);

    connect(optStudents, &QRadioButton::clicked, this, &frmRptMedical::optStudents_Click);
    connect(optMedical, &QRadioButton::clicked, this, &frmRptMedical::optMedical_Click);
    // The activated signal comes from a user's choice only, so clearing, filling or preselecting
    // the combos in code does not run these handlers.
    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });
    connect(cmbDivision, &QComboBox::activated, this, [this] { cmbDivision_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmRptMedical::cmdprint_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        // Closing ends the window; the next opening builds it afresh.
        reject();
        // Deletion waits for the event loop, so the dialog and its button outlive the click
        // handler still running.
        deleteLater();
    });
}

// Defined here because destroying rptMed needs the complete ReportControl type.
frmRptMedical::~frmRptMedical() = default;

void frmRptMedical::Form_Load(const QString& kind)
{
    m_kind = kind;
    lvwItems->clear();
    cmbClass->clear();
    cmbDivision->clear();
    LoadOptLabel();
    optStudents->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to fill the lists.
    optStudents_Click();
}

void frmRptMedical::LoadOptLabel()
{
    optMedical->setText(m_kind);
    // For a kind without items the choice is hidden, which leaves printing by student only.
    optMedical->setVisible(reports::hasItems(m_kind));
}

void frmRptMedical::optStudents_Click()
{
    clearSelectOptions();
    LoadClass();
    if (cmbClass->count() > 0) {
        cmbClass->setCurrentIndex(0);
        // Index 0 is the "<All>" entry, so opening the window or returning to Students lists all
        // students.
        cmbClass_Click();
    }
}

void frmRptMedical::LoadClass()
{
    const QVector<QPair<QString, QString>> classes = readRows(reports::classesQuery());
    cmbClass->clear();
    cmbClass->addItem(QStringLiteral("<All>"));
    for (const auto& row : classes)
        cmbClass->addItem(row.second, row.first.toInt());
}

void frmRptMedical::cmbClass_Click()
{
    // Emptied first because a class without divisions never reaches LoadStudents, and the previous
    // class's students would otherwise stay listed.
    lvwItems->clear();
    LoadDivision();
    if (cmbDivision->count() > 0) {
        cmbDivision->setCurrentIndex(0);
        cmbDivision_Click();
    }
    // Comes last, after any division's students have been listed.
    if (cmbClass->currentText() == QLatin1String("<All>"))
        LoadAllStudents();
}

void frmRptMedical::LoadDivision()
{
    cmbDivision->clear();
    for (const auto& row : readRows(academic::divisionNamesOfAnyYearQuery(cmbClass->currentText())))
        cmbDivision->addItem(row.first);
}

void frmRptMedical::cmbDivision_Click()
{
    LoadStudents();
}

void frmRptMedical::LoadStudents()
{
    ui::BusyPointer busy;
    db::BoundQuery query = reports::classStudentsQuery();
    // The values are positional: class name, division name, year id.
    query.params = {cmbClass->currentText(), cmbDivision->currentText(), modMain::gnYearId};
    listTickRows({QStringLiteral("AdmnNo"), QStringLiteral("Name")}, readRows(query));
}

void frmRptMedical::LoadAllStudents()
{
    ui::BusyPointer busy;
    listTickRows({QStringLiteral("AdmnNo"), QStringLiteral("Name")}, readRows(reports::allStudentsQuery()));
}

void frmRptMedical::optMedical_Click()
{
    clearSelectOptions();
    cmbClass->clear();
    cmbDivision->clear();
    LoadItems();
}

void frmRptMedical::LoadItems()
{
    if (!reports::hasItems(m_kind))
        return;
    ui::BusyPointer busy;
    listTickRows(reports::itemHeadings(m_kind), readRows(reports::itemsQuery(m_kind)));
}

void frmRptMedical::cmdprint_Click()
{
    try {
        const bool byItem = optMedical->isChecked();
        const QStringList ticked = tickedKeys();
        if (byItem) {
            // Item keys become numbers, so ticked "12" and "40" give 12 and 40, whereas admission
            // numbers stay text.
            QVector<int> ids;
            for (const QString& id : ticked)
                ids << id.toInt();
            reports::fillItems(modMain::gcnMain(), ids);
        } else {
            reports::fillStudents(modMain::gcnMain(), ticked);
        }
        const reports::KindReport chosen = reports::kindReport(optMedical->text(), byItem, modMain::gnYearId);
        // An empty file name means there is no report to launch; the dialog still hides.
        if (!chosen.file.isEmpty()) {
            // The control is reused by later prints, so it is reset before this run's settings go
            // in.
            rptMed->reset();
            rptMed->setReportFileName(shell::reportFilePath(chosen.file));
            rptMed->setSelectionFormula(chosen.selection);
            // Session 57 gives "@SessionId;57;TRUE".
            rptMed->setParameterField(0, QStringLiteral("@SessionId;%1;TRUE").arg(db::sessionId(modMain::gcnMain())));
            shell::launchReport(*rptMed, kMedicalReportWindowTitle);
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, kMedicalReportWindowTitle, ui::MsgIcon::Critical);
    }
    // Reached after a failure too. Unlike Close, this keeps the dialog object alive.
    hide();
}

} // namespace medical

#include "moc_medical_report_window.cpp"
