#include "library/book_return_window.h"
#include "library/title_window.h"
#include "library/title_ace_window.h"
#include "platform/db/database.h"
#include "platform/ui/operation_row.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
#include "support/exceptions_as_failures.h"
#include "support/test_support.h"
#include "sweep/sweep_program.h"
#include "sweep/window_checks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <vector>

namespace {

// Findings the sweep knows of and keeps for now, each with its reason. A
// finding not listed here fails the sweep; an entry no longer found is reported.
struct Allowed {
    const char* window;
    const char* kind;
    const char* widget;
    const char* reason;
};

// Findings let stand, each with its reason (none today).
const std::vector<Allowed> kAllowed;

// Windows that show more after the usual choice: the sweep makes it and looks again.
const QSet<QString>& choosingWindows()
{
    static const QSet<QString> names{
        QStringLiteral("frmAttendance"),   QStringLiteral("frmMasterReports"), QStringLiteral("frmSummaryReports"),
        QStringLiteral("frmGeneralReport"), QStringLiteral("frmSearch"),       QStringLiteral("frmSearchMember"),
        QStringLiteral("frmBookSelect"),   QStringLiteral("frmReturnBook"),    QStringLiteral("frmRptHoliday"),
        QStringLiteral("frmTimeTablerpt"), QStringLiteral("frmCalender"),      QStringLiteral("frmClassNo"),
        QStringLiteral("frmPromotion"),    QStringLiteral("frmTripSheet")};
    return names;
}

// Windows that only a button, a grid or a list of another window opens,
// each of which the sweep must reach: the shared list to pick from, the
// copies of a book title, an absence's kind.
const QStringList& windowsOpenedFromOthers()
{
    static const QStringList names{QStringLiteral("frmLov"), QStringLiteral("frmTitleAce"), QStringLiteral("frmAttdnType")};
    return names;
}

// The windows whose list buttons or grid cells open the list to pick from.
const QStringList& windowsWithAListToPickFrom()
{
    static const QStringList names{QStringLiteral("frmAdmission"), QStringLiteral("frmEnquiry"),
                                   QStringLiteral("frmSickReport"), QStringLiteral("frmDropOuts"),
                                   QStringLiteral("FrmTransfer"),  QStringLiteral("frmFeeSet"),
                                   QStringLiteral("frmFeeInst")};
    return names;
}

// Windows whose choices open only once a new record is begun.
bool beginsANewRecord(const QString& name)
{
    return name == QLatin1String("frmTripSheet");
}

// A button's words: its caption, or its tip when it shows only a picture.
QString buttonWords(const QAbstractButton* button)
{
    QString words = button->text();
    words.remove(QLatin1Char('&'));
    words = words.simplified();
    return words.isEmpty() ? button->toolTip().simplified() : words;
}

// Buttons that save, delete, move between records, end an entry or close
// the window: they open no other window, and the sweep leaves the data and
// the window as they are.
bool changesOrCloses(const QAbstractButton* button)
{
    static const QStringList words{
        QStringLiteral("exit"),    QStringLiteral("close"),   QStringLiteral("cancel"),  QStringLiteral("save"),
        QStringLiteral("delete"),  QStringLiteral("del row"), QStringLiteral("update"),  QStringLiteral("ok"),
        QStringLiteral("new"),     QStringLiteral("edit"),    QStringLiteral("add row"), QStringLiteral("refresh"),
        QStringLiteral("clear"),   QStringLiteral("yes"),     QStringLiteral("no"),      QStringLiteral("quit"),
        QStringLiteral("remove"),  QStringLiteral("restore"), QStringLiteral("log off"), QStringLiteral("add")};
    static const QStringList names{QStringLiteral("cmdFirst"), QStringLiteral("cmdPrevious"), QStringLiteral("cmdNext"),
                                   QStringLiteral("cmdLast")};
    return words.contains(buttonWords(button).toLower()) || names.contains(button->objectName());
}

// The buttons of a window a user may click to reach another window: shown,
// enabled, pressed on their own (not the parts of a list, a date or a grid),
// neither option nor tick box, nor one that changes or closes.
QList<QAbstractButton*> reachingButtons(QWidget* window)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || !button->isEnabled() || button->isCheckable() || changesOrCloses(button))
            continue;
        bool part = false;
        for (QWidget* above = button->parentWidget(); above && above != window && !part; above = above->parentWidget())
            part = qobject_cast<QAbstractSpinBox*>(above) || qobject_cast<QComboBox*>(above)
                || qobject_cast<QCalendarWidget*>(above) || qobject_cast<QTabBar*>(above)
                || qobject_cast<QAbstractItemView*>(above);
        if (!part && !qobject_cast<QTabBar*>(button->parentWidget()))
            buttons << button;
    }
    return buttons;
}

