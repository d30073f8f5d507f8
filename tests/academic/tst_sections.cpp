/*
 * Drives the section window through its moves, its additions and its deletions, and compares the
 * shown section, the status label, the button states and the messages with the stored rows. The
 * opening list leaves section 0 out, while the moves can reach it, so what is shown depends on how
 * the window got there. Tests put in their rows before they open the window, since it shows its
 * first section as soon as it is built.
 */
#include "academic/sections_window.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_sections {

using academic::frmSection;

namespace {

void addSection(int id, const QString& name)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO section (tsectionid, tsectionname) VALUES (?, ?)"), {id, name});
}

// Joins id and name as "3 STORES". With empty boxes it would still give the space between them, so
// the tests of an empty window look at txtFields[0] instead.
QString shown(const frmSection& window)
{
    return window.txtFields[0]->text() + QLatin1Char(' ') + window.txtFields[1]->text();
}

} // namespace

class SectionsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void looksAsConfigured()
    {
        QWidget* opened = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSection"));
        auto* window = qobject_cast<frmSection*>(opened);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Section"));
        QCOMPARE(window->Label3->text(), QStringLiteral("S  E  C  T  I  O  N"));
        QCOMPARE(window->lblDesigSal->text(), QStringLiteral("S  E  C  T  I  O  N"));
        QCOMPARE(window->lblDegree[0]->text(), QStringLiteral("Section ID :"));
        QCOMPARE(window->lblDegree[1]->text(), QStringLiteral("Section Name :"));
        QVERIFY(window->isWindow());
        // In the same order as the captions below, which are matched by index.
        const QList<QPushButton*> buttons{window->cmdAdd, window->cmdEdit, window->cmdDelete, window->cmdClose};
        const QStringList captions{"&Add", "&Edit", "&Delete", "Cl&ose"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            // The window is never shown in this test, so isVisible() would be false for every
            // button. isHidden() tells a button that was hidden on purpose from one that merely
            // waits for its window.
            QVERIFY(!buttons[i]->isHidden());
        }
        QCOMPARE(window->cmdUpdate->text(), QStringLiteral("&Update"));
        QVERIFY(window->cmdUpdate->isHidden());
        QVERIFY(window->cmdCancel->isHidden());
        delete opened;
    }

    // The moves say when they reach an end, then show the last or the first section.
    void endsOfTheList()
    {
        addSection(0, QStringLiteral("NONE"));
        addSection(3, QStringLiteral("STORES"));
        addSection(5, QStringLiteral("KITCHEN"));
        testsupport::MessageLog log;
        frmSection window;
        QCOMPARE(shown(window), QStringLiteral("3 STORES")); // the opening list leaves 0 out
        QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record"));
        window.cmdNext_Click();
        QCOMPARE(shown(window), QStringLiteral("5 KITCHEN"));
        // The number is the section's id, not its position: KITCHEN is the second section listed
        // but has id 5.
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" 5 Record"));
        QVERIFY(log.messages().isEmpty());

        // Already on the last section, so this move reports the end and stays there.
        window.cmdNext_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("No Further Records")});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(shown(window), QStringLiteral("5 KITCHEN"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" Last Record"));

        log.clear();
        // From 5 to 3, then from 3 to 0. The log was cleared before these moves, so the single
        // message found below also shows that neither of them said anything.
        window.cmdPrevious_Click();
        window.cmdPrevious_Click();
        QCOMPARE(shown(window), QStringLiteral("0 NONE")); // reached by the moves
        window.cmdPrevious_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("No Previous Record")});
        QCOMPARE(shown(window), QStringLiteral("0 NONE"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" Ist Record"));
    }

    void emptyTable()
    {
        testsupport::MessageLog log;
        frmSection window;
        QVERIFY(window.txtFields[0]->text().isEmpty());
        window.cmdLast_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("No record to view")});
        log.clear();
        window.cmdFirst_Click(); // the move has no row to go to
        // The text of the message is left open here; what counts is that there is exactly one and
        // that the boxes stay empty.
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(window.txtFields[0]->text().isEmpty());
    }

    void savingAndDeleting()
    {
        addSection(2, QStringLiteral("OFFICE"));
        addSection(4, QStringLiteral("STORES"));
        testsupport::MessageLog log;
        frmSection window;
        window.cmdAdd_Click();
        // One above the highest id, 4. The gaps at 1 and 3 are not filled.
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("5"));
        QVERIFY(window.cmdAdd->isHidden());
        QVERIFY(!window.cmdUpdate->isHidden());
        // The name box has not been filled in, so the save is refused and the addition stays open
        // with Cancel still on offer.
        window.cmdUpdate_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Enter Section Name")});
        QVERIFY(window.isAdding());
        QVERIFY(!window.cmdCancel->isHidden());

        log.clear();
        window.txtFields[1]->setText(QStringLiteral("SPORTS'S"));
        window.cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The doubled apostrophe is how SQL writes one inside a literal, so this looks for
        // SPORTS'S as typed.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM section WHERE tsectionname = 'SPORTS''S'")), 1);
        // Back on the first section, as listed at opening.
        QCOMPARE(shown(window), QStringLiteral("2 OFFICE"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record"));
        QVERIFY(!window.cmdAdd->isHidden());

        // Moves to 4 STORES, the section that both of the next deletions are aimed at.
        window.cmdNext_Click();
        log.answerNext(ui::MsgAnswer::No);
        window.cmdDelete_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Do you Want to Delete (Y/N)")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Delete?"));
        // No answer is set this time, and the log's own answer lets the deletion go on.
        window.cmdDelete_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM section WHERE tsectionid = 4")), 0);
        // This also shows that the No was respected: had section 4 gone then, this second Delete
        // would have hit another section, and OFFICE could not be relied on to be here.
        QCOMPARE(shown(window), QStringLiteral("2 OFFICE"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" 4 Record")); // not changed by Delete

        // Sections 2 and 5 are left. Deleting the first brings up the second without a move, and
        // deleting that one empties the boxes.
        for (int i = 0; i < 2; ++i)
            window.cmdDelete_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM section")), 0);
        QVERIFY(window.txtFields[0]->text().isEmpty());
    }
};

} // namespace tst_sections

SCHOOL_TEST_MAIN(tst_sections::SectionsTest)
#include "tst_sections.moc"
