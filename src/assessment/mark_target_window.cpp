/*
 * Shows the target grade of each subject for a chosen class, term and exam, and lets the user
 * edit, save or delete them together. Choosing from the lists leads to LoadTargetGrades(), which
 * fills the grid and remembers in m_shown the selection it belongs to. Saving and deleting use
 * that remembered selection and not the lists, and m_loaded tells whether it is valid. After a
 * save the grid is read again from the database.
 */
#include "assessment/mark_target_window.h"

#include "assessment/exam_types.h"
#include "platform/db/db_error.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace assessment {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kMarkTargetWindowTitle = QStringLiteral("MARK TARGET GRADE");
// The last name counts the columns, so a new column goes before it and the table's size follows.
enum TargetColumn { TargetSubjectColumn, TargetGradeColumn, TargetColumnCount };
// The subject's id and sno travel unseen on the subject cell, so a save can hand them back with
// the grade. Both lie at or above Qt::UserRole, clear of the roles Qt uses itself.
constexpr int SubjectIdRole = Qt::UserRole;
constexpr int SnoRole = Qt::UserRole + 1;
constexpr int kGradeLength = 20;

// A grade is typed into a box as long as the column that keeps it.
class GradeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Typing stops at 20 characters. An editor that is not a line edit gives a null cast and
        // is returned unchanged.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(kGradeLength);
        return editor;
    }
};

} // namespace

