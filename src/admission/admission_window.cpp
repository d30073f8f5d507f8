#include "admission/admission_window.h"

#include "admission/entry_rules.h"
#include "admission/student_removal.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/click_label.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/lov_window.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "students/admission_numbers.h"
#include "students/student_window_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace admission {

namespace {

const QString kTitle = QStringLiteral("ADMISSION");

db::Database& database()
{
    return modMain::gcnMain();
}

QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

// A text box gathered: trimmed, NULL when nothing is left.
QVariant textOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? nullText() : QVariant(trimmed);
}

// A text box whose column is never NULL.
QVariant keptText(const QString& text)
{
    return text.trimmed();
}

// An income box: NULL when blank, otherwise the number the text begins with
// (blanks ignored; a comma or any other character ends it; 0 when there is none).
QVariant numberOf(const QString& text)
{
    QString typed = text.trimmed();
    if (typed.isEmpty())
        return nullText();
    typed.remove(QLatin1Char(' '));
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(typed);
    if (!match.hasMatch())
        return QStringLiteral("0");
    QString number = match.captured(0);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number;
}

QString shown(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QString() : value.toString().trimmed();
}

QString shownIncome(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? QString::number(number, 'f', 2) : value.toString();
}

QString plain(const QPlainTextEdit* box)
{
    return box->toPlainText();
}

// The name of a code-table row by its id; empty when there is none.
QString nameById(const QString& sql, const QVariant& id)
{
    const QVariant name = database().scalar(sql, {id});
    return name.isValid() && !name.isNull() ? name.toString() : QString();
}

void setComboText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    if (combo->isEditable()) {
        combo->setCurrentIndex(index);
        combo->setEditText(text);
    } else {
        combo->setCurrentIndex(index);
    }
}

// A list that refills itself each time it drops down.
class DropDownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforeDropDown;
    void showPopup() override
    {
        if (beforeDropDown)
            beforeDropDown();
        QComboBox::showPopup();
    }
};

template <typename T>
T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    return named<QLineEdit>(parent, name);
}

QPlainTextEdit* multiLine(QWidget* parent, const char* name)
{
    auto* box = named<QPlainTextEdit>(parent, name);
    box->setTabChangesFocus(true);
    box->setFixedHeight(52);
    return box;
}

QComboBox* comboBox(QWidget* parent, const char* name, bool editable = false)
{
    auto* combo = named<QComboBox>(parent, name);
    combo->setEditable(editable);
    combo->setMinimumContentsLength(12);
    return combo;
}

QPushButton* dotsButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* button = named<QPushButton>(parent, name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(tip);
    button->setFixedWidth(28);
    return button;
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    QDateEdit* picker = students::makeDatePicker(parent, QString::fromLatin1(name));
    picker->setMinimumDate(QDate(1800, 1, 1));
    return picker;
}

// Label and control side by side in a grid, several pairs to a row.
void place(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int span = 1)
{
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
    }
    grid->addWidget(field, row, column + 1, 1, span);
}

QWidget* withButton(QWidget* field, QPushButton* button)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return box;
}

QTableWidget* listGrid(QWidget* parent, const char* name)
{
    auto* grid = named<QTableWidget>(parent, name);
    grid->setColumnCount(3);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnHidden(2, true);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setMinimumHeight(90);
    return grid;
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void appendRow(QTableWidget* grid, const QStringList& cells)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

QString proficiencyWord(const QString& letter)
{
    if (letter == QLatin1String("F"))
        return QStringLiteral("Fair");
    if (letter == QLatin1String("G"))
        return QStringLiteral("Good");
    if (letter == QLatin1String("E"))
        return QStringLiteral("Excellent");
    return letter;
}

} // namespace

frmAdmission::frmAdmission(QWidget* parent) : QWidget(parent), rptIdCard(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmAdmission"));
    setWindowTitle(QStringLiteral("Admission"));
    buildWindow();
    applyEntryRules(this);
    connectHandlers();
    Form_Load();
}

frmAdmission::~frmAdmission() = default;

// ---- Layout ----

void frmAdmission::buildWindow()
{
    auto* outer = new QHBoxLayout(this);
    sstAdmin = named<QTabWidget>(this, "sstAdmin");
    const char* captions[] = {"&General:", "&Parent info:", "Guardian info:", "Academic:", "Other Details:"};
    QWidget* pages[5];
    for (int tab = 0; tab < 5; ++tab) {
        pages[tab] = new QWidget;
        sstAdmin->addTab(pages[tab], QString::fromLatin1(captions[tab]));
    }
    buildGeneralTab(pages[0]);
    buildParentTab(pages[1]);
    buildGuardianTab(pages[2]);
    buildAcademicTab(pages[3]);
    buildOtherTab(pages[4]);
    outer->addWidget(sstAdmin, 1);

    auto* side = new QVBoxLayout;
    fmePhotoGraph = named<QGroupBox>(this, "fmePhotoGraph");
    auto* photoLayout = new QVBoxLayout(fmePhotoGraph);
    picStudent = new ui::ClickLabel(QString(), fmePhotoGraph);
    picStudent->setObjectName(QStringLiteral("picStudent"));
    picStudent->setFixedSize(120, 150);
    picStudent->setFrameShape(QFrame::Box);
    picStudent->setAlignment(Qt::AlignCenter);
    lblPhoto = new QLabel(QStringLiteral("Click to Add/Change Photograph"), fmePhotoGraph);
    lblPhoto->setObjectName(QStringLiteral("lblPhoto"));
    lblPhoto->setWordWrap(true);
    photoLayout->addWidget(picStudent, 0, Qt::AlignHCenter);
    photoLayout->addWidget(lblPhoto);
    side->addWidget(fmePhotoGraph);

    // Screen order: New, Edit, Delete, Save, Cancel, Find, Print ID Card, Print, Exit.
    const struct {
        int index;
        const char* caption;
        const char* tip;
    } buttons[] = {{0, "&New", "Click to Add a new Record"},   {1, "&Edit", "Click to Edit the record"},
                   {2, "&Delete", "Click to Delete the Record"}, {3, "&Save", "Click to Save the Record"},
                   {4, "&Cancel", "Click to Cancel the entry"},  {5, "&Find", ""},
                   {7, "Print &ID Card", ""},                    {8, "&Print", ""},
                   {6, "E&xit", ""}};
    for (const auto& button : buttons) {
        auto* command = new QPushButton(QString::fromLatin1(button.caption), this);
        command->setObjectName(QStringLiteral("cmdOprn%1").arg(button.index));
        command->setToolTip(QString::fromLatin1(button.tip));
        cmdOprn[static_cast<size_t>(button.index)] = command;
        side->addWidget(command);
    }
    side->addStretch(1);
    outer->addLayout(side);
    cmdOprn[3]->setEnabled(false);
    cmdOprn[4]->setEnabled(false);

    // The first-name grid lies over the form under the number box.
    flxAdmissionNo = named<QTableWidget>(this, "flxAdmissionNo");
    flxAdmissionNo->setColumnCount(2);
    flxAdmissionNo->horizontalHeader()->hide();
    flxAdmissionNo->verticalHeader()->hide();
    flxAdmissionNo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxAdmissionNo->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxAdmissionNo->resize(360, 180);
    flxAdmissionNo->hide();

    cdPicStudent = named<QFileDialog>(this, "cdPicStudent");
    cdPicStudent->setFileMode(QFileDialog::ExistingFile);
    cdPicStudent->setAcceptMode(QFileDialog::AcceptOpen);
}

void frmAdmission::buildGeneralTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Admission No :")));
    txtAdmnNo = lineEdit(page, "txtAdmnNo");
    txtAdmnNo->setFixedWidth(110);
    top->addWidget(txtAdmnNo);
    framSearch = named<QGroupBox>(page, "framSearch");
    auto* searchRow = new QHBoxLayout(framSearch);
    searchRow->setContentsMargins(4, 2, 4, 2);
    cmdSearch = named<QPushButton>(framSearch, "cmdSearch");
    cmdSearch->setText(QStringLiteral("Search"));
    cmdSearch->setToolTip(QStringLiteral("Click to Search"));
    cmdList = named<QPushButton>(framSearch, "cmdList");
    cmdList->setText(QStringLiteral("List"));
    cmdList->setToolTip(QStringLiteral("Click to Select the Reference No."));
    searchRow->addWidget(cmdSearch);
    searchRow->addWidget(cmdList);
    top->addWidget(framSearch);
    hsMove = named<QScrollBar>(page, "hsMove");
    hsMove->setOrientation(Qt::Horizontal);
    hsMove->setMinimumWidth(160);
    top->addWidget(hsMove, 1);
    layout->addLayout(top);

    fmeGeneral = named<QGroupBox>(page, "fmeGeneral");
    auto* grid = new QGridLayout(fmeGeneral);
    txtfname = lineEdit(fmeGeneral, "txtfname");
    txtmName = lineEdit(fmeGeneral, "txtmName");
    txtLname = lineEdit(fmeGeneral, "txtLname");
    txtInitials = lineEdit(fmeGeneral, "txtInitials");
    place(grid, 0, 0, QStringLiteral("First Name :"), txtfname);
    place(grid, 0, 2, QStringLiteral("Middle Name :"), txtmName);
    place(grid, 0, 4, QStringLiteral("Last Name :"), txtLname);
    grid->addWidget(txtInitials, 0, 6);
    txtInitials->hide();

    auto* sexBox = new QWidget(fmeGeneral);
    auto* sexRow = new QHBoxLayout(sexBox);
    sexRow->setContentsMargins(0, 0, 0, 0);
    auto* sexGroup = new QButtonGroup(this);
    optSex[0] = named<QRadioButton>(sexBox, "optSex0");
    optSex[0]->setText(QStringLiteral(" Male"));
    optSex[1] = named<QRadioButton>(sexBox, "optSex1");
    optSex[1]->setText(QStringLiteral(" Female"));
    sexGroup->addButton(optSex[0]);
    sexGroup->addButton(optSex[1]);
    sexRow->addWidget(optSex[0]);
    sexRow->addWidget(optSex[1]);
    dtpDOB = datePicker(fmeGeneral, "dtpDOB");
    txtNation = lineEdit(fmeGeneral, "txtNation");
    place(grid, 1, 0, QStringLiteral("Sex :"), sexBox);
    place(grid, 1, 2, QStringLiteral("Date of Birth :"), dtpDOB);
    place(grid, 1, 4, QStringLiteral("Citizenship :"), txtNation);

    cmbReligion = comboBox(fmeGeneral, "cmbReligion");
    cmdReligion = dotsButton(fmeGeneral, "cmdReligion", QStringLiteral("Add New Religions"));
    cmbBGroup = comboBox(fmeGeneral, "cmbBGroup");
    auto* country = new DropDownCombo(fmeGeneral);
    country->setObjectName(QStringLiteral("cmbCountry"));
    country->setMinimumContentsLength(12);
    country->beforeDropDown = [this] { LoadCountries(); };
    cmbCountry = country;
    cmdCountry = dotsButton(fmeGeneral, "cmdCountry", QStringLiteral("Add New Countries"));
    place(grid, 2, 0, QStringLiteral("Religion :"), withButton(cmbReligion, cmdReligion));
    place(grid, 2, 2, QStringLiteral("Blood Group :"), cmbBGroup);
    place(grid, 2, 4, QStringLiteral("Country :"), withButton(cmbCountry, cmdCountry));

    // Built hidden: kept, cleared, gathered and shown, never seen.
    cmbCaste = comboBox(fmeGeneral, "cmbCaste");
    cmdCaste = dotsButton(fmeGeneral, "cmdCaste", QStringLiteral("Add New Castes"));
    cmbCategory = comboBox(fmeGeneral, "cmbCategory");
    cmdCategory = dotsButton(fmeGeneral, "cmdCategory", QStringLiteral("Add New Categories"));
    cmbstate = comboBox(fmeGeneral, "cmbstate");
    cmdState = dotsButton(fmeGeneral, "cmdState", QStringLiteral("Add New States"));
    txtIDMark = multiLine(fmeGeneral, "txtIDMark");
    chkXService = named<QCheckBox>(fmeGeneral, "chkXService");
    chkXService->setText(QStringLiteral("Son/Daughter of Ex-Servicemen?"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{cmbCaste, cmdCaste, cmbCategory, cmdCategory, cmbstate,
                                                           txtIDMark, chkXService})
        hidden->hide();
    grid->addWidget(cmdState, 2, 6);

    chkEnquiry = named<QCheckBox>(fmeGeneral, "chkEnquiry");
    chkEnquiry->setText(QStringLiteral("Enquiry ?"));
    chkBus = named<QCheckBox>(fmeGeneral, "chkBus");
    chkBus->setText(QStringLiteral("School Bus"));
    Frame11 = named<QGroupBox>(fmeGeneral, "Frame11");
    auto* routeRow = new QGridLayout(Frame11);
    cmbRoute = comboBox(Frame11, "cmbRoute");
    cmbBoard = comboBox(Frame11, "cmbBoard");
    place(routeRow, 0, 0, QStringLiteral("Route :"), cmbRoute);
    place(routeRow, 0, 2, QStringLiteral("Boarding Point :"), cmbBoard);
    Command2 = named<QPushButton>(fmeGeneral, "Command2");
    fmeFeeFormat = named<QGroupBox>(fmeGeneral, "fmeFeeFormat");
    fmeFeeFormat->setTitle(QStringLiteral("Fee Format"));
    auto* feeRow = new QHBoxLayout(fmeFeeFormat);
    chkDisc = named<QCheckBox>(fmeFeeFormat, "chkDisc");
    chkDisc->setText(QStringLiteral("Discount"));
    chkInstl = named<QCheckBox>(fmeFeeFormat, "chkInstl");
    chkInstl->setText(QStringLiteral("Installment"));
    feeRow->addWidget(chkDisc);
    feeRow->addWidget(chkInstl);
    for (QWidget* hidden : std::initializer_list<QWidget*>{chkBus, Frame11, Command2, fmeFeeFormat})
        hidden->hide();
    grid->addWidget(chkEnquiry, 3, 1);

    auto* address = new QGroupBox(QStringLiteral("Address"), fmeGeneral);
    auto* addressGrid = new QGridLayout(address);
    addressGrid->addWidget(new QLabel(QStringLiteral("Permanent:")), 0, 1);
    addressGrid->addWidget(new QLabel(QStringLiteral("Immediate Correspondance:")), 0, 2);
    txtHouse = lineEdit(address, "txtHouse");
    txtPO = lineEdit(address, "txtPO");
    txtDist = lineEdit(address, "txtDist");
    txtState = lineEdit(address, "txtState");
    txtPin = lineEdit(address, "txtPin");
    txtPhone = lineEdit(address, "txtPhone");
    txtIHouse = lineEdit(address, "txtIHouse");
    txtIPO = lineEdit(address, "txtIPO");
    txtIDist = lineEdit(address, "txtIDist");
    txtIState = lineEdit(address, "txtIState");
    txtIPin = lineEdit(address, "txtIPin");
    txtIPhone = lineEdit(address, "txtIPhone");
    const struct {
        const char* caption;
        QLineEdit* permanent;
        QLineEdit* present;
    } lines[] = {{"House :", txtHouse, txtIHouse}, {"Post Office :", txtPO, txtIPO}, {"District :", txtDist, txtIDist},
                 {"State :", txtState, txtIState}, {"Phone :", txtPhone, txtIPhone}};
    int row = 1;
    for (const auto& line : lines) {
        addressGrid->addWidget(new QLabel(QString::fromLatin1(line.caption)), row, 0);
        addressGrid->addWidget(line.permanent, row, 1);
        addressGrid->addWidget(line.present, row, 2);
        ++row;
    }
    addressGrid->addWidget(txtPin, row, 1);
    addressGrid->addWidget(txtIPin, row, 2);
    txtPin->hide();
    txtIPin->hide();
    chkSameAddr = named<QCheckBox>(address, "chkSameAddr");
    chkSameAddr->setText(QStringLiteral("Same Address :"));
    chkSameAddr->setLayoutDirection(Qt::RightToLeft);
    addressGrid->addWidget(chkSameAddr, row + 1, 2);
    grid->addWidget(address, 4, 0, 1, 6);
    grid->setRowStretch(5, 1);
    layout->addWidget(fmeGeneral, 1);
}

