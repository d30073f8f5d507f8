/*
 * Builds the admission window's general page and moves its values between the controls and a
 * Student. The constructor creates the widgets into the shared AdmissionControls and then connects
 * them; afterwards show fills the page from a record and gather reads it back. Two lists hang on
 * another choice, states on the country and boarding points on the route, so the leading list has
 * to be set and the dependent one refilled before its own value is chosen. Codes that the lists no
 * longer offer are held in m_kept, which lets an unchanged entry keep its number on saving.
 */
#include "admission/general_tab.h"

#include "admission/admission_lists.h"
#include "admission/admission_widgets.h"
#include "platform/db/kept_rows.h"
#include "platform/ui/shown_words.h"
#include "shell/mod_main.h"
#include "students/student_record.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace admission {

using namespace widgets;

namespace {

// trimmed() removes every kind of white space at both ends, line breaks included, unlike
// trimSpaces below.
QVariant keptText(const QString& text)
{
    return text.trimmed();
}

// Joins the parts that are not blank, one to a line, with state and pin sharing the last. House
// "Rose Villa", post "Hill", no district, state "North" and pin "12345" give "Rose Villa", "Hill,
// " and "North - 12345" on three lines. A part of spaces only counts as blank and leaves no empty
// line.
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
    // The text so far is not trimmed here, so the space after the dash stays between state and
    // pin.
    if (!trimSpaces(pin).isEmpty())
        text = text + trimSpaces(pin);
    return text;
}

} // namespace

// c refers to controls shared with the rest of the window and must outlive this page. build comes
// first because connectHandlers dereferences the pointers it sets.
GeneralTab::GeneralTab(AdmissionControls& controls, QWidget* parent) : QWidget(parent), c(controls)
{
    build();
    connectHandlers();
}

