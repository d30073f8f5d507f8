#pragma once

#include "platform/ui/lookup_combo.h"
#include "platform/ui/operation_row.h"

#include <QVariant>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace academic {

// A drop-down list that announces the opening of its list before it is shown,
// so the list can be read again first.
class DropDownCombo : public ui::LookupCombo {
    Q_OBJECT
public:
    using ui::LookupCombo::LookupCombo;
    void showPopup() override;

signals:
    void dropDown();
};

// The subjects a class (and within a class that has groups, each group) takes
// in the signed-in academic year, with their weekly periods, double periods,
// break and daily-must settings. The weekly periods of the list have to fill
// the class's week exactly before the list is saved.
class frmClassSubject : public QWidget {
    Q_OBJECT
public:
    explicit frmClassSubject(QWidget* parent = nullptr);

    // The grid's columns; the subject's id is the item data of its name's cell.
    enum Column {
        NumberColumn = 0,
        NameColumn = 1,
        DoubleColumn = 2,
        BreakColumn = 3,
        HoursColumn = 4,
        MustColumn = 5,
        SpareColumn = 6,
        ColumnCount = 7
    };
    static constexpr int SubjectIdRole = Qt::UserRole;

    QLabel* lblCaption = nullptr;
    QFrame* fmeHeader = nullptr;
    ui::LookupCombo* dbcClass = nullptr; // item data: the class id
    ui::LookupCombo* dbcGroup = nullptr; // item data: the group id
    DropDownCombo* dbcSubject = nullptr; // item data: the subject id
    QCheckBox* chkYesNo = nullptr;
    QLineEdit* txtNos = nullptr;
    QCheckBox* chkDailyMust = nullptr;
    QCheckBox* chkBreak = nullptr;
    QLineEdit* txtAfterBreakNo = nullptr;
    QLineEdit* txtHour = nullptr;
    QTableWidget* flxSubject = nullptr;
    ui::OperationRow cmdOprn; // Save, Cancel, Exit
    QStatusBar* SBClassSubjects = nullptr;

    void dbcClass_Change();
    void dbcGroup_Click();
    void dbcSubject_DropDown();
    // Enter in the hours box: checks the editor's values and adds them as a row.
    void AddSubjectRow();
    void RemoveSubjectRow();
    void flxSubject_DblClick();
    void cmdOprn_Click(int index);

    void LoadGrid();
    void LoadSubjects();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void layOutGrid();
    void clearEditor();
    int chosenClassId() const;
    int chosenGroupId() const;
    void saveList();
    void setCell(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    void setSubjectCell(int row, const QString& name, const QVariant& subjectId);
    // The subject id of a row; invalid for a blanked row.
    QVariant subjectIdAt(int row) const;
};

} // namespace academic
