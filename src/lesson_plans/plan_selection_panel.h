#pragma once

#include "lesson_plans/plans.h"
#include "platform/ui/lookup_combo.h"

#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace lesson_plans {

// The teacher list, which can be filled again each time it opens.
class TeacherCombo : public ui::LookupCombo {
    Q_OBJECT
public:
    using ui::LookupCombo::LookupCombo;
    std::function<void()> beforeDropDown;
    void showPopup() override;
};

// Where the plan windows' selections differ.
struct PlanSelectionSettings {
    bool weekBox = false;          // a week box under the month ("Week 1" .. "Week 5", or typed)
    // Teachers are listed when a subject is picked; unless this is set, again
    // each time the list opens.
    bool teachersOnSubject = false;
    QString messageTitle;          // the title of the failures shown
};

// The selection of the plan windows, built once: academic year (with its two
// calendar years shown beside it), month (and week), class, division, subject
// and teacher. Picking an earlier box empties the later ones; every list
// carries its ids, so two entries of one name are never mixed. Typed keys are
// dropped, except in the week box.
class PlanSelectionPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlanSelectionPanel(const PlanSelectionSettings& settings, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    ui::LookupCombo* cmbYear = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QComboBox* cmbMonth = nullptr;
    QComboBox* cmbWeek = nullptr; // nullptr without a week box
    ui::LookupCombo* cmbClass = nullptr;
    ui::LookupCombo* cmbDiv = nullptr;
    ui::LookupCombo* cmbSubject = nullptr;
    TeacherCombo* cmbTeacher = nullptr;

    // Fills the years and picks the signed-in one (the first when it is not listed).
    void LoadYear();
    void LoadMonths();
    void LoadClass();
    void LoadDivision();
    void LoadSubjects();
    void LoadTeachers();
    // The month chosen, 1..12; 0 when none.
    int GetMonth() const;
    // The days of the month chosen, in the calendar year it falls in.
    int LastDay() const;
    // Empties the class, subject and teacher (and week) texts.
    void ClearForm();

    // The selection as chosen; the year is the year box's.
    PlanSelection selection() const;
    bool teacherChosen() const;
    // The six boxes each hold a choice; otherwise says which is empty
    // ("Can't left ... blank", critical, "Input") and returns false.
    bool ValidateEntry();

public slots:
    void cmbYear_Click();
    void cmbMonth_Click();
    void cmbWeek_Click();
    void cmbClass_Click();
    void cmbDiv_Click();
    void cmbSubject_Click();
    void cmbTeacher_Click();

signals:
    // A choice before the subject changed: the window's topics and plan are stale.
    void selectionReset();
    void subjectChosen();
    void teacherPicked();
    void weekEdited();

private:
    void failed(const std::exception& error);
    void clearTexts(std::initializer_list<QComboBox*> boxes);

    PlanSelectionSettings m_settings;
};

} // namespace lesson_plans