// No handler of this page is connected yet, so filling and selecting here triggers none of its
// refills. Each control is given its object name, which the entry rules use to find it.
void GeneralTab::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Admission No :")));
    c.txtAdmnNo = lineEdit(this, "txtAdmnNo");
    c.txtAdmnNo->setFixedWidth(110);
    top->addWidget(c.txtAdmnNo);
    c.framSearch = named<QGroupBox>(this, "framSearch");
    auto* searchRow = new QHBoxLayout(c.framSearch);
    searchRow->setContentsMargins(4, 2, 4, 2);
    c.cmdSearch = named<QPushButton>(c.framSearch, "cmdSearch");
    c.cmdSearch->setText(QStringLiteral("Search"));
    c.cmdSearch->setToolTip(QStringLiteral("Click to Search"));
    c.cmdList = named<QPushButton>(c.framSearch, "cmdList");
    c.cmdList->setText(QStringLiteral("List"));
    c.cmdList->setToolTip(QStringLiteral("Click to Select the Reference No."));
    searchRow->addWidget(c.cmdSearch);
    searchRow->addWidget(c.cmdList);
    top->addWidget(c.framSearch);
    c.hsMove = named<QScrollBar>(this, "hsMove");
    c.hsMove->setOrientation(Qt::Horizontal);
    c.hsMove->setMinimumWidth(160);
    top->addWidget(c.hsMove, 1);
    layout->addLayout(top);

    c.fmeGeneral = named<QGroupBox>(this, "fmeGeneral");
    QGroupBox* frame = c.fmeGeneral;
    auto* grid = new QGridLayout(frame);
    c.txtfname = lineEdit(frame, "txtfname");
    c.txtmName = lineEdit(frame, "txtmName");
    c.txtLname = lineEdit(frame, "txtLname");
    c.txtInitials = lineEdit(frame, "txtInitials");
    place(grid, 0, 0, QStringLiteral("First Name :"), c.txtfname);
    place(grid, 0, 2, QStringLiteral("Middle Name :"), c.txtmName);
    place(grid, 0, 4, QStringLiteral("Last Name :"), c.txtLname);
    grid->addWidget(c.txtInitials, 0, 6);
    // Hidden but still in use: gather and show handle the initials like any visible box.
    c.txtInitials->hide();

    auto* sexBox = new QWidget(frame);
    auto* sexRow = new QHBoxLayout(sexBox);
    sexRow->setContentsMargins(0, 0, 0, 0);
    auto* sexGroup = new QButtonGroup(this);
    // Index 0 is male and index 1 female; gather stores them as 1 and 0, and showPersonal turns
    // that round again.
    c.optSex[0] = named<QRadioButton>(sexBox, "optSex0");
    c.optSex[0]->setText(QStringLiteral(" Male"));
    c.optSex[1] = named<QRadioButton>(sexBox, "optSex1");
    c.optSex[1]->setText(QStringLiteral(" Female"));
    for (QRadioButton* option : c.optSex) {
        sexGroup->addButton(option);
        sexRow->addWidget(option);
    }
    c.dtpDOB = datePicker(frame, "dtpDOB");
    c.txtNation = lineEdit(frame, "txtNation");
    place(grid, 1, 0, QStringLiteral("Sex :"), sexBox);
    place(grid, 1, 2, QStringLiteral("Date of Birth :"), c.dtpDOB);
    place(grid, 1, 4, QStringLiteral("Citizenship :"), c.txtNation);

    c.cmbReligion = lookupCombo(frame, "cmbReligion", AdmissionLists::allOf(codes::religion()));
    c.cmdReligion = dotsButton(frame, "cmdReligion", QStringLiteral("Add New Religions"));
    c.cmbBGroup = comboBox(frame, "cmbBGroup");
    // gather stores the text of the entry, not its position, and showPersonal looks it up by that
    // text. Entries may be reordered as long as the unknown one stays first, since clear selects
    // index 0; a changed wording would no longer match stored values.
    c.cmbBGroup->addItems({QStringLiteral("(Unknown)"), QStringLiteral("A+"), QStringLiteral("A-"),
                           QStringLiteral("B+"), QStringLiteral("B-"), QStringLiteral("AB+"), QStringLiteral("AB-"),
                           QStringLiteral("O+"), QStringLiteral("O-")});
    c.cmbBGroup->setCurrentIndex(0);
    auto* country = new DropDownLookup(frame);
    country->setObjectName(QStringLiteral("cmbCountry"));
    country->setMinimumContentsLength(12);
    country->setSource(modMain::gcnMain(), AdmissionLists::allOf(codes::country()));
    // The refill goes through LoadCountries instead of the combo box alone, so that the list of
    // states is brought into line with the country.
    country->beforeDropDown = [this] { LoadCountries(); };
    c.cmbCountry = country;
    c.cmdCountry = dotsButton(frame, "cmdCountry", QStringLiteral("Add New Countries"));
    place(grid, 2, 0, QStringLiteral("Religion :"), withButton(c.cmbReligion, c.cmdReligion));
    place(grid, 2, 2, QStringLiteral("Blood Group :"), c.cmbBGroup);
    place(grid, 2, 4, QStringLiteral("Country :"), withButton(c.cmbCountry, c.cmdCountry));

    // Built hidden: kept, cleared, gathered and shown, never seen.
    c.cmbCaste = lookupCombo(frame, "cmbCaste", AdmissionLists::allOf(codes::caste()));
    c.cmdCaste = dotsButton(frame, "cmdCaste", QStringLiteral("Add New Castes"));
    c.cmbCategory = lookupCombo(frame, "cmbCategory", AdmissionLists::allOf(codes::category()));
    c.cmdCategory = dotsButton(frame, "cmdCategory", QStringLiteral("Add New Categories"));
    // The country is not known at this point; LoadStates sets it as the filter before the list is
    // used.
    c.cmbstate = lookupCombo(frame, "cmbstate", AdmissionLists::statesOfCountry(QString()));
    c.cmdState = dotsButton(frame, "cmdState", QStringLiteral("Add New States"));
    c.txtIDMark = multiLine(frame, "txtIDMark");
    c.chkXService = named<QCheckBox>(frame, "chkXService");
    c.chkXService->setText(QStringLiteral("Son/Daughter of Ex-Servicemen?"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{c.cmbCaste, c.cmdCaste, c.cmbCategory, c.cmdCategory,
                                                           c.cmbstate, c.txtIDMark, c.chkXService})
        hidden->hide();
    // Unlike the other caste, category and state controls, this button is left out of the hidden
    // list and takes a cell of its own.
    grid->addWidget(c.cmdState, 2, 6);

    c.chkEnquiry = named<QCheckBox>(frame, "chkEnquiry");
    c.chkEnquiry->setText(QStringLiteral("Enquiry ?"));
    c.chkBus = named<QCheckBox>(frame, "chkBus");
    c.chkBus->setText(QStringLiteral("School Bus"));
    c.Frame11 = named<QGroupBox>(frame, "Frame11");
    auto* routeRow = new QGridLayout(c.Frame11);
    // Both lists stay in use while hidden, as gather reads route and point from them. The boarding
    // points get their route later, from cmbRoute_Click.
    c.cmbRoute = lookupCombo(c.Frame11, "cmbRoute", AdmissionLists::routes(modMain::gcnMain()));
    c.cmbBoard = lookupCombo(c.Frame11, "cmbBoard", AdmissionLists::boardingPointsOf(QString()));
    place(routeRow, 0, 0, QStringLiteral("Route :"), c.cmbRoute);
    place(routeRow, 0, 2, QStringLiteral("Boarding Point :"), c.cmbBoard);
    c.Command2 = named<QPushButton>(frame, "Command2");
    c.fmeFeeFormat = named<QGroupBox>(frame, "fmeFeeFormat");
    c.fmeFeeFormat->setTitle(QStringLiteral("Fee Format"));
    auto* feeRow = new QHBoxLayout(c.fmeFeeFormat);
    c.chkDisc = named<QCheckBox>(c.fmeFeeFormat, "chkDisc");
    c.chkDisc->setText(QStringLiteral("Discount"));
    c.chkInstl = named<QCheckBox>(c.fmeFeeFormat, "chkInstl");
    c.chkInstl->setText(QStringLiteral("Installment"));
    feeRow->addWidget(c.chkDisc);
    feeRow->addWidget(c.chkInstl);
    // chkBus is hidden as well, yet its state decides in gather whether a route is stored at all;
    // showPersonal sets it from the record.
    for (QWidget* hidden : std::initializer_list<QWidget*>{c.chkBus, c.Frame11, c.Command2, c.fmeFeeFormat})
        hidden->hide();
    grid->addWidget(c.chkEnquiry, 3, 1);

    auto* address = new QGroupBox(QStringLiteral("Address"), frame);
    auto* addressGrid = new QGridLayout(address);
    addressGrid->addWidget(new QLabel(QStringLiteral("Permanent:")), 0, 1);
    addressGrid->addWidget(new QLabel(QStringLiteral("Immediate Correspondance:")), 0, 2);
    c.txtHouse = lineEdit(address, "txtHouse");
    c.txtPO = lineEdit(address, "txtPO");
    c.txtDist = lineEdit(address, "txtDist");
    c.txtState = lineEdit(address, "txtState");
    c.txtPin = lineEdit(address, "txtPin");
    c.txtPhone = lineEdit(address, "txtPhone");
    c.txtIHouse = lineEdit(address, "txtIHouse");
    c.txtIPO = lineEdit(address, "txtIPO");
    c.txtIDist = lineEdit(address, "txtIDist");
    c.txtIState = lineEdit(address, "txtIState");
    c.txtIPin = lineEdit(address, "txtIPin");
    c.txtIPhone = lineEdit(address, "txtIPhone");
    // Pairs the permanent and present box of each address line, so that one loop lays out both
    // columns.
    const struct {
        const char* caption;
        QLineEdit* permanent;
        QLineEdit* present;
    } lines[] = {{"House :", c.txtHouse, c.txtIHouse},
                 {"Post Office :", c.txtPO, c.txtIPO},
                 {"District :", c.txtDist, c.txtIDist},
                 {"State :", c.txtState, c.txtIState},
                 {"Phone :", c.txtPhone, c.txtIPhone}};
    int row = 1;
    for (const auto& line : lines) {
        addressGrid->addWidget(new QLabel(QString::fromLatin1(line.caption)), row, 0);
        addressGrid->addWidget(line.permanent, row, 1);
        addressGrid->addWidget(line.present, row, 2);
        ++row;
    }
    // After five lines starting at row 1, row is 6: the hidden pins take row 6 and the check box
    // row 7. A line added to the table moves both down by itself.
    addressGrid->addWidget(c.txtPin, row, 1);
    addressGrid->addWidget(c.txtIPin, row, 2);
    c.txtPin->hide();
    c.txtIPin->hide();
    c.chkSameAddr = named<QCheckBox>(address, "chkSameAddr");
    c.chkSameAddr->setText(QStringLiteral("Same Address :"));
    // Right to left puts the box to the right of its caption.
    c.chkSameAddr->setLayoutDirection(Qt::RightToLeft);
    addressGrid->addWidget(c.chkSameAddr, row + 1, 2);
    grid->addWidget(address, 4, 0, 1, 6);
    // The empty row 5 takes the spare height, which keeps the rows above it together.
    grid->setRowStretch(5, 1);
    layout->addWidget(frame, 1);
}

