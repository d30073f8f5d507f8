/*
 * Builds the guardian page of the admission window and carries the emergency contact and two kin
 * rows between its boxes and a student record. The widgets are created here but stored in the
 * shared `AdmissionControls`, so the handlers and the copying methods work on the same pointers.
 * Enter in a kin's number box looks that student up and fills the row, and a changed kin class
 * narrows the division list of its row. That link between class and division sets the order in
 * which the methods here fill or empty the two.
 */
#include "admission/guardian_tab.h"

#include "academic/class_year_tables.h"
#include "admission/admission_lists.h"
#include "admission/admission_widgets.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "students/student_record.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace admission {

using namespace widgets;

GuardianTab::GuardianTab(AdmissionControls& controls, QWidget* parent) : QWidget(parent), c(controls)
{
    // This has to come first: it fills the pointers in `c` that the connections and the event
    // filter below use.
    build();
    // `toggled` comes when the button is switched off as well as on, so this one connection serves
    // both emergency choices.
    connect(c.optFMGEmr, &QRadioButton::toggled, this, [this] { emergency_Click(); });
    // `currentTextChanged` also comes when code changes the text, so filling a kin's class from a
    // lookup or a record refilters the divisions just as typing does.
    connect(c.dcKinClass1, &QComboBox::currentTextChanged, this, [this] { LoadKinDivisions(1); });
    connect(c.dcKinClass2, &QComboBox::currentTextChanged, this, [this] { LoadKinDivisions(2); });
    for (QWidget* watched : std::initializer_list<QWidget*>{c.txtKinAdmissionNo1, c.txtKinAdmissionNo2,
                                                            c.dcKinClass1, c.dcKinClass2})
        watched->installEventFilter(this);
}