void frmAdmission::buildParentTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    fmeParent = named<QGroupBox>(page, "fmeParent");
    auto* grid = new QGridLayout(fmeParent);
    txtParentcode = lineEdit(fmeParent, "txtParentcode");
    cmdSearchFather = named<QPushButton>(fmeParent, "cmdSearchFather");
    cmdSearchFather->setText(QStringLiteral("..."));
    cmdSearchFather->setToolTip(QStringLiteral("Click to Select the Reference No."));
    cmdSearchFather->setFixedWidth(28);
    txtProfession = lineEdit(fmeParent, "txtProfession");
    txtProfession->setReadOnly(true);
    place(grid, 0, 0, QStringLiteral("Parent Code:"), withButton(txtParentcode, cmdSearchFather));
    grid->addWidget(txtProfession, 0, 2);

    grid->addWidget(new QLabel(QStringLiteral("Father: ")), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Mother:")), 1, 2);
    txtPFname = lineEdit(fmeParent, "txtPFname");
    txtPMname = lineEdit(fmeParent, "txtPMname");
    txtPFResAddress = multiLine(fmeParent, "txtPFResAddress");
    txtPMResAddress = multiLine(fmeParent, "txtPMResAddress");
    txtPFPhone = lineEdit(fmeParent, "txtPFPhone");
    txtPMPhone = lineEdit(fmeParent, "txtPMPhone");
    txtPFMobile = lineEdit(fmeParent, "txtPFMobile");
    txtPMMobile = lineEdit(fmeParent, "txtPMMobile");
    txtPFMail = lineEdit(fmeParent, "txtPFMail");
    txtPMMail = lineEdit(fmeParent, "txtPMMail");
    cmbPFProfession = comboBox(fmeParent, "cmbPFProfession");
    cmbPMProfession = comboBox(fmeParent, "cmbPMProfession");
    for (int index = 0; index < 3; ++index) {
        cmdProf[static_cast<size_t>(index)] = dotsButton(fmeParent, "cmdProf", QStringLiteral("Add New Profession"));
        cmdProf[static_cast<size_t>(index)]->setObjectName(QStringLiteral("cmdProf%1").arg(index));
    }
    txtPFDesig = lineEdit(fmeParent, "txtPFDesig");
    txtPMDesig = lineEdit(fmeParent, "txtPMDesig");
    txtPFOffAddress = multiLine(fmeParent, "txtPFOffAddress");
    txtPMOffAddress = multiLine(fmeParent, "txtPMOffAddress");
    txtPFOPhone = lineEdit(fmeParent, "txtPFOPhone");
    txtPMOPhone = lineEdit(fmeParent, "txtPMOPhone");
    txtPFIncome = lineEdit(fmeParent, "txtPFIncome");
    txtPMIncome = lineEdit(fmeParent, "txtPMIncome");
    txtPFEmrPhone = lineEdit(fmeParent, "txtPFEmrPhone");
    txtPMEmrPhone = lineEdit(fmeParent, "txtPMEmrPhone");
    const struct {
        const char* caption;
        QWidget* father;
        QWidget* mother;
    } rows[] = {{"Name:", txtPFname, txtPMname},
                {"Residence Address:", txtPFResAddress, txtPMResAddress},
                {"Phone:", txtPFPhone, txtPMPhone},
                {"Mobile:", txtPFMobile, txtPMMobile},
                {"Email:", txtPFMail, txtPMMail},
                {"Profession:", withButton(cmbPFProfession, cmdProf[0]), withButton(cmbPMProfession, cmdProf[1])},
                {"Designation:", txtPFDesig, txtPMDesig},
                {"Official Address:", txtPFOffAddress, txtPMOffAddress},
                {"Office Phone:", txtPFOPhone, txtPMOPhone},
                {"Annual Income:", txtPFIncome, txtPMIncome},
                {"Emergency Contact No:", txtPFEmrPhone, txtPMEmrPhone}};
    int row = 3;
    for (const auto& line : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(line.caption)), row, 0);
        grid->addWidget(line.father, row, 1);
        grid->addWidget(line.mother, row, 2);
        ++row;
    }
    // The father's profession list and the incomes are kept but not shown; the
    // father's profession is shown by name beside the parent code.
    cmbPFProfession->parentWidget()->hide();
    for (QWidget* hidden : std::initializer_list<QWidget*>{txtPFIncome, txtPMIncome, txtPFEmrPhone})
        hidden->hide();
    for (QLabel* label : fmeParent->findChildren<QLabel*>())
        if (label->text() == QLatin1String("Annual Income:"))
            label->hide();

    Frame8 = named<QGroupBox>(fmeParent, "Frame8");
    auto* motherRow = new QHBoxLayout(Frame8);
    motherRow->addWidget(new QLabel(QStringLiteral("Same as Student: ")));
    chkMaddress = named<QRadioButton>(Frame8, "chkMaddress");
    chkMaddress->setText(QStringLiteral("Permanent"));
    chkMTaddress = named<QRadioButton>(Frame8, "chkMTaddress");
    chkMTaddress->setText(QStringLiteral("Present"));
    chkPMOther = named<QRadioButton>(Frame8, "chkPMOther");
    chkPMOther->setText(QStringLiteral("Other"));
    motherRow->addWidget(chkMaddress);
    motherRow->addWidget(chkMTaddress);
    motherRow->addWidget(chkPMOther);
    grid->addWidget(Frame8, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    layout->addWidget(fmeParent, 1);
}

void frmAdmission::buildGuardianTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    fmeEmrContact = named<QGroupBox>(page, "fmeEmrContact");
    auto* choice = new QHBoxLayout(fmeEmrContact);
    optFMGEmr = named<QRadioButton>(fmeEmrContact, "optFMGEmr");
    optFMGEmr->setText(QStringLiteral("Father/Mother/Guardian"));
    optOtherEmr = named<QRadioButton>(fmeEmrContact, "optOtherEmr");
    optOtherEmr->setText(QStringLiteral("Others"));
    choice->addWidget(optFMGEmr);
    choice->addWidget(optOtherEmr);
    choice->addStretch(1);
    layout->addWidget(fmeEmrContact);

    fmeGuardian = named<QGroupBox>(page, "fmeGuardian");
    auto* grid = new QGridLayout(fmeGuardian);
    grid->addWidget(new QLabel(QStringLiteral(" Guardian: ")), 0, 0);
    txtPGname = lineEdit(fmeGuardian, "txtPGname");
    txtPGResAddress = multiLine(fmeGuardian, "txtPGResAddress");
    txtPGPhone = lineEdit(fmeGuardian, "txtPGPhone");
    txtPGMobile = lineEdit(fmeGuardian, "txtPGMobile");
    txtPGMail = lineEdit(fmeGuardian, "txtPGMail");
    cmbPGProfession = comboBox(fmeGuardian, "cmbPGProfession");
    txtPGDesig = lineEdit(fmeGuardian, "txtPGDesig");
    txtPGOffice = multiLine(fmeGuardian, "txtPGOffice");
    txtPGOPhone = lineEdit(fmeGuardian, "txtPGOPhone");
    txtPGIncome = lineEdit(fmeGuardian, "txtPGIncome");
    txtPGRelation = lineEdit(fmeGuardian, "txtPGRelation");
    txtPGEmrPhone = lineEdit(fmeGuardian, "txtPGEmrPhone");
    place(grid, 1, 0, QStringLiteral("Name:"), txtPGname);
    place(grid, 1, 2, QStringLiteral("Relation:"), txtPGRelation);
    place(grid, 2, 0, QStringLiteral("Residence Address:"), txtPGResAddress);
    place(grid, 2, 2, QStringLiteral("Official Address:"), txtPGOffice);
    place(grid, 3, 0, QStringLiteral("Phone:"), txtPGPhone);
    place(grid, 3, 2, QStringLiteral("Office Phone:"), txtPGOPhone);
    place(grid, 4, 0, QStringLiteral("Mobile:"), txtPGMobile);
    place(grid, 4, 2, QStringLiteral("Email:"), txtPGMail);
    place(grid, 5, 0, QStringLiteral("Profession:"), withButton(cmbPGProfession, cmdProf[2]));
    place(grid, 5, 2, QStringLiteral("Designation:"), txtPGDesig);
    place(grid, 6, 0, QStringLiteral("Emergency Contact No:"), txtPGEmrPhone);
    grid->addWidget(txtPGIncome, 6, 3);
    txtPGIncome->hide();

    Frame7 = named<QGroupBox>(fmeGuardian, "Frame7");
    Frame7->setTitle(QStringLiteral("On Emergency"));
    auto* emergency = new QGridLayout(Frame7);
    emergency->addWidget(new QLabel(QStringLiteral("Contact:")), 0, 0);
    txtEmrName = lineEdit(Frame7, "txtEmrName");
    txtEmrPhone = lineEdit(Frame7, "txtEmrPhone");
    txtEmrMobile = lineEdit(Frame7, "txtEmrMobile");
    txtEmrMail = lineEdit(Frame7, "txtEmrMail");
    place(emergency, 1, 0, QStringLiteral("Name:"), txtEmrName);
    place(emergency, 1, 2, QStringLiteral("Phone:"), txtEmrPhone);
    place(emergency, 2, 0, QStringLiteral("Mobile:"), txtEmrMobile);
    place(emergency, 2, 2, QStringLiteral("Email:"), txtEmrMail);
    grid->addWidget(Frame7, 7, 0, 1, 4);

    auto* kin = new QGroupBox(QStringLiteral("Kin: "), fmeGuardian);
    auto* kinGrid = new QGridLayout(kin);
    const char* heads[] = {"Admission No:", "Name:", "Class:", "Division:", "Relation:"};
    for (int column = 0; column < 5; ++column)
        kinGrid->addWidget(new QLabel(QString::fromLatin1(heads[column])), 0, column);
    const QStringList relations{QStringLiteral("Brother"), QStringLiteral("Sister"), QStringLiteral("Cousin"),
                                QStringLiteral("Uncle"),   QStringLiteral("Aunt"),   QStringLiteral("Other")};
    for (int which = 1; which <= 2; ++which) {
        const QByteArray n = QByteArray::number(which);
        auto* number = lineEdit(kin, QByteArray("txtKinAdmissionNo" + n).constData());
        auto* name = lineEdit(kin, QByteArray("txtKinName" + n).constData());
        auto* klass = comboBox(kin, QByteArray("dcKinClass" + n).constData(), true);
        auto* division = comboBox(kin, QByteArray("cmbKinDiv" + n).constData(), true);
        auto* relation = comboBox(kin, QByteArray("cmbKinRelation" + n).constData(), true);
        relation->addItems(relations);
        kinGrid->addWidget(number, which, 0);
        kinGrid->addWidget(name, which, 1);
        kinGrid->addWidget(klass, which, 2);
        kinGrid->addWidget(division, which, 3);
        kinGrid->addWidget(relation, which, 4);
        (which == 1 ? txtKinAdmissionNo1 : txtKinAdmissionNo2) = number;
        (which == 1 ? txtKinName1 : txtKinName2) = name;
        (which == 1 ? dcKinClass1 : dcKinClass2) = klass;
        (which == 1 ? cmbKinDiv1 : cmbKinDiv2) = division;
        (which == 1 ? cmbKinRelation1 : cmbKinRelation2) = relation;
    }
    kinGrid->setColumnStretch(1, 1);
    grid->addWidget(kin, 8, 0, 1, 4);
    layout->addWidget(fmeGuardian, 1);
}