void GeneralTab::connectHandlers()
{
    // clicked is emitted for the user's click but not for setChecked, so show has to call
    // chkSameAddr_Click itself.
    connect(c.chkSameAddr, &QCheckBox::clicked, this, [this] { chkSameAddr_Click(); });
    // currentIndexChanged also fires when code changes the selection. show and showPersonal
    // therefore block it while they set the country and the route, and refill the dependent list
    // once afterwards.
    connect(c.cmbCountry, &QComboBox::currentIndexChanged, this, [this] { LoadStates(); });
    connect(c.cmbRoute, &QComboBox::currentIndexChanged, this, [this] { cmbRoute_Click(); });
    connect(c.chkBus, &QCheckBox::toggled, c.Frame11, &QWidget::setEnabled);
    // The modal code-table windows are followed by a refill of their list.
    const struct {
        QPushButton* button;
        const char* window;
        void (GeneralTab::*refill)();
    } codeTables[] = {{c.cmdReligion, "frmReligion", &GeneralTab::LoadReligions},
                      {c.cmdCaste, "frmCaste", &GeneralTab::LoadCastes},
                      {c.cmdCategory, "frmCategory", &GeneralTab::LoadCategories}};
    // One handler serves three buttons. It runs long after this array is gone, so it captures the
    // window name and the member pointer by value.
    for (const auto& table : codeTables) {
        const QString window = QString::fromLatin1(table.window);
        const auto refill = table.refill;
        connect(table.button, &QPushButton::clicked, this, [this, window, refill] {
            // Qt does not support exceptions leaving a slot, so errors from the window or the
            // refill are reported here.
            try {
                openCodeTable(window, true);
                (this->*refill)();
            } catch (const std::exception& error) {
                failed(error);
            }
        });
    }
    // These two windows are not followed by a refill at this place. The countries are read again
    // through the drop-down hook, and the states along with them.
    connect(c.cmdCountry, &QPushButton::clicked, this, [] { openCodeTable(QStringLiteral("frmCountry"), false); });
    connect(c.cmdState, &QPushButton::clicked, this, [] { openCodeTable(QStringLiteral("frmState"), false); });
}

