/*
 * Runs four small id-and-name list windows through one form class, each described by a constant at
 * the end. The constructor turns such a constant into navigator settings, loads the rows and
 * places the focus. A delete leaves the removed id in m_deletedId, from which the status text is
 * then decided, and the destructor refills the achievements window's list.
 */
#include "achievements/list_windows.h"

#include "achievements/proficiency_lists.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "staff/navigator_heading.h"
#include "platform/db/id_limits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace achievements {

namespace {

ui::CodeNavigatorSettings settingsOf(const AchievementList& texts)
{
    const bool statusShowsRowAfterDelete = texts.statusShowsRowAfterDelete;
    ui::CodeNavigatorSettings settings =
        ui::navigatorSettings(texts.window, texts.caption, texts.caption, texts.table, texts.idColumn, texts.nameColumn,
                              texts.idLabel, texts.nameLabel, texts.emptyName, texts.endOfListTitle);
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.reloadAfterInsert = true;
    settings.behaviour.hidesUnusableButtons = true;
    // The opposite of the list's flag, so the status has one source: the navigator's list for
    // artsList, cmdDelete_Click for the other three.
    settings.behaviour.deleteStatusFromList = !statusShowsRowAfterDelete;
    // With the buttons in a column the keys act only while the window itself has the focus.
    settings.buttonsInColumn = *texts.buttonColumnHeading != '\0';
    // For example, sportsList has a heading, so its buttons stand in a column and this is false;
    // artsList has none, so it is true.
    settings.behaviour.keysFromControls = !settings.buttonsInColumn;
    return settings;
}

// The heading of the windows with a column of plain buttons: it stands
// without the band.
QLabel* columnWindowHeading(const ui::CodeNavigatorBoxes& boxes, const QString& heading, const QColor& color,
                        qreal points)
{
    boxes.Label3->setText(heading);
    QLabel* label = staff::headingWithoutBand(boxes, QStringLiteral("Label1"), color, points);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The list kind and the status flag are copied because deleting and the destructor need them after
// construction.
AchievementListForm::AchievementListForm(const AchievementList& list, QWidget* parent)
    : ui::MasterForm(parent), m_refilled(list.refilled), m_statusShowsRowAfterDelete(list.statusShowsRowAfterDelete)
{
    useCodeNavigator(modMain::gcnMain(), settingsOf(list));
    // Qt deletes the window once it is closed, which runs the destructor and its refill; the form
    // must therefore be created with new, not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    const QString buttonColumnHeading = QString::fromLatin1(list.buttonColumnHeading);
    if (const QString tip = QString::fromLatin1(list.closeToolTip); !tip.isEmpty())
        cmdClose->setToolTip(tip);
    // Without a heading Label1 stays null, as for artsList and artAchievementsList.
    if (!buttonColumnHeading.isEmpty())
        Label1 = columnWindowHeading(navigator(), buttonColumnHeading, QColor(list.headingColor), list.headingPoints);
    Form_Load();
    ui::centerInClientArea(this);
    // Index 1 is the name box; AsLaidOut matches neither branch and leaves the focus alone.
    if (list.start == AchievementList::Start::NameBox)
        navigator().txtFields[1]->setFocus();
    else if (list.start == AchievementList::Start::LastButton)
        cmdLast->setFocus();
}

AchievementListForm::~AchievementListForm()
{
    // However the window ends (Exit, Escape, the close box of its dialog), the
    // achievements window lists what the table now holds.
    refillOpenProficiencyList(m_refilled);
}

void AchievementListForm::deleteShownRow()
{
    const int id = shownId();
    deleteListItem(database(), m_refilled, id);
    // Reached only when the delete succeeded: deleteListItem throws while a student's row names
    // the entry, and m_deletedId then stays empty.
    m_deletedId = id;
}

void AchievementListForm::cmdDelete_Click()
{
    // Forgets an earlier delete. If 7 was removed before and a delete of 5 is now refused, a
    // leftover 7 would differ from 5 and rewrite the status.
    m_deletedId.reset();
    ui::MasterForm::cmdDelete_Click();
    // After a delete the last row is shown; when none is left the boxes still
    // show the row deleted, and the status stays as it was.
    if (m_statusShowsRowAfterDelete && m_deletedId && shownId() != *m_deletedId)
        lblStatus->setText(QStringLiteral(" %1 Records").arg(shownId()));
}

const AchievementList artsList{ListKind::Arts, "frmArts", "Arts", "Arts", "artId", "artName", "Art ID :",
                                "Art Name :", "Enter Art Name", "Arts", false, "Click to Cancel the entry"};

const AchievementList sportsList{ListKind::Sports, "frmSports", "Sports", "Sports", "sportId", "sportName",
                                 "Sport ID :", "   Sport Name :", "Enter Sport Name", "Sports", true, "",
                                 "S P O R T S", qRgb(0x1f, 0x3a, 0x68), 12};

// The fields are filled by position, so the empty texts and zeros are there only to reach the
// start field, the last one.
const AchievementList artAchievementsList{ListKind::ArtAchievements, "frmArtsAchievements", "Arts Achievements",
                                          "ArtsAchievements", "aAchievementId", "aAchievement", "Achievement ID :",
                                          "Achievement :", "Enter Achievement Name", "ArtsAchievements", true,
                                          "", "", 0, 0, AchievementList::Start::NameBox};

const AchievementList sportsAchievementsList{ListKind::SportsAchievements, "frmSportsAchievements",
                                             "Sports Achievements", "SportsAchievements", "sAchievementId",
                                             "sAchievement", "Achievement Id :", "Achievement :",
                                             "Enter Achievement Name", "SportsAchievements", true, "",
                                             "S P O R T S  A C H I E V E M E N T S", qRgb(255, 0, 0), 9,
                                             AchievementList::Start::LastButton};

} // namespace achievements

#include "moc_list_windows.cpp"
