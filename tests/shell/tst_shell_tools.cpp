/*
 * Drives the small tools of the main window as a user would: the working-date and About windows,
 * the calculator button and the student listings of the Reports menu. The working date and the
 * calculator command are globals in modMain that outlast a test, so both are set afresh before
 * each one, and a calculator still running is ended afterwards. The calculator tests start real
 * processes, with sleep or small scripts in place of a calculator, and follow them by process id
 * and through /proc, so they need Linux.
 */
#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "shell/about_window.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/settings_file.h"
#include "shell/shared_procedures.h"
#include "shell/startup.h"
#include "shell/tools.h"
#include "shell/working_date_window.h"
#include "settings_folder.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

namespace tst_shell_tools {

namespace {

// The form in which the status panel shows a date, day first, for building the expected text.
QString shown(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// The children of this test program whose command name is the given one, read
// from /proc so that a second calculator would show even if the program lost track of it.
QList<qint64> childrenNamed(const QString& command)
{
    QList<qint64> found;
    const QString self = QString::number(::getpid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        // Directories in /proc that are not processes have no such file, and a process may end
        // between the listing and this point; both are passed over when the file does not open.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...
        const QString line = QString::fromUtf8(stat.readAll());
        // The command name may itself hold blanks and parentheses, so it is taken from the first
        // opening to the last closing one.
        const qsizetype open = line.indexOf(QLatin1Char('('));
        const qsizetype close = line.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close < open)
            continue;
        // Skips the parenthesis and the blank after it, which leaves the state at index 0 and the
        // parent's id at index 1. In "41 (sleep) S 7", open is 3 and close is 9, so the rest
        // begins at 11 with S, the parent is 7 and the name is the 5 characters from 4. The kernel
        // cuts this name to 15 characters, so a longer command would not be found.
        const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
        if (rest.size() > 1 && rest.at(1) == self && line.mid(open + 1, close - open - 1) == command)
            found << entry.toLongLong();
    }
    return found;
}

// Asks the running calculator to end and waits until Tools has noticed. With no calculator the id
// is 0 and kill is skipped, which matters because kill with 0 would signal the test's own process
// group. The waiting macro keeps the event loop going, and when it fails it returns from this
// helper only, not from the calling test.
void endCalculator()
{
    if (const qint64 pid = Tools::calculatorProcessId())
        ::kill(pid_t(pid), SIGTERM);
    QTRY_COMPARE(Tools::calculatorProcessId(), qint64(0));
}

} // namespace

// Windows opened here delete themselves some time after they are closed. The tests therefore hold
// them in a QPointer and wait for it to become null, where a plain pointer would be left dangling.
class ShellToolsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Both globals are set before the main window is built, so it does not start from values
        // the previous test left.
        modMain::gdWorkingDate = QDate::currentDate();
        modMain::gsCalculator.clear();
        m_main = std::make_unique<shell::mdiORVIK>();
        // The calculator is usable once a sign-in grants it (checked with the
        // rights); these tests begin past that point.
        for (QToolBar* toolBar : m_main->findChildren<QToolBar*>())
            for (QAction* button : toolBar->actions())
                button->setEnabled(true);
        m_main->show();
    }
    // QtTest calls this after a failed test too, so a calculator left running by a check that
    // returned early does not get into the next test's count of child processes.
    void cleanup()
    {
        endCalculator();
        modMain::gsCalculator.clear();
        m_main->CloseAllWindows();
        m_main.reset();
    }

    // ---- Working date -------------------------------------------------

    void okSetsTheWorkingDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("long past") << QDate(1990, 1, 1);
        QTest::newRow("yesterday") << QDate::currentDate().addDays(-1);
        // 2036 is divisible by 4, so this day exists; in 2035 the same day and month would make an
        // invalid QDate.
        QTest::newRow("leap day ahead") << QDate(2036, 2, 29);
    }
    void okSetsTheWorkingDate()
    {
        QFETCH(QDate, date);
        testsupport::MessageLog log;
        QPointer<shell::frmCurrDate> window = openDateWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Set current date as "));
        QCOMPARE(window->dtpCurrDate->date(), QDate::currentDate());
        window->dtpCurrDate->setDate(date);
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);

        // Checked straight after the click without waiting: the button's handler sets the date and
        // the panel before it returns. Only the deletion of the window needs the event loop and is
        // waited for.
        QCOMPARE(modMain::gdWorkingDate, date);
        QCOMPARE(m_main->statusPanelText(5), shown(date));
        QTRY_VERIFY(window.isNull());
        QVERIFY(log.messages().isEmpty());

        // A new window starts from the date last set, not from the computer's date.
        window = openDateWindow();
        QVERIFY(window);
        QCOMPARE(window->dtpCurrDate->date(), date);
    }

    void closingLeavesTheWorkingDate_data()
    {
        QTest::addColumn<bool>("byFrame");
        QTest::newRow("Close button") << false;
        QTest::newRow("window frame") << true;
    }
    void closingLeavesTheWorkingDate()
    {
        QFETCH(bool, byFrame);
        const QDate set(2012, 8, 20);
        modMain::gdWorkingDate = set;
        // Assigning the global does not touch the status bar, so the panel is brought to
        // 20/08/2012 by hand for the comparison at the end.
        modMain::ShowCurrentDate();
        QPointer<shell::frmCurrDate> window = openDateWindow();
        QVERIFY(window);
        QCOMPARE(window->dtpCurrDate->date(), set);
        // Picked but not confirmed: if closing took it over, the working date would come out as 1
        // January 2013.
        window->dtpCurrDate->setDate(QDate(2013, 1, 1));
        if (byFrame)
            window->close();
        else
            QTest::mouseClick(window->cmdClose, Qt::LeftButton);

        QTRY_VERIFY(window.isNull());
        QCOMPARE(modMain::gdWorkingDate, set);
        QCOMPARE(m_main->statusPanelText(5), shown(set));
    }

    // Working past midnight: the main window coming to the front again must not
    // put the computer's date back in place of the working date.
    void workingDateSurvivesActivation()
    {
        // Yesterday differs from the computer's date in the same way as a date set before midnight
        // does after it.
        const QDate yesterday = QDate::currentDate().addDays(-1);
        QPointer<shell::frmCurrDate> window = openDateWindow();
        QVERIFY(window);
        window->dtpCurrDate->setDate(yesterday);
        window->cmdOK_Click();
        QTRY_VERIFY(window.isNull());

        // Activation is brought about in three ways: by calling the handler, by sending the event
        // and by asking the window system, which may do nothing when the tests run without a real
        // display.
        m_main->MDIForm_Activate();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(m_main.get(), &activate);
        m_main->activateWindow();
        QCoreApplication::processEvents();

        QCOMPARE(modMain::gdWorkingDate, yesterday);
        QCOMPARE(m_main->statusPanelText(5), shown(yesterday));
    }

    // ---- About box ------------------------------------------------------

    void aboutBox()
    {
        QPointer<shell::frmAbout1> window =
            qobject_cast<shell::frmAbout1*>(m_main->openWindow(QStringLiteral("frmAbout1"), shell::ShowMode::Modal));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("About Halverin"));
        QVERIFY(!window->Picture1->pixmap().isNull());
        QVERIFY(window->Label2->text().contains(QStringLiteral("Halverin")));
        // The ampersand belongs to the text and makes O the button's shortcut letter.
        QCOMPARE(window->cmdOK->text(), QStringLiteral("&O K"));
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
    }

    // ---- Calculator -----------------------------------------------------

    void settingsFileReadsTheCalculator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("calculator");
        // Section names are matched whatever their case, and both kinds of line end are accepted
        // without becoming part of the value.
        QTest::newRow("upper case") << "[CONNSTR]\r\nA\r\n[CALCULATOR]\r\n/usr/bin/galculator\r\n"
                                    << "/usr/bin/galculator";
        QTest::newRow("mixed case, with arguments") << "[Calculator]\nkcalc --caption Sums\n[DSN]\nB\n"
                                                    << "kcalc --caption Sums";
        // A missing section is no error. It gives an empty command, the state in which
        // OpenCalculator looks for a desktop calculator itself.
        QTest::newRow("absent") << "[CONNSTR]\nA\n[DSN]\nB\n" << "";
    }
    void settingsFileReadsTheCalculator()
    {
        QFETCH(QString, text);
        QFETCH(QString, calculator);
        QString error;
        const shell::SettingsFile settings = shell::SettingsFile::parse(text, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(settings.calculator, calculator);
    }

    void startUpKeepsTheConfiguredCalculator()
    {
        QTemporaryDir folder;
        QVERIFY(shelltest::writeSettingsFile(
            folder.path(), "[CONNSTR]\r\nDriver=SQLite;Database=school.db\r\n[calculator]\r\nxcalc -rpn\r\n"));
        // Opening the database also copies the calculator's command line, arguments included, into
        // modMain::gsCalculator.
        const QString failure = shell::OpenDatabaseFromSettings(folder.path());
        // Closed before the checks, because a failing QVERIFY returns at once and would leave the
        // shared connection on a file whose folder is being removed.
        modMain::gcnMain().close();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(modMain::gsCalculator, QStringLiteral("xcalc -rpn"));
    }

    // <folder> stands for a folder holding a file that is marked executable but is no program.
    void calculatorThatCannotRun_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("named");
        QTest::newRow("absolute path missing") << "/nonexistent/halverin-calc" << "/nonexistent/halverin-calc";
        QTest::newRow("name not on PATH") << "halverin-no-such-calc --rpn" << "halverin-no-such-calc";
        QTest::newRow("not a program") << "<folder>/broken-calc" << "<folder>/broken-calc";
    }
    void calculatorThatCannotRun()
    {
        QFETCH(QString, command);
        QFETCH(QString, named);
        QTemporaryDir folder;
        QFile broken(folder.filePath(QStringLiteral("broken-calc")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x01\x02 not a program\n");
        broken.close();
        // With the execute bit set the file passes for a command, and the failure comes only when
        // it is started. That is a different path from a command that cannot be found.
        broken.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString folderPath = folder.path();
        modMain::gsCalculator = command.replace(QLatin1String("<folder>"), folderPath);
        named.replace(QLatin1String("<folder>"), folderPath);

        testsupport::MessageLog log;
        m_main->tbrORVIK_ButtonClick(1);
        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.last().contains(named), qPrintable(log.last()));
        QCOMPARE(Tools::calculatorProcessId(), qint64(0));
        QVERIFY(m_main->isVisible());
    }

    void runningCalculatorIsNotStartedTwice_data()
    {
        QTest::addColumn<QString>("command");
        // sleep needs no display, lasts longer than the checks and still ends by itself should the
        // test program die first.
        QTest::newRow("name on PATH with an argument") << "sleep 30";
        // The kernel keeps only the last part of the path as the command name, so both rows are
        // looked up as "sleep".
        QTest::newRow("absolute path") << "/bin/sleep 30";
    }
    void runningCalculatorIsNotStartedTwice()
    {
        QFETCH(QString, command);
        modMain::gsCalculator = command;
        testsupport::MessageLog log;

        m_main->tbrORVIK_ButtonClick(1);
        const qint64 first = Tools::calculatorProcessId();
        QVERIFY(first > 0);
        // The first start came through the toolbar button and this call goes to Tools directly;
        // both have to meet the same running process.
        Tools::OpenCalculator();
        QCOMPARE(Tools::calculatorProcessId(), first);
        // Comparing whole lists shows two things at once: there is just one such child, and it is
        // the one whose id Tools reports.
        QCOMPARE(childrenNamed(QStringLiteral("sleep")), QList<qint64>{first});

        // Once it has ended, the next call starts a new one.
        endCalculator();
        Tools::OpenCalculator();
        const qint64 second = Tools::calculatorProcessId();
        QVERIFY(second > 0 && second != first);
        QCOMPARE(childrenNamed(QStringLiteral("sleep")), QList<qint64>{second});
        QVERIFY(log.messages().isEmpty());
    }

    // Nothing configured: the first installed of the usual desktop calculators.
    void desktopCalculatorWhenNoneConfigured_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("started"); // empty: none, and the user is told
        // kcalc is started although xcalc stands first in this row, so the program's own order
        // counts and not the order of installation.
        QTest::newRow("first of the list wins") << QStringList{"xcalc", "kcalc"} << "kcalc";
        QTest::newRow("only the last") << QStringList{"xcalc"} << "xcalc";
        QTest::newRow("none installed") << QStringList{} << "";
    }
    void desktopCalculatorWhenNoneConfigured()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, started);
        QTemporaryDir folder;
        for (const QString& name : installed) {
            QFile script(folder.filePath(name));
            QVERIFY(script.open(QIODevice::WriteOnly));
            // Each script leaves a file named after itself with ".ran" added, which shows later
            // which one was started. It uses only the shell's own colon and redirection and a full
            // path to sleep, since PATH will hold nothing but this folder. exec lets sleep take
            // over the script's process, so the id known to Tools is the one that ends on SIGTERM.
            script.write("#!/bin/sh\n: > \"$0.ran\"\nexec /bin/sleep 30\n");
            // Closing writes out the buffer, and Linux refuses to execute a file that is still
            // open for writing.
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // Keeps calculators installed on this computer from being found. The old value is put back
        // right after the call, before a failing check could leave the function.
        qputenv("PATH", folder.path().toLocal8Bit());
        testsupport::MessageLog log;
        Tools::OpenCalculator();
        qputenv("PATH", path);

        if (started.isEmpty()) {
            QCOMPARE(log.messages().size(), 1);
            QCOMPARE(Tools::calculatorProcessId(), qint64(0));
            return;
        }
        QVERIFY(log.messages().isEmpty());
        QVERIFY(Tools::calculatorProcessId() > 0);
        // The script runs alongside the test, so its file may appear a little later. The loop
        // below comes after this wait, since before it a missing file would prove nothing.
        QTRY_VERIFY(QFile::exists(folder.filePath(started + QStringLiteral(".ran"))));
        for (const QString& name : installed)
            QCOMPARE(QFile::exists(folder.filePath(name + QStringLiteral(".ran"))), name == started);
        // cleanup() would end it too, but here the folder with the script still exists.
        endCalculator();
    }

    // ---- Student listings of the Reports menu ---------------------------

    void studentListingsPrintThroughTheGeneralReport()
    {
        testsupport::resetDatabase();
        db::Database& database = modMain::gcnMain();
        // The students' own tables come with the student records; these columns are all the listings read.
        database.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Students (sadmnno VARCHAR(20) PRIMARY KEY, sfirstname VARCHAR(50),"
                                     " slastname VARCHAR(50), dbirthdate DATE, sphone VARCHAR(20), sidmark TEXT,"
                                     " npexservice INTEGER, sactive CHAR(1))"));
        // The values are the admission number, first name, npexservice and sactive. Ben fails only
        // the first condition of the ex-service listing and Chen only the second, so dropping
        // either condition would bring an extra name into the text; Asha meets both.
        const QVariantList students[] = {{QStringLiteral("1001"), QStringLiteral("Asha"), 1, QStringLiteral("Y")},
                                         {QStringLiteral("1002"), QStringLiteral("Ben"), 0, QStringLiteral("Y")},
                                         {QStringLiteral("1003"), QStringLiteral("Chen"), 1, QStringLiteral("N")}};
        for (const QVariantList& student : students)
            database.exec(QStringLiteral("INSERT INTO Students (sadmnno, sfirstname, npexservice, sactive) VALUES (?, ?, ?, ?)"),
                          student);

        testsupport::MessageLog log;
        m_main->clickMenu(QStringLiteral("mnuExservice"));
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(m_main->rptGeneral->reportFileName().endsWith(QStringLiteral("/Reports/rptExservice.rpt")));
        report::ReportPreview* preview = m_main->rptGeneral->lastPreview();
        QVERIFY(preview);
        const QString text = report::documentText(preview->document());
        QVERIFY(text.contains(QStringLiteral("1001 | Asha")));
        QVERIFY(!text.contains(QStringLiteral("Ben")));
        QVERIFY(!text.contains(QStringLiteral("Chen")));

        m_main->clickMenu(QStringLiteral("mnuHandicaped"));
        QVERIFY(log.messages().isEmpty());
        QVERIFY(m_main->rptGeneral->reportFileName().endsWith(QStringLiteral("/Reports/rptHandicaped.rpt")));
        // The second listing opens a preview of its own and does not refill the first. The old
        // pointer is only compared here, not followed.
        QVERIFY(m_main->rptGeneral->lastPreview() != preview);

        // A failing listing says why under the report's title and opens no preview.
        // (Renamed, not dropped: views of other subsystems hang on the table.)
        database.exec(QStringLiteral("ALTER TABLE Students RENAME TO StudentsRemoved"));
        // The same menu entry as the one that worked above, so the missing table is the only
        // difference.
        m_main->clickMenu(QStringLiteral("mnuExservice"));
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("GENERAL REPORT"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
    }

private:
    // openWindow returns while the window is still open, even with ShowMode::Modal, which is what
    // lets a test fill it in and click. The cast gives null for a window of another class, so
    // callers check the result first.
    shell::frmCurrDate* openDateWindow()
    {
        return qobject_cast<shell::frmCurrDate*>(
            m_main->openWindow(QStringLiteral("frmCurrDate"), shell::ShowMode::Modal));
    }

    // Built by init() and destroyed by cleanup(), so no test meets a window opened by another.
    std::unique_ptr<shell::mdiORVIK> m_main;
};

} // namespace tst_shell_tools

SCHOOL_TEST_MAIN(tst_shell_tools::ShellToolsTest)
#include "tst_shell_tools.moc"