// Lets an exception through, as do the two methods after it, for the click handler in
// connectHandlers to report.
void GeneralTab::LoadReligions()
{
    refillFromFirst(c.cmbReligion);
}

void GeneralTab::LoadCastes()
{
    refillFromFirst(c.cmbCaste);
}

void GeneralTab::LoadCategories()
{
    refillFromFirst(c.cmbCategory);
}

// Called from the combo box's drop-down hook, so it reports errors itself instead of throwing into
// the widget.
void GeneralTab::LoadCountries()
{
    try {
        refillFromFirst(c.cmbCountry);
        // Called outright because a refill that leaves the index unchanged emits no signal. When
        // the index does change, the states may be read twice, with the same result.
        LoadStates();
    } catch (const std::exception& error) {
        failed(error);
    }
}

void GeneralTab::LoadStates()
{
    try {
        // The filter must be set before the refill, or the list would show the states of the
        // previous country. The country is matched by its name, not by its code.
        c.cmbstate->setFilterValues({c.cmbCountry->currentText()});
        refillFromFirst(c.cmbstate);
    } catch (const std::exception& error) {
        failed(error);
    }
}

// An error in reading the routes goes to the caller, while one in reading the boarding points is
// reported by cmbRoute_Click.
void GeneralTab::PopulateRoute()
{
    refillFromFirst(c.cmbRoute);
    cmbRoute_Click();
}

