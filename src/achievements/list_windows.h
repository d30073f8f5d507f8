#pragma once

#include "achievements/proficiency.h"
#include "platform/ui/master_form.h"

#include <QColor>
#include <optional>

class QLabel;

namespace achievements {

// What one of the small lists sets: its table and texts, and how its window
// is laid out.
struct AchievementList {
    ListKind refilled;
    const char* window;
    const char* caption;
    const char* table;
    const char* idColumn;
    const char* nameColumn;
    const char* idLabel;
    const char* nameLabel;
    const char* emptyName;
    const char* endOfListTitle;
    // After Delete the status names the row shown, else the first row listed.
    bool statusShowsRowAfterDelete;
    // Non-empty: the tool tip of the Exit button.
    const char* closeToolTip = "";
    // Non-empty: a column of plain buttons at the right under this heading, the
    // keys acting only while the window itself has the focus; empty: a bar of
    // picture buttons along the bottom.
    const char* buttonColumnHeading = "";
    QRgb headingColor = 0;
    qreal headingPoints = 0;
    // Where the typing starts when the window opens.
    enum class Start { AsLaidOut, NameBox, LastButton } start = Start::AsLaidOut;
};

// The small lists the achievements window chooses from, each a record
// navigator of an id and a name: arts, sports and the kinds of achievement won
// in each. When one closes, however it is closed, the achievements window's
// list of its table is filled again. After a new row is saved the first row is
// shown; Cancel does not empty the boxes.
class AchievementListForm final : public ui::MasterForm {
    Q_OBJECT
public:
    explicit AchievementListForm(const AchievementList& list, QWidget* parent = nullptr);
    ~AchievementListForm() override;

    // The heading of the windows with a column of buttons.
    QLabel* Label1 = nullptr;

    // The lists that say so name the row shown after a delete in the status.
    void cmdDelete_Click() override;

protected:
    // An entry a student's row names stays, with a message naming it.
    void deleteShownRow() override;

private:
    ListKind m_refilled;
    bool m_statusShowsRowAfterDelete;
    // The id of the row the latest Delete removed, if it removed one.
    std::optional<int> m_deletedId;
};

// frmArts, frmSports, frmArtsAchievements, frmSportsAchievements.
extern const AchievementList artsList;
extern const AchievementList sportsList;
extern const AchievementList artAchievementsList;
extern const AchievementList sportsAchievementsList;

} // namespace achievements
