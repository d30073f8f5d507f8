#pragma once

#include "platform/ui/operation_row.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace assessment {

// The subjects or topics the reception classes are reported on, each with a
// description, kept as one list. Reception comments are stored under a
// topic's id, so saving the list keeps the id of every topic that stays on it.
class frmReceptionMstr : public QWidget {
    Q_OBJECT
public:
    explicit frmReceptionMstr(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QGroupBox* fmeRecpMstr = nullptr;
    QLineEdit* txtSubTopic = nullptr;
    QLineEdit* txtDesc = nullptr;
    QPushButton* cmdAddFlex = nullptr;
    // Column 0 the topic (its item data: the stored id, 0 for a topic not yet
    // saved), column 1 the description.
    QTableWidget* flexRecp = nullptr;
    // Only 3 (Save), 4 (Cancel) and 5 (Exit) exist.
    ui::OperationRow cmdOprn;

    void cmdAddFlex_Click();
    // The current row goes back into the boxes to be changed and added again.
    void flexRecp_DblClick();
    // The Delete key takes the current row off the list.
    void flexRecp_KeyDown(int key);
    void cmdOprn_Click(int index);

    void SaveRecord();
    void InitGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LoadRecpList();
    void CancelEntry();
    void appendRow(const QString& topic, const QString& description, int id);

    // The id of the topic last taken back by a double-click: the row added
    // next is that topic, changed, and keeps it.
    int m_takenBackId = 0;
};

} // namespace assessment
