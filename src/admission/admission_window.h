#pragma once

#include "admission/admission_controls.h"
#include "admission/admission_entry.h"
#include "platform/report/report_control.h"
#include "students/student_record.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace admission {

class AcademicTab;
class GeneralTab;
class GuardianTab;
class OtherDetailsTab;
class ParentTab;

// The admission window: enters, finds, shows, edits and deletes one student
// with the parents, guardian, two kin, the class of the signed-in year, the
// languages, special-attention areas, hobbies and the photograph, and prints
// the identity card and the student's details. Each tab is a widget of its
// own; the window holds them, the photograph and the operation strip.
//
// A save writes everything of the student in one transaction: a failed check
// writes nothing, and a failure at any step leaves the database as before.
class frmAdmission : public QWidget, public AdmissionControls, public AdmissionEntry {
    Q_OBJECT
public:
    explicit frmAdmission(QWidget* parent = nullptr);
    ~frmAdmission() override;

    report::ReportControl rptIdCard;

    void showStudent(const QString& admnNo) override;

    // The buttons of the operation strip.
    void NewAdmission();
    void EditAdmission();
    void DeleteStudent();
    void SaveAdmission();
    void CancelAdmission();
    void EnterFindMode();
    void PrintIdCard();
    void ViewReport();

    // Entering: only Save and Cancel; browsing: all but those two; finding: only Cancel.
    enum class ButtonState { Entering, Browsing, Finding };
    void SetMode(ButtonState state);
    void LockDetails(bool locked);
    void ClearAdmission();
    void MoveToStudent(int position);

    // Finds and shows the student whose number stands in the box (Enter in find mode).
    void txtAdmnNo_KeyDown(int keyCode, int shift);
    void cmdSearch_Click();
    void cmdList_Click();
    void FillParent(const QString& parentCode);
    void FillAdmissionGrid(const QString& beginning);
    void flxAdmissionNo_Pick();
    bool ChkAdmnno();

    void PopulateLanguage();
    void PopulateAttnArea();

    // The picture picked for the student on screen, stored by the next save.
    QString pendingPhoto() const { return m_photoPath; }
    void picStudent_Click();

    // Named points of a save ("numbered" once a typed number has passed its
    // check, before the save's transaction, where an automatic number is
    // taken; "committing" after the last write). Throwing a db::DbError there
    // makes the save fail at that point.
    void setSaveCheckpoint(std::function<void(const QString&)> checkpoint) { m_checkpoint = std::move(checkpoint); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The connection the window's records work on.
    static db::Database& database();

    void buildWindow();
    void connectHandlers();
    void Form_Load();
    void LoadLists();
    void InitNavigation();

    // Saving.
    bool ValidateAdmission();
    bool GatherAdmission();
    void storeStudent(bool inserting);
    void InsertPhoto(const QString& number);

    // Showing.
    bool FindAdmission(const QString& number);
    void ShowAdmission();
    void ViewPhotoGraph();
    void showPhoto(const QByteArray& bytes);
    void checkpoint(const QString& step);

    GeneralTab* m_general = nullptr;
    ParentTab* m_parents = nullptr;
    GuardianTab* m_guardian = nullptr;
    AcademicTab* m_academic = nullptr;
    OtherDetailsTab* m_other = nullptr;

    students::Student m_student;
    bool blnAutoAdmnNo = false;
    QString m_oldAdmnNo;
    // The stored admission number of the student on screen (after a find or a save).
    QString m_shownAdmnNo;
    QString m_photoPath;
    std::function<void(const QString&)> m_checkpoint;
};

} // namespace admission