// Runs on a change of route and is also called directly where signals are blocked. The boarding
// points are filtered by the trimmed name of the route, so the route must be selected first.
void GeneralTab::cmbRoute_Click()
{
    try {
        c.cmbBoard->setFilterValues({c.cmbRoute->currentText().trimmed()});
        refillFromFirst(c.cmbBoard);
    } catch (const std::exception& error) {
        failed(error);
    }
}

// Reads the boxes and not the check box: while the same address is ticked they hold the copy made
// by chkSameAddr_Click.
QString GeneralTab::GetTempAddress() const
{
    return addressText(c.txtIHouse->text(), c.txtIPO->text(), c.txtIDist->text(), c.txtIState->text(),
                       c.txtIPin->text());
}

QString GeneralTab::GetPermAddress() const
{
    return addressText(c.txtHouse->text(), c.txtPO->text(), c.txtDist->text(), c.txtState->text(), c.txtPin->text());
}

// Ticking copies the permanent address, phone and pin included, and locks the present boxes;
// unticking empties and unlocks them. What was typed there before is not brought back.
void GeneralTab::chkSameAddr_Click()
{
    const bool same = c.chkSameAddr->isChecked();
    const std::pair<QLineEdit*, QLineEdit*> copies[] = {{c.txtHouse, c.txtIHouse}, {c.txtDist, c.txtIDist},
                                                        {c.txtPO, c.txtIPO},       {c.txtState, c.txtIState},
                                                        {c.txtPin, c.txtIPin},     {c.txtPhone, c.txtIPhone}};
    for (const auto& [from, to] : copies) {
        // setText works on a read-only box too, so the order of these two calls does not matter.
        to->setText(same ? from->text() : QString());
        to->setReadOnly(same);
    }
}

// Resets only the choices, the sex and the date of birth; the text boxes are not touched here.
// Country and state lose just their kept code, and their selection stays.
void GeneralTab::clear()
{
    // A kept code left over from the last student would otherwise be returned by codeOf and saved
    // with the next one.
    for (QComboBox* combo :
         std::initializer_list<QComboBox*>{c.cmbReligion, c.cmbCaste, c.cmbCategory, c.cmbCountry, c.cmbstate})
        m_kept.forget(combo);
    for (QComboBox* combo : std::initializer_list<QComboBox*>{c.cmbCategory, c.cmbReligion, c.cmbCaste, c.cmbBGroup})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    c.optSex[0]->setChecked(true);
    c.dtpDOB->setDate(QDate::currentDate());
    c.cmbBGroup->setCurrentIndex(0);
}

