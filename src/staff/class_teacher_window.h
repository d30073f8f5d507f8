#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class LookupCombo;
}

namespace staff {

class TeacherPicker;

// Names the class teacher of one class division for the signed-in academic
// year, and whether the timetable puts that teacher's subjects into the
// first period of the day.
class frmClassTeacher : public QWidget {
    Q_OBJECT
public:
    explicit frmClassTeacher(QWidget* parent = nullptr);

    QLabel* lblCaption = nullptr;
    ui::LookupCombo* cmbClass = nullptr; // item data: the class id
    QComboBox* cmbDivision = nullptr;    // the class's divisions of the year
    QLineEdit* txtTeachID = nullptr;
    QToolButton* cmdAdd = nullptr;       // opens the teacher list
    QLineEdit* txtTeachName = nullptr;
    QLineEdit* txtShortName = nullptr;
    QCheckBox* chkFirst = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    TeacherPicker* picker() const { return m_picker; }

    void cmbClass_Click();
    void cmbDivision_Click();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LoadClass();
    void LoadDivisions();
    // The check before a save: false when the save must not go on.
    bool Validate();
    void clearTeacher();
    bool divisionChosen() const;

    TeacherPicker* m_picker = nullptr;
};

} // namespace staff
