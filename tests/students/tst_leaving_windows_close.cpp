/*
 * Takes two windows through four ways of closing, each shown in two modes, and checks that the
 * window and whatever frames it are destroyed while the program carries on. The data method lays
 * out the sixteen combinations as strings and ints, and the test casts them back to their enums. A
 * QPointer turns null when its widget is destroyed, so it can tell a deleted window from a hidden
 * one. Every combination gets its own school and main window from init, so logging off in one
 * cannot affect the next.
 */
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "students/drop_out_window.h"
#include "students/transfer_certificate_window.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace tst_leaving_windows_close {

namespace {

enum class Way { Exit, CloseBox, CloseAll, LogOff };

// The Exit button of a leaving window.
QPushButton* exitButton(QWidget* window)
{
    if (auto* dropOuts = qobject_cast<students::frmDropOuts*>(window))
        return dropOuts->cmdOprn.exitButton();
    if (auto* transfer = qobject_cast<students::FrmTransfer*>(window))
        return transfer->cmdOprn.exitButton();
    return nullptr;
}

} // namespace

// The windows of students leaving the roll close by every way a window
// closes, shown as a dialog owned by the main window or as a window inside
// it, and the program goes on with its other windows.
class LeavingWindowsCloseTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        roll::startSchool({1}, 1);
        roll::addClasses({{1, "I"}});
        roll::addDivision(1, 1, QStringLiteral("A"));
        roll::showMain(m_main, m_log);
    }
    void cleanup() { roll::closeMain(m_main, m_log); }

    void closesEveryWay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("way");
        const std::pair<const char*, shell::ShowMode> modes[] = {{"dialog", shell::ShowMode::ModalOwned},
                                                                {"inside", shell::ShowMode::Modeless}};
        const std::pair<const char*, Way> ways[] = {
            {"Exit", Way::Exit}, {"close box", Way::CloseBox}, {"Close All", Way::CloseAll}, {"Log Off", Way::LogOff}};
        for (const char* window : {"frmDropOuts", "FrmTransfer"})
            for (const auto& [modeName, mode] : modes)
                for (const auto& [wayName, way] : ways)
                    QTest::addRow("%s %s %s", window, modeName, wayName)
                        << QString::fromLatin1(window) << int(mode) << int(way);
    }
    void closesEveryWay()
    {
        QFETCH(QString, window);
        QFETCH(int, mode);
        QFETCH(int, way);
        m_main->openWindow(QStringLiteral("frmClass"));
        // A second window is kept open as the witness: it must survive Exit and the close box, but
        // go with Close All and Log Off.
        QPointer<QWidget> other = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmClass"));
        QVERIFY(other);
        QPointer<QWidget> shown = m_main->openWindow(window, shell::ShowMode(mode));
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        // Inside the main window the parent is a QMdiSubWindow, which carries the close box; as a
        // dialog the window's own top level does.
        auto* frame = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
        QPointer<QWidget> host = frame ? static_cast<QWidget*>(frame) : shown->window();
        // Were the host the main window itself, the close box case would shut the whole program
        // instead of one window.
        QCOMPARE(host == m_main.get(), false);

        switch (Way(way)) {
        case Way::Exit:
            exitButton(shown)->click();
            break;
        case Way::CloseBox:
            host->close();
            break;
        case Way::CloseAll:
            QVERIFY(m_main->CloseAllWindows());
            break;
        case Way::LogOff:
            // The answer has to be queued before LogOffUser asks, because the call does not return
            // until its question is settled.
            m_log->answerNext(ui::MsgAnswer::Yes);
            m_main->LogOffUser();
            break;
        }
        // processEvents alone may leave deleteLater requests pending, so they are sent explicitly;
        // the rounds repeat because destroying one widget can post the deletion of another.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        QVERIFY(!shown);
        QVERIFY(!host);
        QVERIFY(!ui::WindowRegistry::instance().openInstance(window));
        // Exit and the close box leave the other windows open.
        const bool others = Way(way) == Way::Exit || Way(way) == Way::CloseBox;
        QCOMPARE(!other.isNull(), others);

        // The window opens again as it did.
        QPointer<QWidget> again = m_main->openWindow(window, shell::ShowMode(mode));
        QVERIFY(again && again->isVisible());
        // An inside window reports the main window as its window(), so its frame is closed
        // instead.
        again->window() == m_main.get() ? again->parentWidget()->close() : again->window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
};

} // namespace tst_leaving_windows_close

SCHOOL_TEST_MAIN(tst_leaving_windows_close::LeavingWindowsCloseTest)
#include "tst_leaving_windows_close.moc"
