#pragma once

#include "achievements/proficiency_lists.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace achievements {

class ProficiencyGroupPanel;

// "Achievements": for one student at a time, the arts and sports the student
// is proficient in with the achievements won in each, and the discipline
// records with their levels. A student is loaded by typing the admission
// number and Enter; every save needs a student found.
class frmProficiency : public QWidget, public ProficiencyLists {
    Q_OBJECT
public:
    explicit frmProficiency(QWidget* parent = nullptr);
    ~frmProficiency() override;

    QLabel* lblHeading = nullptr;
    QLineEdit* txtAdmnNo = nullptr;
    QLineEdit* txtName = nullptr;
    ProficiencyGroupPanel* fmeArts = nullptr;
    ProficiencyGroupPanel* fmeSports = nullptr;
    ProficiencyGroupPanel* fmeDiscipline = nullptr;
    QListWidget* lstArts = nullptr;
    QListWidget* lstArtsAchievements = nullptr;
    QListWidget* lstSports = nullptr;
    QListWidget* lstSportsAchievements = nullptr;
    QListWidget* lstDiscipline = nullptr;
    QListWidget* lstLevel = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdClose = nullptr;

    // The stored admission number of the student shown; empty when none.
    QString student() const { return m_student; }
    ProficiencyGroupPanel* group(Group which) const;

    void refillList(ListKind kind) override;

public slots:
    // Each appends its table's rows to its list, in id order; callers empty the list first.
    Q_INVOKABLE void LoadArts();
    Q_INVOKABLE void LoadSports();
    Q_INVOKABLE void LoadArtAchievements();
    Q_INVOKABLE void LoadSportsAchievements();
    Q_INVOKABLE void LoadDiscipline();
    Q_INVOKABLE void LoadLevel();
    void LoadData();
    // Enter in the admission box.
    void FindStudent();
    void SetProficiency();
    void cmdSave_Click();
    void cmdUndo_Click();
    void cmdClose_Click();
    void saveAchievement(Group which);

private:
    void load(ListKind kind);
    void setStudent(const QString& admnNo, const QString& firstName = QString());
    ProficiencyTicks ticks() const;
    bool admissionNumberTyped(bool zeroRefused);

    QString m_student;
    // The student's first name as shown, which the saves compare.
    QString m_studentFirstName;
};

} // namespace achievements
