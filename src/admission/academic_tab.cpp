/*
 * Builds the academic tab and carries its entries between the controls and the student's data. The
 * class text drives the rest: a change runs dcClass_Change, which refills divisions and groups for
 * that class. show and ShowStudentClass fill the controls, while gather and chosenPlacement read
 * them back for a save. Codes that the lists no longer offer travel from showing to saving through
 * m_goneClasses and m_keptDivision, which must be reset whenever another student is shown. The
 * controls sit in the shared AdmissionControls, so the tab can also refill the kin's class lists,
 * which it does not build.
 */
#include "admission/academic_tab.h"

#include "academic/class_year_tables.h"
#include "admission/admission_lists.h"
#include "admission/admission_widgets.h"
#include "platform/db/kept_rows.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "students/student_class.h"
#include "students/student_lookup.h"
#include "students/student_record.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace admission {

using namespace widgets;

AcademicTab::AcademicTab(AdmissionControls& controls, QWidget* parent) : QWidget(parent), c(controls)
{
    // The controls must exist before the connection is made, since c.dcClass is null until build
    // creates it.
    build();
    connect(c.dcClass, &QComboBox::currentTextChanged, this, [this] { dcClass_Change(); });
}

void AcademicTab::build()
{
    auto* layout = new QVBoxLayout(this);
    c.Frame1 = named<QGroupBox>(this, "Frame1");
    QGroupBox* frame = c.Frame1;
    auto* grid = new QGridLayout(frame);
    c.dcClass = lookupCombo(frame, "dcClass", AdmissionLists::classes(), true);
    // Column 0 serves as both id and name, because a division is stored by its name. The empty
    // class name only holds the place that FillDivisions fills later.
    c.cmbDiv = lookupCombo(frame, "cmbDiv", academic::classDivisionNamesQuery(modMain::gnYearId, QString()), false, 0, 0);
    // Classes and their divisions set up while the admission window is open are offered at once.
    c.dcClass->refillOn({QStringLiteral("Classes")});
    c.cmbDiv->refillOn({QStringLiteral("ClassDivision")});
    c.lblGroup = new QLabel(QStringLiteral("Group :"), frame);
    c.lblGroup->setObjectName(QStringLiteral("lblGroup"));
    c.cmbGroup = lookupCombo(frame, "cmbGroup", AdmissionLists::groupsOf(QString()));
    c.dtpJoin = datePicker(frame, "dtpJoin");
    c.dtpJoin->setDate(shell::proposedDate());
    place(grid, 0, 0, QStringLiteral("Class :"), c.dcClass);
    place(grid, 0, 2, QStringLiteral("Division :"), c.cmbDiv);
    grid->addWidget(c.lblGroup, 1, 0);
    grid->addWidget(c.cmbGroup, 1, 1);
    place(grid, 1, 2, QStringLiteral("Join Date :"), c.dtpJoin);
    // The group controls start hidden and appear once a class taught in groups is chosen or a
    // placed student's class has groups to offer.
    c.lblGroup->hide();
    c.cmbGroup->hide();

    auto* last = new QGroupBox(QStringLiteral("Last school Attended"), frame);
    auto* lastGrid = new QGridLayout(last);
    c.txtTCNo = lineEdit(last, "txtTCNo");
    c.txtTCFrom = lineEdit(last, "txtTCFrom");
    c.txtEmailSchool = lineEdit(last, "txtEmailSchool");
    c.txtPrincipal = lineEdit(last, "txtPrincipal");
    c.txtEmailPrinc = lineEdit(last, "txtEmailPrinc");
    c.txtPhonePrinc = lineEdit(last, "txtPhonePrinc");
    place(lastGrid, 0, 0, QStringLiteral("TC No.:"), c.txtTCNo);
    // The doubled ampersand shows as a single one, since a label with a buddy takes a lone one as
    // a shortcut mark. The span of 3 lets the field cover columns 1 to 3.
    place(lastGrid, 1, 0, QStringLiteral("Name && Address :"), c.txtTCFrom, 3);
    place(lastGrid, 2, 0, QStringLiteral("Email of School :"), c.txtEmailSchool);
    place(lastGrid, 3, 0, QStringLiteral("Name of Principal/HM :"), c.txtPrincipal);
    place(lastGrid, 3, 2, QStringLiteral("Email :"), c.txtEmailPrinc);
    place(lastGrid, 4, 0, QStringLiteral("Phone :"), c.txtPhonePrinc);
    grid->addWidget(last, 2, 0, 1, 4);

    auto* period = new QGroupBox(QStringLiteral("Period Of Study"), frame);
    auto* periodRow = new QGridLayout(period);
    c.dcFromClass = lookupCombo(period, "dcFromClass", AdmissionLists::classes(), true);
    c.dcToClass = lookupCombo(period, "dcToClass", AdmissionLists::classes(), true);
    place(periodRow, 0, 0, QStringLiteral("From Class"), c.dcFromClass);
    place(periodRow, 0, 2, QStringLiteral("To Class"), c.dcToClass);
    grid->addWidget(period, 3, 0, 1, 4);

    QGroupBox* rating =
        ratingBox(frame, QStringLiteral("Parents' rating of scholastic status"),
                  {{{c.optRatAhead, "optRatAhead", QStringLiteral("Ahead of standard for age")},
                    {c.optRatUpto, "optRatUpto", QStringLiteral("Upto standard for age")},
                    {c.optRatBelow, "optRatBelow", QStringLiteral("Below standard for age")}}});
    grid->addWidget(rating, 4, 0, 1, 4);
    // Row 5 holds nothing and takes the spare height, which keeps the rows above packed at the
    // top.
    grid->setRowStretch(5, 1);
    layout->addWidget(frame, 1);
}

