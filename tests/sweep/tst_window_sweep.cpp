#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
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
#include <QTemporaryDir>
#include <QtTest>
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

    // Every window a button of each window opens (a list to pick from, a
    // code window, a search): it opens and stays open, fits, and shows its
    // texts whole, as the windows of the menu do.
    void everyWindowReached_data() { everyWindow_data(); }
    void everyWindowReached()
    {
        QFETCH(QString, window);
        QPointer<QWidget> opened;
        auto open = [&] {
            closeEverything();
            testsupport::MessageLog log;
            opened = sweep::openTarget(*m_main);
            settle();
        };
        open();
        if (!opened)
            QSKIP("the window does not open (everyWindow says why)");
        QStringList unexpected;
        // The buttons of the window as it opens, then those that a new entry
        // enables (a list of codes beside a box, a code window).
        QStringList clicked;
        for (const bool entering : {false, true}) {
            QStringList buttons;
            if (opened && (!entering || beginEntry(opened)))
                for (QAbstractButton* button : reachingButtons(opened))
                    if (!clicked.contains(sweep::widgetName(button)))
                        buttons << sweep::widgetName(button);
            for (const QString& buttonName : buttons) {
                if (!opened || !opened->isVisible()) {
                    open();
                    if (!opened || (entering && !beginEntry(opened)))
                        break;
                }
                for (QAbstractButton* candidate : reachingButtons(opened))
                    if (sweep::widgetName(candidate) == buttonName) {
                        reachFrom(window, opened, candidate, unexpected);
                        break;
                    }
                clicked << buttonName;
            }
            if (opened)
                endEntry(opened);
        }
        closeEverything();
        QVERIFY2(unexpected.isEmpty(), qPrintable(QLatin1Char('\n') + unexpected.join(QLatin1Char('\n'))));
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

    // Clicks the button and checks every window it opens: each modal one as it
    // is shown (it then ends as if cancelled), each other one once the click
    // is over; then closes them. A window that is gone again as soon as it was
    // shown closed itself when opened.
    void reachFrom(const QString& name, QWidget* window, QAbstractButton* button, QStringList& unexpected)
    {
        const QString stage = QStringLiteral("from \"%1\"").arg(buttonWords(button));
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
        button->click();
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
        for (int pass = 0; pass < 2 && window; ++pass)
            for (QComboBox* list : window->findChildren<QComboBox*>()) {
                if (!window || !list->isVisible() || !list->isEnabled() || list->count() < 2 || list->currentIndex() > 0)
                    continue;
                list->setCurrentIndex(1);
                emit list->activated(1);
                settle();
            }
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
    QSet<const Allowed*> m_used;
    QStringList m_stale;
    QList<std::pair<int, QString>> m_timings;
};

int main(int argc, char** argv)
{
    // A screen of 1366x768, as in a school office.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens":[{"name":"office","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"dpr":1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toLocal8Bit());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowSweep sweep;
    return QTest::qExec(&sweep, argc, argv);
}

#include "tst_window_sweep.moc"
