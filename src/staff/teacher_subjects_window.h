#pragma once

#include "staff/teacher_picker.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class LookupCombo;
}

namespace staff {

// For the signed-in year, teacher by teacher, the classes, divisions and
// sub-subjects each teacher takes with the periods a week. The list is built
// in the grid and saved as a whole, replacing the teacher's rows of the year.
class frmTeacherSubjects : public QWidget {
    Q_OBJECT
public:
    explicit frmTeacherSubjects(QWidget* parent = nullptr);

    // The grid's columns; the class id and the subject id are the item data
    // of their name's cells.
    enum Column { ClassColumn = 0, DivisionColumn = 1, SubjectColumn = 2, PeriodsColumn = 3, ColumnCount = 4 };
    static constexpr int IdRole = Qt::UserRole;

    QLabel* lblBanner = nullptr;
    QLabel* lblHeading = nullptr;
    QLineEdit* txtTeachID = nullptr;
    QLineEdit* txtTeachName = nullptr;
    QLineEdit* txtShortName = nullptr;
    TeacherPicker* teacherPicker = nullptr; // its list is flxTeacher
    ui::LookupCombo* cmbClass = nullptr;    // item data: the class id
    ui::LookupCombo* cmbDiv = nullptr;      // item data: the division
    ui::LookupCombo* cmbSubjects = nullptr; // item data: the subject id
    QLineEdit* txtMax = nullptr;
    QPushButton* cmdAddFlex = nullptr;
    QTableWidget* flxSubjectDiv = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmbClass_Click();
    void cmbDiv_Click();
    void cmbSubjects_Click();
    // Enter in the periods box or "v": the entry checked and added as a row.
    void AddEntry();
    void flxSubjectDiv_DblClick();
    void flxSubjectDiv_KeyDown(int key);
    void flxSubjectDiv_MouseDown(Qt::MouseButton button);
    // The employee of the code box when the list may be saved; otherwise
    // nothing, after saying why (nothing said for an empty code box).
    std::optional<Teacher> Validate();
    void cmdSave_Click();
    void cmdUndo_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void LoadClass();
    void LoadDivisions();
    void LoadSubjects();
    // The teacher's rows of the year into the grid, once the picker has found the teacher.
    void showTeacherRows(const Teacher& teacher);
    // The division is shown as `divisionName` (its words when it went) and kept as stored.
    void addRow(int classId, const QString& className, const QString& division, const QString& divisionName,
                int subjectId, const QString& subjectName, const QString& periods);
    // The current row, or every row when one is left; Save is then offered
    // while rows are left or the teacher shown has rows stored to take out.
    void removeCurrentRow();
    void SetupSubjectGrid();

    // Whether the teacher the grid shows has rows of the year stored, as
    // shown or last saved: an emptied list then takes them out.
    bool m_rowsStored = false;
};

} // namespace staff