void frmAdmission::buildAcademicTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    Frame1 = named<QGroupBox>(page, "Frame1");
    auto* grid = new QGridLayout(Frame1);
    dcClass = comboBox(Frame1, "dcClass", true);
    cmbDiv = comboBox(Frame1, "cmbDiv");
    lblGroup = new QLabel(QStringLiteral("Group :"), Frame1);
    lblGroup->setObjectName(QStringLiteral("lblGroup"));
    cmbGroup = comboBox(Frame1, "cmbGroup");
    dtpJoin = datePicker(Frame1, "dtpJoin");
    place(grid, 0, 0, QStringLiteral("Class :"), dcClass);
    place(grid, 0, 2, QStringLiteral("Division :"), cmbDiv);
    grid->addWidget(lblGroup, 1, 0);
    grid->addWidget(cmbGroup, 1, 1);
    place(grid, 1, 2, QStringLiteral("Join Date :"), dtpJoin);
    lblGroup->hide();
    cmbGroup->hide();

    auto* last = new QGroupBox(QStringLiteral("Last school Attended"), Frame1);
    auto* lastGrid = new QGridLayout(last);
    txtTCNo = lineEdit(last, "txtTCNo");
    txtTCFrom = lineEdit(last, "txtTCFrom");
    txtEmailSchool = lineEdit(last, "txtEmailSchool");
    txtPrincipal = lineEdit(last, "txtPrincipal");
    txtEmailPrinc = lineEdit(last, "txtEmailPrinc");
    txtPhonePrinc = lineEdit(last, "txtPhonePrinc");
    place(lastGrid, 0, 0, QStringLiteral("TC No.:"), txtTCNo);
    place(lastGrid, 1, 0, QStringLiteral("Name && Address :"), txtTCFrom, 3);
    place(lastGrid, 2, 0, QStringLiteral("Email of School :"), txtEmailSchool);
    place(lastGrid, 3, 0, QStringLiteral("Name of Principal/HM :"), txtPrincipal);
    place(lastGrid, 3, 2, QStringLiteral("Email :"), txtEmailPrinc);
    place(lastGrid, 4, 0, QStringLiteral("Phone :"), txtPhonePrinc);
    grid->addWidget(last, 2, 0, 1, 4);

    auto* period = new QGroupBox(QStringLiteral("Period Of Study"), Frame1);
    auto* periodRow = new QGridLayout(period);
    dcFromClass = comboBox(period, "dcFromClass", true);
    dcToClass = comboBox(period, "dcToClass", true);
    place(periodRow, 0, 0, QStringLiteral("From Class"), dcFromClass);
    place(periodRow, 0, 2, QStringLiteral("To Class"), dcToClass);
    grid->addWidget(period, 3, 0, 1, 4);

    auto* rating = new QGroupBox(QStringLiteral("Parents' rating of scholastic status"), Frame1);
    auto* ratingRow = new QHBoxLayout(rating);
    optRatAhead = named<QRadioButton>(rating, "optRatAhead");
    optRatAhead->setText(QStringLiteral("Ahead of standard for age"));
    optRatUpto = named<QRadioButton>(rating, "optRatUpto");
    optRatUpto->setText(QStringLiteral("Upto standard for age"));
    optRatBelow = named<QRadioButton>(rating, "optRatBelow");
    optRatBelow->setText(QStringLiteral("Below standard for age"));
    ratingRow->addWidget(optRatAhead);
    ratingRow->addWidget(optRatUpto);
    ratingRow->addWidget(optRatBelow);
    grid->addWidget(rating, 4, 0, 1, 4);
    grid->setRowStretch(5, 1);
    layout->addWidget(Frame1, 1);
}

void frmAdmission::buildOtherTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    fmeMedical = named<QGroupBox>(page, "fmeMedical");
    auto* grid = new QGridLayout(fmeMedical);
    auto* interest = new QGroupBox(QStringLiteral("Interest in Sports and Games"), fmeMedical);
    auto* interestRow = new QHBoxLayout(interest);
    OptHighInterest = named<QRadioButton>(interest, "OptHighInterest");
    OptHighInterest->setText(QStringLiteral("High"));
    OptAvgInterest = named<QRadioButton>(interest, "OptAvgInterest");
    OptAvgInterest->setText(QStringLiteral("Average"));
    OptLowInterest = named<QRadioButton>(interest, "OptLowInterest");
    OptLowInterest->setText(QStringLiteral("Low"));
    interestRow->addWidget(OptHighInterest);
    interestRow->addWidget(OptAvgInterest);
    interestRow->addWidget(OptLowInterest);
    grid->addWidget(interest, 0, 0, 1, 2);

    auto* fmeLang = new QGroupBox(QStringLiteral("Language Proficiency"), fmeMedical);
    fmeLang->setObjectName(QStringLiteral("fmeLang"));
    auto* langGrid = new QGridLayout(fmeLang);
    auto* language = new DropDownCombo(fmeLang);
    language->setObjectName(QStringLiteral("cmbLanguage"));
    language->setMinimumContentsLength(12);
    language->beforeDropDown = [this] { PopulateLanguage(); };
    cmbLanguage = language;
    cmbProficiency = comboBox(fmeLang, "cmbProficiency");
    cmbProficiency->addItems({QStringLiteral("Fair"), QStringLiteral("Good"), QStringLiteral("Excellent")});
    cmdAddLanguage = dotsButton(fmeLang, "cmdAddLanguage", QStringLiteral("Add New Languages"));
    cmdAddLang = named<QPushButton>(fmeLang, "cmdAddLang");
    cmdAddLang->setText(QStringLiteral("Add to List below"));
    langGrid->addWidget(withButton(cmbLanguage, cmdAddLanguage), 0, 0);
    langGrid->addWidget(cmbProficiency, 0, 1);
    langGrid->addWidget(cmdAddLang, 1, 0, 1, 2);
    langGrid->addWidget(new QLabel(QStringLiteral("Language          Proficiency")), 2, 0, 1, 2);
    flxLanguage = listGrid(fmeLang, "flxLanguage");
    langGrid->addWidget(flxLanguage, 3, 0, 1, 2);
    grid->addWidget(fmeLang, 1, 0);

    auto* Frame2 = new QGroupBox(QStringLiteral(" Hobbies of Student"), fmeMedical);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* hobbyGrid = new QVBoxLayout(Frame2);
    lstHobbies = named<QListWidget>(Frame2, "lstHobbies");
    lstHobbies->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdAddHobbies = dotsButton(Frame2, "cmdAddHobbies", QStringLiteral("Add New Hobbies"));
    hobbyGrid->addWidget(lstHobbies);
    hobbyGrid->addWidget(cmdAddHobbies, 0, Qt::AlignRight);
    grid->addWidget(Frame2, 1, 1);

    auto* Frame3 = new QGroupBox(QStringLiteral("Details of special attention Student needed"), fmeMedical);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* attnGrid = new QGridLayout(Frame3);
    auto* area = new DropDownCombo(Frame3);
    area->setObjectName(QStringLiteral("cmbAttnArea"));
    area->setMinimumContentsLength(16);
    area->beforeDropDown = [this] { PopulateAttnArea(); };
    cmbAttnArea = area;
    Command1 = dotsButton(Frame3, "Command1", QStringLiteral("Add New Areas for Special Attention"));
    txtAttnDescription = lineEdit(Frame3, "txtAttnDescription");
    cmdSplAttn = named<QPushButton>(Frame3, "cmdSplAttn");
    cmdSplAttn->setText(QStringLiteral("Add to List below"));
    attnGrid->addWidget(withButton(cmbAttnArea, Command1), 0, 0);
    attnGrid->addWidget(txtAttnDescription, 0, 1);
    attnGrid->addWidget(cmdSplAttn, 0, 2);
    attnGrid->addWidget(new QLabel(QStringLiteral("Area for Special Attention          Description")), 1, 0, 1, 3);
    flxAttnNeed = listGrid(Frame3, "flxAttnNeed");
    attnGrid->addWidget(flxAttnNeed, 2, 0, 1, 3);
    attnGrid->setColumnStretch(1, 1);
    grid->addWidget(Frame3, 2, 0, 1, 2);
    layout->addWidget(fmeMedical, 1);

    auto* reports = new QHBoxLayout;
    cmdrptHobbies = named<QPushButton>(page, "cmdrptHobbies");
    cmdrptHobbies->setText(QStringLiteral("Hobbies"));
    cmdrptHobbies->setToolTip(QStringLiteral("View  Hobby Report"));
    cmdRptLang = named<QPushButton>(page, "cmdRptLang");
    cmdRptLang->setText(QStringLiteral("Languages"));
    cmdRptLang->setToolTip(QStringLiteral("View  Language Proficiency Report"));
    cmdrptSplAttn = named<QPushButton>(page, "cmdrptSplAttn");
    cmdrptSplAttn->setText(QStringLiteral("Special Attention"));
    cmdrptSplAttn->setToolTip(QStringLiteral("View  Special Attention Report"));
    reports->addStretch(1);
    reports->addWidget(cmdrptHobbies);
    reports->addWidget(cmdRptLang);
    reports->addWidget(cmdrptSplAttn);
    layout->addLayout(reports);
}

void frmAdmission::connectHandlers()
{
    const std::function<void()> actions[] = {[this] { NewAdmission(); },    [this] { EditAdmission(); },
                                             [this] { DeleteStudent(); },   [this] { SaveAdmission(); },
                                             [this] { CancelAdmission(); }, [this] { EnterFindMode(); },
                                             [this] { close(); },           [this] { PrintIdCard(); },
                                             [this] { ViewReport(); }};
    for (size_t index = 0; index < cmdOprn.size(); ++index) {
        const std::function<void()> action = actions[index];
        connect(cmdOprn[index], &QPushButton::clicked, this, [this, action] {
            try {
                action();
            } catch (const std::exception& error) {
                failed(error);
            }
        });
    }
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(cmdSearchFather, &QPushButton::clicked, this, [this] { cmdSearchFather_Click(); });
    connect(hsMove, &QScrollBar::valueChanged, this, [this](int value) { MoveToStudent(value); });
    connect(txtAdmnNo, &QLineEdit::textChanged, this, [this] {
        if (intOprn != 3)
            return;
        try {
            FillAdmissionGrid(txtAdmnNo->text().trimmed());
        } catch (const db::DbError& error) {
            modMain::ShowDbError(error);
        }
    });
    connect(flxAdmissionNo, &QTableWidget::cellClicked, this, [this] { flxAdmissionNo_Pick(); });
    connect(chkSameAddr, &QCheckBox::clicked, this, [this] { chkSameAddr_Click(); });
    for (QRadioButton* option : {chkMaddress, chkMTaddress, chkPMOther})
        connect(option, &QRadioButton::clicked, this, [this, option] { motherAddress_Click(option); });
    connect(optFMGEmr, &QRadioButton::toggled, this, [this] { emergency_Click(); });
    connect(cmbCountry, &QComboBox::currentIndexChanged, this, [this] { LoadStates(); });
    connect(cmbRoute, &QComboBox::currentIndexChanged, this, [this] { cmbRoute_Click(); });
    connect(chkBus, &QCheckBox::toggled, Frame11, &QWidget::setEnabled);
    connect(dcClass, &QComboBox::currentTextChanged, this, [this] { dcClass_Change(); });
    connect(dcKinClass1, &QComboBox::currentTextChanged, this, [this] { LoadKinDivisions(1); });
    connect(dcKinClass2, &QComboBox::currentTextChanged, this, [this] { LoadKinDivisions(2); });
    connect(cmdAddLang, &QPushButton::clicked, this, [this] { cmdAddLang_Click(); });
    connect(cmdSplAttn, &QPushButton::clicked, this, [this] { cmdSplAttn_Click(); });
    connect(picStudent, &ui::ClickLabel::clicked, this, [this] { picStudent_Click(); });

    // The code-table windows: the modal ones are followed by a refill of their list.
    const auto refilled = [this](std::function<void()> refill) {
        return [this, refill] {
            try {
                refill();
            } catch (const std::exception& error) {
                failed(error);
            }
        };
    };
    connect(cmdReligion, &QPushButton::clicked, this, refilled([this] {
                openCodeTable(QStringLiteral("frmReligion"), true);
                LoadReligions();
            }));
    connect(cmdCaste, &QPushButton::clicked, this, refilled([this] {
                openCodeTable(QStringLiteral("frmCaste"), true);
                LoadCastes();
            }));
    connect(cmdCategory, &QPushButton::clicked, this, refilled([this] {
                openCodeTable(QStringLiteral("frmCategory"), true);
                LoadCategories();
            }));
    for (QPushButton* button : cmdProf)
        connect(button, &QPushButton::clicked, this, refilled([this] {
                    openCodeTable(QStringLiteral("frmProfession"), true);
                    LoadProfessions();
                }));
    connect(cmdCountry, &QPushButton::clicked, this, [this] { openCodeTable(QStringLiteral("frmCountry"), false); });
    connect(cmdState, &QPushButton::clicked, this, [this] { openCodeTable(QStringLiteral("frmState"), false); });
    connect(cmdAddLanguage, &QPushButton::clicked, this, [this] { openCodeTable(QStringLiteral("frmLanguage"), false); });
    connect(cmdAddHobbies, &QPushButton::clicked, this, [this] { openCodeTable(QStringLiteral("frmHobbies"), false); });
    connect(Command1, &QPushButton::clicked, this, [this] { openCodeTable(QStringLiteral("frmSplAttn"), false); });
    const struct {
        QPushButton* button;
        const char* kind;
    } interestReports[] = {{cmdrptHobbies, "Hobbies"}, {cmdRptLang, "Language"}, {cmdrptSplAttn, "Area"}};
    for (const auto& report : interestReports) {
        const QString kind = QString::fromLatin1(report.kind);
        connect(report.button, &QPushButton::clicked, this, [this, kind] {
            modMain::gsInterestKind = kind;
            openCodeTable(QStringLiteral("frmRptHobbies"), true);
        });
    }

    for (QWidget* watched : std::initializer_list<QWidget*>{txtAdmnNo, txtKinAdmissionNo1, txtKinAdmissionNo2,
                                                            flxAdmissionNo, flxLanguage, flxAttnNeed, cmbProficiency,
                                                            txtAttnDescription, dcKinClass1, dcKinClass2, cmbLanguage,
                                                            cmbAttnArea})
        watched->installEventFilter(this);
}