// Only reads the controls, so it can be repeated after a refused save. codeOf adds to
// s.ShownCodes, which the caller must have emptied beforehand.
void GeneralTab::gather(students::Student& s) const
{
    // The local name does not get in the way of the namespace codes, because only namespaces and
    // types are considered before a double colon.
    const AdmissionLists codes = lists();
    s.Admnno = keptText(c.txtAdmnNo->text());
    s.Fname = keptText(c.txtfname->text());
    s.Initials = textOf(c.txtInitials->text());
    s.MName = textOf(c.txtmName->text());
    s.LName = textOf(c.txtLname->text());
    s.Address = textOf(c.txtHouse->text());
    s.PostOffice = textOf(c.txtPO->text());
    s.District = textOf(c.txtDist->text());
    s.State = textOf(c.txtState->text());
    s.Pin = textOf(c.txtPin->text());
    s.Phone = textOf(c.txtPhone->text());
    s.EnquiryData = c.chkEnquiry->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    const bool same = c.chkSameAddr->isChecked();
    // With the same address the present fields are stored as null and the flag as 1; show then
    // fills the boxes from the permanent address again.
    s.AddrFlag = same ? 1 : 0;
    s.IAddress = same ? nullText() : textOf(c.txtIHouse->text());
    s.IPostOffice = same ? nullText() : textOf(c.txtIPO->text());
    s.IDistrict = same ? nullText() : textOf(c.txtIDist->text());
    s.IState = same ? nullText() : textOf(c.txtIState->text());
    s.IPin = same ? nullText() : textOf(c.txtIPin->text());
    s.IPhone = same ? nullText() : textOf(c.txtIPhone->text());
    s.OCountry = codeOf(c.cmbCountry, codes::country(), s.ShownCodes);
    s.OState = codeOf(c.cmbstate, codes::state(), s.ShownCodes);
    if (c.chkBus->isChecked()) {
        // A route or point removed since it was chosen keeps the number it
        // was chosen by, so that the save finds it gone and says so.
        int route = codes.idByName(codes::route(), c.cmbRoute->currentText().trimmed());
        if (route == 0)
            route = c.cmbRoute->currentId().toInt();
        // The route has to be settled before this, because a boarding point is looked up within
        // its route.
        int board = codes.boardingPointId(c.cmbBoard->currentText().trimmed(), route);
        if (board == 0)
            board = c.cmbBoard->currentId().toInt();
        s.Route = route;
        s.Board = board;
        // Number 0 is no route, and no point.
        s.ShownBoarding.clear();
        if (route != 0)
            s.ShownBoarding << db::ShownEntry{QStringLiteral("Routes"), route, ui::chosenEntryWords(c.cmbRoute)};
        if (board != 0)
            s.ShownBoarding << db::ShownEntry{QStringLiteral("BoardLocation"), board, ui::chosenEntryWords(c.cmbBoard)};
    } else {
        // Without the bus a selection left in the hidden lists is ignored and both numbers become
        // 0.
        s.Route = 0;
        s.Board = 0;
        s.ShownBoarding.clear();
    }
    s.Sex = c.optSex[0]->isChecked() ? 1 : 0;
    s.DOB = c.dtpDOB->date();
    s.Religion = codeOf(c.cmbReligion, codes::religion(), s.ShownCodes);
    s.Caste = codeOf(c.cmbCaste, codes::caste(), s.ShownCodes);
    s.Category = codeOf(c.cmbCategory, codes::category(), s.ShownCodes);
    s.Nationality = keptText(c.txtNation->text());
    s.BGroup = keptText(c.cmbBGroup->currentText());
    s.PExservice = c.chkXService->isChecked();
    s.Instl = c.chkInstl->isChecked();
    s.Disc = c.chkDisc->isChecked();
    s.IDMark = textOf(c.txtIDMark->toPlainText());
}

// The order matters: the address flag comes before the present address, the country before the
// states, and the states before the chosen state.
void GeneralTab::show(const students::Student& s)
{
    c.txtfname->setText(shown(s.Fname));
    c.txtAdmnNo->setText(s.Admnno.toString());
    // build does not create this control, so c must already hold it when show is called.
    c.flxAdmissionNo->hide();
    c.txtInitials->setText(shown(s.Initials));
    c.txtmName->setText(shown(s.MName));
    c.txtLname->setText(shown(s.LName));
    c.txtHouse->setText(shown(s.Address));
    c.txtPO->setText(shown(s.PostOffice));
    c.txtDist->setText(shown(s.District));
    c.txtState->setText(shown(s.State));
    c.txtPin->setText(shown(s.Pin));
    c.txtPhone->setText(shown(s.Phone));
    c.chkEnquiry->setChecked(s.EnquiryData.toString().trimmed() == QLatin1String("Y"));
    c.chkSameAddr->setChecked(s.AddrFlag.toInt() == 1);
    // Has to come before the present address is filled in: with the box unticked this call empties
    // those boxes, and would wipe out what was just shown.
    chkSameAddr_Click();
    if (!c.chkSameAddr->isChecked()) {
        c.txtIHouse->setText(shown(s.IAddress));
        c.txtIPO->setText(shown(s.IPostOffice));
        c.txtIDist->setText(shown(s.IDistrict));
        c.txtIState->setText(shown(s.IState));
        c.txtIPin->setText(shown(s.IPin));
        c.txtIPhone->setText(shown(s.IPhone));
    }
    {
        // Blocked so that setting the country does not refill the states by signal; LoadStates
        // does it once, right after this block.
        QSignalBlocker quiet(c.cmbCountry);
        showCode(c.cmbCountry, codes::country(), s.OCountry);
    }
    LoadStates();
    // Must follow LoadStates, since showCode looks for the name in the list and would treat a
    // state of the newly shown country as gone from the old list.
    showCode(c.cmbstate, codes::state(), s.OState, QStringLiteral("<NONE>"));
    showPersonal(s);
}

