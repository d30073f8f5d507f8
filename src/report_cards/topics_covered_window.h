#pragma once

#include "platform/ui/form_widgets.h"
#include "report_cards/topics_covered.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;

namespace ui {
class LookupCombo;
}

namespace report_cards {

// "Topics Covered": the topics of a year, class, term, assessment type and
// subject. Choosing any of the five reads the list again; Edit lets the grid
// take new topics (popup "Add") and changed descriptions, Save writes them and
// reads the list again, Cancel reads it again; the popup's "Delete" removes a
// stored topic at once and the Delete button the whole list.
class frmTopicCoverRptCard : public QDialog, public ui::GridEditCommands {
    Q_OBJECT
public:
    explicit frmTopicCoverRptCard(QWidget* parent = nullptr);

    // Item data of the description cells: the topic's number, 0 for a topic
    // typed in since the list was read.
    static constexpr int TopicNumberRole = Qt::UserRole;

    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* framMainDet = nullptr;
    QLabel* lblFields[5] = {};
    ui::LookupCombo* dbcYear = nullptr;
    ui::LookupCombo* dbcClass = nullptr;
    ui::LookupCombo* dbcTerm = nullptr;
    ui::LookupCombo* dbcExamType = nullptr;
    ui::LookupCombo* dbcSubjects = nullptr;
    QFrame* framTopicDetails = nullptr;
    QTableWidget* dgdTopicDetails = nullptr;
    QMenu* mnuPop = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDelete = nullptr;
    QWidget* pctToolBtn = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void mnuAdd_Click();
    void mnuDelete_Click();
    void dgdTopicDetails_MouseDown(const QPoint& position);

    bool isEditing() const { return mbEditing; }

private:
    void buildControls();
    void Form_Load();
    void SetEditMode();
    // A year, class, term or assessment type chosen: the year's subjects of
    // the class, then the list of the five choices.
    void choiceChanged();
    void LoadSubjectList();
    void LoadTopics();
    // The five choices; nothing when one of them is not chosen.
    std::optional<TopicListKey> chosenKey() const;
    void addTopicRow(int topicNumber, const QString& description);
    bool trap(const std::function<void()>& work);

    QString msTitle;
    bool mbEditing = false;
    int m_listId = 0;  // the list the grid shows; 0 when none is stored
};

} // namespace report_cards