// How far a window is brought before its buttons and grids are tried: as it
// opens, after its usual choice of lists (a class and a division, which a
// list of pupils needs), and in a new entry begun after that choice.
enum class Stage { AsOpened, Chosen, Entering };

// One thing a user does in a window that may open another: a button's click,
// or a click on a grid cell (where its "..." stands) or a double-click on it.
struct Reach {
    QString id;    // the same from one opening of the window to the next
    QString words; // "from ..." in the findings
    std::function<void(QWidget*)> act;
};

// A cell of a grid in the window found by the grid's name again: the row the
// grid stands on (its first when none) and the column; invalid when the grid
// is gone or has no such cell.
QModelIndex gridCell(QWidget* window, const QString& gridName, int column)
{
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>()) {
        if (sweep::widgetName(grid) != gridName || !grid->isVisible() || !grid->model())
            continue;
        const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
        const QModelIndex cell = grid->model()->index(row, column, grid->rootIndex());
        if (cell.isValid())
            grid->scrollTo(cell);
        return cell;
    }
    return {};
}

QAbstractItemView* gridNamed(QWidget* window, const QString& gridName)
{
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>())
        if (sweep::widgetName(grid) == gridName)
            return grid;
    return nullptr;
}

bool columnHidden(const QAbstractItemView* grid, int column)
{
    if (const auto* table = qobject_cast<const QTableView*>(grid))
        return table->isColumnHidden(column);
    if (const auto* tree = qobject_cast<const QTreeView*>(grid))
        return tree->isColumnHidden(column);
    return column > 0;
}

// The grids' cells a user may click or double-click to reach a window: in
// each grid with rows, the first few shown cells of the row it stands on.
QList<Reach> gridReaches(QWidget* window)
{
    constexpr int kCellsTried = 8;
    QList<Reach> reaches;
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>()) {
        if (!grid->isVisible() || !grid->model() || grid->model()->rowCount(grid->rootIndex()) == 0)
            continue;
        bool inList = false;
        for (QWidget* above = grid->parentWidget(); above && above != window && !inList; above = above->parentWidget())
            inList = qobject_cast<QComboBox*>(above) || qobject_cast<QAbstractItemView*>(above);
        if (inList)
            continue;
        const QString name = sweep::widgetName(grid);
        int tried = 0;
        for (int column = 0; column < grid->model()->columnCount(grid->rootIndex()) && tried < kCellsTried; ++column) {
            if (columnHidden(grid, column))
                continue;
            ++tried;
            reaches.append({QStringLiteral("%1:%2:click").arg(name).arg(column),
                            QStringLiteral("a click on %1 column %2").arg(name).arg(column), [name, column](QWidget* in) {
                                const QModelIndex cell = gridCell(in, name, column);
                                if (QAbstractItemView* view = cell.isValid() ? gridNamed(in, name) : nullptr) {
                                    const QRect place = view->visualRect(cell);
                                    // Where a cell's "..." stands: at its right end.
                                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                                      QPoint(std::max(place.left(), place.right() - 6), place.center().y()));
                                }
                            }});
            reaches.append({QStringLiteral("%1:%2:double").arg(name).arg(column),
                            QStringLiteral("a double-click on %1 column %2").arg(name).arg(column), [name, column](QWidget* in) {
                                const QModelIndex cell = gridCell(in, name, column);
                                if (QAbstractItemView* view = cell.isValid() ? gridNamed(in, name) : nullptr)
                                    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
                            }});
        }
    }
    return reaches;
}

// Everything a user may try in the window as it stands to reach another
// window: its buttons, then its grids' cells.
QList<Reach> reachesIn(QWidget* window)
{
    QList<Reach> reaches;
    for (QAbstractButton* button : reachingButtons(window)) {
        const QString buttonName = sweep::widgetName(button);
        reaches.append({buttonName, QStringLiteral("\"%1\"").arg(buttonWords(button)), [buttonName](QWidget* in) {
                            for (QAbstractButton* candidate : reachingButtons(in))
                                if (sweep::widgetName(candidate) == buttonName) {
                                    candidate->click();
                                    return;
                                }
                        }});
    }
    return reaches << gridReaches(window);
}

