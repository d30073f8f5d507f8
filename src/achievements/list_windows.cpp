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

struct ListTexts {
    const char* window;
    const char* caption;
    const char* table;
    const char* idColumn;
    const char* nameColumn;
    const char* idLabel;
    const char* nameLabel;
    const char* emptyName;
    const char* endOfListTitle;
};

ui::CodeNavigatorSettings settingsOf(const ListTexts& texts, bool statusShowsRowAfterDelete)
{
    ui::CodeNavigatorSettings settings;
    settings.windowName = QString::fromLatin1(texts.window);
    settings.caption = QString::fromLatin1(texts.caption);
    settings.titleStrip = QString::fromLatin1(texts.caption);
    settings.table = QString::fromLatin1(texts.table);
    settings.idColumn = QString::fromLatin1(texts.idColumn);
    settings.nameColumn = QString::fromLatin1(texts.nameColumn);
    settings.idLabel = QString::fromLatin1(texts.idLabel);
    settings.nameLabel = QString::fromLatin1(texts.nameLabel);
    settings.emptyNamePrompt = QString::fromLatin1(texts.emptyName);
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.endOfListTitle = QString::fromLatin1(texts.endOfListTitle);
    settings.behaviour.reloadAfterInsert = true;
    settings.behaviour.cancelClears = false;
    settings.behaviour.hidesUnusableButtons = true;
    settings.behaviour.deleteStatusFromList = !statusShowsRowAfterDelete;
    settings.behaviour.deleteStatusShowsRow = statusShowsRowAfterDelete;
    return settings;
}

// The windows with a column of plain buttons: Update in the place of Add,
// Cancel in the place of Edit; the heading stands without the band.
QLabel* useButtonColumn(ui::CodeNavigatorForm& form, const QString& heading, const QColor& color, qreal points)
{
    form.Label3->setText(heading);
    QLabel* label = staff::headingWithoutBand(form, QStringLiteral("Label1"), color, points);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

AchievementListForm::AchievementListForm(ListKind refilled, ui::CodeNavigatorSettings settings, QWidget* parent)
    : ui::CodeNavigatorForm(modMain::gcnMain(), std::move(settings), parent), m_refilled(refilled)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
}

AchievementListForm::~AchievementListForm()
{
    // However the window ends (Exit, Escape, the close box of its dialog), the
    // achievements window lists what the table now holds.
    refillOpenProficiencyList(m_refilled);
}

void AchievementListForm::deleteShownRow()
{
    deleteListItem(database(), m_refilled, shownId());
}

frmArts::frmArts(QWidget* parent)
    : AchievementListForm(ListKind::Arts,
                          settingsOf({"frmArts", "Arts", "Arts", "artId", "artName", "Art ID :", "Art Name :",
                                      "Enter Art Name", "Arts"},
                                     false),
                          parent)
{
    cmdClose->setToolTip(QStringLiteral("Click to Cancel the entry"));
    Form_Load();
    ui::centerInClientArea(this);
}

frmSports::frmSports(QWidget* parent)
    : AchievementListForm(ListKind::Sports,
                          settingsOf({"frmSports", "Sports", "Sports", "sportId", "sportName", "Sport ID :",
                                      "   Sport Name :", "Enter Sport Name", "Sports"},
                                     true),
                          parent)
{
    Label1 = useButtonColumn(*this, QStringLiteral("S P O R T S"), QColor(0x1f, 0x3a, 0x68), 12);
    arrangeButtonColumn(cmdAdd, cmdEdit);
    ui::NavigatorBehaviour keys = behaviour();
    keys.keysFromControls = false;
    setBehaviour(keys);
    Form_Load();
    ui::centerInClientArea(this);
}

frmArtsAchievements::frmArtsAchievements(QWidget* parent)
    : AchievementListForm(ListKind::ArtAchievements,
                          settingsOf({"frmArtsAchievements", "Arts Achievements", "ArtsAchievements", "aAchievementId",
                                      "aAchievement", "Achievement ID :", "Achievement :", "Enter Achievement Name",
                                      "ArtsAchievements"},
                                     true),
                          parent)
{
    Form_Load();
    ui::centerInClientArea(this);
    txtFields[1]->setFocus();
}

frmSportsAchievements::frmSportsAchievements(QWidget* parent)
    : AchievementListForm(ListKind::SportsAchievements,
                          settingsOf({"frmSportsAchievements", "Sports Achievements", "SportsAchievements",
                                      "sAchievementId", "sAchievement", "Achievement Id :", "Achievement :",
                                      "Enter Achievement Name", "SportsAchievements"},
                                     true),
                          parent)
{
    Label1 = useButtonColumn(*this, QStringLiteral("S P O R T S  A C H I E V E M E N T S"), Qt::red, 9);
    arrangeButtonColumn(cmdAdd, cmdEdit);
    ui::NavigatorBehaviour keys = behaviour();
    keys.keysFromControls = false;
    setBehaviour(keys);
    Form_Load();
    ui::centerInClientArea(this);
    cmdLast->setFocus();
}

} // namespace achievements

#include "moc_list_windows.cpp"
