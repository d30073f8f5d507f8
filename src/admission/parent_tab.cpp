/*
 * Builds the parent page of the admission window and moves the father's, mother's and guardian's
 * details between the boxes in the shared AdmissionControls and a Student record. show() fills the
 * boxes and gather() reads them back, both through parentBoxes(), so the two agree on which box
 * belongs to whom. FillParent() instead fills the father's boxes from a parent account picked by
 * code. A stored profession that its list cannot select is held in m_kept, which gather() asks
 * before the list itself. The guardian's boxes are used but not created here, so they must exist
 * before clear(), show(), gather() or LoadProfessions() runs.
 */
#include "admission/parent_tab.h"

#include "admission/admission_lists.h"
#include "admission/admission_widgets.h"
#include "admission/general_tab.h"
#include "platform/db/db_error.h"
#include "platform/db/kept_rows.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/typed_number.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "students/student_record.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace admission {

using namespace widgets;

namespace {

// An income box: NULL when blank, otherwise the number the text begins with
// (blanks ignored; a comma or any other character ends it; 0 when there is none).
QVariant numberOf(const QString& text)
{
    // The result is text, not a double, so the digits are stored as typed. "1 200,50" loses its
    // blank, becomes "1200,50" and gives "1200"; "-3abc" gives "-3".
    QString typed = text.trimmed();
    if (typed.isEmpty())
        return nullText();
    typed.remove(QLatin1Char(' '));
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(typed);
    // Text such as "abc" gives "0", which stays distinct from the null of a blank box.
    if (!match.hasMatch())
        return QStringLiteral("0");
    QString number = match.captured(0);
    // The pattern lets a point stand without decimals, so "12." matches whole and is cut to "12".
    // It also demands at least one digit, so the cut cannot leave an empty text.
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number;
}

// Writes an income with two decimals, 1200 as "1200.00", a form numberOf() can read back. Null
// gives a blank box, and a value that is no number is shown as it stands.
QString shownIncome(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? QString::number(number, 'f', 2) : value.toString();
}

// show() takes an empty result to mean that the code has no name in the list and puts the words of
// a gone code in its place.
QString professionName(const QVariant& id)
{
    return lists().nameById(codes::profession(), id);
}

// The boxes of one parent on the tab: the father's, the mother's or the guardian's.
struct ParentBoxes {
    // The pointers are borrowed from AdmissionControls. Their order must match the initialisers in
    // parentBoxes(): most share one type, so two members swapped would still compile and put texts
    // in the wrong boxes.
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

// The father's, the mother's and the guardian's boxes, in that order.
std::array<ParentBoxes, 3> parentBoxes(const AdmissionControls& c)
{
    // The pointers are copied at the moment of the call, so this may run only after the father's,
    // mother's and guardian's boxes have been created. show() and gather() each call it afresh and
    // rely on index 0 being the father, 1 the mother and 2 the guardian.
    return {{{c.txtPFname, c.txtPFResAddress, c.txtPFDesig, c.txtPFOffAddress, c.txtPFPhone, c.txtPFMobile, c.txtPFOPhone,
              c.txtPFMail, c.txtPFEmrPhone, c.cmbPFProfession, c.txtPFIncome},
             {c.txtPMname, c.txtPMResAddress, c.txtPMDesig, c.txtPMOffAddress, c.txtPMPhone, c.txtPMMobile, c.txtPMOPhone,
              c.txtPMMail, c.txtPMEmrPhone, c.cmbPMProfession, c.txtPMIncome},
             {c.txtPGname, c.txtPGResAddress, c.txtPGDesig, c.txtPGOffice, c.txtPGPhone, c.txtPGMobile, c.txtPGOPhone,
              c.txtPGMail, c.txtPGEmrPhone, c.cmbPGProfession, c.txtPGIncome}}};
}

// A stored parent's texts in its boxes; the profession is chosen by the caller,
// since the father's may come from the parent account.
void showParentTexts(const ParentBoxes& boxes, const students::Parent& parent)
{
    // The income alone goes through shownIncome(), because it is a number that needs its two
    // decimals.
    boxes.name->setText(shown(parent.Pname));
    boxes.residence->setPlainText(shown(parent.ResAddress));
    boxes.designation->setText(shown(parent.Designation));
    boxes.office->setPlainText(shown(parent.OffAddress));
    boxes.phone->setText(shown(parent.Phone));
    boxes.mobile->setText(shown(parent.Mobile));
    boxes.officePhone->setText(shown(parent.PhoneOff));
    boxes.mail->setText(shown(parent.Email));
    boxes.emergency->setText(shown(parent.EmrContact));
    boxes.income->setText(shownIncome(parent.Income));
}

} // namespace

// Only references to the controls and the general tab are kept, so both must outlive this tab.
// build() comes first because connectHandlers() connects the buttons that build() stores in c.
ParentTab::ParentTab(AdmissionControls& controls, const GeneralTab& general, QWidget* parent)
    : QWidget(parent), c(controls), m_general(general)
{
    build();
    connectHandlers();
}

// Every widget other code needs is stored in c as it is made; the layouts and labels are not.
// Widgets must be made before the rows table further down, which copies their pointers.
void ParentTab::build()
{
    auto* layout = new QVBoxLayout(this);
    c.fmeParent = named<QGroupBox>(this, "fmeParent");
    QGroupBox* frame = c.fmeParent;
    auto* grid = new QGridLayout(frame);
    c.txtParentcode = lineEdit(frame, "txtParentcode");
    c.cmdSearchFather = named<QPushButton>(frame, "cmdSearchFather");
    c.cmdSearchFather->setText(QStringLiteral("..."));
    c.cmdSearchFather->setToolTip(QStringLiteral("Click to Select the Reference No."));
    c.cmdSearchFather->setFixedWidth(28);
    c.txtProfession = lineEdit(frame, "txtProfession");
    // This box only displays the profession's name. gather() never reads it but takes the father's
    // profession from m_kept or the hidden cmbPFProfession, so both must be updated together.
    c.txtProfession->setReadOnly(true);
    place(grid, 0, 0, QStringLiteral("Parent Code:"), withButton(c.txtParentcode, c.cmdSearchFather));
    grid->addWidget(c.txtProfession, 0, 2);

    grid->addWidget(new QLabel(QStringLiteral("Father: ")), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Mother:")), 1, 2);
    c.txtPFname = lineEdit(frame, "txtPFname");
    c.txtPMname = lineEdit(frame, "txtPMname");
    c.txtPFResAddress = multiLine(frame, "txtPFResAddress");
    c.txtPMResAddress = multiLine(frame, "txtPMResAddress");
    c.txtPFPhone = lineEdit(frame, "txtPFPhone");
    c.txtPMPhone = lineEdit(frame, "txtPMPhone");
    c.txtPFMobile = lineEdit(frame, "txtPFMobile");
    c.txtPMMobile = lineEdit(frame, "txtPMMobile");
    c.txtPFMail = lineEdit(frame, "txtPFMail");
    c.txtPMMail = lineEdit(frame, "txtPMMail");
    const db::BoundQuery professions = AdmissionLists::allOf(codes::profession());
    c.cmbPFProfession = lookupCombo(frame, "cmbPFProfession", professions);
    c.cmbPMProfession = lookupCombo(frame, "cmbPMProfession", professions);
    for (int index = 0; index < 3; ++index) {
        // Three buttons are made here, but only the first two get a place in this grid. The object
        // name set next replaces the shared one, giving cmdProf0, cmdProf1 and cmdProf2.
        c.cmdProf[static_cast<size_t>(index)] = dotsButton(frame, "cmdProf", QStringLiteral("Add New Profession"));
        c.cmdProf[static_cast<size_t>(index)]->setObjectName(QStringLiteral("cmdProf%1").arg(index));
    }
    c.txtPFDesig = lineEdit(frame, "txtPFDesig");
    c.txtPMDesig = lineEdit(frame, "txtPMDesig");
    c.txtPFOffAddress = multiLine(frame, "txtPFOffAddress");
    c.txtPMOffAddress = multiLine(frame, "txtPMOffAddress");
    c.txtPFOPhone = lineEdit(frame, "txtPFOPhone");
    c.txtPMOPhone = lineEdit(frame, "txtPMOPhone");
    c.txtPFIncome = lineEdit(frame, "txtPFIncome");
    c.txtPMIncome = lineEdit(frame, "txtPMIncome");
    c.txtPFEmrPhone = lineEdit(frame, "txtPFEmrPhone");
    c.txtPMEmrPhone = lineEdit(frame, "txtPMEmrPhone");
    // One entry makes one line of the grid: caption, father's widget, mother's widget, from top to
    // bottom. For the professions, the widget is the container that holds both the list and its
    // button.
    const struct {
        const char* caption;
        QWidget* father;
        QWidget* mother;
    } rows[] = {{"Name:", c.txtPFname, c.txtPMname},
                {"Residence Address:", c.txtPFResAddress, c.txtPMResAddress},
                {"Phone:", c.txtPFPhone, c.txtPMPhone},
                {"Mobile:", c.txtPFMobile, c.txtPMMobile},
                {"Email:", c.txtPFMail, c.txtPMMail},
                {"Profession:", withButton(c.cmbPFProfession, c.cmdProf[0]),
                 withButton(c.cmbPMProfession, c.cmdProf[1])},
                {"Designation:", c.txtPFDesig, c.txtPMDesig},
                {"Official Address:", c.txtPFOffAddress, c.txtPMOffAddress},
                {"Office Phone:", c.txtPFOPhone, c.txtPMOPhone},
                {"Annual Income:", c.txtPFIncome, c.txtPMIncome},
                {"Emergency Contact No:", c.txtPFEmrPhone, c.txtPMEmrPhone}};
    // Rows 0 to 2 belong to the parent code, the column headings and Frame8. The eleven entries
    // fill rows 3 to 13, which leaves row at 14 for the stretch set at the end.
    int row = 3;
    for (const auto& line : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(line.caption)), row, 0);
        grid->addWidget(line.father, row, 1);
        grid->addWidget(line.mother, row, 2);
        ++row;
    }
    // The father's profession list and the incomes are kept but not shown; the
    // father's profession is shown by name beside the parent code.
    c.cmbPFProfession->parentWidget()->hide();
    // Hidden boxes still take part in show() and gather(), so their stored values survive a save.
    // The emergency number is hidden for the father only, so its caption stays for the mother's
    // box.
    for (QWidget* hidden : std::initializer_list<QWidget*>{c.txtPFIncome, c.txtPMIncome, c.txtPFEmrPhone})
        hidden->hide();
    // The loop above keeps no pointer to its labels, so this one is found by its text. If the
    // caption in the rows table changes, it must change here too, or a label without boxes stays
    // visible.
    for (QLabel* label : frame->findChildren<QLabel*>())
        if (label->text() == QLatin1String("Annual Income:"))
            label->hide();

