#pragma once

#include "platform/ui/lookup_combo.h"
#include "students/passed_over.h"

#include <QStringList>
#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace students {

// Moves the students of one class and division of the signed-in year on to a
// higher class for the next year, or to another division of their class, or
// marks them as finished with their class (Transfer).
class frmPromotion : public QWidget {
    Q_OBJECT
public:
    explicit frmPromotion(QWidget* parent = nullptr);

    QFrame* Picture1 = nullptr;
    QLabel* Label5 = nullptr;
    QGroupBox* fmeFrom = nullptr;
    ui::LookupCombo* cmbFromClass = nullptr;    // item data: the class id
    ui::LookupCombo* cmbFromDivision = nullptr; // item data: the division as stored
    // One checkable entry per student: the first name, with the stored admission number as item data.
    QListWidget* lstStudent = nullptr;
    QGroupBox* fmeTo = nullptr;
    ui::LookupCombo* cmbToClass = nullptr;      // item data: the class id
    ui::LookupCombo* cmbTodivision = nullptr;   // a division may also be typed
    QPushButton* cmdButtons[3] = {};      // Save, Exit, Transfer
    QLabel* lblStatus = nullptr;

    void cmbFromClass_Click();
    void cmbFromDivision_Click();
    void cmbToClass_Click();
    void cmdButtons_Click(int index);

private:
    void Form_Load();
    void LoadFromClass();
    void LoadFromDiv(int classId);
    void LoadStudent();
    void LoadToClass();
    void LoadToDiv(int classId);
    void ClearToDivision();
    // The five lists as the window opens with them, the first classes chosen.
    void ReloadLists();
    // The lists a save changes read again after it: the classes and the From division
    // chosen before stay chosen where they are still listed, so the user goes on
    // where he was and no order warning follows the save's own message.
    void ReloadKeepingChoices();
    void WarnAboutOrder();
    void PromoteStudents();
    void TransferStudents();
    // The message of a Save or Transfer that passed students over, naming each with why.
    void showPassedOver(const ClassStepOutcome& outcome, const QString& doneWords, const QString& notDoneHeading) const;
    void CenterForm();

    // The From division's name as stored (a gone one is shown by its words).
    QString chosenFromDivision() const;
    // Whether the From class or division chosen went under an earlier release.
    bool movesOutOfGone() const;
    // The stored admission numbers of the ticked students, in list order.
    QStringList selectedStudents() const;
    // Refills the list from the database, showing a failure.
    void refill(ui::LookupCombo* list);
    // Fills the list from the query, quietly, with its first entry chosen (none when empty).
    void fillFromFirst(ui::LookupCombo* list, const db::BoundQuery& query, int idColumn, int nameColumn);
};

} // namespace students