// Second half of show. Route and boarding point follow the same pattern as country and state: set
// the first quietly, refill, then set the second.
void GeneralTab::showPersonal(const students::Student& s)
{
    const AdmissionLists codes = lists();
    c.optSex[s.Sex == 1 ? 0 : 1]->setChecked(true);
    c.dtpDOB->setDate(s.DOB);
    showCode(c.cmbReligion, codes::religion(), s.Religion);
    showCode(c.cmbCaste, codes::caste(), s.Caste);
    showCode(c.cmbCategory, codes::category(), s.Category);
    {
        QSignalBlocker quiet(c.cmbRoute);
        setComboText(c.cmbRoute, codes.nameById(codes::route(), s.Route));
    }
    cmbRoute_Click();
    setComboText(c.cmbBoard, codes.boardingPointName(s.Board));
    // Ticked unless both lists read "<NONE>". A route with no point still counts as using the bus,
    // and so does a point with no route.
    c.chkBus->setChecked(!(c.cmbRoute->currentText() == QLatin1String("<NONE>")
                           && c.cmbBoard->currentText() == QLatin1String("<NONE>")));
    // toggled fires only on a change, so the frame is set here as well for a box that already had
    // the right state.
    c.Frame11->setEnabled(c.chkBus->isChecked());
    c.txtNation->setText(shown(s.Nationality));
    c.chkXService->setChecked(s.PExservice);
    c.txtIDMark->setPlainText(shown(s.IDMark));
    c.chkInstl->setChecked(s.Instl);
    c.chkDisc->setChecked(s.Disc);
    // A stored text that is not in the list makes findText return -1, which leaves the box without
    // a selection.
    c.cmbBGroup->setCurrentIndex(c.cmbBGroup->findText(shown(s.BGroup)));
}

// Selects the entry for a stored code, with three outcomes. A null or 0 id shows the name, or the
// none text if one was given and the name is empty. A name found in the list is selected.
// Otherwise m_kept shows the id with its name, or with words from goneCodeName when the code has
// no name left.
void GeneralTab::showCode(QComboBox* combo, const CodeTable& codes, const QVariant& id, const QString& none)
{
    // Whatever was kept for the student shown before is dropped first, since only the last case
    // below keeps something again.
    m_kept.forget(combo);
    const QString name = lists().nameById(codes, id);
    const bool noCode = id.isNull() || id.toInt() == 0;
    if (noCode || combo->findText(name) >= 0)
        setComboText(combo, name.isEmpty() && noCode && !none.isNull() ? none : name);
    else
        m_kept.show(combo, name.isEmpty() ? db::goneCodeName(codes.table, id) : name, id);
}

// Counterpart of showCode, asking three sources in turn. If showCode kept id 5 and it is still the
// choice, 5 is returned and nothing is added to shown. Next comes a list entry with a key other
// than 0 and some words, recorded in shown along with its words.
int GeneralTab::codeOf(QComboBox* combo, const CodeTable& codes, QVector<db::ShownEntry>& shown) const
{
    if (const QVariant kept = m_kept.chosen(combo); kept.isValid())
        return kept.toInt();
    const db::ShownEntry chosen = ui::chosenEntry(combo, codes.table);
    if (chosen.key.toInt() != 0 && !chosen.words.isEmpty()) {
        shown << chosen;
        return chosen.key.toInt();
    }
    // Reached when the selection carries no usable key, as with text typed by hand; the code is
    // then looked up by that text.
    return lists().idByName(codes, combo->currentText());
}

} // namespace admission

#include "moc_general_tab.cpp"
