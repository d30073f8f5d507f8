/*
 * Drives frmSchoolInfo through its own button handlers and checks two sides of every step: what
 * the window shows and what the SchoolInfo table holds afterwards. The pictures lie in a temporary
 * folder that is filled once and set as the program's folder, while the database is reset before
 * each test, so tests share files but no rows. A save runs through Add or Edit, then the boxes,
 * then Update. A MessageLog catches the message boxes, so that their texts, titles and icons can
 * be compared and the answers prepared.
 */
#include "platform/db/database.h"
#include "platform/ui/click_label.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/window_registry.h"
#include "school_year/school_info_window.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

namespace tst_school_info {

using school_year::frmSchoolInfo;

namespace {

// Stores a school with nothing but its id and name, so bemblem stays NULL. The tests of the
// default picture and of the refused picture rest on that.
void addSchool(int id, const QString& name)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname) VALUES (?, ?)"), {id, name});
}

// A file that cannot be opened gives an empty array, the same as a NULL emblem read by
// storedEmblem(). Comparing the two therefore proves something only for files that initTestCase()
// has written.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the row with id 1 only, which is the id the emblem test gives to addSchool().
QByteArray storedEmblem()
{
    return modMain::gcnMain().scalar(QStringLiteral("SELECT bemblem FROM SchoolInfo WHERE schoolid = 1")).toByteArray();
}

} // namespace

