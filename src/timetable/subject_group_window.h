#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace timetable {

// "Subject Groups": the teacher groups of the classes' subjects. Entries are
// added through the four lists and "V", removed by a double click, and
// "&Save" makes the grid the table's new content.
class frmSubjectGroup : public QWidget {
    Q_OBJECT
public:
    explicit frmSubjectGroup(QWidget* parent = nullptr);

    QComboBox* cmbClass = nullptr;
    QComboBox* cmbSubject = nullptr;
    QComboBox* cmbTeacher = nullptr;
    QComboBox* cmbGroup = nullptr;
    QPushButton* cmdDown = nullptr;
    QTableWidget* flxSub = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    void Form_Load();
    void cmbClass_Click();
    void cmbSubject_Click();
    void cmdDown_Click();
    void flxSub_DblClick();
    void cmdSave_Click();

private:
    void FillClasses();
    void SetupGrid();
    void LoadGroups();
    void ClearChoices();
    void appendRow(const QStringList& values, bool namesGone = false);
};

} // namespace timetable
