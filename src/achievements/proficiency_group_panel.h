#pragma once

#include "achievements/proficiency.h"

#include <QGroupBox>
#include <QString>
#include <functional>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace achievements {

// What the groups name differently: the frame's caption, the object names
// and tips of their lists and buttons, the windows that keep their lists'
// tables and the message for an item not ticked.
struct ProficiencyGroupTexts {
    const char* caption = "";
    const char* firstList = "";
    const char* secondList = "";
    const char* addFirst = "";
    const char* addFirstTip = "";
    const char* addSecond = "";
    const char* addSecondTip = "";
    const char* edit = "";
    const char* save = "";
    const char* firstWindow = "";  // the window that keeps the first list's table
    const char* secondWindow = ""; // and the second's
    const char* notTicked = "";    // Edit Achievement with the current item not ticked
};

// Where the arts, sports and discipline groups of the achievements window differ.
struct ProficiencyGroupSettings {
    Group group = Group::Arts;
    ListKind firstKind = ListKind::Arts;
    ListKind secondKind = ListKind::ArtAchievements;
    ProficiencyGroupTexts texts;
    QString firstLabel;  // empty: none
    QString secondLabel;
    bool modalWindows = true;
};

// One group of the achievements window: the items a student can be given
// (arts, sports or discipline records) as tick boxes, and beside them the
// achievements (or levels) of the current item, opened for ticking by Edit
// Achievement and stored by Save Achievement. "..." opens the window that
// keeps each list's table.
class ProficiencyGroupPanel : public QGroupBox {
    Q_OBJECT
public:
    ProficiencyGroupPanel(const ProficiencyGroupSettings& settings, std::function<QString()> student,
                          QWidget* parent = nullptr);

    QListWidget* lstFirst = nullptr;
    QListWidget* lstSecond = nullptr;
    QPushButton* cmdAddFirst = nullptr;
    QPushButton* cmdAddSecond = nullptr;
    QPushButton* cmdEditAchievement = nullptr;
    QPushButton* cmdSaveAchievement = nullptr;
    // 1 while the second list is open for ticking after Edit Achievement.
    int EditPending = 0;

    const ProficiencyGroupSettings& settings() const { return m_settings; }
    // Appends the rows of a list's table, unticked.
    void appendRows(ListKind kind);
    QListWidget* listOf(ListKind kind) const;
    // Unticks every item of the first list.
    void ClearProficiency();
    void tickItem(int id);
    // The student's items gone under an earlier release, shown ticked after the list's own.
    void showGoneItems(const QVariantList& ids);
    void untickSecond();
    QVector<int> tickedIds(const QListWidget* list) const;
    QVector<int> untickedIds(const QListWidget* list) const;
    // The entries ticked in one of the two lists, each by its id and the name
    // it was shown by, which a save compares with the entry its id names then.
    QVector<db::ShownEntry> tickedAsShown(const QListWidget* list) const;
    // The item last clicked in the first list.
    std::optional<int> currentItemId() const;
    // The same, by its id and the name it was shown by; no key when none was clicked.
    db::ShownEntry currentItemAsShown() const;
    bool currentItemTicked() const;
    // The edit ends: the second list is locked, and unticked when asked.
    void endEdit(bool untick);

public slots:
    void firstItemClicked(QListWidgetItem* item);
    void cmdEditAchievement_Click();
    void cmdAddFirst_Click();
    void cmdAddSecond_Click();

signals:
    void saveAchievementRequested();

private:
    void ShowAchievements(int itemId);
    void openListWindow(const QString& name);

    ProficiencyGroupSettings m_settings;
    std::function<QString()> m_student;
    bool m_filling = false;
};

} // namespace achievements