// Qt Test runs initTestCase() once, then init() before each test function and before each row of
// its _data table. Files made in the first are still there for every test; rows are not.
class SchoolInfoTest : public QObject {
    Q_OBJECT
private slots:
    // A check that fails here makes Qt Test skip all the tests, so none of them runs without its
    // pictures.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // The program's folder, with its default picture and two emblems to pick.
        QDir(m_folder.path()).mkpath(QStringLiteral("Logo"));
        // Unlike the crest in size and in colours, so a test that expects one of the two pictures
        // cannot pass with the other.
        QImage defaultPicture(24, 28, QImage::Format_RGB32);
        defaultPicture.fill(Qt::darkBlue);
        QVERIFY(defaultPicture.save(m_folder.filePath(QStringLiteral("Logo/000.bmp"))));
        // With 24 bits a pixel, a row of 61 pixels takes 183 bytes, which a bitmap file fills up
        // to 184.
        QImage crest(61, 47, QImage::Format_RGB32); // rows padded: not a multiple of anything round
        // The colours depend on the position, so a shifted or mirrored picture would differ. Red
        // reaches 60 * 4 = 240 and green 46 * 5 = 230; only blue needs the remainder, as 60 * 46
        // is 2760.
        for (int y = 0; y < crest.height(); ++y)
            for (int x = 0; x < crest.width(); ++x)
                crest.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
        QVERIFY(crest.save(m_folder.filePath(QStringLiteral("crest.bmp"))));
        // JPEG loses detail, so this file does not read back as the crest in memory. The tests
        // compare with QImage(path) for that reason.
        QVERIFY(crest.save(m_folder.filePath(QStringLiteral("crest.jpg"))));
        // Bears the extension of a bitmap without being one, so that only reading its contents can
        // tell.
        QFile notAPicture(m_folder.filePath(QStringLiteral("notes.bmp")));
        QVERIFY(notAPicture.open(QIODevice::WriteOnly));
        notAPicture.write("these are not the bytes of a picture");
        modMain::setProgramFolder(m_folder.path());
    }
    void init() { testsupport::resetDatabase(); }

    // A null pointer and a window of another type both fail the cast, and QVERIFY returns before
    // the title is read. The window is the test's to delete.
    void reachableByName()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSchoolInfo"));
        QVERIFY(qobject_cast<frmSchoolInfo*>(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("SchoolInfo"));
        delete window;
    }

    void nameCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only blanks") << "    " << false;
        QTest::newRow("a name") << "Halverin High School" << true;
    }
    // Both outcomes run the same steps on an empty table and differ in the name alone, so the name
    // must be what refuses the save.
    void nameCheck()
    {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        testsupport::MessageLog log;
        frmSchoolInfo window;
        // Box 20 shows the school's id: empty while no row is stored, "1" once the save below has
        // made the first one.
        QVERIFY(window.fieldText(20).isEmpty());
        QVERIFY(!window.cmdEdit->isEnabled());
        QVERIFY(!window.cmdDelete->isEnabled());
        QVERIFY(window.shownEmblem().isNull()); // no row: no emblem
        QCOMPARE(window.sstSchoolinfo->currentIndex(), 0);

        window.cmdAdd_Click();
        QVERIFY(window.cmdUpdate->isVisibleTo(&window));
        QVERIFY(window.cmdUpdate->isEnabled());
        window.setFieldText(0, name);
        window.setFieldText(2, QStringLiteral("Kottayam"));
        // The line break must come back unchanged from prnc_adr, which is checked after the save.
        window.setFieldText(11, QStringLiteral("Principal's House\nCampus Road"));
        window.cmdUpdate_Click();
        // A refused save keeps the window in Add mode and writes no row, so the checks on the
        // stored row below cannot apply.
        if (!saved) {
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Enter School Name")});
            QCOMPARE(log.messages().first().title, QStringLiteral("School Name?"));
            QCOMPARE(log.messages().first().icon, ui::MsgIcon::None);
            QVERIFY(window.isAdding());
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SchoolInfo")), 0);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window.fieldText(20), QStringLiteral("1"));
        QSqlQuery row = modMain::gcnMain().exec(QStringLiteral("SELECT schoolid, sname, scity, prnc_adr FROM SchoolInfo"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), 1);
        QCOMPARE(row.value(1).toString(), name);
        QCOMPARE(row.value(2).toString(), QStringLiteral("Kottayam"));
        QCOMPARE(row.value(3).toString(), QStringLiteral("Principal's House\nCampus Road"));
        QVERIFY(!window.isAdding());
        QVERIFY(window.cmdEdit->isEnabled());
        // The cast is needed because txtFields holds a more general widget type. It is not checked
        // at run time, so the box must really be a QLineEdit.
        QVERIFY(static_cast<QLineEdit*>(window.txtFields[0])->isReadOnly());
    }

    void emblemStoredWholeAndShownAgain_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("bitmap") << "crest.bmp";
        QTest::newRow("jpeg") << "crest.jpg";
    }
    void emblemStoredWholeAndShownAgain()
    {
        QFETCH(QString, file);
        const QString path = m_folder.filePath(file);
        addSchool(1, QStringLiteral("Halverin High School"));
        testsupport::MessageLog log;
        {
            // This window is gone before the last one is opened, so the emblem shown there can
            // have come only from the database.
            frmSchoolInfo window;
            QStringList asked;
            QString answer = path;
            // Takes the place of the file dialog. It holds answer by reference, so clearing that
            // string later makes the same function act as a cancelled dialog. Every call adds
            // three strings to asked; the first call's are 0 to 2.
            window.chooseEmblemFile = [&](const QString& title, const QString& filter, const QString& folder) {
                asked << title << filter << folder;
                return answer;
            };
            window.picStudent_Click(); // picked while browsing
            QCOMPARE(asked.value(0), QStringLiteral("Select student Photograph"));
            QVERIFY(asked.value(1).contains(QLatin1String("*.bmp")));
            // The temporary folder may be reached through links, so the same place can be spelled
            // in two ways. Canonical paths settle that, but they are empty for a folder that does
            // not exist, which is why Logo is made beforehand.
            QCOMPARE(QFileInfo(asked.value(2)).canonicalFilePath(),
                     QFileInfo(m_folder.filePath(QStringLiteral("Logo"))).canonicalFilePath());
            QCOMPARE(window.shownEmblem(), QImage(path));

            answer.clear(); // a cancelled dialog changes nothing
            window.picStudent_Click();
            QCOMPARE(window.shownEmblem(), QImage(path));

            window.cmdEdit_Click();
            window.cmdUpdate_Click();
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            // Compared byte for byte with the file: a picture decoded and encoded again would fail
            // here, above all the JPEG.
            QCOMPARE(storedEmblem(), fileBytes(path));

            // Saved again with another change: the stored picture is written once more, whole.
            window.cmdEdit_Click();
            window.setFieldText(6, QStringLiteral("0481 2345678"));
            window.cmdUpdate_Click();
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            QCOMPARE(storedEmblem(), fileBytes(path));
        }
        frmSchoolInfo reopened;
        QCOMPARE(reopened.shownEmblem(), QImage(path));
    }

    // The window shows the default picture here, as the row has no emblem. The NULL at the end
    // therefore proves two things: the bad file was not stored, and saving does not write the
    // default picture into the row.
    void pictureThatCannotBeLoadedIsNotStored()
    {
        addSchool(1, QStringLiteral("Halverin High School"));
        testsupport::MessageLog log;
        frmSchoolInfo window;
        const QImage before = window.shownEmblem();
        window.chooseEmblemFile = [this](const QString&, const QString&, const QString&) {
            return m_folder.filePath(QStringLiteral("notes.bmp"));
        };
        window.picStudent_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Application does not support this file format!!\r\n\r\n"
                                                         " Supported file format:\r\n    1. Bitmap images")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Invalid File Format"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(window.shownEmblem(), before);
        window.cmdEdit_Click();
        window.cmdUpdate_Click();
        // Asks for NULL itself, since storedEmblem() would give the same empty array for NULL and
        // for a stored value of no bytes.
        QVERIFY(modMain::gcnMain().scalar(QStringLiteral("SELECT bemblem FROM SchoolInfo")).isNull());
    }

    // The default picture needs a row: with an empty table the emblem is null, as nameCheck()
    // verifies.
    void defaultPictureWhenNoneIsStored()
    {
        addSchool(1, QStringLiteral("Halverin High School"));
        frmSchoolInfo window;
        QVERIFY(!window.shownEmblem().isNull());
        QCOMPARE(window.shownEmblem(), QImage(m_folder.filePath(QStringLiteral("Logo/000.bmp"))));
        QVERIFY(!window.picStudent->pixmap().isNull());
    }

    void timingsStoredAsText()
    {
        testsupport::MessageLog log;
        {
            frmSchoolInfo untouched; // the pickers as they stand are what is stored
            untouched.cmdAdd_Click();
            untouched.setFieldText(0, QStringLiteral("First School"));
            untouched.cmdUpdate_Click();
            QCOMPARE(modMain::gcnMain().scalar(QStringLiteral("SELECT timingT FROM SchoolInfo")).toString(),
                     QStringLiteral("00:00:00"));
            // The next part reads the table without a WHERE, so its own row must be the only one.
            modMain::gcnMain().exec(QStringLiteral("DELETE FROM SchoolInfo"));
        }
        {
            frmSchoolInfo window;
            window.cmdAdd_Click();
            window.setFieldText(0, QStringLiteral("Halverin High School"));
            // Picker 0 is stored in timingT and picker 1 in timingF. Only the second is given
            // seconds: 8:30 must become "08:30:00", and 15:45:10 must keep its 10.
            window.DTPfields[0]->setTime(QTime(8, 30));
            window.DTPfields[1]->setTime(QTime(15, 45, 10));
            window.cmdUpdate_Click();
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        }
        QSqlQuery row = modMain::gcnMain().exec(QStringLiteral("SELECT timingT, timingF FROM SchoolInfo"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("08:30:00"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("15:45:10"));

        modMain::gcnMain().exec(QStringLiteral("UPDATE SchoolInfo SET timingF = 'after lunch'"));
        frmSchoolInfo reopened; // a timing that is no time does not stop the window
        QCOMPARE(reopened.DTPfields[0]->time(), QTime(8, 30));
        // Box 19 shows the text of timingF as it is stored, even when it is no time, while picker
        // 0 still reads its own column.
        QCOMPARE(reopened.fieldText(19), QStringLiteral("after lunch"));
        QVERIFY(log.messages().isEmpty());
    }

    // Each refused key costs one message and leaves the box as it was: "12ab3" loses a and b,
    // which gives "123" and 2 warnings.
    void phoneKeys_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("warnings");
        QTest::newRow("digits and blanks") << 6 << "0481 2345678" << "0481 2345678" << 0;
        QTest::newRow("signs and slash") << 7 << "+91-481/22" << "+91-481/22" << 0;
        QTest::newRow("letters refused") << 6 << "12ab3" << "123" << 2;
        QTest::newRow("brackets go with the letters") << 7 << "1[2{" << "12" << 2;
    }
    void phoneKeys()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, warnings);
        testsupport::MessageLog log;
        frmSchoolInfo window;
        window.cmdAdd_Click();
        // The keys go in one by one, because the box judges each key and not the finished text.
        for (QChar c : typed)
            ui::typeKey(window.txtFields[box], c.unicode());
        QCOMPARE(window.fieldText(box), shown);
        QCOMPARE(log.messages().size(), warnings);
        for (const auto& message : log.messages()) {
            QCOMPARE(message.text, QStringLiteral("Check Entry"));
            QCOMPARE(message.title, QStringLiteral("School Info"));
            QCOMPARE(message.icon, ui::MsgIcon::Information);
        }
    }

    // The order of Enter does not follow the numbers of the boxes: on the first page it goes from
    // 7 to 18 and then back to 8. The column tab is the page on which both boxes lie.
    void enterMovesToTheNextBox_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("name to post office") << 0 << 0 << 1;
        QTest::newRow("state to phone 1 over the hidden boxes") << 0 << 3 << 6;
        QTest::newRow("phone 2 to fax") << 0 << 7 << 18;
        QTest::newRow("fax to email") << 0 << 18 << 8;
        QTest::newRow("principal to address") << 1 << 10 << 11;
        QTest::newRow("head of primary to head of secondary") << 1 << 23 << 21;
    }
    void enterMovesToTheNextBox()
    {
        QFETCH(int, tab);
        QFETCH(int, from);
        QFETCH(int, to);
        frmSchoolInfo window;
        window.show();
        window.activateWindow();
        // Keyboard focus belongs to the active window, so focusWidget() says nothing reliable
        // before this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.cmdAdd_Click();
        // A box on a hidden page cannot take the focus, so its page comes to the front first.
        window.sstSchoolinfo->setCurrentIndex(tab);
        window.txtFields[from]->setFocus();
        QCOMPARE(QApplication::focusWidget(), window.txtFields[from]);
        // 13 is the character code of the carriage return, which the Enter key sends.
        ui::typeKey(window.txtFields[from], 13);
        QCOMPARE(QApplication::focusWidget(), window.txtFields[to]);
    }

    void cancelAndDelete()
    {
        addSchool(1, QStringLiteral("Halverin High School"));
        testsupport::MessageLog log;
        frmSchoolInfo window;
        QCOMPARE(window.fieldText(0), QStringLiteral("Halverin High School"));
        QVERIFY(static_cast<QLineEdit*>(window.txtFields[0])->isReadOnly());
        window.cmdEdit_Click();
        QVERIFY(!static_cast<QLineEdit*>(window.txtFields[0])->isReadOnly());
        window.setFieldText(0, QStringLiteral("Changed"));
        window.cmdCancel_Click(); // nothing written; Edit and Delete stay off until the next Add
        QCOMPARE(window.fieldText(0), QStringLiteral("Halverin High School"));
        QVERIFY(!window.cmdEdit->isEnabled());
        QVERIFY(!window.cmdDelete->isEnabled());
        QCOMPARE(modMain::gcnMain().scalar(QStringLiteral("SELECT sname FROM SchoolInfo")).toString(),
                 QStringLiteral("Halverin High School"));

        // Cancel has switched Delete off in the first window, so deleting is tried in a new one
        // that reads the unchanged row.
        frmSchoolInfo other;
        // The prepared No serves one question. The second Delete has no prepared answer and goes
        // through, as the count of 0 shows.
        log.answerNext(ui::MsgAnswer::No);
        other.cmdDelete_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SchoolInfo")), 1);
        other.cmdDelete_Click();
        // The outer parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("Delete(Y/N)?"), QStringLiteral("Delete(Y/N)?")}));
        QCOMPARE(log.messages().first().title, QStringLiteral("School Information"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SchoolInfo")), 0);
        QVERIFY(other.fieldText(0).isEmpty());
        QVERIFY(!other.cmdEdit->isEnabled());
        QVERIFY(!other.cmdDelete->isEnabled());
    }

private:
    // The folder is deleted together with this member, so it has to live as long as the test
    // object.
    QTemporaryDir m_folder;
};

} // namespace tst_school_info

SCHOOL_TEST_MAIN(tst_school_info::SchoolInfoTest)
#include "tst_school_info.moc"
