#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace academic {

// The main subjects in the order the database returns them, with changes held
// in memory until a save writes them all at once: a new subject, a new name,
// subjects marked for deletion.
class SubjectBatch {
public:
    struct Row {
        int id = 0; // 0 for a new row until it is written
        QString name;
        QVariant roomId;
        bool isNew = false;
        bool deleted = false;
    };

    void open();
    void close();
    bool isOpen() const { return m_open; }

    // Rows that are not marked deleted.
    int liveCount() const;
    bool hasCurrent() const { return m_current >= 0 && m_current < int(m_rows.size()); }
    const Row& current() const { return m_rows.at(size_t(m_current)); }
    Row& current() { return m_rows.at(size_t(m_current)); }
    bool atFirst() const;
    bool atLast() const;

    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    // Makes the row of that id current; false when it is not loaded.
    bool moveTo(int id);

    void addNew();
    void markCurrentDeleted();
    // Drops every pending change: the new row, renames, deletion marks.
    void cancelBatch();
    // The rows written by a save: deleted rows go, new rows keep their id.
    void acceptBatch();
    std::vector<int> markedIds() const;

private:
    int step(int from, int direction) const;

    std::vector<Row> m_rows;
    int m_current = -1;
    bool m_open = false;
};

// The main subjects with their sub-subjects ("SubTypes"), their teaching room,
// and the deletion of main subjects with all their sub-subjects.
class frmSubGrp : public QWidget {
    Q_OBJECT
public:
    explicit frmSubGrp(QWidget* parent = nullptr);
    ~frmSubGrp() override;

    QLabel* Label3 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QToolButton* cmdNavigate[4] = {};
    QLineEdit* txtSubject = nullptr;
    QCheckBox* chkSubType = nullptr;
    QCheckBox* chkLast = nullptr;
    QCheckBox* chkAct = nullptr;
    QComboBox* dbcRoom = nullptr;
    // Columns: "Subject Name", "Short Name", and the stored id (hidden, empty for a new row).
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
    void saveSubTypes(int mainId);
    void handleFailure(const std::exception& error);
    void showRoomOf(const QVariant& roomId);

    SubjectBatch m_subjects;
    bool m_new = false;
    bool m_edit = false;
    bool m_changed = false;
};

// The declared length of Subjects.ssubjectname.
int subjectNameLength();

} // namespace academic
