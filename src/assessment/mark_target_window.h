#pragma once

#include "assessment/target_grades.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QTableWidget;

namespace assessment {

// The target grade of each subject of a class, for one term and assessment
// type of the signed-in academic year. The grid always shows the stored grades
// (or the class's subjects, before any are stored) of the class, term and
// assessment type chosen, and Save and Delete act on exactly that selection.
class frmMarkTarget : public QWidget, public ui::GridEditCommands {
    Q_OBJECT
public:
    explicit frmMarkTarget(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    ui::LookupCombo* dbcClass = nullptr;    // item data: nclassid
    ui::LookupCombo* dbcTerm = nullptr;     // the terms of the signed-in year; item data: Termid
    ui::LookupCombo* dbcExamType = nullptr; // item data: nexamtypeid
    QGroupBox* dgdSubjectFrame = nullptr;
    // Subject Name and Target Grade; the subject cell keeps the subject id
    // and the stored row's number (null before the grades are first stored).
    QTableWidget* dgdSubject = nullptr;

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
    void Form_Load();
    void LoadClassList();
    void LoadTermList();
    void LoadExamTypeList();
    void fillList(ui::LookupCombo* list);
    bool chosenSelection(TargetGradeSelection& selection) const;
    void clearGrid();
    void setEditing(bool editing);
    void showFailure(const std::exception& error);

    bool m_editing = false;
    // The selection whose rows the grid shows; unset while the grid is empty.
    bool m_loaded = false;
    TargetGradeSelection m_shown;
};

} // namespace assessment
