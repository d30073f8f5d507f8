#include "code_tables/hobbies_window.h"
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace tst_hobbies {


namespace {

// Stands in for the admission window: it lists the hobbies again whenever
// they are announced changed, as the admission window does.
class AdmissionStandIn : public QWidget {
    Q_OBJECT
public:
    int reloads = 0;
    QStringList listed;

    AdmissionStandIn()
    {
        connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, [this](const QString& table) {
            if (db::TableChanges::names(table, QStringLiteral("Hobbies")))
                LoadHobbies();
        });
    }

    void LoadHobbies()
    {
        // The constructor doesn't load, so the count starts at 0 and rises only with announcements
        // that name Hobbies.
        ++reloads;
        listed.clear();
        QSqlQuery query = modMain::gcnMain().exec(QStringLiteral("SELECT Id, Name FROM Hobbies ORDER BY Id"));
        while (query.next())
            listed << query.value(1).toString();
    }
};

const QString kAdmission = QStringLiteral("frmAdmission");

} // namespace

class HobbiesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::WindowRegistry::instance().registerWindow(kAdmission, [] { return new AdmissionStandIn; });
    }
    void init() { testsupport::resetDatabase(); }

    // A saved hobby is listed at once by an open admission window, however the
    // hobby window is closed afterwards.
    void aSavedHobbyReachesTheAdmissionList_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Exit") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void aSavedHobbyReachesTheAdmissionList()
    {
        QFETCH(int, way);
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'CHESS')"));
        QPointer<AdmissionStandIn> admission =
            qobject_cast<AdmissionStandIn*>(ui::WindowRegistry::instance().instanceOf(kAdmission));
        QVERIFY(admission);
        testsupport::MessageLog log;
        QPointer<QWidget> window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmHobbies"));
        auto* hobbies = qobject_cast<ui::CodeNavigatorForm*>(window);
        QVERIFY(hobbies);
        hobbies->show();
        hobbies->cmdAdd_Click();
        QTest::keyClicks(hobbies->navigator().txtFields[1], QStringLiteral("kite flying"));
        hobbies->cmdUpdate_Click();
        // One save must give exactly one reload. CHESS has Id 1 and ORDER BY Id puts it first; the
        // name typed in lower case is expected back in capitals.
        QCOMPARE(admission->reloads, 1);
        QCOMPARE(admission->listed, (QStringList{QStringLiteral("CHESS"), QStringLiteral("KITE FLYING")}));

        if (way == 0)
            hobbies->cmdClose->click();
        else if (way == 1)
            QTest::keyClick(hobbies, Qt::Key_Escape);
        else
            hobbies->close();
        // Still 1, so a second announcement made on closing would fail here, whichever way was
        // used.
        QCOMPARE(admission->reloads, 1);
        QCOMPARE(admission->listed, (QStringList{QStringLiteral("CHESS"), QStringLiteral("KITE FLYING")}));
        QVERIFY(log.messages().isEmpty());
        // QPointer turns null if closing has already destroyed the window, and deleting null does
        // nothing.
        delete window.data();
        delete admission.data();
    }

    // With no admission window open, closing only closes.
    void noAdmissionWindowOpen()
    {
        QVERIFY(!ui::WindowRegistry::instance().openInstance(kAdmission));
        testsupport::MessageLog log;
        QPointer<QWidget> window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmHobbies"));
        QVERIFY(window->close());
        QVERIFY(log.messages().isEmpty());
        // Repeats the opening check, since closing must not create an admission window.
        QVERIFY(!ui::WindowRegistry::instance().openInstance(kAdmission));
        delete window.data();
    }
};

} // namespace tst_hobbies

SCHOOL_TEST_MAIN(tst_hobbies::HobbiesTest)
#include "tst_hobbies.moc"
