#pragma once

#include "achievements/proficiency.h"
#include "platform/ui/master_form.h"

class QLabel;

namespace achievements {

// The small lists the achievements window chooses from, each a record
// navigator of an id and a name. When one closes, however it is closed, the
// achievements window's list of its table is filled again. After a new row is
// saved the first row is shown; Cancel does not empty the boxes.
class AchievementListForm : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    ~AchievementListForm() override;

protected:
    AchievementListForm(ListKind refilled, ui::CodeNavigatorSettings settings, QWidget* parent);
    // An entry a student's row names stays, with a message naming it.
    void deleteShownRow() override;

private:
    ListKind m_refilled;
};

// "Arts": a bar of picture buttons along the bottom.
class frmArts : public AchievementListForm {
    Q_OBJECT
public:
    explicit frmArts(QWidget* parent = nullptr);
};

// "Sports": a column of plain buttons at the right; the keys act only while
// the window itself has the focus.
class frmSports : public AchievementListForm {
    Q_OBJECT
public:
    explicit frmSports(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
};

// "Arts Achievements": the kinds of achievement won in an art.
class frmArtsAchievements : public AchievementListForm {
    Q_OBJECT
public:
    explicit frmArtsAchievements(QWidget* parent = nullptr);
};

// "Sports Achievements": the kinds of achievement won in a sport.
class frmSportsAchievements : public AchievementListForm {
    Q_OBJECT
public:
    explicit frmSportsAchievements(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
};

} // namespace achievements