// Shows the tab page (tab set by name, page) when the window has it; a
// window that refuses to leave its page says so, answered as usual.
void showPage(QWidget* window, const QPair<QString, int>& page)
{
    testsupport::MessageLog log;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (sweep::widgetName(tabs) == page.first && page.second < tabs->count()) {
            tabs->setCurrentIndex(page.second);
            sweep::settle();
        }
}

// Shows the first page of a shown tab set not shown yet; false when every
// page has been.
bool showNextPage(QWidget* window, QSet<QString>& pagesSeen, QPair<QString, int>& page)
{
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const QString name = sweep::widgetName(tabs);
        for (int index = 0; index < tabs->count(); ++index) {
            const QString key = QStringLiteral("%1:%2").arg(name).arg(index);
            if (pagesSeen.contains(key) || !tabs->isTabEnabled(index))
                continue;
            pagesSeen << key;
            page = {name, index};
            showPage(window, page);
            return true;
        }
    }
    return false;
}

// The windows on screen: top-level windows and the windows inside the main window.
QList<QWidget*> windowsShown(shell::mdiORVIK& main)
{
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &main && window->isVisible() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog))
            shown << window;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        if (sub->isVisible() && sub->widget())
            shown << sub->widget();
    return shown;
}

// A window the program shows of its own, not the toolkit's file, print or progress dialogs.
bool isProgramWindow(const QWidget* window)
{
    return !window->inherits("QFileDialog") && !window->inherits("QPrintDialog") && !window->inherits("QPageSetupDialog")
        && !qobject_cast<const QProgressDialog*>(window);
}

QString windowLabel(const QWidget* window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
}

// The windows shown while it lives: top-level ones and those inside the main window.
class ShowWatch : public QObject {
public:
    ShowWatch() { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    struct Shown {
        QPointer<QWidget> widget;
        const void* identity;
        QString label;
    };
    // The program's own windows, in the order shown.
    QList<Shown> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const bool topLevel = widget->isWindow()
                && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
            if ((topLevel || qobject_cast<QMdiSubWindow*>(widget->parentWidget())) && isProgramWindow(widget))
                shown.append({QPointer<QWidget>(widget), widget, windowLabel(widget)});
        }
        return QObject::eventFilter(watched, event);
    }
};

QString pictureFolder()
{
    const QByteArray chosen = qgetenv("SCHOOL_SWEEP_PICTURES");
    return chosen.isEmpty() ? QStringLiteral(SWEEP_PICTURE_DIR) : QString::fromLocal8Bit(chosen);
}

} // namespace

