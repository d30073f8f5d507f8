#pragma once

#include "academic/main_subjects.h"
#include "academic/subject_batch.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/operation_row.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;
class QToolButton;

namespace academic {

// The main subjects with their sub-subjects ("SubTypes"), their teaching room,
// and the deletion of main subjects with all their sub-subjects.
class frmSubGrp : public QWidget {
    Q_OBJECT
public:
    // The grid's columns; the stored id of a sub-subject is the item data of its name's cell.
    enum Column { NameColumn = 0, ShortColumn = 1 };
    static constexpr int SubjectIdRole = Qt::UserRole;

    explicit frmSubGrp(QWidget* parent = nullptr);
    ~frmSubGrp() override;

    QLabel* Label3 = nullptr;
    // New, Edit, Delete, Save and Cancel, named cmdNew .. cmdCancel.
    ui::OperationRow cmdOprn;
    QToolButton* cmdNavigate[4] = {};
    QLineEdit* txtSubject = nullptr;
    QCheckBox* chkSubType = nullptr;
    QCheckBox* chkLast = nullptr;
    QCheckBox* chkAct = nullptr;
    ui::LookupCombo* dbcRoom = nullptr; // item data: the room id
    // Columns: "Subject Name" (item data: the stored id, none for a new row), "Short Name".
    QTableWidget* dgdSubject = nullptr;
    QMenu* mnuPopUp = nullptr;
    QAction* mnudbgEdit = nullptr;
    QAction* mnudbgDel = nullptr;
    // The ids of the main subjects deleted since the last save (not shown).
    QComboBox* cmbCntrct = nullptr;

    void cmdNavigate_Click(int index);
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void chkSubType_Click();
    void dgdSubject_MouseDown(Qt::MouseButton button, const QPoint& globalPosition);
    void mnudbgEdit_Click();
    void mnudbgDel_Click();
    // False when the focus has to stay in the grid.
    bool dgdSubject_Validate();

    void LoadSubTypes();
    void LoadRooms();
    void ToggleButtons();
    bool CheckSubjectName();

    bool isNewMode() const { return m_new; }
    bool isEditMode() const { return m_edit; }
    const SubjectBatch& subjectRows() const { return m_subjects; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void showCurrent();
    void setBrowseState();
    void setGridEditable(bool editable);
    void clearGrid();
    int subTypeRowCount() const;
    void saveEntry();
    void saveDeletions();
    // The sub-subjects in the grid, lines left empty skipped.
    QVector<SubSubject> enteredSubSubjects() const;
    void handleFailure(const std::exception& error);
    // A deletion refused while other rows name the subject: the window's
    // message with who names it, then Cancel. False for any other failure.
    bool refusedForRelatedRows(const std::exception& error);
    void showRoomOf(const QVariant& roomId);

    SubjectBatch m_subjects;
    bool m_new = false;
    bool m_edit = false;
    bool m_changed = false;
};

} // namespace academic