// ---- Opening, modes and navigation ----

void frmAdmission::Form_Load()
{
    ui::BusyPointer busy;
    try {
        ui::centerInClientArea(this);
        LoadLists();
        ClearAdmission();
        InitNavigation();
    } catch (const std::exception& error) {
        failed(error);
    }
    framSearch->setEnabled(false);
}

void frmAdmission::LoadLists()
{
    LoadCategories();
    LoadReligions();
    LoadCastes();
    LoadBloodGroups();
    LoadProfessions();
    LoadClassList();
    FillDivisions();
    LoadKinDivisions(1);
    LoadKinDivisions(2);
    LoadHobbies();
    SetMode(2);
}

void frmAdmission::SetMode(int mode)
{
    if (mode < 1 || mode > 3)
        return;
    for (size_t index = 0; index < cmdOprn.size(); ++index) {
        const bool saveOrCancel = index == 3 || index == 4;
        bool enabled = false;
        if (mode == 1)
            enabled = saveOrCancel;
        else if (mode == 2)
            enabled = !saveOrCancel;
        else
            enabled = index == 4;
        cmdOprn[index]->setEnabled(enabled);
    }
    LockDetails(mode != 1);
    fmePhotoGraph->setEnabled(mode == 1);
    framSearch->setEnabled(mode != 1);
}

void frmAdmission::LockDetails(bool locked)
{
    txtAdmnNo->setReadOnly(true);
    for (QWidget* frame : std::initializer_list<QWidget*>{fmeGeneral, fmeParent, Frame1, fmeGuardian, fmeMedical})
        frame->setEnabled(!locked);
}

void frmAdmission::ClearAdmission()
{
    const QVariant automatic =
        database().scalar(QStringLiteral("SELECT sysvalue FROM Sysparams WHERE syskey = 'AutoAdmnno'"));
    blnAutoAdmnNo = automatic.isValid() && automatic.toString().trimmed() == QLatin1String("1");
    {
        QSignalBlocker quiet(txtAdmnNo);
        txtAdmnNo->clear();
    }
    txtAdmnNo->setReadOnly(blnAutoAdmnNo);
    LoadCountries();
    flxAdmissionNo->hide();
    PopulateRoute();

    for (QCheckBox* box : {chkBus, chkDisc, chkInstl, chkSameAddr, chkXService, chkEnquiry})
        box->setChecked(false);
    chkSameAddr_Click();
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        if (name.startsWith(QLatin1String("txt")) && box != txtAdmnNo && box != txtProfession
            && box != txtAttnDescription)
            box->clear();
    }
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>())
        box->clear();
    for (QComboBox* combo : {dcClass, dcKinClass1, dcKinClass2, dcToClass, dcFromClass, cmbKinDiv1, cmbKinRelation1,
                             cmbKinDiv2, cmbKinRelation2}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    for (QComboBox* combo : {cmbLanguage, cmbProficiency, cmbAttnArea})
        combo->setCurrentIndex(-1);
    for (QComboBox* combo : {cmbCategory, cmbReligion, cmbCaste, cmbBGroup, cmbPMProfession, cmbPGProfession, cmbDiv})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    // The father's hidden list is never given a profession the user did not choose.
    cmbPFProfession->setCurrentIndex(-1);
    optSex[0]->setChecked(true);
    optRatUpto->setChecked(true);
    OptAvgInterest->setChecked(true);
    chkPMOther->setChecked(true);
    optFMGEmr->setChecked(true);
    emergency_Click();
    dtpDOB->setDate(QDate::currentDate());
    dtpJoin->setDate(QDate::currentDate());
    flxLanguage->setRowCount(0);
    flxAttnNeed->setRowCount(0);
    picStudent->clear();
    m_photoPath.clear();
    lblGroup->hide();
    cmbGroup->hide();
    cmbBGroup->setCurrentIndex(0);
    LoadHobbies();
    sstAdmin->setCurrentIndex(0);
    m_shownAdmnNo.clear();
}

void frmAdmission::NewAdmission()
{
    ClearAdmission();
    intOprn = 1;
    SetMode(1);
    txtAdmnNo->setReadOnly(false);
    if (blnAutoAdmnNo) {
        txtAdmnNo->setReadOnly(true);
    } else {
        txtAdmnNo->setFocus();
    }
}

void frmAdmission::EditAdmission()
{
    flxAdmissionNo->hide();
    if (txtAdmnNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("First search for an admission no. and make changes as you wish!"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, kTitle);
        return;
    }
    intOprn = 2;
    SetMode(1);
    m_oldAdmnNo = txtAdmnNo->text();
    txtAdmnNo->setReadOnly(true);
    txtfname->setFocus();
    txtfname->selectAll();
}

void frmAdmission::CancelAdmission()
{
    intOprn = 0;
    ClearAdmission();
    SetMode(2);
}

void frmAdmission::EnterFindMode()
{
    SetMode(3);
    intOprn = 3;
    txtAdmnNo->setReadOnly(false);
    sstAdmin->setCurrentIndex(0);
    framSearch->setEnabled(true);
    txtAdmnNo->setFocus();
    txtAdmnNo->selectAll();
}

void frmAdmission::InitNavigation()
{
    const int students = database().scalar(QStringLiteral("SELECT count(*) FROM Students")).toInt();
    if (students > 0) {
        QSignalBlocker quiet(hsMove);
        hsMove->setRange(0, students - 1);
    }
}

void frmAdmission::MoveToStudent(int position)
{
    try {
        const QVariant number = database().scalar(
            QStringLiteral("SELECT sAdmnNo FROM Students ORDER BY sAdmnNo LIMIT 1 OFFSET ?"), {position});
        if (number.isValid()) {
            txtAdmnNo->setText(number.toString());
            intOprn = 3;
            txtAdmnNo_KeyDown(13, 0);
        }
    } catch (const std::exception&) {
        // A position that no longer exists shows nothing.
    }
    intOprn = 0;
}

// ---- Code-table lists ----