void AcademicTab::LoadClassList()
{
    // The refill runs with signals blocked, so dcClass_Change does not run and the division and
    // group lists keep their contents. The kin combos must have been built by then.
    refillUnchosen({c.dcClass, c.dcKinClass1, c.dcKinClass2, c.dcFromClass, c.dcToClass});
}

void AcademicTab::FillDivisions()
{
    // The values replace the query's bound ones by position: the year first, then the class name.
    c.cmbDiv->setFilterValues({modMain::gnYearId, c.dcClass->currentText()});
    refillUnchosen(c.cmbDiv);
}

void AcademicTab::FillGroups()
{
    // Blocks the combo's own signals during the refill. Choosing an entry is left to the caller,
    // as dcClass_Change does with the first one.
    const QSignalBlocker quiet(c.cmbGroup);
    c.cmbGroup->setFilterValues({c.dcClass->currentText()});
    c.cmbGroup->refill();
}

// Runs on typing as well as on choosing, because the combo is editable, so half-typed names arrive
// here too. For a name no class has, classHasGroups gives an invalid value and the group controls
// stay as they were. With a flag of 1 they appear, with 0 they hide.
void AcademicTab::dcClass_Change()
{
    // Qt does not support exceptions leaving a slot, so failures end here as a message.
    try {
        FillDivisions();
        FillGroups();
        const QVariant hasGroup = lists().classHasGroups(c.dcClass->currentText());
        if (hasGroup.isValid()) {
            c.lblGroup->setVisible(hasGroup.toInt() != 0);
            c.cmbGroup->setVisible(hasGroup.toInt() != 0);
        }
        if (c.cmbGroup->count() > 0)
            c.cmbGroup->setCurrentIndex(0);
    } catch (const std::exception& error) {
        failed(error);
    }
}

students::ClassPlacement AcademicTab::chosenPlacement() const
{
    students::ClassPlacement placement;
    placement.classId = lists().classIdByName(c.dcClass->currentText());
    // Read through m_keptDivision, so that a gone division shown by its words is placed under its
    // own code and not under those words.
    placement.division = m_keptDivision.idOf(c.cmbDiv).toString();
    // The list's contents decide, not whether the combo is visible. With no entry chosen, groupId
    // keeps the default of ClassPlacement.
    if (c.cmbGroup->count() > 0 && c.cmbGroup->currentIndex() >= 0)
        placement.groupId = c.cmbGroup->currentData().toInt();
    return placement;
}

void AcademicTab::clear()
{
    m_goneClasses.clear();
    m_keptDivision.forget(c.cmbDiv);
    // Signals stay on here, so emptying dcClass runs dcClass_Change, which refills the divisions
    // with none chosen and may show the group controls. Choosing the first division and hiding the
    // group controls must therefore come after this loop.
    for (QComboBox* combo : std::initializer_list<QComboBox*>{c.dcClass, c.dcToClass, c.dcFromClass}) {
        combo->setCurrentIndex(-1);
        // Typed text that matches no entry has no index, so the text is emptied as well.
        combo->setEditText(QString());
    }
    c.cmbDiv->setCurrentIndex(c.cmbDiv->count() > 0 ? 0 : -1);
    c.optRatUpto->setChecked(true);
    // A new pupil joins within the signed-in year.
    c.dtpJoin->setDate(shell::proposedDate());
    c.lblGroup->hide();
    c.cmbGroup->hide();
}

void AcademicTab::gather(students::Student& s) const
{
    s.Joindate = c.dtpJoin->date().isValid() ? c.dtpJoin->date() : QDate::currentDate();
    s.PrinciName = textOf(c.txtPrincipal->text());
    s.PrinciEmail = textOf(c.txtEmailPrinc->text());
    s.PrinciPhone = textOf(c.txtPhonePrinc->text());
    s.TcNo = textOf(c.txtTCNo->text());
    s.TCFrom = textOf(c.txtTCFrom->text());
    s.SchoolMail = textOf(c.txtEmailSchool->text());
    // The order of the buttons fixes the stored number: ahead is 1, up to standard 2, below 3.
    // show must pass them in the same order.
    s.Scholastic = ratingOf({c.optRatAhead, c.optRatUpto, c.optRatBelow});
    s.FromClass = classIdOf(c.dcFromClass->currentText().trimmed());
    s.ToClass = classIdOf(c.dcToClass->currentText().trimmed());
    // The group is placed by its number (chosenPlacement), refused with the
    // student when that number was given since to another group.
    if (c.cmbGroup->count() > 0)
        s.ShownCodes << ui::chosenEntry(c.cmbGroup, QStringLiteral("Groups"));
}