    c.Frame8 = named<QGroupBox>(frame, "Frame8");
    auto* motherRow = new QHBoxLayout(c.Frame8);
    motherRow->addWidget(new QLabel(QStringLiteral("Same as Student: ")));
    c.chkMaddress = choiceIn(motherRow, c.Frame8, "chkMaddress", QStringLiteral("Permanent"));
    c.chkMTaddress = choiceIn(motherRow, c.Frame8, "chkMTaddress", QStringLiteral("Present"));
    c.chkPMOther = choiceIn(motherRow, c.Frame8, "chkPMOther", QStringLiteral("Other"));
    grid->addWidget(c.Frame8, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // The empty row below the last entry takes the spare height, so the filled rows stay together
    // at the top.
    grid->setRowStretch(row, 1);
    layout->addWidget(frame, 1);
}

void ParentTab::connectHandlers()
{
    connect(c.cmdSearchFather, &QPushButton::clicked, this, [this] { cmdSearchFather_Click(); });
    // The signal is clicked, not toggled, because clear() checks chkPMOther by code: setChecked()
    // emits no clicked, so a reset does not run motherAddress_Click() and blank the mother's
    // address and phone.
    for (QRadioButton* option : {c.chkMaddress, c.chkMTaddress, c.chkPMOther})
        connect(option, &QRadioButton::clicked, this, [this, option] { motherAddress_Click(option); });
    for (QPushButton* button : c.cmdProf)
        connect(button, &QPushButton::clicked, this, [this] {
            // Qt does not support exceptions that leave a slot, so they are caught here. Whichever
            // button was pressed, all three profession lists are refilled once openCodeTable()
            // returns.
            try {
                openCodeTable(QStringLiteral("frmProfession"), true);
                LoadProfessions();
            } catch (const std::exception& error) {
                failed(error);
            }
        });
}

void ParentTab::LoadProfessions()
{
    // A profession added from one parent's button must not change what the
    // other lists hold, the hidden father's list above all.
    const std::initializer_list<ui::LookupCombo*> lists{c.cmbPFProfession, c.cmbPMProfession, c.cmbPGProfession};
    // Which lists have no choice is noted before the refill, since the refill may move their
    // index. The blockers live until the method returns, so neither the refill nor the selection
    // after it sends signals from the lists.
    std::vector<ui::LookupCombo*> unchosen;
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (ui::LookupCombo* list : lists) {
        if (list->currentIndex() < 0 && list != c.cmbPFProfession)
            unchosen.push_back(list);
        quiet.push_back(std::make_unique<QSignalBlocker>(list));
    }
    ui::LookupCombo::refillTogether(lists);
    // A mother's or guardian's list that had no choice gets its first entry, or none when the list
    // is empty. The father's list was left out above and so stays without a choice.
    for (ui::LookupCombo* list : unchosen)
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void ParentTab::motherAddress_Click(QRadioButton* option)
{
    // Other blanks the mother's address and phone whatever the value of intOprn; the two copying
    // choices below work only when it is 1 or 2.
    if (option == c.chkPMOther) {
        c.txtPMResAddress->clear();
        c.txtPMPhone->clear();
        return;
    }
    if ((c.intOprn != 1 && c.intOprn != 2) || !option->isChecked())
        return;
    // Past the tests above, the option is either chkMaddress or chkMTaddress. The address and
    // phone are copied once, at the click; later changes to the student's own boxes do not follow
    // into the mother's.
    const bool permanent = option == c.chkMaddress;
    c.txtPMResAddress->setPlainText(permanent ? m_general.GetPermAddress() : m_general.GetTempAddress());
    c.txtPMPhone->setText(permanent ? c.txtPhone->text() : c.txtIPhone->text());
}

void ParentTab::cmdSearchFather_Click()
{
    try {
        c.txtParentcode->setFocus();
        // With no parent account at all, a message takes the place of an empty selection window.
        if (students::parentaccounts::count(modMain::gcnMain()) == 0) {
            ui::MsgBox(QStringLiteral("No Data found"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
            return;
        }
        modMain::SetupLov(students::parentaccounts::listQuery(modMain::gcnMain()), QStringLiteral("Select the Parent"),
                          QStringLiteral("Parent Code"), QStringLiteral("Name"), 1500, 3000, 2, 1);
        // The chosen code comes back through this target: the selection window writes it into
        // txtParentcode, so the target must be set before ShowLov().
        modMain::goLovTarget = c.txtParentcode;
        shell::ShowLov(this);
        // Whatever code the box holds once ShowLov() has returned is filled in; a blank box leaves
        // the father's details alone.
        if (!c.txtParentcode->text().trimmed().isEmpty())
            FillParent(c.txtParentcode->text().trimmed());
    } catch (const std::exception& error) {
        failed(error);
    }
}

void ParentTab::FillParent(const QString& parentCode)
{
    try {
        // A code that is no number, or that has no account, ends the method before any box is
        // touched, so the details on screen stay as they were.
        const std::optional<int> code = ui::typedIdOf(parentCode);
        if (!code)
            return;
        const std::optional<QSqlRecord> account = students::parentaccounts::find(modMain::gcnMain(), *code);
        if (!account)
            return;
        const QSqlRecord& row = *account;
        const auto text = [&row](const char* column) { return shown(row.value(QLatin1String(column))); };
        c.txtParentcode->setText(parentCode);
        c.txtPFname->setText(row.value(QStringLiteral("vName")).toString());
        c.txtPFResAddress->setPlainText(text("vAddress"));
        c.txtPhone->setText(text("vPhone"));
        c.txtPFMobile->setText(text("vMobile"));
        const QVariant profession = row.value(QStringLiteral("nProfessionId"));
        if (profession.isNull()) {
            c.txtProfession->clear();
        } else {
            const QString name = professionName(profession);
            if (!name.isEmpty())
                c.txtProfession->setText(name);
        }
        // The account chosen names the father's profession.
        m_kept.forget(c.cmbPFProfession);
        // The kept code had to be forgotten first: gather() prefers it to the list, so one left
        // from the student shown before would be saved instead of the account's profession.
        c.cmbPFProfession->selectId(profession);
        c.txtPFDesig->setText(text("vDesignation"));
        c.txtPFOffAddress->setPlainText(text("vOfficialAddress"));
        c.txtPFOPhone->setText(text("vOfficialPhone"));
        c.txtPFIncome->setText(text("vAnnualIncome"));
    } catch (const db::DbError& error) {
        // Only a DbError is reported here; any other exception passes on to the caller.
        ui::showFailure(error, QString(), ui::MsgIcon::None);
    }
}

void ParentTab::clear()
{
    // This resets only the profession choices and the mother's address choice, not the texts. The
    // kept codes go too, or the next gather() would return them in place of what the lists show.
    for (ui::LookupCombo* list : {c.cmbPFProfession, c.cmbPMProfession, c.cmbPGProfession})
        m_kept.forget(list);
    c.cmbPMProfession->setCurrentIndex(c.cmbPMProfession->count() > 0 ? 0 : -1);
    c.cmbPGProfession->setCurrentIndex(c.cmbPGProfession->count() > 0 ? 0 : -1);
    // The father's hidden list is never given a profession the user did not choose.
    c.cmbPFProfession->setCurrentIndex(-1);
    c.chkPMOther->setChecked(true);
}

void ParentTab::gather(students::Student& s) const
{
    // A parent code counts only when the parent account exists; otherwise none is stored.
    const QString code = c.txtParentcode->text().trimmed();
    // Text that is no number is settled without a query; only a number is looked up. The other
    // branch yields a null of integer type, so the student is stored without a parent code.
    const std::optional<int> codeValue = ui::typedIdOf(code);
    s.Parentcode = codeValue && students::parentaccounts::exists(modMain::gcnMain(), *codeValue) ? QVariant(*codeValue)
                                                                             : QVariant(QMetaType::fromType<int>());
    const auto profession = [this, &s](const QComboBox* list) {
        // A kept code comes first because the list has no entry for it and its index would say
        // nothing true. It also skips ShownCodes, whose check would be about an entry chosen from
        // the list.
        if (const QVariant kept = m_kept.chosen(list); kept.isValid())
            return kept;
        // No selection is stored as a null integer. This is how a father whose hidden list was
        // never set stays without a profession.
        if (list->currentIndex() < 0)
            return QVariant(QMetaType::fromType<int>());
        // The profession chosen is saved by the number it was chosen by,
        // refused when that number was given meanwhile to another.
        s.ShownCodes << ui::chosenEntry(list, codes::profession().table);
        return list->currentData();
    };
    // A blank father's or mother's name thus becomes an empty text, not a null.
    const auto keptText = [](const QString& text) { return QVariant(text.trimmed()); };
    // The order must be that of parentBoxes(), as the loop pairs the two by index. Swapping two
    // entries would save one parent's details under another.
    students::Parent* const parents[] = {&s.Father(), &s.mother(), &s.Guardian()};
    const std::array<ParentBoxes, 3> boxesOf = parentBoxes(c);
    for (std::size_t index = 0; index < boxesOf.size(); ++index) {
        students::Parent& parent = *parents[index];
        const ParentBoxes& boxes = boxesOf[index];
        // Only the guardian may be left unnamed: then no guardian row is written.
        parent.Pname = &parent == &s.Guardian() ? textOf(boxes.name->text()) : keptText(boxes.name->text());
        parent.ResAddress = textOf(boxes.residence->toPlainText());
        parent.Designation = textOf(boxes.designation->text());
        parent.OffAddress = textOf(boxes.office->toPlainText());
        parent.Phone = textOf(boxes.phone->text());
        parent.Mobile = textOf(boxes.mobile->text());
        parent.PhoneOff = textOf(boxes.officePhone->text());
        parent.Email = textOf(boxes.mail->text());
        parent.EmrContact = textOf(boxes.emergency->text());
        parent.Profession = profession(boxes.profession);
        parent.Income = numberOf(boxes.income->text());
        parent.RelWithStud = nullText();
    }
    // This must follow the loop, which sets the relation of all three to null; only the guardian
    // has a box for it.
    s.Guardian().RelWithStud = textOf(c.txtPGRelation->text());
}

void ParentTab::show(students::Student& s)
{
    // The father's boxes show what is stored with the student, so that saving the
    // student unchanged keeps it; the parent account supplies them only when the
    // student has no father row of his own.
    const QString number = s.Admnno.toString();
    students::Parent ownFather;
    // A lookup without error means that the student has a father row of his own. On an error, the
    // boxes fall back to s.Father().
    const bool hasOwnFather = !ownFather.FindParent(modMain::gcnMain(), number, QStringLiteral("F")).isError();
    const students::Parent& father = hasOwnFather ? ownFather : s.Father();
    const bool hasAccount = !s.Parentcode.isNull() && s.Parentcode.isValid();
    const std::array<ParentBoxes, 3> boxes = parentBoxes(c);
    showParentTexts(boxes[0], father);
    // The code is read from s.Father() even when the boxes show the student's own father row. A
    // student without an account gets "0" here.
    c.txtParentcode->setText(QString::number(hasAccount ? s.Father().ParentId : 0));
    // The profession shown and the one a re-save stores come from the same
    // place as the other father's boxes.
    QVariant fatherProfession = ownFather.Profession;
    // The account is asked for the profession only when the student has no father row; otherwise
    // the stored row decides, even if the account now names another profession.
    if (!hasOwnFather && hasAccount)
        fatherProfession = students::parentaccounts::professionOf(modMain::gcnMain(), s.Parentcode);
    const bool hasProfession = fatherProfession.isValid() && !fatherProfession.isNull();
    const QString professionShown = hasProfession ? professionName(fatherProfession) : QString();
    // Three cases arise: a code with a name shows that name; code 7 without a name shows the words
    // for a gone code; a null or 0 leaves the box blank.
    c.txtProfession->setText(professionShown.isEmpty() && hasProfession && fatherProfession.toInt() != 0
                                 ? db::goneCodeName(QStringLiteral("Profession"), fatherProfession)
                                 : professionShown);
    // The hidden list gets the same code whose name is displayed, so gather() returns what the
    // user sees.
    showProfession(c.cmbPFProfession, fatherProfession);

    const students::Parent& mother = s.mother();
    showParentTexts(boxes[1], mother);
    showProfession(c.cmbPMProfession, mother.Profession);

    const students::Parent& guardian = s.Guardian();
    showParentTexts(boxes[2], guardian);
    c.txtPGRelation->setText(shown(guardian.RelWithStud));
    showProfession(c.cmbPGProfession, guardian.Profession);
}

void ParentTab::showProfession(ui::LookupCombo* list, const QVariant& id)
{
    // Forgetting comes first, whatever follows. If one student's code 7 was kept and the next
    // student's profession is in the list, gather() would otherwise still find 7 and save it for
    // the second student.
    m_kept.forget(list);
    // Only a real code that the list cannot select is kept; null and 0 count as no profession.
    if (!list->selectId(id) && !id.isNull() && id.isValid() && id.toInt() != 0)
        m_kept.show(list, db::goneCodeName(QStringLiteral("Profession"), id), id);
}

} // namespace admission

#include "moc_parent_tab.cpp"