class WindowSweep : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QDir().mkpath(pictureFolder());
        m_main = sweep::signedInProgram();
        QVERIFY(m_main);
        QCOMPARE(m_main->size(), QSize(1366, 768));
        // An enquiry and a visit to the sick bay, which their windows' lists to pick from need.
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("INSERT INTO EnquiryInfo (nEnquiryId, venpersonname, cActive) VALUES (1, 'SWEEP PARENT', 'Y')"));
        database.exec(QStringLiteral("INSERT INTO StudSickReport (id, admnno, dDate) "
                                     "SELECT 1, min(sAdmnNo), ? FROM Students"),
                      {QDate(2021, 10, 4)});
    }

    void cleanupTestCase()
    {
        closeEverything();
        m_main.reset();
        for (const Allowed& entry : kAllowed)
            if (*entry.window && !m_used.contains(&entry))
                m_stale << QStringLiteral("%1: %2: %3").arg(QLatin1String(entry.window), QLatin1String(entry.kind),
                                                          QLatin1String(entry.widget));
        if (!m_stale.isEmpty())
            qWarning("Allowed findings no longer found:\n%s", qPrintable(m_stale.join(QLatin1Char('\n'))));
        std::sort(m_timings.begin(), m_timings.end(), std::greater<>());
        QStringList slowest;
        for (int i = 0; i < m_timings.size() && i < 5; ++i)
            slowest << QStringLiteral("%1 ms %2").arg(m_timings.at(i).first).arg(m_timings.at(i).second);
        qInfo("Slowest windows to open: %s; pictures in %s", qPrintable(slowest.join(QStringLiteral(", "))),
              qPrintable(pictureFolder()));
        QStringList checked(m_checkedWindows.begin(), m_checkedWindows.end());
        checked.sort();
        qInfo("Windows checked (%d): %s", int(checked.size()), qPrintable(checked.join(QStringLiteral(", "))));
    }

    void everyWindow_data() { sweep::addEveryTargetRows(); }

    // Each window as a user first sees it, and after the usual choice.
    void everyWindow()
    {
        QFETCH(QString, window);
        testsupport::MessageLog log;
        QElapsedTimer clock;
        clock.start();
        QWidget* shown = sweep::openTarget(*m_main);
        m_timings.append({int(clock.elapsed()), window});
        if (!shown) {
            closeEverything();
            QFAIL(qPrintable(QStringLiteral("%1 did not open: %2").arg(window, log.texts().join(QLatin1String(" / ")))));
        }
        QPointer<QWidget> opened(shown);
        settle();
        QStringList unexpected;
        check(window, opened, QString(), unexpected);
        eachTab(window, opened, unexpected);
        if (opened && choosingWindows().contains(window))
            choose(window, opened, unexpected);
        closeEverything();
        QVERIFY2(unexpected.isEmpty(), qPrintable(QLatin1Char('\n') + unexpected.join(QLatin1Char('\n'))));
    }

    // Each window opened alone, outside the main window, as big as it asks
    // to be: it fits the screen of 1366x768.
    void everyWindowAlone_data() { everyWindow_data(); }
    void everyWindowAlone()
    {
        QFETCH(QString, window);
        testsupport::MessageLog log;
        QPointer<QWidget> alone(ui::WindowRegistry::instance().instanceOf(window));
        QVERIFY2(alone, qPrintable(QStringLiteral("%1 did not open: %2").arg(window, log.texts().join(QLatin1String(" / ")))));
        alone->show();
        settle();
        const QSize size = alone ? alone->frameGeometry().size() : QSize();
        closeEverything();
        delete alone.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(size.width() <= 1366 && size.height() <= 768,
                 qPrintable(QStringLiteral("%1 opens %2x%3").arg(window).arg(size.width()).arg(size.height())));
    }

    // Every window a button, a grid or a list of each window opens (a list to
    // pick from, a code window, a search, a cell's "..." or double-click): it
    // opens and stays open, fits, and shows its texts whole, as the windows of
    // the menu do. Each window is tried as it opens, after its usual choice
    // of lists and in a new entry; a button or cell that opened nothing yet
    // is tried again at the next stage, and one that a click brings into
    // view is tried in turn.
    void everyWindowReached_data() { everyWindow_data(); }
    void everyWindowReached()
    {
        QFETCH(QString, window);
        QPointer<QWidget> opened;
        auto open = [&](Stage stage) {
            closeEverything();
            testsupport::MessageLog log;
            opened = sweep::openTarget(*m_main);
            settle();
            // A new entry is begun after the choice, as a grid of a class's rows needs its class.
            const bool chosen = opened && stage != Stage::AsOpened && chooseLists(opened);
            if (stage == Stage::Chosen && !chosen)
                return false;
            if (opened && stage == Stage::Entering && !beginEntry(opened))
                return false;
            return opened && opened->isVisible();
        };
        if (!open(Stage::AsOpened))
            QSKIP("the window does not open (everyWindow says why)");
        ++m_reachedRows;
        QStringList unexpected;
        // What opened a window once is not tried again at a later stage.
        QSet<QString> reachedOnce;
        for (const Stage stage : {Stage::AsOpened, Stage::Chosen, Stage::Entering}) {
            if (stage != Stage::AsOpened && !open(stage))
                continue;
            QSet<QString> tried;
            // Each page of each tab set in turn; the page shown is shown again
            // when the window has to be opened anew.
            QSet<QString> pagesSeen;
            QPair<QString, int> page;
            for (int turn = 0; turn < 400 && opened && opened->isVisible(); ++turn) {
                const QList<Reach> reaches = reachesIn(opened);
                auto next = std::find_if(reaches.begin(), reaches.end(), [&](const Reach& reach) {
                    return !tried.contains(reach.id) && !reachedOnce.contains(reach.id);
                });
                if (next == reaches.end()) {
                    if (!showNextPage(opened, pagesSeen, page))
                        break;
                    continue;
                }
                tried << next->id;
                if (reachFrom(window, opened, *next, unexpected))
                    reachedOnce << next->id;
                if (!opened || !opened->isVisible()) {
                    if (!open(stage))
                        break;
                    showPage(opened, page);
                }
            }
            if (opened)
                endEntry(opened);
        }
        closeEverything();
        QVERIFY2(unexpected.isEmpty(), qPrintable(QLatin1Char('\n') + unexpected.join(QLatin1Char('\n'))));
    }

    // The copies window of a book title, which its Save opens with the
    // title's accession numbers to give, and the question of the copies
    // button ("...") of a stored title.
    void copiesWindow()
    {
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (901, 'SWEEP FICTION')"));
        database.exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (901, 'SWEEP PRESS')"));
        closeEverything();
        QStringList unexpected;
        QPointer<library::frmTitle> titles;
        {
            testsupport::MessageLog log;
            titles = qobject_cast<library::frmTitle*>(m_main->openWindow(QStringLiteral("frmTitle")));
            QVERIFY2(titles, qPrintable(log.texts().join(QLatin1String(" / "))));
            settle();
            titles->cmdOprn_Click(ui::OperationRow::NewIndex);
            titles->txtAceCode->setText(QStringLiteral("SWP"));
            titles->txtTitle->setText(QStringLiteral("A Sweep of the Long Corridors of the Old School"));
            titles->dbcCategory->selectId(901);
            titles->dbcPublisher->selectId(901);
            titles->txtPrice->setText(QStringLiteral("12.50"));
            titles->txtCopies->setText(QStringLiteral("3"));
        }
        const auto save = [](QWidget* in) { static_cast<library::frmTitle*>(in)->cmdOprn_Click(ui::OperationRow::SaveIndex); };
        QVERIFY(reachFrom(QStringLiteral("frmTitle"), titles, {QStringLiteral("Save"), QStringLiteral("\"Save\" of a new title"), save},
                          unexpected));
        {
            // Stored through its copies window, the title's copies button is offered.
            testsupport::MessageLog log;
            save(titles);
            QVERIFY(titles->aceWindow());
            titles->aceWindow()->cmdSave_Click();
            QCOMPARE(database.scalar(QStringLiteral("SELECT count(*) FROM BooksInfo")).toInt(), 3);
            titles->SearchTitle(QStringLiteral("A Sweep"));
            titles->cmdOprn_Click(ui::OperationRow::EditIndex);
            QVERIFY(titles->cmdCopies->isEnabled());
        }
        const auto copies = [](QWidget* in) { static_cast<library::frmTitle*>(in)->cmdCopies->click(); };
        QVERIFY(reachFrom(QStringLiteral("frmTitle"), titles,
                          {QStringLiteral("cmdCopies"), QStringLiteral("\"...\" of the copies"), copies}, unexpected));
        {
            testsupport::MessageLog log;
            titles->cmdOprn_Click(ui::OperationRow::CancelIndex);
        }
        closeEverything();
        QVERIFY2(unexpected.isEmpty(), qPrintable(QLatin1Char('\n') + unexpected.join(QLatin1Char('\n'))));
    }

    // Book Return with a loan of a long title, to a pupil of a long name, and
    // a loan of a copy an earlier release deleted, moved to the return list:
    // the fine stands whole in the list's view, and so does the gone copy's
    // words where its title would stand.
    void returnListShowsTheFine()
    {
        db::Database& database = modMain::gcnMain();
        const QString pupil = database.scalar(QStringLiteral("SELECT min(sAdmnNo) FROM Students")).toString();
        const QVariant firstName = database.scalar(QStringLiteral("SELECT sfirstname FROM Students WHERE sAdmnNo = ?"), {pupil});
        database.exec(QStringLiteral("UPDATE Students SET sfirstname = 'Alexandrina Bartholomew-Fitzgerald Montgomery' "
                                     "WHERE sAdmnNo = ?"),
                      {pupil});
        database.exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle) VALUES (902, 'A Sweep of the Long Corridors of "
                                     "the Old School, with Notes on Its Gardens, Its Masters and Its Many Pupils')"));
        database.exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('SWR1', 902, 0, 'X')"));
        database.exec(
            QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('SWR2', 902, 0, 'X')"));
        database.exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                                     "VALUES (1, ?, ?, ?, 'SWR1', 'I'), (2, ?, ?, ?, 'SWR2', 'I')"),
                      {pupil, QDate(2021, 9, 1), QDate(2021, 9, 15), pupil, QDate(2021, 9, 1), QDate(2021, 9, 15)});
        testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"), QStringLiteral("naceno = 'SWR2'"));
        closeEverything();
        QStringList unexpected;
        {
            testsupport::MessageLog log;
            QPointer<library::frmReturnBook> desk =
                qobject_cast<library::frmReturnBook*>(m_main->openWindow(QStringLiteral("frmReturnBook")));
            QVERIFY2(desk, qPrintable(log.texts().join(QLatin1String(" / "))));
            settle();
            for (const char* copy : {"SWR1", "SWR2"}) {
                desk->SearchItem(0, QLatin1String(copy));
                QCOMPARE(desk->flxDisplay->item(0, 0)->text(), QLatin1String(copy));
                desk->flxDisplay_DblClick(0);
            }
            settle();
            check(QStringLiteral("frmReturnBook"), desk, QStringLiteral("with a loan to return"), unexpected);
            const QTableWidget* list = desk->flxReturn;
            QCOMPARE(list->rowCount(), 2);
            const QRect fine = list->visualRect(list->model()->index(0, 6));
            QVERIFY2(list->viewport()->rect().contains(fine),
                     qPrintable(QStringLiteral("fine at %1..%2 of a view %3 wide")
                                    .arg(fine.left())
                                    .arg(fine.right())
                                    .arg(list->viewport()->width())));
            const QString gone = list->item(1, 1)->text();
            QCOMPARE(gone, QStringLiteral("book copy SWR2 - no longer exists"));
            const int padding = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            QVERIFY2(list->columnWidth(1) >= list->fontMetrics().horizontalAdvance(gone) + padding,
                     qPrintable(QStringLiteral("\"%1\" in a column %2 wide").arg(gone).arg(list->columnWidth(1))));
        }
        closeEverything();
        database.exec(QStringLiteral("DELETE FROM IssueBook WHERE naceno IN ('SWR1', 'SWR2')"));
        database.exec(QStringLiteral("DELETE FROM BooksInfo WHERE naceno = 'SWR1'"));
        database.exec(QStringLiteral("DELETE FROM Titles WHERE ntitleid = 902"));
        database.exec(QStringLiteral("UPDATE Students SET sfirstname = ? WHERE sAdmnNo = ?"), {firstName, pupil});
        QVERIFY2(unexpected.isEmpty(), qPrintable(QLatin1Char('\n') + unexpected.join(QLatin1Char('\n'))));
    }

    // Every window that only another window opens is reached by the sweep
    // and checked as the others are, the list to pick from from every window
    // that offers one.
    void everyWindowOpenedFromAnotherIsChecked()
    {
        if (m_reachedRows < int(sweep::everyTarget().size()))
            QSKIP("the sweep of every window did not run whole");
        QStringList missed;
        for (const QString& name : windowsOpenedFromOthers())
            if (!m_checkedWindows.contains(name))
                missed << name;
        for (const QString& name : windowsWithAListToPickFrom())
            if (!m_listsPickedFrom.contains(name))
                missed << QStringLiteral("frmLov from %1").arg(name);
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("never reached: ") + missed.join(QStringLiteral(", "))));
    }

    // A report's preview stands in a window of its own that fits the work area.
    void reportPreview()
    {
        testsupport::MessageLog log;
        m_main->clickMenu(QStringLiteral("mnuHandicaped"));
        settle();
        QWidget* host = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmStmt"));
        QVERIFY2(host, qPrintable(log.texts().join(QLatin1Char('/'))));
        QVERIFY(!host->windowTitle().isEmpty());
        QStringList unexpected;
        check(QStringLiteral("frmStmt"), host, QString(), unexpected);
        closeEverything();
        QVERIFY2(unexpected.isEmpty(), qPrintable(QLatin1Char('\n') + unexpected.join(QLatin1Char('\n'))));
    }