QString AcademicTab::shownClass(const QVariant& found)
{
    // The variant's type tells the cases apart: a string is already a class name, while another
    // non-null value is the id of a gone class.
    if (found.isNull() || found.metaType().id() == QMetaType::QString)
        return shown(found);
    // For a gone class with id 7, its words go into the combo and are remembered with 7. On
    // saving, classIdOf finds those words and returns 7 without asking the Classes table, where
    // they name no class and the look-up would throw.
    const QString words = db::goneCodeName(QStringLiteral("Classes"), found);
    m_goneClasses.insert(words, found);
    return words;
}

QVariant AcademicTab::classIdOf(const QString& shownText) const
{
    // No previous class is a valid entry and becomes a null integer; classIdByName would throw for
    // the empty name.
    if (shownText.isEmpty())
        return QVariant(QMetaType::fromType<int>());
    // The class the student's row names, gone under an earlier release, is kept while it stays shown.
    if (const auto gone = m_goneClasses.constFind(shownText); gone != m_goneClasses.cend())
        return *gone;
    return lists().classIdByName(shownText);
}

void AcademicTab::show(const students::Student& s)
{
    c.txtPrincipal->setText(shown(s.PrinciName));
    c.txtEmailPrinc->setText(shown(s.PrinciEmail));
    c.txtPhonePrinc->setText(shown(s.PrinciPhone));
    c.txtTCNo->setText(shown(s.TcNo));
    c.txtTCFrom->setText(shown(s.TCFrom));
    c.txtEmailSchool->setText(shown(s.SchoolMail));
    // Must precede the shownClass calls, which add this student's gone classes. Otherwise words
    // left from the previous student could still be turned into that student's ids.
    m_goneClasses.clear();
    setComboText(c.dcFromClass, shownClass(s.FromClass));
    setComboText(c.dcToClass, shownClass(s.ToClass));
    showRating({c.optRatAhead, c.optRatUpto, c.optRatBelow}, s.Scholastic);
}

void AcademicTab::ShowStudentClass(const QString& admnNo)
{
    // A student without a class row of this year shows none, so that a save
    // asks for one instead of taking the previous student's class.
    m_keptDivision.forget(c.cmbDiv);
    // dcClass comes first because emptying it can run dcClass_Change, which chooses the first
    // group if there is one. The later turns of the loop then clear the division and group again.
    for (QComboBox* box : std::initializer_list<QComboBox*>{c.dcClass, c.cmbDiv, c.cmbGroup}) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(QString());
    }
    c.lblGroup->hide();
    c.cmbGroup->hide();
    const std::optional<students::ClassPlacement> current =
        students::StudentClass(modMain::gcnMain()).current(admnNo, modMain::gnYearId);
    if (!current)
        return;
    const QVariant name = lists().className(current->classId);
    // The class must exist in the table and also be offered in the combo. If either fails, the tab
    // stays blank after the message.
    if (!name.isValid() || c.dcClass->findText(name.toString()) < 0) {
        ui::MsgBox(QStringLiteral("Check Class Settings"));
        return;
    }
    // Choosing the class refills its divisions and groups.
    setComboText(c.dcClass, name.toString());
    const QString division = current->division.trimmed();
    c.cmbDiv->setCurrentIndex(c.cmbDiv->findText(division));
    // A division is kept by its words only when it is missing from the Division table too. One
    // that still exists there but is not offered for this class leaves the combo unchosen.
    if (c.cmbDiv->currentIndex() < 0 && !division.isEmpty()
        && lists().nameById(codes::division(), division).isEmpty())
        m_keptDivision.show(c.cmbDiv, db::goneCodeName(QStringLiteral("Division"), division), division);
    if (c.cmbGroup->count() > 0) {
        // A group the class no longer offers gives -1, and the first entry is chosen instead.
        const int index = c.cmbGroup->indexOfId(current->groupId);
        c.cmbGroup->setCurrentIndex(index >= 0 ? index : 0);
        c.lblGroup->show();
        c.cmbGroup->show();
    }
}

void AcademicTab::showJoinDate(const QString& admnNo)
{
    const QDate joinDate = students::lookup::joinDate(modMain::gcnMain(), admnNo);
    c.dtpJoin->setDate(joinDate.isValid() ? joinDate : QDate::currentDate());
}

} // namespace admission

#include "moc_academic_tab.cpp"