void GuardianTab::build()
{
    auto* layout = new QVBoxLayout(this);
    c.fmeEmrContact = named<QGroupBox>(this, "fmeEmrContact");
    auto* choice = new QHBoxLayout(c.fmeEmrContact);
    c.optFMGEmr = choiceIn(choice, c.fmeEmrContact, "optFMGEmr", QStringLiteral("Father/Mother/Guardian"));
    c.optOtherEmr = choiceIn(choice, c.fmeEmrContact, "optOtherEmr", QStringLiteral("Others"));
    choice->addStretch(1);
    layout->addWidget(c.fmeEmrContact);

    c.fmeGuardian = named<QGroupBox>(this, "fmeGuardian");
    QGroupBox* frame = c.fmeGuardian;
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral(" Guardian: ")), 0, 0);
    c.txtPGname = lineEdit(frame, "txtPGname");
    c.txtPGResAddress = multiLine(frame, "txtPGResAddress");
    c.txtPGPhone = lineEdit(frame, "txtPGPhone");
    c.txtPGMobile = lineEdit(frame, "txtPGMobile");
    c.txtPGMail = lineEdit(frame, "txtPGMail");
    c.cmbPGProfession = lookupCombo(frame, "cmbPGProfession", AdmissionLists::allOf(codes::profession()));
    c.txtPGDesig = lineEdit(frame, "txtPGDesig");
    c.txtPGOffice = multiLine(frame, "txtPGOffice");
    c.txtPGOPhone = lineEdit(frame, "txtPGOPhone");
    c.txtPGIncome = lineEdit(frame, "txtPGIncome");
    c.txtPGRelation = lineEdit(frame, "txtPGRelation");
    c.txtPGEmrPhone = lineEdit(frame, "txtPGEmrPhone");
    place(grid, 1, 0, QStringLiteral("Name:"), c.txtPGname);
    place(grid, 1, 2, QStringLiteral("Relation:"), c.txtPGRelation);
    place(grid, 2, 0, QStringLiteral("Residence Address:"), c.txtPGResAddress);
    place(grid, 2, 2, QStringLiteral("Official Address:"), c.txtPGOffice);
    place(grid, 3, 0, QStringLiteral("Phone:"), c.txtPGPhone);
    place(grid, 3, 2, QStringLiteral("Office Phone:"), c.txtPGOPhone);
    place(grid, 4, 0, QStringLiteral("Mobile:"), c.txtPGMobile);
    place(grid, 4, 2, QStringLiteral("Email:"), c.txtPGMail);
    place(grid, 5, 0, QStringLiteral("Profession:"), withButton(c.cmbPGProfession, c.cmdProf[2]));
    place(grid, 5, 2, QStringLiteral("Designation:"), c.txtPGDesig);
    place(grid, 6, 0, QStringLiteral("Emergency Contact No:"), c.txtPGEmrPhone);
    // The income box has no label and is hidden, yet it remains a child of the frame and can be
    // reached through `c`.
    grid->addWidget(c.txtPGIncome, 6, 3);
    c.txtPGIncome->hide();

    c.Frame7 = named<QGroupBox>(frame, "Frame7");
    c.Frame7->setTitle(QStringLiteral("On Emergency"));
    auto* emergency = new QGridLayout(c.Frame7);
    emergency->addWidget(new QLabel(QStringLiteral("Contact:")), 0, 0);
    c.txtEmrName = lineEdit(c.Frame7, "txtEmrName");
    c.txtEmrPhone = lineEdit(c.Frame7, "txtEmrPhone");
    c.txtEmrMobile = lineEdit(c.Frame7, "txtEmrMobile");
    c.txtEmrMail = lineEdit(c.Frame7, "txtEmrMail");
    place(emergency, 1, 0, QStringLiteral("Name:"), c.txtEmrName);
    place(emergency, 1, 2, QStringLiteral("Phone:"), c.txtEmrPhone);
    place(emergency, 2, 0, QStringLiteral("Mobile:"), c.txtEmrMobile);
    place(emergency, 2, 2, QStringLiteral("Email:"), c.txtEmrMail);
    grid->addWidget(c.Frame7, 7, 0, 1, 4);

    auto* kin = new QGroupBox(QStringLiteral("Kin: "), frame);
    auto* kinGrid = new QGridLayout(kin);
    const char* heads[] = {"Admission No:", "Name:", "Class:", "Division:", "Relation:"};
    for (int column = 0; column < 5; ++column)
        kinGrid->addWidget(new QLabel(QString::fromLatin1(heads[column])), 0, column);
    const QStringList relations{QStringLiteral("Brother"), QStringLiteral("Sister"), QStringLiteral("Cousin"),
                                QStringLiteral("Uncle"),   QStringLiteral("Aunt"),   QStringLiteral("Other")};
    // `which` is both the number in the object names and the grid row. Row 0 holds the headings,
    // so kin 1 gets `txtKinAdmissionNo1` on row 1 and kin 2 gets `txtKinAdmissionNo2` on row 2.
    for (int which = 1; which <= 2; ++which) {
        const QByteArray n = QByteArray::number(which);
        // The joined name is a temporary that lives until the end of the statement, so its
        // `constData()` must not be kept in a variable for later use.
        auto* number = lineEdit(kin, QByteArray("txtKinAdmissionNo" + n).constData());
        auto* name = lineEdit(kin, QByteArray("txtKinName" + n).constData());
        auto* klass = lookupCombo(kin, QByteArray("dcKinClass" + n).constData(), AdmissionLists::classes(), true);
        // The query starts with an empty class; `LoadKinDivisions()` puts the row's class text in
        // as the filter value later.
        auto* division = lookupCombo(kin, QByteArray("cmbKinDiv" + n).constData(),
                                     academic::divisionNamesOfAnyYearQuery(QString()), true, 0, 0);
        auto* relation = comboBox(kin, QByteArray("cmbKinRelation" + n).constData(), true);
        relation->addItems(relations);
        kinGrid->addWidget(number, which, 0);
        kinGrid->addWidget(name, which, 1);
        kinGrid->addWidget(klass, which, 2);
        kinGrid->addWidget(division, which, 3);
        kinGrid->addWidget(relation, which, 4);
        (which == 1 ? c.txtKinAdmissionNo1 : c.txtKinAdmissionNo2) = number;
        (which == 1 ? c.txtKinName1 : c.txtKinName2) = name;
        (which == 1 ? c.dcKinClass1 : c.dcKinClass2) = klass;
        (which == 1 ? c.cmbKinDiv1 : c.cmbKinDiv2) = division;
        (which == 1 ? c.cmbKinRelation1 : c.cmbKinRelation2) = relation;
    }
    kinGrid->setColumnStretch(1, 1);
    grid->addWidget(kin, 8, 0, 1, 4);
    layout->addWidget(frame, 1);
}

