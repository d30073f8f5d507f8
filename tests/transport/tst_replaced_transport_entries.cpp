// Boarding Routes saves the route it shows: its boarding points, and the
// route itself when edited. While the window is open another workstation
// deletes that route (nothing names it yet) and makes a new one, which the
// numbering gives the same number: the Save is refused in words naming both,
// nothing saved. The route renamed meanwhile is the same route.
#include "transport/routes_window.h"
#include "transport_fixture.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace tst_replaced_transport_entries {

namespace {

using transport::frmRoutes;
using OpenWindow = testsupport::ShownEntryWindow;
using Family = testsupport::ShownEntryCase;

// Routes NORTH (1) and SOUTH (2), both run by KA 03.
void seedRoutes()
{
    transporttest::vehicle(3, QStringLiteral("KA 03"));
    transporttest::exec(
        QStringLiteral("INSERT INTO Routes (nrouteid, sroutename, VehicleID) VALUES (1, 'NORTH', 3), (2, 'SOUTH', 3)"));
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The window on SOUTH, the second route by name.
std::unique_ptr<frmRoutes> showingSouth()
{
    auto w = std::make_unique<frmRoutes>();
    w->show();
    w->hsRoute->setValue(1);
    return w;
}

void gateAddedToSouth(OpenWindow& open)
{
    auto w = showingSouth();
    QCOMPARE(w->txtRouteName->text(), QStringLiteral("SOUTH"));
    w->sstRoute->setCurrentIndex(1);
    click(w->cmdTool[frmRoutes::NewOp]);
    QTest::keyClicks(w->txtLocation, QStringLiteral("GATE"));
    click(w->cmdAddFlex);
    auto* window = w.get();
    open.save = [window] { click(window->cmdTool[frmRoutes::SaveOp]); };
    open.window = std::move(w);
}

void southEdited(OpenWindow& open)
{
    auto w = showingSouth();
    QCOMPARE(w->txtRouteName->text(), QStringLiteral("SOUTH"));
    click(w->cmdOprn[frmRoutes::EditOp]);
    QTest::keyClicks(w->txtNotes, QStringLiteral("VIA MARKET"));
    auto* window = w.get();
    open.save = [window] { click(window->cmdOprn[frmRoutes::SaveOp]); };
    open.window = std::move(w);
}

Family southCase(std::function<void(OpenWindow&)> show, const QString& notSaved, const QString& written)
{
    return {&seedRoutes, std::move(show), QStringLiteral("Routes"), QStringLiteral("nrouteid"), 2,
            QStringLiteral("INSERT INTO Routes (nrouteid, sroutename) VALUES (?, 'EAST')"),
            QStringLiteral("UPDATE Routes SET sroutename = 'SOUTH LOOP' WHERE nrouteid = ?"),
            QStringLiteral("Route 2 is now EAST, no longer SOUTH as this window shows: SOUTH was deleted and its number "
                           "given again. Choose the route again: %1")
                .arg(notSaved),
            written};
}

QHash<QString, Family> families()
{
    return {
        {QStringLiteral("the route's boarding points"),
         southCase(&gateAddedToSouth, QStringLiteral("its boarding points are not saved."),
                   QStringLiteral("SELECT count(*) FROM BoardLocation WHERE nrouteid = 2 AND slocationname = 'GATE'"))},
        {QStringLiteral("the route edited"),
         southCase(&southEdited, QStringLiteral("the route is not saved."),
                   QStringLiteral("SELECT count(*) FROM Routes WHERE nrouteid = 2 AND snotes = 'VIA MARKET'"))},
    };
}

} // namespace

class ReplacedTransportEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetSharedDatabase(); }

    void theSaveNamesTheRouteShown_data() { testsupport::addShownEntryRows(families().keys()); }
    void theSaveNamesTheRouteShown()
    {
        QFETCH(QString, family);
        QFETCH(QString, meanwhile);
        testsupport::checkSaveNamesShownEntry(families().value(family), meanwhile);
    }
};

} // namespace tst_replaced_transport_entries

SCHOOL_TEST_MAIN(tst_replaced_transport_entries::ReplacedTransportEntriesTest)
#include "tst_replaced_transport_entries.moc"
