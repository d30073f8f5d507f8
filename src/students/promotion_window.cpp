/*
 * Builds the promotion window, fills its lists from the database and carries out Save and Transfer
 * through StudentClass. The widgets hold the state: the From class decides the From divisions,
 * both decide the students, and the To class decides the divisions offered. The loaders therefore
 * run in that order, each reading what the one before has chosen. Save and Transfer collect the
 * ticked admission numbers, hand them to StudentClass and get back a ClassStepOutcome. They then
 * show its message and, last, read the lists again, because the message takes the students' names
 * from the list still on screen.
 */
#include "students/promotion_window.h"

#include "academic/class_year_tables.h"
#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "students/class_lists.h"
#include "students/class_roll.h"
#include "students/student_class.h"
#include "students/student_window_parts.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kPromotionWindowTitle = QStringLiteral("PROMOTION");
const QString kDoneTitle = QStringLiteral("Promotion");

// Gives 0 when nothing is chosen. The queries and the order checks then work with 0 as the class
// id.
int chosenId(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

// Chooses the entry of `id` again after a refill, or the first entry when it has gone.
void keepChoice(ui::LookupCombo* list, const QVariant& id)
{
    // Signals stay blocked to the end of the function, so choosing the entry again sets off no
    // listener. The caller loads the dependent lists itself.
    const QSignalBlocker quiet(list);
    if (!id.isValid() || !list->selectId(id))
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

} // namespace

// Creates every widget before Form_Load runs as the last step, since the loaders use the lists
// without testing the pointers.
frmPromotion::frmPromotion(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPromotion"));
    setWindowTitle(QStringLiteral("Student Promotion"));
    // Closing the window deletes it, so a pointer kept elsewhere must not be used after Exit.
    setAttribute(Qt::WA_DeleteOnClose);

    Picture1 = makeHeadingBar(this, QStringLiteral("Picture1"), QStringLiteral("Label5"),
                              QStringLiteral("STUDENT PROMOTION"), &Label5);

    fmeFrom = new QGroupBox(this);
    fmeFrom->setObjectName(QStringLiteral("fmeFrom"));
    auto makeCombo = [](QWidget* owner, const char* name, bool editable) {
        auto* combo = new ui::LookupCombo(owner);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(editable);
        combo->setMinimumWidth(120);
        return combo;
    };

    auto* fromFrame = new QGroupBox(QStringLiteral("From"), fmeFrom);
    fromFrame->setObjectName(QStringLiteral("Frame1"));
    cmbFromClass = makeCombo(fromFrame, "cmbFromClass", false);
    cmbFromDivision = makeCombo(fromFrame, "cmbFromDivision", false);
    auto* fromFields = new QGridLayout(fromFrame);
    fromFields->addWidget(new QLabel(QStringLiteral("Class"), fromFrame), 0, 0);
    fromFields->addWidget(cmbFromClass, 0, 1);
    fromFields->addWidget(new QLabel(QStringLiteral("Division"), fromFrame), 1, 0);
    fromFields->addWidget(cmbFromDivision, 1, 1);
    fromFields->setColumnStretch(1, 1);

    fmeTo = new QGroupBox(QStringLiteral("To"), fmeFrom);
    fmeTo->setObjectName(QStringLiteral("fmeTo"));
    cmbToClass = makeCombo(fmeTo, "cmbToClass", false);
    // Editable, so that a division missing from the list can be typed. A combo box has a line edit
    // only when it is editable, and the length limit set next depends on that.
    cmbTodivision = makeCombo(fmeTo, "cmbTodivision", true);
    // As much as StudentClass.cdivisionid holds.
    cmbTodivision->lineEdit()->setMaxLength(4);
    auto* toFields = new QGridLayout(fmeTo);
    toFields->addWidget(new QLabel(QStringLiteral("Class"), fmeTo), 0, 0);
    toFields->addWidget(cmbToClass, 0, 1);
    toFields->addWidget(new QLabel(QStringLiteral("Division"), fmeTo), 1, 0);
    toFields->addWidget(cmbTodivision, 1, 1);
    toFields->setColumnStretch(1, 1);

    lstStudent = new QListWidget(fmeFrom);
    lstStudent->setObjectName(QStringLiteral("lstStudent"));
    // The students are chosen by their ticks, which selectedStudents reads; a row highlight would
    // mean nothing here.
    lstStudent->setSelectionMode(QAbstractItemView::NoSelection);

    auto* frames = new QGridLayout(fmeFrom);
    frames->addWidget(fromFrame, 0, 0);
    frames->addWidget(fmeTo, 0, 1);
    frames->addWidget(lstStudent, 1, 0);
    frames->setRowStretch(1, 1);
    frames->setColumnStretch(0, 1);
    frames->setColumnStretch(1, 1);

    const char* captions[3] = {"&Save", "E&xit", "&Transfer"};
    const char* tips[3] = {"Click to Save the Record", "Click to Cancel the entry", ""};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The index is the button's meaning in cmdButtons_Click: 0 saves, 1 exits, 2 transfers. The
    // order on screen is set separately below, so moving a button there must not change its index.
    for (int index = 0; index < 3; ++index) {
        cmdButtons[index] = new QPushButton(QString::fromLatin1(captions[index]), this);
        cmdButtons[index]->setObjectName(QStringLiteral("cmdButtons%1").arg(index));
        cmdButtons[index]->setToolTip(QString::fromLatin1(tips[index]));
        cmdButtons[index]->setAutoDefault(false);
        connect(cmdButtons[index], &QPushButton::clicked, this, [this, index] { cmdButtons_Click(index); });
    }
    // Save and Transfer side by side, Exit last.
    buttons->addWidget(cmdButtons[0]);
    buttons->addWidget(cmdButtons[2]);
    buttons->addWidget(cmdButtons[1]);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(fmeFrom, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus);

    // QComboBox emits activated for a choice by the user and not for setCurrentIndex. Code that
    // fills or resets a list must therefore load the dependent lists itself, as ReloadLists does.
    connect(cmbFromClass, &QComboBox::activated, this, [this] { cmbFromClass_Click(); });
    connect(cmbFromDivision, &QComboBox::activated, this, [this] { cmbFromDivision_Click(); });
    connect(cmbToClass, &QComboBox::activated, this, [this] { cmbToClass_Click(); });

    Form_Load();
}

// Runs inside the constructor, so a load failure or the order warning is shown before the window
// itself appears.
void frmPromotion::Form_Load()
{
    ReloadLists();
    CenterForm();
    lblStatus->setText(QStringLiteral("Ready...."));
}

void frmPromotion::CenterForm()
{
    // The size is given in twips, 1440 to the inch: at 96 dots per inch 9405 by 6735 is 627 by 449
    // pixels. The size is set before centring, which depends on it.
    resize(twipsToPixels(this, 9405), twipsToPixels(this, 6735));
    ui::centerInClientArea(this);
}

// A failure is shown and goes no further, so the caller carries on with whatever entries the list
// then has.
void frmPromotion::refill(ui::LookupCombo* list)
{
    ui::runShowingFailure([list] { list->refill(); }, kPromotionWindowTitle, MsgIcon::Critical);
}

void frmPromotion::ReloadLists()
{
    // Choosing a list's first entry reacts as the user's choice would: the
    // From class brings its divisions and students, the To class its divisions
    // and the order warning.
    LoadFromClass();
    // Needs the class chosen by LoadFromClass, and LoadStudent in turn needs the division chosen
    // here. In another order the students would be read for an earlier choice.
    LoadFromDiv(chosenId(cmbFromClass));
    LoadStudent();
    LoadToClass();
    LoadToDiv(chosenId(cmbToClass));
    if (cmbToClass->currentIndex() >= 0)
        WarnAboutOrder();
}

void frmPromotion::ReloadKeepingChoices()
{
    // A save changes which classes have students and who they are; the classes and their
    // divisions stay as they were, so those lists are read again only when the From class
    // chosen has gone from its list, or when the pupils left a gone one (listed only while
    // it holds some).
    const QVariant fromClass = cmbFromClass->currentId();
    const QVariant fromDivision = cmbFromDivision->currentId();
    // Must be asked before LoadFromClass, which replaces the entries and chooses the first one;
    // afterwards the answer would be about another class.
    const bool fromGone = movesOutOfGone();
    LoadFromClass();
    keepChoice(cmbFromClass, fromClass);
    // If class 5 was chosen and is still listed, its divisions stay untouched. If its last
    // students have moved on and it has left the list, the first class is chosen instead, and the
    // divisions shown must become those of that class.
    if (fromGone || !ui::sameId(cmbFromClass->currentId(), fromClass)) {
        LoadFromDiv(chosenId(cmbFromClass));
        keepChoice(cmbFromDivision, fromDivision);
    }
    // Comes after both From choices are settled, since the query reads them. Every student listed
    // is ticked afresh, and the To division has to be named again for the next save.
    LoadStudent();
    ClearToDivision();
}

// The two column numbers tell the list where the query has the id and the shown name; the order
// differs from query to query. With no rows the index becomes -1, which chosenId reports as 0.
void frmPromotion::fillFromFirst(ui::LookupCombo* list, const db::BoundQuery& query, int idColumn, int nameColumn)
{
    const QSignalBlocker quiet(list);
    list->setSource(modMain::gcnMain(), query, idColumn, nameColumn);
    refill(list);
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void frmPromotion::LoadFromClass()
{
    fillFromFirst(cmbFromClass, classesWithStudentsQuery(modMain::gnYearId), 1, 0);
}

void frmPromotion::LoadFromDiv(int classId)
{
    // Here the stored division is column 0 and the words shown are column 1, the reverse of the
    // class queries.
    fillFromFirst(cmbFromDivision, promotionFromDivisionsQuery(modMain::gnYearId, classId), 0, 1);
}

void frmPromotion::LoadStudent()
{
    // Emptied before the query, so that after a failure no students of the previous choice remain
    // to be ticked and saved.
    lstStudent->clear();
    try {
        // The rows are read by position: column 0 is the name and column 1 the admission number.
        const db::BoundQuery students =
            promotableStudentsQuery(modMain::gcnMain(), chosenId(cmbFromClass), chosenFromDivision(), modMain::gnYearId);
        QSqlQuery query = modMain::gcnMain().exec(students.sql, students.params);
        while (query.next()) {
            // Pupils of one name are told apart by their admission numbers.
            auto* item = new QListWidgetItem(ui::nameWithId(query.value(0).toString(), query.value(1)), lstStudent);
            // The number is kept apart from the text because the text joins name and number for
            // display. Saving and the lookup in showPassedOver both use this value.
            item->setData(Qt::UserRole, query.value(1).toString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // The box is drawn only once a check state is set. Starting ticked means the user
            // unticks those who stay behind.
            item->setCheckState(Qt::Checked);
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, kPromotionWindowTitle, MsgIcon::Critical);
    }
}

void frmPromotion::LoadToClass()
{
    fillFromFirst(cmbToClass, classesQuery(), 1, 0);
}

void frmPromotion::LoadToDiv(int classId)
{
    const QSignalBlocker quiet(cmbTodivision);
    // Id and name are both column 0, so the text in the box is the division's own name, the same
    // as if it had been typed.
    cmbTodivision->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery(modMain::gnYearId, classId), 0, 0);
    refill(cmbTodivision);
    ClearToDivision();
}

// PromoteStudents reads the text and not the index, so the text must be emptied as well. A save
// then stops until a division is named.
void frmPromotion::ClearToDivision()
{
    // The division stays open until the user chooses or types one.
    const QSignalBlocker quiet(cmbTodivision);
    cmbTodivision->setCurrentIndex(-1);
    cmbTodivision->setEditText(QString());
}

void frmPromotion::cmbFromClass_Click()
{
    // The divisions come first: LoadStudent filters by the division chosen, and the old one
    // belongs to the previous class.
    LoadFromDiv(chosenId(cmbFromClass));
    LoadStudent();
}

void frmPromotion::cmbFromDivision_Click()
{
    LoadStudent();
}

void frmPromotion::cmbToClass_Click()
{
    LoadToDiv(chosenId(cmbToClass));
    WarnAboutOrder();
}

// Compares class ids, not names: To 3 with From 4 warns, while equal ids pass, as that is a move
// between divisions of one class.
void frmPromotion::WarnAboutOrder()
{
    // Pupils leaving a gone class or division move within the year, in no order.
    if (cmbToClass->currentText().isEmpty() || movesOutOfGone())
        return;
    // Only a warning: the choice stands until Save refuses it.
    if (chosenId(cmbToClass) < chosenId(cmbFromClass))
        MsgBox(QStringLiteral("To Class should be greater than From Class"), MsgButtons::Ok, MsgIcon::Critical, kPromotionWindowTitle);
}

void frmPromotion::cmdButtons_Click(int index)
{
    switch (index) {
    case 0:
        PromoteStudents();
        break;
    case 1:
        close();
        break;
    case 2:
        TransferStudents();
        break;
    default:
        break;
    }
}

QString frmPromotion::chosenFromDivision() const
{
    // Takes the id and not the shown text, since a division that is gone is shown in other words
    // than it is stored. Gives an empty string when none is chosen.
    return cmbFromDivision->currentIndex() >= 0 ? cmbFromDivision->currentId().toString() : QString();
}

// One gone choice is enough, class or division. It turns off the order rules and makes Save a move
// within the year.
bool frmPromotion::movesOutOfGone() const
{
    return ui::choosesGoneCode(cmbFromClass, QStringLiteral("Classes"))
           || ui::choosesGoneCode(cmbFromDivision, QStringLiteral("Division"));
}

QStringList frmPromotion::selectedStudents() const
{
    QStringList numbers;
    for (int row = 0; row < lstStudent->count(); ++row) {
        const QListWidgetItem* item = lstStudent->item(row);
        if (item->checkState() == Qt::Checked)
            numbers << item->data(Qt::UserRole).toString();
    }
    return numbers;
}

// Makes all its checks before anything is written, each ending with a message and the choices
// untouched. Then it picks one of two writes: moveDivision within the year, or promote into a
// higher class.
void frmPromotion::PromoteStudents()
{
    // Spaces around a typed division are dropped, so " B " is saved as "B" and spaces alone count
    // as no division.
    const QString toDivision = cmbTodivision->currentText().trimmed();
    if (toDivision.isEmpty()) {
        MsgBox(QStringLiteral("Please select the Division before proceeding"), MsgButtons::Ok, MsgIcon::Critical, kPromotionWindowTitle);
        return;
    }
    const QStringList selected = selectedStudents();
    const QString fromDivision = chosenFromDivision();
    const int toId = chosenId(cmbToClass);
    // Classes are matched by the name shown. The move is refused only when the division matches
    // too: II A to II B goes on as a move within the year.
    const bool sameClass = cmbFromClass->currentText() == cmbToClass->currentText();
    if (sameClass && fromDivision == toDivision) {
        MsgBox(QStringLiteral("Transfer to Same Class is Not Possible"), MsgButtons::Ok, MsgIcon::Critical, kPromotionWindowTitle);
        return;
    }
    const int fromId = chosenId(cmbFromClass);
    // Pupils of a gone class or division are moved within the year to the
    // class and division chosen, whichever it is, so that no row of theirs
    // names what is gone; a promotion would leave their row of the year in it.
    const bool withinYear = sameClass || movesOutOfGone();
    // From id 4 to id 3 is refused here. The same pair is accepted when the From class or division
    // is gone, because withinYear is then true.
    if (!withinYear && toId < fromId) {
        MsgBox(QStringLiteral("Depromotion not allowed"), MsgButtons::Ok, MsgIcon::Information, kPromotionWindowTitle);
        return;
    }
    if (selected.isEmpty()) {
        MsgBox(QStringLiteral("Select atleast One Student to Promote"), MsgButtons::Ok, MsgIcon::Information, kPromotionWindowTitle);
        return;
    }

    ClassStepOutcome outcome;
    try {
        StudentClass placements(modMain::gcnMain());
        // The classes as the lists showed them, so that a number given since
        // to another class moves no one into it.
        const QVector<db::ShownEntry> shown{ui::chosenEntry(cmbFromClass, QStringLiteral("Classes")),
                                            ui::chosenEntry(cmbToClass, QStringLiteral("Classes"))};
        if (withinYear)
            outcome = placements.moveDivision(selected, modMain::gnYearId, fromId, fromDivision, toId, toDivision, shown);
        else
            outcome = placements.promote(selected, modMain::gnYearId, fromId, fromDivision, toId, toDivision, shown);
    } catch (const std::exception& error) {
        // Returns without reloading, so the ticks and choices stand and the user can try again.
        ui::showFailure(error, kPromotionWindowTitle, MsgIcon::Critical);
        return;
    }
    // Nobody passed over means every ticked student was handled, so the short message will do.
    // Otherwise the wording follows the write that was run.
    if (outcome.passedOver.isEmpty())
        MsgBox(QStringLiteral("Students Promotion Complete "), MsgButtons::Ok, MsgIcon::None, kDoneTitle);
    else if (withinYear)
        showPassedOver(outcome, QStringLiteral("moved"), QStringLiteral("Not moved:"));
    else
        showPassedOver(outcome, QStringLiteral("promoted"), QStringLiteral("Not promoted:"));
    // Must follow the messages: reloading clears the list from which showPassedOver takes the
    // names.
    ReloadKeepingChoices();
}

void frmPromotion::TransferStudents()
{
    // The To lists play no part in a transfer, so the ticked students are the only thing checked
    // here.
    const QStringList selected = selectedStudents();
    if (selected.isEmpty()) {
        MsgBox(QStringLiteral("Select atleast One Student to Promote"), MsgButtons::Ok, MsgIcon::Information, kPromotionWindowTitle);
        return;
    }
    ClassStepOutcome outcome;
    try {
        // The From class and division go along with the numbers, so the step knows where each
        // student was listed.
        outcome = StudentClass(modMain::gcnMain())
                      .markLeft(selected, modMain::gnYearId, chosenId(cmbFromClass), chosenFromDivision());
    } catch (const std::exception& error) {
        ui::showFailure(error, kPromotionWindowTitle, MsgIcon::Critical);
        return;
    }
    if (outcome.passedOver.isEmpty())
        MsgBox(QStringLiteral("Students Transfer Complete "), MsgButtons::Ok, MsgIcon::None, kDoneTitle);
    else
        showPassedOver(outcome, QStringLiteral("transferred"), QStringLiteral("Not transferred:"));
    ReloadKeepingChoices();
}

// Maps each admission number to its row's text, ticked or not. A number without a row is shown as
// the number itself.
void frmPromotion::showPassedOver(const ClassStepOutcome& outcome, const QString& doneWords,
                                  const QString& notDoneHeading) const
{
    // The students by name as the list shows them, before it is read again.
    QHash<QString, QString> names;
    for (int row = 0; row < lstStudent->count(); ++row)
        names.insert(lstStudent->item(row)->data(Qt::UserRole).toString(), lstStudent->item(row)->text());
    MsgBox(passedOverMessage(outcome, doneWords, notDoneHeading,
                             [&names](const QString& admnNo) { return names.value(admnNo, admnNo); }),
           MsgButtons::Ok, MsgIcon::Information, kDoneTitle);
}

} // namespace students

#include "moc_promotion_window.cpp"