void GuardianTab::emergency_Click()
{
    if (c.optFMGEmr->isChecked()) {
        c.Frame7->setEnabled(false);
        // `gather()` reads these boxes whichever button is chosen, so they are emptied here;
        // otherwise a contact typed under "Others" would still go into the record.
        for (QLineEdit* box : {c.txtEmrName, c.txtEmrMail, c.txtEmrMobile, c.txtEmrPhone})
            box->clear();
    } else {
        c.Frame7->setEnabled(true);
    }
}

// Narrows one kin's divisions to the class shown in the same row. A `which` other than 1 means the
// second kin.
void GuardianTab::LoadKinDivisions(int which)
{
    ui::LookupCombo* klass = which == 1 ? c.dcKinClass1 : c.dcKinClass2;
    ui::LookupCombo* division = which == 1 ? c.cmbKinDiv1 : c.cmbKinDiv2;
    try {
        // The filter has to be set before the refill, or the list would be filled for the class
        // chosen before.
        division->setFilterValues({klass->currentText()});
        refillUnchosen(division);
    } catch (const std::exception& error) {
        // This runs from a signal, and an exception must not pass through Qt's event handling, so
        // it ends here as a message.
        failed(error);
    }
}

void GuardianTab::kinLookup(int which)
{
    QLineEdit* number = which == 1 ? c.txtKinAdmissionNo1 : c.txtKinAdmissionNo2;
    const QString kinNumber = number->text().trimmed();
    const QString own = c.txtAdmnNo->text().trimmed();
    // Compares numbers without their leading zeros, so "0012" and "12" count as the same student
    // while "120" stays different. A number of zeros alone becomes empty and so equals an own
    // number that is still blank.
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
        const std::optional<students::KinStudent> kin = students::findKinStudent(modMain::gcnMain(), kinNumber, modMain::gnYearId);
        // With no match the row keeps what it showed, including a name left from an earlier
        // lookup.
        if (!kin)
            return;
        // The kin row keeps the number as the student's row stores it, not as typed.
        number->setText(kin->admnNo);
        (which == 1 ? c.txtKinName1 : c.txtKinName2)->setText(kin->name);
        // The class goes in before the division: its change refills the division list, which could
        // otherwise disturb a division already set.
        setComboText(which == 1 ? c.dcKinClass1 : c.dcKinClass2, kin->className);
        setComboText(which == 1 ? c.cmbKinDiv1 : c.cmbKinDiv2, kin->division);
    } catch (const std::exception& error) {
        failed(error);
    }
}

