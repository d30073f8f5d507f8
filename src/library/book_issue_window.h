#pragma once

#include "platform/ui/list_pages.h"
#include "students/shown_students.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;
class QTreeWidget;

namespace ui {
class LookupCombo;
}

namespace library {

// "Book Checkout": copies chosen from the filtered list are lent to one
// student, found by admission number or by class, division and first name.
class frmBookSelect : public QWidget {
    Q_OBJECT
public:
    explicit frmBookSelect(QWidget* parent = nullptr);

    QListWidget* lstCategory;
    QListWidget* lstAuthor;
    ui::LookupCombo* dbcStatus;
    QTreeWidget* lvwTitles;
    QTableWidget* flxSelect;
    QLabel* lblFields;
    QDateEdit* dtpIssue;
    QDateEdit* dtpToReturn;
    QLineEdit* txtAdmnNo;
    QLineEdit* txtName;
    QToolButton* txtGrid;
    ui::LookupCombo* dbcClass;
    ui::LookupCombo* dbcDivision;
    QLineEdit* lblGroup;
    QTableWidget* FlexName;
    QPushButton* cmdSave;
    QPushButton* cmdClBk;
    QPushButton* cmdClear;
    QPushButton* cmdClose;

    // The accession numbers chosen, in the order chosen.
    QStringList chosenCopies() const;
    // Their titles as the chosen list shows them, in the same order.
    QStringList chosenTitles() const;

public slots:
    void lstCategory_ItemCheck();
    void lstAuthor_ItemCheck();
    void dbcStatus_Click();
    void lvwTitles_DblClick();
    // A right-button press on a row of the chosen copies takes it out.
    void flxSelect_RightClick(int row);
    void dtpIssue_Change();
    void cmdClBk_Click();
    void cmdClear_Click();
    void cmdClose_Click();
    void txtAdmnNo_Enter();
    void dbcClass_Click();
    void txtGrid_Click();
    void txtName_Change();
    void txtName_Escape();
    void FlexName_Click(int row);
    void cmdSave_Click();

private:
    void LoadCategories();
    void LoadAuthors();
    void LoadCopyList();
    void LoadMoreCopies();
    void LoadDivisions();
    bool FindMember(const QString& typed);
    bool ValidEntry();
    // False when the saving failed and wrote nothing.
    bool SaveRec();
    void resetDates();
    QList<int> checkedIds(const QListWidget* list) const;
    QWidget* borrowerFrame();

    int m_loanDays = -1;
    ui::ListPages m_copyPages;
    QString m_loanDaysFailure;
    QString m_memberNumber; // the stored number of the student FindMember found last
    QString m_memberFirstName; // and the first name it showed of the student
    // The pupil the window showed (found by its number, or taken from the
    // name list): the save checks the number still belongs to that pupil.
    students::ShownStudent m_shownPupil;
};

} // namespace library