void frmAdmission::fillList(QComboBox* list, const QString& sql, const QVariantList& params)
{
    QSignalBlocker quiet(list);
    list->clear();
    QSqlQuery query = database().exec(sql, params);
    while (query.next())
        list->addItem(query.value(1).toString(), query.value(0));
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void frmAdmission::LoadReligions()
{
    fillList(cmbReligion, QStringLiteral("SELECT Religionid, ReligionName FROM Religion ORDER BY Religionid"));
}

void frmAdmission::LoadCastes()
{
    fillList(cmbCaste, QStringLiteral("SELECT Casteid, CasteName FROM Caste ORDER BY Casteid"));
}

void frmAdmission::LoadCategories()
{
    fillList(cmbCategory, QStringLiteral("SELECT Categoryid, CategoryName FROM StudCategory ORDER BY Categoryid"));
}

void frmAdmission::LoadProfessions()
{
    const QString sql = QStringLiteral("SELECT ProfId, ProfName FROM Profession ORDER BY Profid");
    // A profession added from one parent's button must not change what the
    // other lists hold, the hidden father's list above all.
    const int lists[] = {1, 2, 3};
    for (const int which : lists) {
        QComboBox* list = which == 1 ? cmbPFProfession : which == 2 ? cmbPMProfession : cmbPGProfession;
        const bool chosen = list->currentIndex() >= 0;
        const QVariant id = list->currentData();
        fillList(list, sql);
        if (chosen)
            SelectProfession(which, id);
        else if (which == 1)
            list->setCurrentIndex(-1);
    }
}

void frmAdmission::LoadBloodGroups()
{
    cmbBGroup->addItems({QStringLiteral("(Unknown)"), QStringLiteral("A+"), QStringLiteral("A-"), QStringLiteral("B+"),
                         QStringLiteral("B-"), QStringLiteral("AB+"), QStringLiteral("AB-"), QStringLiteral("O+"),
                         QStringLiteral("O-")});
    cmbBGroup->setCurrentIndex(0);
}

void frmAdmission::LoadCountries()
{
    try {
        fillList(cmbCountry, QStringLiteral("SELECT nCounId, tCounName FROM Country ORDER BY nCounid"));
        LoadStates();
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmAdmission::LoadStates()
{
    try {
        fillList(cmbstate,
                 QStringLiteral("SELECT nstateID, tstateName FROM State WHERE nCounID IN "
                                "(SELECT ncounid FROM Country WHERE tcounname = ?) ORDER BY nStateId"),
                 {cmbCountry->currentText()});
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmAdmission::LoadClassList()
{
    QStringList names;
    QSqlQuery query = database().exec(QStringLiteral("SELECT sclassname FROM Classes ORDER BY nclassid"));
    while (query.next())
        names << query.value(0).toString();
    for (QComboBox* combo : {dcClass, dcKinClass1, dcKinClass2, dcFromClass, dcToClass}) {
        QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(names);
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

void frmAdmission::FillDivisions()
{
    QSignalBlocker quiet(cmbDiv);
    cmbDiv->clear();
    QSqlQuery query = database().exec(
        QStringLiteral("SELECT DISTINCT cd.divisionid FROM ClassDivision cd INNER JOIN Classes cs ON cs.nclassid = "
                       "cd.classid WHERE cd.nyearid = ? AND cs.sclassname = ? ORDER BY cd.divisionid"),
        {modMain::gnYearId, dcClass->currentText()});
    while (query.next())
        cmbDiv->addItem(query.value(0).toString());
    cmbDiv->setCurrentIndex(-1);
}

void frmAdmission::FillGroups()
{
    QSignalBlocker quiet(cmbGroup);
    cmbGroup->clear();
    QSqlQuery query = database().exec(
        QStringLiteral("SELECT Groups.ngroupid, Groups.sgroupname FROM Groups INNER JOIN ClassGroups ON "
                       "Groups.ngroupid = ClassGroups.ngroupid WHERE ClassGroups.nclassid IN "
                       "(SELECT nclassid FROM Classes WHERE sclassname = ?) ORDER BY Groups.ngroupid"),
        {dcClass->currentText()});
    while (query.next())
        cmbGroup->addItem(query.value(1).toString(), query.value(0));
}

void frmAdmission::dcClass_Change()
{
    try {
        FillDivisions();
        FillGroups();
        const QVariant hasGroup = database().scalar(
            QStringLiteral("SELECT nHasGroup FROM Classes WHERE sclassname = ?"), {dcClass->currentText()});
        if (hasGroup.isValid()) {
            lblGroup->setVisible(hasGroup.toInt() != 0);
            cmbGroup->setVisible(hasGroup.toInt() != 0);
        }
        if (cmbGroup->count() > 0)
            cmbGroup->setCurrentIndex(0);
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmAdmission::LoadKinDivisions(int which)
{
    QComboBox* klass = which == 1 ? dcKinClass1 : dcKinClass2;
    QComboBox* division = which == 1 ? cmbKinDiv1 : cmbKinDiv2;
    try {
        QSignalBlocker quiet(division);
        division->clear();
        QSqlQuery query = database().exec(
            QStringLiteral("SELECT DISTINCT cd.divisionid FROM ClassDivision cd INNER JOIN Classes cs ON "
                           "cs.nclassid = cd.classid WHERE cs.sclassname = ? ORDER BY cd.divisionid"),
            {klass->currentText()});
        while (query.next())
            division->addItem(query.value(0).toString());
        division->setCurrentIndex(-1);
        division->setEditText(QString());
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmAdmission::PopulateRoute()
{
    QSignalBlocker quiet(cmbRoute);
    cmbRoute->clear();
    QSqlQuery query = database().exec(QStringLiteral("SELECT nrouteid, sroutename FROM Routes ORDER BY sRoutename"));
    while (query.next())
        cmbRoute->addItem(query.value(1).toString(), query.value(0));
    cmbRoute->setCurrentIndex(cmbRoute->count() > 0 ? 0 : -1);
    cmbRoute_Click();
}

void frmAdmission::cmbRoute_Click()
{
    try {
        cmbBoard->clear();
        QSqlQuery query = database().exec(
            QStringLiteral("SELECT slocationname FROM BoardLocation WHERE nRouteid IN "
                           "(SELECT nRouteid FROM Routes WHERE sroutename = ?) ORDER BY nlocid"),
            {cmbRoute->currentText().trimmed()});
        while (query.next())
            cmbBoard->addItem(query.value(0).toString());
        cmbBoard->setCurrentIndex(cmbBoard->count() > 0 ? 0 : -1);
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmAdmission::openCodeTable(const QString& name, bool modal)
{
    if (shell::mdiORVIK* main = shell::mdiORVIK::instance()) {
        main->openWindow(name, modal ? shell::ShowMode::Modal : shell::ShowMode::Modeless, true);
        return;
    }
    if (QWidget* window = ui::WindowRegistry::instance().instanceOf(name))
        window->show();
}

// ---- Languages, special attention, hobbies ----

void frmAdmission::LoadHobbies()
{
    lstHobbies->clear();
    QSqlQuery query = database().exec(QStringLiteral("SELECT Id, Name FROM Hobbies ORDER BY Id"));
    while (query.next()) {
        auto* item = new QListWidgetItem(query.value(1).toString(), lstHobbies);
        item->setData(Qt::UserRole, query.value(0));
    }
}

namespace {

// The ids already in a list grid (column 2), so the entry list leaves them out.
QVariantList chosenIds(const QTableWidget* grid)
{
    QVariantList ids;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QString id = cellText(grid, row, 2);
        if (!id.isEmpty())
            ids << id.toInt();
    }
    return ids;
}

void fillExcluding(QComboBox* combo, const QString& table, const QString& idColumn, const QString& nameColumn,
                   const QVariantList& excluded)
{
    const QString id = db::checkedIdentifier(idColumn);
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                      .arg(id, db::checkedIdentifier(nameColumn), db::checkedIdentifier(table));
    if (!excluded.isEmpty())
        sql += QStringLiteral(" WHERE %1 NOT IN (%2)").arg(id, students::placeholders(excluded.size()));
    sql += QStringLiteral(" ORDER BY %1").arg(id);
    QSignalBlocker quiet(combo);
    combo->clear();
    QSqlQuery query = database().exec(sql, excluded);
    while (query.next())
        combo->addItem(query.value(1).toString(), query.value(0));
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

} // namespace

void frmAdmission::PopulateLanguage()
{
    try {
        fillExcluding(cmbLanguage, QStringLiteral("Languages"), QStringLiteral("nLanguageId"),
                      QStringLiteral("tLanguage"), chosenIds(flxLanguage));
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmAdmission::PopulateAttnArea()
{
    try {
        fillExcluding(cmbAttnArea, QStringLiteral("SplAttn"), QStringLiteral("id"), QStringLiteral("Name"),
                      chosenIds(flxAttnNeed));
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmAdmission::cmdAddLang_Click()
{
    if (cmbLanguage->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Language"), ui::MsgButtons::Ok, ui::MsgIcon::None, QStringLiteral("Language?"));
        cmbLanguage->setFocus();
        return;
    }
    if (cmbProficiency->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Proficiency"), ui::MsgButtons::Ok, ui::MsgIcon::None,
                   QStringLiteral("Proficiency?"));
        cmbProficiency->setFocus();
        return;
    }
    try {
        const QVariant id = database().scalar(QStringLiteral("SELECT nLanguageid FROM Languages WHERE tlanguage = ?"),
                                              {cmbLanguage->currentText()});
        appendRow(flxLanguage, {cmbLanguage->currentText(), cmbProficiency->currentText(),
                                id.isValid() ? id.toString() : QString()});
    } catch (const std::exception& error) {
        failed(error);
    }
    cmbLanguage->setCurrentIndex(-1);
    cmbProficiency->setCurrentIndex(-1);
    cmbLanguage->setFocus();
}

void frmAdmission::cmdSplAttn_Click()
{
    if (cmbAttnArea->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Areas for Special Attention"), ui::MsgButtons::Ok, ui::MsgIcon::None,
                   QStringLiteral("Special Attention in...?"));
        cmbAttnArea->setFocus();
        return;
    }
    try {
        const QVariant id = database().scalar(QStringLiteral("SELECT id FROM SplAttn WHERE name = ?"),
                                              {cmbAttnArea->currentText()});
        appendRow(flxAttnNeed, {cmbAttnArea->currentText(), txtAttnDescription->text(),
                                id.isValid() ? id.toString() : QString()});
    } catch (const std::exception& error) {
        failed(error);
    }
    cmbAttnArea->setCurrentIndex(-1);
    txtAttnDescription->clear();
    cmbAttnArea->setFocus();
}

void frmAdmission::SaveStudentHobbies(const QString& number)
{
    database().exec(QStringLiteral("DELETE FROM StudHobbies WHERE sadmnno = ?"), {number});
    for (int row = 0; row < lstHobbies->count(); ++row) {
        const QListWidgetItem* item = lstHobbies->item(row);
        if (item->isSelected())
            database().exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES (?, ?)"),
                            {number, item->data(Qt::UserRole)});
    }
}

void frmAdmission::SaveStudentLanguages(const QString& number)
{
    database().exec(QStringLiteral("DELETE FROM StudLang WHERE sadmnno = ?"), {number});
    for (int row = 0; row < flxLanguage->rowCount(); ++row) {
        const QString id = cellText(flxLanguage, row, 2);
        // A row whose language was not found by name has nothing to store.
        if (id.isEmpty())
            continue;
        database().exec(QStringLiteral("INSERT INTO StudLang (sadmnno, nLanguageId, cStatus) VALUES (?, ?, ?)"),
                        {number, id.toInt(), cellText(flxLanguage, row, 1).left(1)});
    }
}

void frmAdmission::SaveStudentAttention(const QString& number)
{
    database().exec(QStringLiteral("DELETE FROM StudAttn WHERE sadmnno = ?"), {number});
    for (int row = 0; row < flxAttnNeed->rowCount(); ++row) {
        const QString id = cellText(flxAttnNeed, row, 2);
        if (id.isEmpty())
            continue;
        database().exec(QStringLiteral("INSERT INTO StudAttn (sadmnno, Id, vDescription) VALUES (?, ?, ?)"),
                        {number, id.toInt(), cellText(flxAttnNeed, row, 1).trimmed()});
    }
}

void frmAdmission::ViewLang()
{
    flxLanguage->setRowCount(0);
    QSqlQuery query = database().exec(
        QStringLiteral("SELECT tlanguage, cstatus, nlanguageId FROM vw_getlang WHERE sadmnno = ? ORDER BY nlanguageId"),
        {m_shownAdmnNo});
    while (query.next())
        appendRow(flxLanguage, {query.value(0).toString(), proficiencyWord(query.value(1).toString().trimmed()),
                                query.value(2).toString()});
}

void frmAdmission::ViewAttn()
{
    flxAttnNeed->setRowCount(0);
    QSqlQuery query = database().exec(
        QStringLiteral("SELECT name, vDescription, id FROM vw_getSplAttn WHERE sadmnno = ? ORDER BY id"), {m_shownAdmnNo});
    while (query.next())
        appendRow(flxAttnNeed, {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
}

void frmAdmission::ViewHobbies()
{
    lstHobbies->clearSelection();
    QSqlQuery query =
        database().exec(QStringLiteral("SELECT name, id FROM vw_gethobbies WHERE sadmnno = ?"), {m_shownAdmnNo});
    while (query.next()) {
        const int id = query.value(1).toInt();
        for (int row = 0; row < lstHobbies->count(); ++row)
            if (lstHobbies->item(row)->data(Qt::UserRole).toInt() == id)
                lstHobbies->item(row)->setSelected(true);
    }
}

// ---- Photograph ----

void frmAdmission::picStudent_Click()
{
    cdPicStudent->setWindowTitle(QStringLiteral("Select student Photograph"));
    cdPicStudent->setNameFilter(QStringLiteral("All image files (*.bmp *.jpg *.jpeg *.gif *.png)"));
    cdPicStudent->setDirectory(modMain::programFolder() + QStringLiteral("/PhotoGraph"));
    if (ui::runModal(cdPicStudent) != QDialog::Accepted || cdPicStudent->selectedFiles().isEmpty())
        return;
    const QString file = cdPicStudent->selectedFiles().constFirst();
    QPixmap picture;
    if (!picture.load(file)) {
        ui::MsgBox(QStringLiteral("Application does not support this file format!!\r\n\r\n Supported file formats:\r\n"
                                  "    1. Bitmap images\r\n    2. JPEG images\r\n    3. GIF images."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
        return;
    }
    picStudent->setPixmap(picture.scaled(picStudent->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_photoPath = file;
}

void frmAdmission::InsertPhoto(const QString& number)
{
    if (m_photoPath.isEmpty())
        return;
    QFile file(m_photoPath);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError::other(QStringLiteral("The photograph %1 cannot be read.").arg(m_photoPath));
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return;
    database().exec(QStringLiteral("UPDATE Students SET sphoto = ? WHERE sAdmnNo = ?"), {bytes, number});
}

void frmAdmission::showPhoto(const QByteArray& bytes)
{
    QPixmap picture;
    if (!bytes.isEmpty() && picture.loadFromData(bytes))
        picStudent->setPixmap(picture.scaled(picStudent->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmAdmission::ViewPhotoGraph()
{
    const QVariant bytes =
        database().scalar(QStringLiteral("SELECT sphoto FROM Students WHERE sAdmnNo = ?"), {m_shownAdmnNo});
    if (bytes.isValid() && !bytes.isNull())
        showPhoto(bytes.toByteArray());
}

// ---- Saving ----

bool frmAdmission::ChkAdmnno()
{
    return students::matchingAdmissionNumbers(database(), txtAdmnNo->text()).isEmpty();
}

bool frmAdmission::ValidateAdmission()
{
    const auto blank = [](const QString& text) { return text.trimmed().isEmpty(); };
    struct Check {
        bool fails;
        const char* message;
        QWidget* focus;
        int tab;
    };
    const Check checks[] = {
        {blank(txtAdmnNo->text()) && (intOprn == 1 || intOprn == 2) && !blnAutoAdmnNo,
         "Admission No. can't be left blank!", txtAdmnNo, 0},
        {blank(txtfname->text()), "First Name can't be left blank!", txtfname, 0},
        {blank(txtHouse->text()), "House name(Permanent) can't be left blank!", txtHouse, 0},
        {blank(txtPO->text()), "Post name(Permanent) can't be left blank!", txtPO, 0},
        {blank(txtIHouse->text()), "House name(Present) can't be left blank!", txtIHouse, 0},
        {blank(txtIPO->text()), "Post name(Present) can't be left blank!", txtIPO, 0},
        {blank(txtPFname->text()), "Father Name can't be left blank!", txtPFname, 1},
        {blank(txtPMname->text()), "Mother Name can't be left blank!", txtPMname, 1},
        {blank(txtPMEmrPhone->text()), "Mother's Emergency contact no. can't be left blank!", txtPMEmrPhone, 1},
        {optOtherEmr->isChecked() && blank(txtEmrName->text()),
         "Enter Name of the person to be contacted in case of any Emergency!", txtEmrName, 2},
        {optOtherEmr->isChecked() && blank(txtEmrPhone->text()),
         "Enter Phone No: of the person to be contacted in case of any Emergency!", txtEmrPhone, 2},
        {blank(dcClass->currentText()), "Class can't be left blank!", dcClass, 3},
        {blank(cmbDiv->currentText()), "Division can't be left blank!", cmbDiv, 3},
    };
    for (const Check& check : checks) {
        if (!check.fails)
            continue;
        ui::MsgBox(QString::fromLatin1(check.message), ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
        sstAdmin->setCurrentIndex(check.tab);
        check.focus->setFocus();
        return false;
    }
    sstAdmin->setCurrentIndex(0);
    return true;
}

int frmAdmission::classIdByName(const QString& name) const
{
    const QVariant id = database().scalar(QStringLiteral("SELECT nclassid FROM Classes WHERE sclassname = ? ORDER BY nclassid"),
                                          {name.trimmed()});
    if (!id.isValid())
        throw db::DbError::other(QStringLiteral("There is no class named %1.").arg(name.trimmed()));
    return id.toInt();
}

int frmAdmission::chosenGroupId() const
{
    if (cmbGroup->count() == 0 || cmbGroup->currentIndex() < 0)
        return 0;
    return cmbGroup->currentData().toInt();
}

bool frmAdmission::GatherAdmission()
{
    try {
        students::Student& s = m_student;
        const auto lookup = [](const QString& sql, const QString& name) {
            const QVariant id = database().scalar(sql, {name});
            return id.isValid() && !id.isNull() ? id.toInt() : 0;
        };
        s.Admnno = keptText(txtAdmnNo->text());
        s.Fname = keptText(txtfname->text());
        s.Initials = textOf(txtInitials->text());
        s.MName = textOf(txtmName->text());
        s.LName = textOf(txtLname->text());
        s.Address = textOf(txtHouse->text());
        s.PostOffice = textOf(txtPO->text());
        s.District = textOf(txtDist->text());
        s.State = textOf(txtState->text());
        s.Pin = textOf(txtPin->text());
        s.Phone = textOf(txtPhone->text());
        // A parent code counts only when the parent account exists; otherwise none is stored.
        const QString code = txtParentcode->text().trimmed();
        bool numeric = false;
        const int codeValue = code.toInt(&numeric);
        s.Parentcode = numeric && database()
                                          .scalar(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = ?"),
                                                  {codeValue})
                                          .toInt()
                                      > 0
                           ? QVariant(codeValue)
                           : QVariant(QMetaType::fromType<int>());
        s.EnquiryData = chkEnquiry->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        const bool same = chkSameAddr->isChecked();
        s.AddrFlag = same ? 1 : 0;
        s.IAddress = same ? nullText() : textOf(txtIHouse->text());
        s.IPostOffice = same ? nullText() : textOf(txtIPO->text());
        s.IDistrict = same ? nullText() : textOf(txtIDist->text());
        s.IState = same ? nullText() : textOf(txtIState->text());
        s.IPin = same ? nullText() : textOf(txtIPin->text());
        s.IPhone = same ? nullText() : textOf(txtIPhone->text());
        s.OCountry = lookup(QStringLiteral("SELECT ncounid FROM Country WHERE tCounName = ?"), cmbCountry->currentText());
        s.OState = lookup(QStringLiteral("SELECT nstateid FROM State WHERE tstateName = ?"), cmbstate->currentText());
        if (chkBus->isChecked()) {
            const int route =
                lookup(QStringLiteral("SELECT nrouteid FROM Routes WHERE sRouteName = ?"), cmbRoute->currentText().trimmed());
            const QVariant board = database().scalar(
                QStringLiteral("SELECT nlocid FROM BoardLocation WHERE slocationName = ? AND nRouteid = ?"),
                {cmbBoard->currentText().trimmed(), route});
            s.Route = route;
            s.Board = board.isValid() && !board.isNull() ? board.toInt() : 0;
        } else {
            s.Route = 0;
            s.Board = 0;
        }
        s.EmrName = textOf(txtEmrName->text());
        s.EmrPhone = textOf(txtEmrPhone->text());
        s.EmrMobile = textOf(txtEmrMobile->text());
        s.EmrEmail = textOf(txtEmrMail->text());
        s.Sex = optSex[0]->isChecked() ? 1 : 0;
        s.DOB = dtpDOB->date();
        s.Joindate = dtpJoin->date().isValid() ? dtpJoin->date() : QDate::currentDate();
        s.PrinciName = textOf(txtPrincipal->text());
        s.PrinciEmail = textOf(txtEmailPrinc->text());
        s.PrinciPhone = textOf(txtPhonePrinc->text());
        s.TcNo = textOf(txtTCNo->text());
        s.TCFrom = textOf(txtTCFrom->text());
        s.SchoolMail = textOf(txtEmailSchool->text());
        s.Scholastic = optRatAhead->isChecked()   ? QVariant(1)
                       : optRatUpto->isChecked()  ? QVariant(2)
                       : optRatBelow->isChecked() ? QVariant(3)
                                                  : QVariant(QMetaType::fromType<int>());
        s.InterestSG = OptHighInterest->isChecked() ? QVariant(1)
                       : OptAvgInterest->isChecked() ? QVariant(2)
                       : OptLowInterest->isChecked() ? QVariant(3)
                                                     : QVariant(QMetaType::fromType<int>());
        const QString from = dcFromClass->currentText().trimmed();
        const QString to = dcToClass->currentText().trimmed();
        s.FromClass = from.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(classIdByName(from));
        s.ToClass = to.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(classIdByName(to));
        s.Religion = lookup(QStringLiteral("SELECT Religionid FROM Religion WHERE ReligionName = ?"), cmbReligion->currentText());
        s.Caste = lookup(QStringLiteral("SELECT casteid FROM Caste WHERE CasteName = ?"), cmbCaste->currentText());
        s.Category =
            lookup(QStringLiteral("SELECT Categoryid FROM StudCategory WHERE CategoryName = ?"), cmbCategory->currentText());
        s.Nationality = keptText(txtNation->text());
        s.BGroup = keptText(cmbBGroup->currentText());
        s.PExservice = chkXService->isChecked();
        s.Instl = chkInstl->isChecked();
        s.Disc = chkDisc->isChecked();
        s.IDMark = textOf(plain(txtIDMark));

        const auto profession = [](const QComboBox* list) {
            return list->currentIndex() >= 0 ? list->currentData() : QVariant(QMetaType::fromType<int>());
        };
        struct ParentBoxes {
            students::Parent& parent;
            QLineEdit* name;
            QPlainTextEdit* residence;
            QLineEdit* designation;
            QPlainTextEdit* office;
            QLineEdit* phone;
            QLineEdit* mobile;
            QLineEdit* officePhone;
            QLineEdit* mail;
            QLineEdit* emergency;
            QComboBox* profession;
            QLineEdit* income;
        };
        const ParentBoxes parents[] = {
            {s.Father(), txtPFname, txtPFResAddress, txtPFDesig, txtPFOffAddress, txtPFPhone, txtPFMobile, txtPFOPhone,
             txtPFMail, txtPFEmrPhone, cmbPFProfession, txtPFIncome},
            {s.mother(), txtPMname, txtPMResAddress, txtPMDesig, txtPMOffAddress, txtPMPhone, txtPMMobile, txtPMOPhone,
             txtPMMail, txtPMEmrPhone, cmbPMProfession, txtPMIncome},
            {s.Guardian(), txtPGname, txtPGResAddress, txtPGDesig, txtPGOffice, txtPGPhone, txtPGMobile, txtPGOPhone,
             txtPGMail, txtPGEmrPhone, cmbPGProfession, txtPGIncome}};
        for (const ParentBoxes& boxes : parents) {
            // Only the guardian may be left unnamed: then no guardian row is written.
            boxes.parent.Pname = &boxes.parent == &s.Guardian() ? textOf(boxes.name->text()) : keptText(boxes.name->text());
            boxes.parent.ResAddress = textOf(plain(boxes.residence));
            boxes.parent.Designation = textOf(boxes.designation->text());
            boxes.parent.OffAddress = textOf(plain(boxes.office));
            boxes.parent.Phone = textOf(boxes.phone->text());
            boxes.parent.Mobile = textOf(boxes.mobile->text());
            boxes.parent.PhoneOff = textOf(boxes.officePhone->text());
            boxes.parent.Email = textOf(boxes.mail->text());
            boxes.parent.EmrContact = textOf(boxes.emergency->text());
            boxes.parent.Profession = profession(boxes.profession);
            boxes.parent.Income = numberOf(boxes.income->text());
            boxes.parent.RelWithStud = nullText();
        }
        s.Guardian().RelWithStud = textOf(txtPGRelation->text());

        const struct {
            students::KinDet& kin;
            QLineEdit* name;
            QComboBox* klass;
            QComboBox* division;
            QLineEdit* number;
            QComboBox* relation;
        } kins[] = {{s.kin(), txtKinName1, dcKinClass1, cmbKinDiv1, txtKinAdmissionNo1, cmbKinRelation1},
                    {s.Kin2(), txtKinName2, dcKinClass2, cmbKinDiv2, txtKinAdmissionNo2, cmbKinRelation2}};
        for (const auto& boxes : kins) {
            boxes.kin.KName = textOf(boxes.name->text());
            boxes.kin.KClass = textOf(boxes.klass->currentText());
            boxes.kin.KDiv = textOf(boxes.division->currentText());
            boxes.kin.KAdmnno = textOf(boxes.number->text());
            boxes.kin.KRelation = textOf(boxes.relation->currentText());
        }
        return true;
    } catch (const std::exception& error) {
        const auto* dbError = dynamic_cast<const db::DbError*>(&error);
        ui::MsgBox(dbError ? dbError->description() : QString::fromUtf8(error.what()), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kTitle);
        return false;
    }
}

void frmAdmission::SaveAdmission()
{
    try {
        if (intOprn == 1) {
            if (blnAutoAdmnNo) {
                txtAdmnNo->setReadOnly(false);
                txtAdmnNo->setText(students::nextAdmissionNumber(database()));
                txtAdmnNo->setReadOnly(true);
            }
            if (!ChkAdmnno()) {
                ui::MsgBox(QStringLiteral("Admission No. exists"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
                sstAdmin->setCurrentIndex(0);
                txtAdmnNo->setFocus();
                return;
            }
            if (!ValidateAdmission())
                return;
            checkpoint(QStringLiteral("numbered"));
            storeStudent(true);
        } else if (intOprn == 2) {
            if (!ValidateAdmission())
                return;
            storeStudent(false);
        }
    } catch (const db::DbError& error) {
        ui::MsgBox(error.description());
    }
}

void frmAdmission::storeStudent(bool inserting)
{
    // Gathering may show a box of its own, so it runs before the transaction:
    // a box waiting for the user inside it would keep every other workstation
    // out of the database.
    if (!GatherAdmission())
        return;
    const QString typed = inserting ? txtAdmnNo->text().trimmed() : m_oldAdmnNo.trimmed();
    bool refused = false;
    QString refusal;
    QString stored;
    {
        db::Transaction transaction(database());
        try {
            if (inserting)
                m_student.insertRow(typed);
            else
                m_student.updateRow(typed);
        } catch (const db::DbError& error) {
            refused = true;
            refusal = error.description();
        } catch (const std::exception&) {
            // A value that cannot be written has no description worth showing.
            refused = true;
        }
        if (!refused) {
            stored = students::storedAdmissionNumber(database(), typed);
            if (inserting)
                PlaceNewStudent(stored);
            else
                AllocateStudentClass(stored);
            InsertPhoto(stored);
            SaveStudentHobbies(stored);
            SaveStudentLanguages(stored);
            SaveStudentAttention(stored);
            database().exec(QStringLiteral("UPDATE Students SET nParentCode = ? WHERE sAdmnNo = ?"),
                            {m_student.Parentcode, stored});
            checkpoint(QStringLiteral("committing"));
            transaction.commit();
        }
    }
    if (refused) {
        if (inserting && !ChkAdmnno()) {
            // Another workstation took the number meanwhile; that alone is the user's news.
            ui::MsgBox(QStringLiteral("Admission No. exists"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            return;
        }
        if (!refusal.isEmpty())
            ui::MsgBox(refusal);
        ui::MsgBox(inserting ? QStringLiteral("Unable to insert record!") : QStringLiteral("Unable to update record!"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
        return;
    }

    m_shownAdmnNo = stored;
    SetMode(2);
    intOprn = 0;
}

void frmAdmission::PlaceNewStudent(const QString& number)
{
    const int classId = classIdByName(dcClass->currentText());
    database().exec(QStringLiteral("INSERT INTO StudentClass (sAdmnNo, nyearid, nClassid, nGroupID, cDivisionID, "
                                   "promoted, nAge) VALUES (?, ?, ?, ?, ?, 'N', ?)"),
                    {number, modMain::gnYearId, classId, chosenGroupId(), cmbDiv->currentText(),
                     QDate::currentDate().year() - dtpDOB->date().year()});
    database().exec(QStringLiteral("UPDATE Students SET nJoinedClassID = ? WHERE sAdmnNo = ?"), {classId, number});
}

void frmAdmission::AllocateStudentClass(const QString& number)
{
    const int classId = classIdByName(dcClass->currentText());
    const int groupId = chosenGroupId();
    const QString division = cmbDiv->currentText();
    const int age = QDate::currentDate().year() - dtpDOB->date().year();
    QSqlQuery current = database().exec(
        QStringLiteral("SELECT nclassid, cdivisionid FROM StudentClass WHERE sadmnno = ? AND nYearID = ?"),
        {number, modMain::gnYearId});
    if (!current.next()) {
        database().exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, ngroupid, cdivisionid, "
                                       "promoted, nAge, nClassNo) VALUES (?, ?, ?, ?, ?, 'N', ?, 0)"),
                        {number, modMain::gnYearId, classId, groupId, division, age});
        return;
    }
    const bool moved = current.value(0).toInt() != classId || current.value(1).toString().trimmed() != division.trimmed();
    if (moved) {
        // A new class or division starts without a roll number, as a current placement.
        database().exec(QStringLiteral("UPDATE StudentClass SET nclassid = ?, ngroupid = ?, cdivisionid = ?, "
                                       "promoted = 'N', nAge = ?, nClassNo = 0 WHERE sadmnno = ? AND nYearID = ?"),
                        {classId, groupId, division, age, number, modMain::gnYearId});
    } else {
        database().exec(QStringLiteral("UPDATE StudentClass SET ngroupid = ?, nAge = ? WHERE sadmnno = ? AND nYearID = ?"),
                        {groupId, age, number, modMain::gnYearId});
    }
}

void frmAdmission::checkpoint(const QString& step)
{
    if (m_checkpoint)
        m_checkpoint(step);
}

// ---- Finding and showing ----

bool frmAdmission::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString typed = key->text();
    if (watched == txtAdmnNo) {
        if (enter) {
            txtAdmnNo_KeyDown(13, 0);
            try {
                if (intOprn == 1 && !blnAutoAdmnNo && !ChkAdmnno()) {
                    ui::MsgBox(QStringLiteral("Admission No: Exists.Try Another!"), ui::MsgButtons::Ok,
                               ui::MsgIcon::Information, QStringLiteral("Admission"));
                    txtAdmnNo->setFocus();
                }
            } catch (const db::DbError& error) {
                modMain::ShowDbError(error);
            }
            return true;
        }
        if (key->key() == Qt::Key_Down && intOprn == 3) {
            txtAdmnNo_KeyDown(40, 0);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            flxAdmissionNo->hide();
            return true;
        }
        if (typed.isEmpty() || typed.at(0).unicode() < 32 || txtAdmnNo->isReadOnly())
            return false;
        int code = modMain::UpperKey(typed.at(0).unicode());
        if (intOprn != 3)
            code = modMain::SignedNumberKeyFilter(code, txtAdmnNo->text());
        if (code > 1)
            txtAdmnNo->insert(QString(QChar(code)));
        return true;
    }
    if (watched == txtKinAdmissionNo1 || watched == txtKinAdmissionNo2) {
        if (enter) {
            kinLookup(watched == txtKinAdmissionNo1 ? 1 : 2);
            return true;
        }
        if (typed.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab)
            return false;
        return !typed.at(0).isDigit();
    }
    if (watched == flxAdmissionNo) {
        if (enter) {
            flxAdmissionNo_Pick();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            flxAdmissionNo->hide();
            txtAdmnNo->setFocus();
            return true;
        }
        return false;
    }
    if ((watched == flxLanguage || watched == flxAttnNeed) && key->key() == Qt::Key_Delete) {
        auto* grid = static_cast<QTableWidget*>(watched);
        if (grid->rowCount() == 1)
            grid->setRowCount(0);
        else if (grid->rowCount() > 1 && grid->currentRow() >= 0)
            grid->removeRow(grid->currentRow());
        return true;
    }
    if (watched == cmbProficiency && enter) {
        cmdAddLang_Click();
        return true;
    }
    if (watched == txtAttnDescription && enter) {
        cmdSplAttn_Click();
        return true;
    }
    if ((watched == dcKinClass1 || watched == dcKinClass2) && key->key() == Qt::Key_Delete) {
        auto* combo = static_cast<QComboBox*>(watched);
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        return true;
    }
    if (watched == cmbLanguage && key->key() == Qt::Key_Down)
        PopulateLanguage();
    if (watched == cmbAttnArea && key->key() == Qt::Key_Down)
        PopulateAttnArea();
    return QWidget::eventFilter(watched, event);
}

void frmAdmission::txtAdmnNo_KeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift);
    if (keyCode == 40 && intOprn == 3) {
        try {
            FillAdmissionGrid(txtAdmnNo->text());
            flxAdmissionNo->show();
            flxAdmissionNo->setFocus();
        } catch (const std::exception& error) {
            failed(error);
        }
        return;
    }
    if (keyCode != 13 || intOprn != 3)
        return;
    try {
        if (!FindAdmission(txtAdmnNo->text().trimmed())) {
            ui::MsgBox(QStringLiteral("Admission not found! Try another."), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                       kTitle);
            txtAdmnNo->selectAll();
            return;
        }
        ShowAdmission();
        ShowStudentClass();
        ViewLang();
        ViewAttn();
        ViewHobbies();
        picStudent->clear();
        m_photoPath.clear();
        ViewPhotoGraph();
        const QVariant joined =
            database().scalar(QStringLiteral("SELECT djoindate FROM Students WHERE sAdmnNo = ?"), {m_shownAdmnNo});
        const QDate joinDate = db::toDate(joined);
        dtpJoin->setDate(joinDate.isValid() ? joinDate : QDate::currentDate());
        SetMode(2);
    } catch (const std::exception& error) {
        failed(error);
    }
}

bool frmAdmission::FindAdmission(const QString& number)
{
    if (m_student.FindStudent(number).isError())
        return false;
    m_shownAdmnNo = m_student.Admnno.toString();
    return true;
}

void frmAdmission::ShowAdmission()
{
    const students::Student& s = m_student;
    chkMaddress->setAutoExclusive(false);
    chkMaddress->setChecked(false);
    chkMaddress->setAutoExclusive(true);
    txtfname->setText(shown(s.Fname));
    txtAdmnNo->setText(s.Admnno.toString());
    flxAdmissionNo->hide();
    txtInitials->setText(shown(s.Initials));
    txtmName->setText(shown(s.MName));
    txtLname->setText(shown(s.LName));
    txtHouse->setText(shown(s.Address));
    txtPO->setText(shown(s.PostOffice));
    txtDist->setText(shown(s.District));
    txtState->setText(shown(s.State));
    txtPin->setText(shown(s.Pin));
    txtPhone->setText(shown(s.Phone));
    chkEnquiry->setChecked(s.EnquiryData.toString().trimmed() == QLatin1String("Y"));
    chkSameAddr->setChecked(s.AddrFlag.toInt() == 1);
    chkSameAddr_Click();
    if (!chkSameAddr->isChecked()) {
        txtIHouse->setText(shown(s.IAddress));
        txtIPO->setText(shown(s.IPostOffice));
        txtIDist->setText(shown(s.IDistrict));
        txtIState->setText(shown(s.IState));
        txtIPin->setText(shown(s.IPin));
        txtIPhone->setText(shown(s.IPhone));
    }
    {
        QSignalBlocker quiet(cmbCountry);
        setComboText(cmbCountry, nameById(QStringLiteral("SELECT tcounname FROM Country WHERE ncounid = ?"), s.OCountry));
    }
    LoadStates();
    const QString state = nameById(QStringLiteral("SELECT tStateName FROM State WHERE nStateID = ?"), s.OState);
    setComboText(cmbstate, state.isEmpty() ? QStringLiteral("<NONE>") : state);

    txtEmrName->setText(shown(s.EmrName));
    txtEmrPhone->setText(shown(s.EmrPhone));
    txtEmrMobile->setText(shown(s.EmrMobile));
    txtEmrMail->setText(shown(s.EmrEmail));
    if (!txtEmrName->text().isEmpty()) {
        optOtherEmr->setChecked(true);
        Frame7->setEnabled(true);
    } else {
        optFMGEmr->setChecked(true);
        emergency_Click();
    }
    optSex[s.Sex == 1 ? 0 : 1]->setChecked(true);
    dtpDOB->setDate(s.DOB);
    setComboText(cmbReligion,
                 nameById(QStringLiteral("SELECT religionname FROM Religion WHERE religionid = ?"), s.Religion));
    setComboText(cmbCaste, nameById(QStringLiteral("SELECT castename FROM Caste WHERE casteid = ?"), s.Caste));
    setComboText(cmbCategory,
                 nameById(QStringLiteral("SELECT categoryname FROM StudCategory WHERE categoryid = ?"), s.Category));
    {
        QSignalBlocker quiet(cmbRoute);
        setComboText(cmbRoute, nameById(QStringLiteral("SELECT sroutename FROM Routes WHERE nrouteid = ?"), s.Route));
    }
    cmbRoute_Click();
    setComboText(cmbBoard, nameById(QStringLiteral("SELECT slocationname FROM BoardLocation WHERE nlocid = ?"), s.Board));
    chkBus->setChecked(!(cmbRoute->currentText() == QLatin1String("<NONE>")
                         && cmbBoard->currentText() == QLatin1String("<NONE>")));
    Frame11->setEnabled(chkBus->isChecked());

    txtNation->setText(shown(s.Nationality));
    chkXService->setChecked(s.PExservice);
    txtIDMark->setPlainText(shown(s.IDMark));
    chkInstl->setChecked(s.Instl);
    chkDisc->setChecked(s.Disc);
    txtPrincipal->setText(shown(s.PrinciName));
    txtEmailPrinc->setText(shown(s.PrinciEmail));
    txtPhonePrinc->setText(shown(s.PrinciPhone));
    txtTCNo->setText(shown(s.TcNo));
    txtTCFrom->setText(shown(s.TCFrom));
    txtEmailSchool->setText(shown(s.SchoolMail));
    for (QComboBox* klass : {dcFromClass, dcToClass}) {
        const QVariant& name = klass == dcFromClass ? s.FromClass : s.ToClass;
        setComboText(klass, shown(name));
    }
    for (QRadioButton* option : {optRatAhead, optRatUpto, optRatBelow, OptHighInterest, OptAvgInterest, OptLowInterest}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    const int scholastic = s.Scholastic.toInt();
    if (scholastic >= 1 && scholastic <= 3)
        (scholastic == 1 ? optRatAhead : scholastic == 2 ? optRatUpto : optRatBelow)->setChecked(true);
    const int interest = s.InterestSG.toInt();
    if (interest >= 1 && interest <= 3)
        (interest == 1 ? OptHighInterest : interest == 2 ? OptAvgInterest : OptLowInterest)->setChecked(true);
    cmbBGroup->setCurrentIndex(cmbBGroup->findText(shown(s.BGroup)));

    // The father's boxes show what is stored with the student, so that saving the
    // student unchanged keeps it; the parent account supplies them only when the
    // student has no father row of his own.
    students::Student& record = m_student;
    students::Parent ownFather;
    const bool hasOwnFather = !ownFather.FindParent(m_shownAdmnNo, QStringLiteral("F")).isError();
    const students::Parent& father = hasOwnFather ? ownFather : record.Father();
    txtPFname->setText(shown(father.Pname));
    txtParentcode->setText(QString::number(s.Parentcode.isNull() || !s.Parentcode.isValid() ? 0 : record.Father().ParentId));
    txtPFResAddress->setPlainText(shown(father.ResAddress));
    txtPFDesig->setText(shown(father.Designation));
    txtPFOffAddress->setPlainText(shown(father.OffAddress));
    txtPFPhone->setText(shown(father.Phone));
    txtPFMobile->setText(shown(father.Mobile));
    txtPFOPhone->setText(shown(father.PhoneOff));
    txtPFMail->setText(shown(father.Email));
    txtPFEmrPhone->setText(shown(father.EmrContact));
    txtPFIncome->setText(shownIncome(father.Income));
    // The profession shown and the one a re-save stores come from the same
    // place as the other father's boxes.
    QVariant fatherProfession = ownFather.Profession;
    if (!hasOwnFather && !s.Parentcode.isNull() && s.Parentcode.isValid())
        fatherProfession = database().scalar(
            QStringLiteral("SELECT nProfessionId FROM ParentMaster WHERE nParentCode = ?"), {s.Parentcode});
    const bool hasProfession = fatherProfession.isValid() && !fatherProfession.isNull();
    txtProfession->setText(
        hasProfession ? nameById(QStringLiteral("SELECT ProfName FROM Profession WHERE ProfId = ?"), fatherProfession)
                      : QString());
    SelectProfession(1, fatherProfession);

    const students::Parent& mother = record.mother();
    txtPMname->setText(shown(mother.Pname));
    txtPMResAddress->setPlainText(shown(mother.ResAddress));
    txtPMDesig->setText(shown(mother.Designation));
    txtPMOffAddress->setPlainText(shown(mother.OffAddress));
    txtPMPhone->setText(shown(mother.Phone));
    txtPMMobile->setText(shown(mother.Mobile));
    txtPMOPhone->setText(shown(mother.PhoneOff));
    txtPMMail->setText(shown(mother.Email));
    txtPMEmrPhone->setText(shown(mother.EmrContact));
    txtPMIncome->setText(shownIncome(mother.Income));
    SelectProfession(2, mother.Profession);

    const students::Parent& guardian = record.Guardian();
    txtPGname->setText(shown(guardian.Pname));
    txtPGResAddress->setPlainText(shown(guardian.ResAddress));
    txtPGOffice->setPlainText(shown(guardian.OffAddress));
    txtPGMobile->setText(shown(guardian.Mobile));
    txtPGPhone->setText(shown(guardian.Phone));
    txtPGMail->setText(shown(guardian.Email));
    txtPGDesig->setText(shown(guardian.Designation));
    txtPGOPhone->setText(shown(guardian.PhoneOff));
    txtPGEmrPhone->setText(shown(guardian.EmrContact));
    txtPGIncome->setText(shownIncome(guardian.Income));
    txtPGRelation->setText(shown(guardian.RelWithStud));
    SelectProfession(3, guardian.Profession);

    const struct {
        const students::KinDet& kin;
        QLineEdit* name;
        QComboBox* klass;
        QComboBox* division;
        QLineEdit* number;
        QComboBox* relation;
    } kins[] = {{record.kin(), txtKinName1, dcKinClass1, cmbKinDiv1, txtKinAdmissionNo1, cmbKinRelation1},
                {record.Kin2(), txtKinName2, dcKinClass2, cmbKinDiv2, txtKinAdmissionNo2, cmbKinRelation2}};
    for (const auto& boxes : kins) {
        boxes.name->setText(shown(boxes.kin.KName));
        setComboText(boxes.klass, shown(boxes.kin.KClass));
        setComboText(boxes.division, shown(boxes.kin.KDiv));
        boxes.number->setText(shown(boxes.kin.KAdmnno));
        setComboText(boxes.relation, shown(boxes.kin.KRelation));
    }
}

void frmAdmission::SelectProfession(int which, const QVariant& professionId)
{
    QComboBox* list = which == 1 ? cmbPFProfession : which == 2 ? cmbPMProfession : cmbPGProfession;
    int found = -1;
    if (professionId.isValid() && !professionId.isNull()) {
        for (int index = 0; index < list->count(); ++index)
            if (list->itemData(index).toInt() == professionId.toInt()) {
                found = index;
                break;
            }
    }
    list->setCurrentIndex(found);
}

void frmAdmission::ShowStudentClass()
{
    // A student without a class row of this year shows none, so that a save
    // asks for one instead of taking the previous student's class.
    for (QComboBox* box : {dcClass, cmbDiv, cmbGroup}) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(QString());
    }
    lblGroup->hide();
    cmbGroup->hide();
    QSqlQuery row = database().exec(
        QStringLiteral("SELECT nclassid, cdivisionid, ngroupid FROM StudentClass WHERE sadmnno = ? AND nyearid = ? "
                       "AND promoted = 'N' ORDER BY nclassid"),
        {m_shownAdmnNo, modMain::gnYearId});
    if (!row.next())
        return;
    const int classId = row.value(0).toInt();
    const QString division = row.value(1).toString().trimmed();
    const int groupId = row.value(2).toInt();
    const QVariant name = database().scalar(QStringLiteral("SELECT sclassname FROM Classes WHERE nclassid = ?"), {classId});
    if (!name.isValid() || dcClass->findText(name.toString()) < 0) {
        ui::MsgBox(QStringLiteral("Check Class Settings"));
        return;
    }
    // Choosing the class refills its divisions and groups.
    setComboText(dcClass, name.toString());
    cmbDiv->setCurrentIndex(cmbDiv->findText(division));
    if (cmbGroup->count() > 0) {
        const int index = cmbGroup->findData(groupId);
        cmbGroup->setCurrentIndex(index >= 0 ? index : 0);
        lblGroup->show();
        cmbGroup->show();
    }
}

// ---- Parents, addresses, emergency contact ----

namespace {

QString addressText(const QString& house, const QString& post, const QString& district, const QString& state,
                    const QString& pin)
{
    // Only spaces are trimmed, never line breaks.
    const auto trimSpaces = [](QString text) {
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    };
    QString text;
    if (!trimSpaces(house).isEmpty())
        text = trimSpaces(text) + trimSpaces(house) + QStringLiteral("\r\n");
    if (!trimSpaces(post).isEmpty())
        text = trimSpaces(text) + trimSpaces(post) + QStringLiteral(", \r\n");
    if (!trimSpaces(district).isEmpty())
        text = trimSpaces(text) + trimSpaces(district) + QStringLiteral(", \r\n");
    if (!trimSpaces(state).isEmpty())
        text = trimSpaces(text) + trimSpaces(state) + QStringLiteral(" - ");
    if (!trimSpaces(pin).isEmpty())
        text = text + trimSpaces(pin);
    return text;
}

} // namespace

QString frmAdmission::GetTempAddress() const
{
    return addressText(txtIHouse->text(), txtIPO->text(), txtIDist->text(), txtIState->text(), txtIPin->text());
}

QString frmAdmission::GetPermAddress() const
{
    return addressText(txtHouse->text(), txtPO->text(), txtDist->text(), txtState->text(), txtPin->text());
}

void frmAdmission::chkSameAddr_Click()
{
    const bool same = chkSameAddr->isChecked();
    const std::pair<QLineEdit*, QLineEdit*> copies[] = {{txtHouse, txtIHouse}, {txtDist, txtIDist}, {txtPO, txtIPO},
                                                        {txtState, txtIState}, {txtPin, txtIPin},   {txtPhone, txtIPhone}};
    for (const auto& [from, to] : copies) {
        to->setText(same ? from->text() : QString());
        to->setReadOnly(same);
    }
}

void frmAdmission::motherAddress_Click(QRadioButton* option)
{
    if (option == chkPMOther) {
        txtPMResAddress->clear();
        txtPMPhone->clear();
        return;
    }
    if ((intOprn != 1 && intOprn != 2) || !option->isChecked())
        return;
    const bool permanent = option == chkMaddress;
    txtPMResAddress->setPlainText(permanent ? GetPermAddress() : GetTempAddress());
    txtPMPhone->setText(permanent ? txtPhone->text() : txtIPhone->text());
}

void frmAdmission::emergency_Click()
{
    if (optFMGEmr->isChecked()) {
        Frame7->setEnabled(false);
        for (QLineEdit* box : {txtEmrName, txtEmrMail, txtEmrMobile, txtEmrPhone})
            box->clear();
    } else {
        Frame7->setEnabled(true);
    }
}

void frmAdmission::cmdSearchFather_Click()
{
    try {
        txtParentcode->setFocus();
        const QString sql = QStringLiteral("SELECT nParentCode, vName AS Name FROM ParentMaster ORDER BY Name");
        if (database().scalar(QStringLiteral("SELECT count(*) FROM ParentMaster")).toInt() == 0) {
            ui::MsgBox(QStringLiteral("No Data found"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
            return;
        }
        modMain::SetupLov(sql, QStringLiteral("Select the Parent"), QStringLiteral("Parent Code"), QStringLiteral("Name"),
                          1500, 3000, 2, 1);
        modMain::goLovTarget = txtParentcode;
        shell::ShowLov(this);
        if (!txtParentcode->text().trimmed().isEmpty())
            FillParent(txtParentcode->text().trimmed());
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmAdmission::FillParent(const QString& parentCode)
{
    try {
        bool numeric = false;
        const int code = parentCode.trimmed().toInt(&numeric);
        if (!numeric)
            return;
        QSqlQuery query = database().exec(QStringLiteral("SELECT * FROM ParentMaster WHERE nParentCode = ?"), {code});
        if (!query.next())
            return;
        const QSqlRecord row = query.record();
        const auto text = [&row](const char* column) { return shown(row.value(QLatin1String(column))); };
        txtParentcode->setText(parentCode);
        txtPFname->setText(row.value(QStringLiteral("vName")).toString());
        txtPFResAddress->setPlainText(text("vAddress"));
        txtPhone->setText(text("vPhone"));
        txtPFMobile->setText(text("vMobile"));
        const QVariant profession = row.value(QStringLiteral("nProfessionId"));
        if (profession.isNull()) {
            txtProfession->clear();
        } else {
            const QString name = nameById(QStringLiteral("SELECT ProfName FROM Profession WHERE ProfId = ?"), profession);
            if (!name.isEmpty())
                txtProfession->setText(name);
        }
        // The account chosen names the father's profession.
        SelectProfession(1, profession);
        txtPFDesig->setText(text("vDesignation"));
        txtPFOffAddress->setPlainText(text("vOfficialAddress"));
        txtPFOPhone->setText(text("vOfficialPhone"));
        txtPFIncome->setText(text("vAnnualIncome"));
    } catch (const db::DbError& error) {
        ui::MsgBox(error.description());
    }
}

// ---- Kin ----

void frmAdmission::kinLookup(int which)
{
    QLineEdit* number = which == 1 ? txtKinAdmissionNo1 : txtKinAdmissionNo2;
    const QString kinNumber = number->text().trimmed();
    const QString own = txtAdmnNo->text().trimmed();
    const auto value = [](QString text) {
        while (text.startsWith(QLatin1Char('0')))
            text.remove(0, 1);
        return text;
    };
    // A student is not his own brother or sister.
    if (kinNumber.isEmpty() || value(kinNumber) == value(own))
        return;
    modMain::EnterToTab(13);
    try {
        QSqlQuery query = database().exec(
            QStringLiteral("SELECT Students.sfirstname || ' ' || COALESCE(Students.smiddlename, ' ') || ' ' || "
                           "COALESCE(Students.slastname, ' ') || ' ' || COALESCE(Students.sinitials, ' ') AS Name, "
                           "Classes.sClassName, StudentClass.cdivisionid, Students.sadmnno FROM Students INNER JOIN StudentClass ON "
                           "Students.sadmnno = StudentClass.sadmnno INNER JOIN Classes ON StudentClass.nclassid = "
                           "Classes.nClassid WHERE ltrim(Students.sadmnno, '0') = ltrim(?, '0') "
                           "ORDER BY CASE WHEN StudentClass.nYearID = ? THEN 0 ELSE 1 END, StudentClass.nYearID DESC "
                           "LIMIT 1"),
            {kinNumber, modMain::gnYearId});
        if (!query.next())
            return;
        // The kin row keeps the number as the student's row stores it, not as typed.
        number->setText(query.value(3).toString());
        (which == 1 ? txtKinName1 : txtKinName2)->setText(query.value(0).toString());
        setComboText(which == 1 ? dcKinClass1 : dcKinClass2, query.value(1).toString());
        setComboText(which == 1 ? cmbKinDiv1 : cmbKinDiv2, query.value(2).toString().trimmed());
    } catch (const std::exception& error) {
        failed(error);
    }
}

// ---- Picking a student by name or from the list ----

void frmAdmission::FillAdmissionGrid(const QString& beginning)
{
    flxAdmissionNo->setRowCount(0);
    QSqlQuery query = database().exec(
        QStringLiteral("SELECT sadmnno, sfirstname || ' ' || COALESCE(smiddlename, '') || ' ' || COALESCE(slastname, '') "
                       "AS name FROM Students WHERE upper(sfirstname) LIKE upper(?) ESCAPE '\\' ORDER BY name"),
        {db::literalPrefixPattern(beginning)});
    while (query.next()) {
        const QString number = query.value(0).toString();
        bool numeric = false;
        const qlonglong value = number.toLongLong(&numeric);
        const int row = flxAdmissionNo->rowCount();
        flxAdmissionNo->insertRow(row);
        auto* cell = new QTableWidgetItem(numeric ? QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0')) : number);
        // The stored number is what a pick writes back.
        cell->setData(Qt::UserRole, number);
        flxAdmissionNo->setItem(row, 0, cell);
        flxAdmissionNo->setItem(row, 1, new QTableWidgetItem(query.value(1).toString()));
    }
    if (flxAdmissionNo->rowCount() == 0) {
        flxAdmissionNo->hide();
        return;
    }
    const QPoint below = txtAdmnNo->mapTo(this, QPoint(0, txtAdmnNo->height()));
    flxAdmissionNo->move(below);
    flxAdmissionNo->setColumnWidth(0, txtAdmnNo->width());
    flxAdmissionNo->setColumnWidth(1, flxAdmissionNo->width() - txtAdmnNo->width() - 4);
    flxAdmissionNo->raise();
    flxAdmissionNo->show();
}

void frmAdmission::flxAdmissionNo_Pick()
{
    const int row = flxAdmissionNo->currentRow();
    const QTableWidgetItem* cell = row >= 0 ? flxAdmissionNo->item(row, 0) : nullptr;
    if (!cell)
        return;
    txtAdmnNo->setText(cell->data(Qt::UserRole).toString());
    txtAdmnNo_KeyDown(13, 0);
    flxAdmissionNo->hide();
}

void frmAdmission::cmdSearch_Click()
{
    if (!txtAdmnNo->text().isEmpty())
        txtAdmnNo_KeyDown(13, 0);
}

void frmAdmission::cmdList_Click()
{
    ui::BusyPointer busy;
    try {
        txtAdmnNo->setFocus();
        const QString sql = QStringLiteral("SELECT sadmnno, sfirstname || '  ' || COALESCE(slastname, '') AS Name FROM Students "
                                           "WHERE sactive = 'Y' ORDER BY Name");
        if (database().scalar(QStringLiteral("SELECT count(*) FROM Students WHERE sactive = 'Y'")).toInt() == 0) {
            ui::MsgBox(QStringLiteral("No Data found"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
            return;
        }
        modMain::SetupLov(sql, QStringLiteral("Select the Student"), QStringLiteral("Admn No."), QStringLiteral("Name"),
                          1500, 3000, 2, 1);
        const bool wasReadOnly = txtAdmnNo->isReadOnly();
        modMain::goLovTarget = txtAdmnNo;
        shell::ShowLov(this);
        txtAdmnNo->setReadOnly(wasReadOnly);
        if (!txtAdmnNo->text().trimmed().isEmpty())
            cmdSearch_Click();
    } catch (const std::exception& error) {
        failed(error);
    }
}

// ---- Deleting ----

void frmAdmission::DeleteStudent()
{
    if (intOprn != 3 || txtAdmnNo->text().trimmed().isEmpty())
        return;
    if (ChkAdmnno()) {
        ui::MsgBox(QStringLiteral("Admission No. does not exist"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Delete(Y/N)?"), ui::MsgButtons::YesNo, ui::MsgIcon::Information) != ui::MsgAnswer::Yes)
        return;
    try {
        removeStudent(database(), txtAdmnNo->text().trimmed());
    } catch (const db::DbError& error) {
        ui::MsgBox(QStringLiteral("Unable to Delete Record\r\n") + error.description(), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kTitle);
        return;
    }
    ClearAdmission();
    intOprn = 0;
}

// ---- Reports ----

void frmAdmission::PrintIdCard()
{
    if (txtAdmnNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Student"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    rptIdCard.reset();
    rptIdCard.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptIdCard.rpt")));
    // Within the formula an apostrophe is written twice, so the number stays one text.
    rptIdCard.setSelectionFormula(QStringLiteral("{Students.sadmnno}='") + modMain::SqlQuote(txtAdmnNo->text())
                                  + QStringLiteral("'"));
    shell::launchReport(rptIdCard, kTitle);
}

void frmAdmission::ViewReport()
{
    ui::BusyPointer busy;
    if (txtAdmnNo->text().isEmpty())
        return;
    rptIdCard.reset();
    rptIdCard.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptStudentDetails.rpt")));
    rptIdCard.setSelectionFormula(QStringLiteral("{Students.sadmnno} = '")
                                  + modMain::SqlQuote(txtAdmnNo->text().trimmed()) + QStringLiteral("'"));
    shell::launchReport(rptIdCard, kTitle);
}

// ---- Failures ----

void frmAdmission::failed(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        text = dbError->description();
    ui::MsgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
}

} // namespace admission