private:
    static void settle() { sweep::settle(); }

    void closeEverything() { sweep::closeEverything(*m_main); }

    void check(const QString& name, QWidget* window, const QString& stage, QStringList& unexpected)
    {
        if (!window || !window->isVisible())
            return;
        QWidget* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()) ? window->parentWidget() : window->window();
        const QRect area = qobject_cast<QMdiSubWindow*>(frame) ? QRect(QPoint(0, 0), m_main->mdiArea()->viewport()->size())
                                                              : QGuiApplication::primaryScreen()->availableGeometry();
        QString file = name;
        if (!stage.isEmpty())
            file += QLatin1Char('-') + QString(stage).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        frame->grab().save(QDir(pictureFolder()).filePath(file + QStringLiteral(".png")));
        m_checkedWindows.insert(windowLabel(window));
        if (windowLabel(window) == QLatin1String("frmLov"))
            m_listsPickedFrom.insert(name);
        for (const sweep::Finding& finding : sweep::checkWindow(window, frame, area)) {
            if (allowed(name, finding))
                continue;
            unexpected << QStringLiteral("%1%2: %3").arg(name, stage.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(stage),
                                                         finding.text());
        }
    }

    bool allowed(const QString& name, const sweep::Finding& finding)
    {
        for (const Allowed& entry : kAllowed) {
            if (name == QLatin1String(entry.window) && finding.kind == QLatin1String(entry.kind)
                && (qstrcmp(entry.widget, "*") == 0 || finding.widget == QLatin1String(entry.widget))) {
                m_used.insert(&entry);
                return true;
            }
        }
        return false;
    }

    // The usual choice of lists: the next entry of every list still on its
    // first, twice over, as a later list fills after an earlier one (a
    // division after its class); false when no list was chosen.
    static bool chooseLists(QPointer<QWidget> window)
    {
        bool chosen = false;
        for (int pass = 0; pass < 2 && window; ++pass)
            for (QComboBox* list : window->findChildren<QComboBox*>()) {
                if (!window || !list->isVisible() || !list->isEnabled() || list->count() < 2 || list->currentIndex() > 0)
                    continue;
                list->setCurrentIndex(1);
                emit list->activated(1);
                settle();
                chosen = true;
            }
        return chosen;
    }

    // Begins a new entry with the window's New (or Add, Add Row); false when it has none.
    static bool beginEntry(QWidget* window)
    {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const QString words = buttonWords(button).toLower();
            if (button->isVisible() && button->isEnabled()
                && (words == QLatin1String("new") || words == QLatin1String("add") || words == QLatin1String("add row"))) {
                testsupport::MessageLog log;
                button->click();
                settle();
                return true;
            }
        }
        return false;
    }

    // Ends an entry with the window's Cancel, when it offers one.
    static void endEntry(QWidget* window)
    {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && buttonWords(button).toLower() == QLatin1String("cancel")) {
                testsupport::MessageLog log;
                button->click();
                settle();
                return;
            }
    }

    // Does what the reach does and checks every window it opens: each modal
    // one as it is shown (it then ends as if cancelled), each other one once
    // the action is over; then closes them. A window that is gone again as
    // soon as it was shown closed itself when opened. True when a window of
    // the program was shown.
    bool reachFrom(const QString& name, QWidget* window, const Reach& reach, QStringList& unexpected)
    {
        const QString stage = QStringLiteral("from %1").arg(reach.words);
        const QList<QWidget*> before = windowsShown(*m_main);
        QList<QPointer<QWidget>> checked;
        QSet<const void*> modal;
        ShowWatch watch;
        // Every question is answered No, so nothing is carried out on the sweep's behalf.
        ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest& request) {
            switch (request.buttons) {
            case ui::MsgButtons::YesNo:
                return ui::MsgAnswer::No;
            case ui::MsgButtons::YesNoCancel:
            case ui::MsgButtons::OkCancel:
                return ui::MsgAnswer::Cancel;
            default:
                return ui::MsgAnswer::Ok;
            }
        });
        ui::setModalRunner([&](QDialog* dialog) {
            modal.insert(dialog);
            QPointer<QDialog> shown(dialog);
            const bool own = isProgramWindow(dialog);
            const QString reached = QStringLiteral("%1 %2").arg(stage, windowLabel(dialog));
            dialog->show();
            settle();
            if (!own)
                return int(QDialog::Rejected);
            if (!shown || !shown->isVisible())
                unexpected << QStringLiteral("%1 (%2): closed itself when opened").arg(name, reached);
            else
                check(name, shown, reached, unexpected);
            checked << QPointer<QWidget>(shown.data());
            return int(QDialog::Rejected);
        });
        reach.act(window);
        settle();
        ui::setModalRunner([](QDialog* dialog) {
            dialog->show();
            return 0;
        });
        QStringList closedThemselves;
        for (const ShowWatch::Shown& opened : watch.shown) {
            if (modal.contains(opened.identity) || (opened.widget && opened.widget->isVisible()))
                continue;
            // A button that closes its own window (one whose words the sweep does not know) is no finding.
            if (opened.identity != window && !closedThemselves.contains(opened.label))
                closedThemselves << opened.label;
        }
        for (const QString& label : closedThemselves)
            unexpected << QStringLiteral("%1 (%2 %3): closed itself when opened").arg(name, stage, label);
        for (QWidget* shown : windowsShown(*m_main)) {
            if (before.contains(shown) || shown == window || !isProgramWindow(shown))
                continue;
            bool seen = false;
            for (const QPointer<QWidget>& done : checked)
                seen = seen || done == shown;
            if (!seen)
                check(name, shown, QStringLiteral("%1 %2").arg(stage, windowLabel(shown)), unexpected);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget()))
                sub->close();
            else
                shown->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        ui::setMessageBoxAnswerer(nullptr);
        bool reached = false;
        for (const ShowWatch::Shown& opened : watch.shown)
            reached = reached || opened.identity != window;
        return reached;
    }

    // Every page of every tab, each checked as shown.
    void eachTab(const QString& name, QPointer<QWidget> window, QStringList& unexpected)
    {
        if (!window)
            return;
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (!window || !tabs->isVisible())
                continue;
            const int first = tabs->currentIndex();
            for (int page = 0; page < tabs->count() && window; ++page) {
                if (page == first || !tabs->isTabEnabled(page))
                    continue;
                tabs->setCurrentIndex(page);
                settle();
                check(name, window, QStringLiteral("tab \"%1\"").arg(tabs->tabText(page)), unexpected);
            }
            if (window)
                tabs->setCurrentIndex(first);
        }
    }

    // The usual choice: each option in turn, the next entry of every list,
    // an admission number or a name typed where one is asked for.
    void choose(const QString& name, QPointer<QWidget> window, QStringList& unexpected)
    {
        if (beginsANewRecord(name))
            for (QPushButton* button : window->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("&New") && button->isEnabled()) {
                    button->click();
                    settle();
                    break;
                }
        if (!window)
            return;
        for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
            if (!window || !option->isVisible() || !option->isEnabled())
                continue;
            option->click();
            settle();
            check(name, window, QStringLiteral("after \"%1\"").arg(option->text()), unexpected);
        }
        chooseLists(window);
        if (!window)
            return;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!window || !box->isVisible() || !box->isEnabled() || box->isReadOnly() || !box->text().isEmpty()
                || box->parentWidget()->inherits("QAbstractSpinBox") || box->parentWidget()->inherits("QComboBox"))
                continue;
            const QString object = box->objectName();
            const bool number = object.contains(QLatin1String("Admn"), Qt::CaseInsensitive);
            const bool person = object.contains(QLatin1String("Name"), Qt::CaseInsensitive)
                || object.contains(QLatin1String("Find"), Qt::CaseInsensitive);
            if (!number && !person)
                continue;
            box->setFocus();
            QTest::keyClicks(box, number ? QStringLiteral("1001") : QStringLiteral("A"));
            QTest::keyClick(box, Qt::Key_Return);
            settle();
            break;
        }
        check(name, window, QStringLiteral("after the choice"), unexpected);
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    // The windows checked so far, and the rows of everyWindowReached run.
    QSet<QString> m_checkedWindows;
    // The windows from which the list to pick from was reached.
    QSet<QString> m_listsPickedFrom;
    int m_reachedRows = 0;
    QSet<const Allowed*> m_used;
    QStringList m_stale;
    QList<std::pair<int, QString>> m_timings;
};

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    testsupport::useOfficeScreen(folder.path());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    testsupport::ExceptionsAsFailures<WindowSweep> sweep;
    return QTest::qExec(&sweep, argc, argv);
}

#include "tst_window_sweep.moc"
