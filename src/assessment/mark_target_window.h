#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace assessment {

// The target grade of each subject of a class, for one term and assessment
// type of the signed-in academic year. The grid always shows the stored grades
// (or the class's subjects, before any are stored) of the class, term and
// assessment type chosen, and Save and Delete act on exactly that selection.
class frmMarkTarget : public QWidget {
    Q_OBJECT
public:
    explicit frmMarkTarget(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QComboBox* dbcClass = nullptr;    // item data: nclassid
    QComboBox* dbcTerm = nullptr;     // the terms of the signed-in year; item data: Termid
    QComboBox* dbcExamType = nullptr; // item data: nexamtypeid
    QGroupBox* dgdSubjectFrame = nullptr;
    // Subject Name, Target Grade, and hidden: the row number (nSNo, empty
    // before the grades are first stored) and the subject id.
    QTableWidget* dgdSubject = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void dbcExamType_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    // Loads the grid for the chosen class, term and assessment type; with one
    // of them not chosen the grid is emptied.
    void LoadTargetGrades();

    bool isEditing() const { return m_editing; }

private:
    struct Selection {
        int classId = 0;
        int termId = 0;
        int examTypeId = 0;
        int yearId = 0;
    };

    void Form_Load();
    void LoadClassList();
    void LoadTermList();
    void LoadExamTypeList();
    bool chosenSelection(Selection& selection) const;
    void clearGrid();
    void setEditing(bool editing);
    void showFailure(const std::exception& error);

    bool m_editing = false;
    // The selection whose rows the grid shows; unset while the grid is empty.
    bool m_loaded = false;
    Selection m_shown;
};

} // namespace assessment
