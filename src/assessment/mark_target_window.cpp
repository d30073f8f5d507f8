#include "assessment/mark_target_window.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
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

const QString kTitle = QStringLiteral("MARK TARGET GRADE");
enum Column { ColSubject, ColGrade, ColSno, ColSubjectId, ColumnCount };
constexpr int kGradeLength = 20;

// A grade is typed into a box as long as the column that keeps it.
class GradeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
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
        auto* list = new QComboBox(Frame2);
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
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), Frame2);
        label->setObjectName(QStringLiteral("lblFields%1").arg(i));
        label->setBuddy(boxes[i]);
        lists->addWidget(label, 0, 2 * i);
        lists->addWidget(boxes[i], 0, 2 * i + 1);
    }
    lists->setColumnStretch(5, 1);

    dgdSubjectFrame = new QGroupBox(QStringLiteral("Subject Details"), this);
    dgdSubject = new QTableWidget(0, ColumnCount, dgdSubjectFrame);
    dgdSubject->setObjectName(QStringLiteral("dgdSubject"));
    dgdSubject->setHorizontalHeaderLabels(
        {QStringLiteral("Subject Name"), QStringLiteral("Target Grade"), QStringLiteral("sno"), QStringLiteral("SUBJECTID")});
    dgdSubject->setColumnWidth(ColGrade, 129);
    dgdSubject->horizontalHeader()->setSectionResizeMode(ColSubject, QHeaderView::Stretch);
    dgdSubject->setColumnHidden(ColSno, true);
    dgdSubject->setColumnHidden(ColSubjectId, true);
    dgdSubject->verticalHeader()->setVisible(false);
    dgdSubject->setSelectionBehavior(QAbstractItemView::SelectItems);
    dgdSubject->setItemDelegateForColumn(ColGrade, new GradeDelegate(dgdSubject));
    auto* gridLayout = new QVBoxLayout(dgdSubjectFrame);
    gridLayout->addWidget(dgdSubject);

    auto* pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* buttons = new QHBoxLayout(pctToolBtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto addButton = [pctToolBtn, buttons](const char* name, const char* caption, const char* tip) {
        auto* button = new QPushButton(QString::fromLatin1(caption), pctToolBtn);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(QString::fromLatin1(tip));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    cmdEdit = addButton("cmdEdit", "&Edit", "Click to Edit the record");
    cmdDelete = addButton("cmdDelete", "&Delete", "Click to Delete the Record");
    cmdSave = addButton("cmdSave", "&Save", "Click to Save the Record");
    cmdCancel = addButton("cmdCancel", "&Cancel", "Click to Cancel the entry");
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addWidget(Frame2);
    layout->addWidget(dgdSubjectFrame, 1);
    layout->addWidget(pctToolBtn);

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
    Form_Load();
}

void frmMarkTarget::showFailure(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    if (dbError && dbError->kind() == db::DbError::Kind::DuplicateKey) {
        // Another workstation stored the same grades a moment before.
        modMain::ShowDbError(*dbError);
        return;
    }
    MsgBox(db::describe(error), MsgButtons::Ok, MsgIcon::Critical, kTitle);
}

void frmMarkTarget::Form_Load()
{
    setEditing(false);
    LoadClassList();
    LoadTermList();
    LoadExamTypeList();
    ui::centerInClientArea(this);
}

void frmMarkTarget::LoadClassList()
{
    try {
        const QSignalBlocker block(dbcClass);
        QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"));
        while (rows.next())
            dbcClass->addItem(rows.value(1).toString(), rows.value(0).toInt());
        dbcClass->setCurrentIndex(-1);
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

void frmMarkTarget::LoadTermList()
{
    try {
        const QSignalBlocker block(dbcTerm);
        QSqlQuery rows = modMain::gcnMain().exec(
            QStringLiteral("SELECT Termid, Term FROM Terms WHERE nYearID = ? ORDER BY Termid"), {modMain::gnYearId});
        while (rows.next())
            dbcTerm->addItem(rows.value(1).toString(), rows.value(0).toInt());
        dbcTerm->setCurrentIndex(-1);
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

void frmMarkTarget::LoadExamTypeList()
{
    try {
        QSqlQuery rows = modMain::gcnMain().exec(
            QStringLiteral("SELECT nexamtypeid, sexamtypename FROM ExamTypes ORDER BY nexamtypeid"));
        while (rows.next())
            dbcExamType->addItem(rows.value(1).toString(), rows.value(0).toInt());
        dbcExamType->setCurrentIndex(-1);
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

bool frmMarkTarget::chosenSelection(Selection& selection) const
{
    if (dbcClass->currentIndex() < 0 || dbcTerm->currentIndex() < 0 || dbcExamType->currentIndex() < 0)
        return false;
    selection.classId = dbcClass->currentData().toInt();
    selection.termId = dbcTerm->currentData().toInt();
    selection.examTypeId = dbcExamType->currentData().toInt();
    selection.yearId = modMain::gnYearId;
    return true;
}

void frmMarkTarget::setEditing(bool editing)
{
    m_editing = editing;
    dgdSubject->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    cmdSave->setEnabled(editing);
    cmdCancel->setEnabled(editing);
    cmdEdit->setEnabled(!editing);
    cmdDelete->setEnabled(!editing);
}

void frmMarkTarget::clearGrid()
{
    dgdSubject->setRowCount(0);
    m_loaded = false;
}

void frmMarkTarget::dbcExamType_Click()
{
    LoadTargetGrades();
}

void frmMarkTarget::LoadTargetGrades()
{
    Selection selection;
    if (!chosenSelection(selection)) {
        clearGrid();
        return;
    }
    try {
        db::Database& database = modMain::gcnMain();
        const QVariantList keys{selection.classId, selection.termId, selection.examTypeId, selection.yearId};
        const QString where = QStringLiteral("g.nClassId = ? AND g.TermID = ? AND g.nExamTypeID = ? AND g.nYearid = ?");
        const bool stored =
            database
                .scalar(QStringLiteral("SELECT count(*) FROM SubGrade g JOIN Subjects s ON s.nsubjectid = g.nSubjectId WHERE ")
                            + where,
                        keys)
                .toInt()
            > 0;
        QSqlQuery rows =
            stored ? database.exec(QStringLiteral("SELECT s.ssubjectname, g.sSubGrade, g.nSNo, s.nsubjectid FROM Subjects s "
                                                  "JOIN SubGrade g ON s.nsubjectid = g.nSubjectId WHERE ")
                                       + where + QStringLiteral(" ORDER BY s.ssubjectname, s.nsubjectid"),
                                   keys)
                   : database.exec(QStringLiteral("SELECT s.ssubjectname, NULL, NULL, s.nsubjectid FROM Subjects s "
                                                  "WHERE s.nMainId IN (SELECT c.nsubjectid FROM ClassSubjects c "
                                                  "WHERE c.nclassid = ?) ORDER BY s.ssubjectname, s.nsubjectid"),
                                   {selection.classId});
        clearGrid();
        while (rows.next()) {
            const int row = dgdSubject->rowCount();
            dgdSubject->insertRow(row);
            dgdSubject->setItem(row, ColSubject, ui::readOnlyCell(rows.value(0).toString()));
            dgdSubject->setItem(row, ColGrade, new QTableWidgetItem(rows.value(1).toString()));
            dgdSubject->setItem(row, ColSno, ui::readOnlyCell(rows.value(2).isNull() ? QString() : rows.value(2).toString()));
            dgdSubject->setItem(row, ColSubjectId, ui::readOnlyCell(rows.value(3).toString()));
        }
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
    LoadTargetGrades();
}

void frmMarkTarget::cmdSave_Click()
{
    try {
        if (!m_loaded || dgdSubject->rowCount() == 0)
            throw db::DbError::noCurrentRow();
        dgdSubject->setCurrentItem(nullptr); // a grade still being typed is taken too
        db::Database& database = modMain::gcnMain();
        // All rows of the selection are written, or none.
        db::Transaction transaction(database);
        QVariant largest = database.scalar(QStringLiteral("SELECT max(nSNo) FROM SubGrade"));
        int next = largest.isNull() ? 1 : largest.toInt() + 1;
        for (int row = 0; row < dgdSubject->rowCount(); ++row) {
            const QString grade = dgdSubject->item(row, ColGrade) ? dgdSubject->item(row, ColGrade)->text() : QString();
            const QString sno = dgdSubject->item(row, ColSno)->text();
            if (sno.isEmpty()) {
                // First save of the selection: a grade left empty is kept as "-".
                database.exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nSubjectId, nClassId, TermID, "
                                             "nExamTypeID, sSubGrade) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {next++, m_shown.yearId, dgdSubject->item(row, ColSubjectId)->text().toInt(),
                               m_shown.classId, m_shown.termId, m_shown.examTypeId,
                               grade.isEmpty() ? QStringLiteral("-") : grade});
            } else {
                database.exec(QStringLiteral("UPDATE SubGrade SET sSubGrade = ? WHERE nSNo = ?"),
                              {grade.isEmpty() ? QStringLiteral("") : grade, sno.toInt()});
            }
        }
        transaction.commit();
        MsgBox(QStringLiteral("Record Saved Successfully"), MsgButtons::Ok, MsgIcon::Information, kTitle);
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
        if (!m_loaded)
            return;
        if (MsgBox(QStringLiteral("You are about to delete the entry.\n\rDo you want to proceed ?"), MsgButtons::YesNo,
                   MsgIcon::Question, kTitle)
            != MsgAnswer::Yes)
            return;
        const int deleted = modMain::gcnMain().execAffected(
            QStringLiteral("DELETE FROM SubGrade WHERE nClassId = ? AND TermID = ? AND nExamTypeID = ? AND nYearid = ?"),
            {m_shown.classId, m_shown.termId, m_shown.examTypeId, m_shown.yearId});
        if (deleted > 0)
            MsgBox(QStringLiteral("Data deleted Successfully"), MsgButtons::Ok, MsgIcon::Information, kTitle);
        clearGrid();
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

} // namespace assessment