frmMarkTarget::frmMarkTarget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMarkTarget"));
    setWindowTitle(QStringLiteral("Marks Target Grade"));

    Label3 = ui::makeHeading(QStringLiteral("Label3"), QStringLiteral("Marks Target Grade"), this, 1.4);

    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto makeList = [Frame2](const char* name) {
        auto* list = new ui::LookupCombo(Frame2);
        list->setObjectName(QString::fromLatin1(name));
        list->setMinimumWidth(160);
        return list;
    };
    dbcClass = makeList("dbcClass");
    dbcTerm = makeList("dbcTerm");
    dbcExamType = makeList("dbcExamType");
    auto* lists = new QGridLayout(Frame2);
    const char* captions[] = {"Class :", "Term :", "Exam :"};
    QComboBox* boxes[] = {dbcClass, dbcTerm, dbcExamType};
    // Caption i goes to column 2i and its list to 2i + 1: the exam, i = 2, takes columns 4 and 5.
    // Column 5 therefore gets the stretch below. The two arrays have to stay in the same order.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), Frame2);
        label->setObjectName(QStringLiteral("lblFields%1").arg(i));
        label->setBuddy(boxes[i]);
        lists->addWidget(label, 0, 2 * i);
        lists->addWidget(boxes[i], 0, 2 * i + 1);
    }
    lists->setColumnStretch(5, 1);

    dgdSubjectFrame = new QGroupBox(QStringLiteral("Subject Details"), this);
    dgdSubject = new QTableWidget(0, TargetColumnCount, dgdSubjectFrame);
    dgdSubject->setObjectName(QStringLiteral("dgdSubject"));
    dgdSubject->setHorizontalHeaderLabels({QStringLiteral("Subject Name"), QStringLiteral("Target Grade")});
    dgdSubject->setColumnWidth(TargetGradeColumn, 129);
    dgdSubject->horizontalHeader()->setSectionResizeMode(TargetSubjectColumn, QHeaderView::Stretch);
    dgdSubject->verticalHeader()->setVisible(false);
    dgdSubject->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A view does not own its delegate, so the table is made the delegate's parent and deletes it.
    dgdSubject->setItemDelegateForColumn(TargetGradeColumn, new GradeDelegate(dgdSubject));
    auto* gridLayout = new QVBoxLayout(dgdSubjectFrame);
    gridLayout->addWidget(dgdSubject);

    auto* pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* buttons = new QHBoxLayout(pctToolBtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    addGridEditCommands(pctToolBtn, buttons);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addWidget(Frame2);
    layout->addWidget(dgdSubjectFrame, 1);
    layout->addWidget(pctToolBtn);

    // activated is raised by the user's choice, even of the entry already chosen, so picking the
    // same exam again reads the grades again, for instance after a delete has emptied the grid.
    // The class and term lists react to a change of index, including one made by code.
    connect(dbcExamType, &QComboBox::activated, this, [this] { dbcExamType_Click(); });
    // Another class or term shows its own grades at once, so Save and Delete
    // never act on a selection other than the one shown.
    connect(dbcClass, &QComboBox::currentIndexChanged, this, [this] { LoadTargetGrades(); });
    connect(dbcTerm, &QComboBox::currentIndexChanged, this, [this] { LoadTargetGrades(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    resize(680, 460);
    // Runs last, since filling the lists can already raise their signals, and the handlers need
    // the grid and the connections above.
    Form_Load();
}

void frmMarkTarget::showFailure(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    // A duplicate key goes to the shared database message; anything else is shown under this
    // window's title.
    if (dbError && dbError->kind() == db::DbError::Kind::DuplicateKey) {
        // Another workstation stored the same grades a moment before.
        modMain::ShowDbError(*dbError);
        return;
    }
    ui::showFailure(error, kMarkTargetWindowTitle, MsgIcon::Critical);
}

void frmMarkTarget::Form_Load()
{
    // The window starts read-only. The exam list is filled last, so while the class and term lists
    // change there is no exam chosen yet and LoadTargetGrades() merely clears the grid.
    setEditing(false);
    LoadClassList();
    LoadTermList();
    LoadExamTypeList();
    ui::centerInClientArea(this);
}

void frmMarkTarget::LoadClassList()
{
    dbcClass->setSource(modMain::gcnMain(), TargetGrades::ClassChoices());
    fillList(dbcClass);
}

void frmMarkTarget::LoadTermList()
{
    // The terms offered are those of the current year, the same gnYearId that chosenSelection()
    // puts into the selection.
    dbcTerm->setSource(modMain::gcnMain(), TargetGrades::TermChoices(modMain::gnYearId));
    fillList(dbcTerm);
}

void frmMarkTarget::LoadExamTypeList()
{
    dbcExamType->setSource(modMain::gcnMain(), ExamTypes::ListQuery());
    fillList(dbcExamType);
}

void frmMarkTarget::fillList(ui::LookupCombo* list)
{
    // Each list catches its own failure, so one that cannot be read does not keep the others from
    // being filled.
    try {
        list->refill();
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

bool frmMarkTarget::chosenSelection(TargetGradeSelection& selection) const
{
    // All three lists need a choice, as an index of -1 means none. On false the selection is left
    // untouched and must not be used.
    if (dbcClass->currentIndex() < 0 || dbcTerm->currentIndex() < 0 || dbcExamType->currentIndex() < 0)
        return false;
    selection.classId = dbcClass->currentId().toInt();
    selection.termId = dbcTerm->currentId().toInt();
    selection.examTypeId = dbcExamType->currentId().toInt();
    selection.yearId = modMain::gnYearId;
    selection.shown = {ui::chosenEntry(dbcClass, QStringLiteral("Classes")), ui::chosenEntry(dbcTerm, QStringLiteral("Terms")),
                       ui::chosenEntry(dbcExamType, QStringLiteral("ExamTypes"))};
    return true;
}

void frmMarkTarget::setEditing(bool editing)
{
    m_editing = editing;
    // The grid and the buttons change together: Save and Cancel work while cells can be edited,
    // Edit and Delete while they cannot.
    dgdSubject->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    cmdSave->setEnabled(editing);
    cmdCancel->setEnabled(editing);
    cmdEdit->setEnabled(!editing);
    cmdDelete->setEnabled(!editing);
}

void frmMarkTarget::clearGrid()
{
    dgdSubject->setRowCount(0);
    // m_shown keeps its old value, so this flag is what stops Save and Delete from using a
    // selection that is no longer on screen.
    m_loaded = false;
}

void frmMarkTarget::dbcExamType_Click()
{
    LoadTargetGrades();
}

void frmMarkTarget::LoadTargetGrades()
{
    TargetGradeSelection selection;
    if (!chosenSelection(selection)) {
        clearGrid();
        return;
    }
    try {
        // Read in full before the grid is cleared. If the read throws, the earlier rows stay and
        // still match m_shown.
        const QList<TargetGrade> grades = TargetGrades::Of(modMain::gcnMain(), selection);
        clearGrid();
        for (const TargetGrade& grade : grades) {
            const int row = dgdSubject->rowCount();
            dgdSubject->insertRow(row);
            QTableWidgetItem* subject = ui::readOnlyCell(grade.subject);
            subject->setData(SubjectIdRole, grade.subjectId);
            subject->setData(SnoRole, grade.sno);
            dgdSubject->setItem(row, TargetSubjectColumn, subject);
            dgdSubject->setItem(row, TargetGradeColumn, new QTableWidgetItem(grade.grade));
        }
        // Set once the rows are in, so the grid and its selection agree. A selection without
        // subjects counts as loaded too, with no rows.
        m_shown = selection;
        m_loaded = true;
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

void frmMarkTarget::cmdEdit_Click()
{
    setEditing(true);
    dgdSubject->setFocus();
}

void frmMarkTarget::cmdCancel_Click()
{
    setEditing(false);
    // Reading the stored grades again is what discards the typed ones.
    LoadTargetGrades();
}

void frmMarkTarget::cmdSave_Click()
{
    try {
        // Thrown inside the try block, so an empty grid is reported by showFailure() like any
        // other failure and nothing is written.
        if (!m_loaded || dgdSubject->rowCount() == 0)
            throw db::DbError::noCurrentRow();
        dgdSubject->setCurrentItem(nullptr); // a grade still being typed is taken too
        QList<TargetGrade> grades;
        // Each row is handed over, changed or not, and an empty grade goes along as empty text.
        // sno goes back as the QVariant it was loaded as, while the subject id is turned into an
        // int.
        for (int row = 0; row < dgdSubject->rowCount(); ++row) {
            const QTableWidgetItem* subject = dgdSubject->item(row, TargetSubjectColumn);
            const QTableWidgetItem* grade = dgdSubject->item(row, TargetGradeColumn);
            grades.append({subject->text(), grade ? grade->text() : QString(), subject->data(SnoRole),
                           subject->data(SubjectIdRole).toInt()});
        }
        TargetGrades::Save(modMain::gcnMain(), m_shown, grades);
        MsgBox(QStringLiteral("Record Saved Successfully"), MsgButtons::Ok, MsgIcon::Information, kMarkTargetWindowTitle);
        // Reached only when Save() has returned. A failure skips it, so the window stays in
        // editing with the typed grades still in the grid.
        setEditing(false);
        // The stored rows, with their numbers, are what the grid shows from now on.
        LoadTargetGrades();
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

void frmMarkTarget::cmdDelete_Click()
{
    try {
        // With nothing loaded there is no selection to delete, so the question is not asked.
        if (!m_loaded)
            return;
        if (MsgBox(QStringLiteral("You are about to delete the entry.\n\rDo you want to proceed ?"), MsgButtons::YesNo,
                   MsgIcon::Question, kMarkTargetWindowTitle)
            != MsgAnswer::Yes)
            return;
        // The grades go for the whole selection, not for a marked row. A count of 0 gives no
        // message, but the grid is emptied either way, and a second click then does nothing until
        // grades are loaded again.
        const int deleted = TargetGrades::Delete(modMain::gcnMain(), m_shown);
        if (deleted > 0)
            MsgBox(QStringLiteral("Data deleted Successfully"), MsgButtons::Ok, MsgIcon::Information, kMarkTargetWindowTitle);
        clearGrid();
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

} // namespace assessment

#include "moc_mark_target_window.cpp"