// Sees the keys of the four watched kin boxes before they do. Returning true swallows the key;
// returning false lets the box handle it.
bool GuardianTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString typed = key->text();
    if (watched == c.txtKinAdmissionNo1 || watched == c.txtKinAdmissionNo2) {
        if (enter) {
            kinLookup(watched == c.txtKinAdmissionNo1 ? 1 : 2);
            return true;
        }
        // Keys without text, such as the arrows, pass through. Backspace and Tab are named because
        // they carry a control character as text, which the digit test below would refuse.
        if (typed.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab)
            return false;
        // "7" gives false and is typed; "a" gives true and does not reach the box.
        return !typed.at(0).isDigit();
    }
    if ((watched == c.dcKinClass1 || watched == c.dcKinClass2) && key->key() == Qt::Key_Delete) {
        auto* combo = static_cast<QComboBox*>(watched);
        // Delete empties the whole class, not one character. Both calls are needed: when the index
        // is already -1 the first does nothing, and text typed by hand would stay.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GuardianTab::clear()
{
    // The classes stand before the divisions because emptying a class refills its division list;
    // the divisions are then emptied last.
    for (QComboBox* combo : std::initializer_list<QComboBox*>{c.dcKinClass1, c.dcKinClass2, c.cmbKinDiv1,
                                                              c.cmbKinRelation1, c.cmbKinDiv2, c.cmbKinRelation2}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    c.optFMGEmr->setChecked(true);
    // `setChecked(true)` emits nothing when the button was already chosen, so the boxes are
    // emptied by a direct call.
    emergency_Click();
}

// The values must follow the order of the members of `KinBoxes`. Name and number are both
// `QLineEdit*`, so swapping them would compile and mix up the two fields. Index 0 is the first
// kin, which `gather()` and `show()` rely on.
std::array<GuardianTab::KinBoxes, 2> GuardianTab::kinBoxes() const
{
    return {{{c.txtKinName1, c.dcKinClass1, c.cmbKinDiv1, c.txtKinAdmissionNo1, c.cmbKinRelation1},
             {c.txtKinName2, c.dcKinClass2, c.cmbKinDiv2, c.txtKinAdmissionNo2, c.cmbKinRelation2}}};
}

void GuardianTab::gather(students::Student& s) const
{
    s.EmrName = textOf(c.txtEmrName->text());
    s.EmrPhone = textOf(c.txtEmrPhone->text());
    s.EmrMobile = textOf(c.txtEmrMobile->text());
    s.EmrEmail = textOf(c.txtEmrMail->text());
    const auto boxes = kinBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const KinBoxes& b = boxes[i];
        // A reference, so the assignments below write into the student's own kin entry and not
        // into a copy.
        students::KinDet& kin = i == 0 ? s.kin() : s.Kin2();
        kin.KName = textOf(b.name->text());
        kin.KClass = textOf(b.klass->currentText());
        kin.KDiv = textOf(b.division->currentText());
        kin.KAdmnno = textOf(b.number->text());
        kin.KRelation = textOf(b.relation->currentText());
    }
}

void GuardianTab::show(students::Student& s)
{
    c.txtEmrName->setText(shown(s.EmrName));
    c.txtEmrPhone->setText(shown(s.EmrPhone));
    c.txtEmrMobile->setText(shown(s.EmrMobile));
    c.txtEmrMail->setText(shown(s.EmrEmail));
    // The name alone decides which button is chosen; phone, mobile and mail are not consulted.
    if (!c.txtEmrName->text().isEmpty()) {
        c.optOtherEmr->setChecked(true);
        // Enabled directly because no signal comes if "Others" was already chosen. If it was not,
        // `emergency_Click()` runs too, but its other branch leaves the text set above alone.
        c.Frame7->setEnabled(true);
    } else {
        c.optFMGEmr->setChecked(true);
        emergency_Click();
    }
    const auto boxes = kinBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const KinBoxes& b = boxes[i];
        const students::KinDet& kin = i == 0 ? s.kin() : s.Kin2();
        b.name->setText(shown(kin.KName));
        // Class before division, for the same reason as in `kinLookup()`.
        setComboText(b.klass, shown(kin.KClass));
        setComboText(b.division, shown(kin.KDiv));
        b.number->setText(shown(kin.KAdmnno));
        setComboText(b.relation, shown(kin.KRelation));
    }
}

} // namespace admission

#include "moc_guardian_tab.cpp"
