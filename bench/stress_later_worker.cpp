#include "stress_later_worker.h"

#include "stress_attempt.h"
#include "stress_later_school.h"
#include "stress_options.h"
#include "stress_report.h"
#include "stress_school.h"

#include "assessment/grade_bands.h"
#include "assessment/levels.h"
#include "attendance/student_absent.h"
#include "academic/room_record.h"
#include "fees/invoice_generation.h"
#include "fees/invoice_save.h"
#include "kitchen/kitchen_consumption.h"
#include "library/catalogue.h"
#include "library/lending.h"
#include "library/returns.h"
#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_voucher.h"
#include "platform/db/recordset.h"
#include "report_cards/primary_mark_sheet.h"
#include "shell/mod_main.h"
#include "staff/directors_of_studies.h"
#include "stores/stock_floor.h"
#include "stock/opening_stock.h"
#include "stock/stock_issue.h"
#include "timetable/timetable_store.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <memory>

namespace stress {

namespace {

db::Database& databaseStressLaterWorker()
{
    return modMain::gcnMain();
}

QStringList columnStressLaterWorker(const QString& sql, const QVariantList& values = {})
{
    QStringList texts;
    QSqlQuery rows = databaseStressLaterWorker().exec(sql, values);
    while (rows.next())
        texts << rows.value(0).toString();
    return texts;
}

// A note of 1 to 3 of one of the items, dated in the month its stock comes in.
stock::IssueData takeOut(QRandomGenerator& random, const int (&items)[2], const QDate& from)
{
    stock::IssueData note;
    note.date = from.addDays(random.bounded(28));
    note.lines.append({items[random.bounded(2)], QString(), QString(), stores::Decimal::fromInt(1 + random.bounded(3))});
    return note;
}

} // namespace

LaterWork::LaterWork(const Options& options, QRandomGenerator& random) : m_options(options), m_random(random) {}

QVector<LaterStep> LaterWork::steps()
{
    QVector<LaterStep> steps{{8, [this] { issueToStaff(); }},       {8, [this] { consumeInKitchen(); }},
                             {6, [this] { savePurchaseInvoice(); }}, {4, [this] { pressCreateVoucher(); }},
                             {2, [this] { runTermInvoices(); }},     {6, [this] { saveTimetable(); }},
                             {5, [this] { addCodeName(); }},         {6, [this] { lendOrReturn(); }},
                             {4, [this] { lendAtIssueDesk(); }},
                             {2, [this] { replaceTitle(); }},        {3, [this] { saveAttendanceMonth(); }},
                             {3, [this] { saveMarkSheet(); }},       {4, [this] { setOpeningStock(); }},
                             {6, [this] { moveParticular(); }},      {4, [this] { levelOrItsUse(); }}};
    return steps;
}

// A save of stock or of a particular's place: saved, or refused with the
// program's own message when it would leave a stock below zero on some day
// ("Insufficient stock to Transfer. Item cannot transfer!" for a note taking
// out more than there is) or move a particular out of a place where it does
// not stand (the user asked for what is not there).
bool LaterWork::saveOrRefuse(const QString& operation, const std::function<void()>& save)
{
    tellBegin(operation, QString());
    bool refused = false;
    const auto failure = attempt(operation, [&] {
        try {
            save();
        } catch (const stock::InsufficientStock&) {
            refused = true;
        } catch (const stock::OpeningStockRefused&) {
            refused = true;
        } catch (const stock::ParticularNotThere&) {
            refused = true;
        }
    });
    tellOutcome(operation, failure ? Outcome::Failed : refused ? Outcome::Refused : Outcome::Saved, failure.value_or(QString()));
    return !failure && !refused;
}

// A note taking stock out, or now and then the workstation's latest note
// edited to take out another quantity: a save under a number given before,
// which no numbering keeps apart from the others, so that only the item lock
// keeps the stock from going below zero.
void LaterWork::takeStockOut(const QString& operation, std::optional<stock::IssueData>& latest, stock::IssueData note,
                             const std::function<int(const stock::IssueData&)>& save)
{
    if (latest && m_random.bounded(3) == 0) {
        note = *latest;
        note.lines.first().qty = stores::Decimal::fromInt(1 + m_random.bounded(4));
        if (saveOrRefuse(operation + QStringLiteral("-edit"), [&] { save(note); }))
            latest = note;
        return;
    }
    int number = 0;
    if (saveOrRefuse(operation, [&] { number = save(note); })) {
        note.number = number;
        latest = note;
    }
}

void LaterWork::issueToStaff()
{
    stock::IssueData issue = takeOut(m_random, later::kIssuedItems, later::kStockFrom);
    issue.staffId = QString::number(1 + m_random.bounded(later::kNamedStaff));
    takeStockOut(QStringLiteral("issue-stock"), m_lastIssue, issue,
                 [](const stock::IssueData& note) { return stock::StockIssue::save(databaseStressLaterWorker(), note); });
}

void LaterWork::consumeInKitchen()
{
    takeStockOut(QStringLiteral("consume-kitchen"), m_lastConsumption, takeOut(m_random, later::kKitchenItems, later::kKitchenFrom),
                 [](const kitchen::ConsumptionData& note) {
                     return kitchen::KitchenConsumption::save(databaseStressLaterWorker(), note);
                 });
}

// The opening stock of an issued item set anew, as the opening stock window's
// Update does for one changed row, while issues take the item out.
void LaterWork::setOpeningStock()
{
    const int item = later::kIssuedItems[m_random.bounded(2)];
    const stores::Decimal quantity = stores::Decimal::fromInt(m_random.bounded(6));
    saveOrRefuse(QStringLiteral("opening-stock"),
                 [&] { stock::OpeningStock::save(databaseStressLaterWorker(), {{item, quantity}}); });
}

// A particular moved to another place, from where the transfer window finds
// it (the place of its latest move, whatever its date), while other
// workstations move it too: mostly on the month's last day, where two
// workstations meet, else on an earlier day, where later moves stand. Now and
// then the workstation's latest note is edited instead, to send its
// particular elsewhere: a save under a number given before, which no
// numbering keeps apart from the others.
void LaterWork::moveParticular()
{
    const int step = 1 + m_random.bounded(later::kPlaces - 1);
    auto otherPlace = [step](int place) { return (place - 1 + step) % later::kPlaces + 1; };
    if (m_lastMove && m_random.bounded(3) == 0) {
        stock::ParticularNoteData edited = *m_lastMove;
        stock::ParticularLine& line = edited.lines.first();
        for (int place = 1; place <= later::kPlaces; ++place)
            if (place != line.fromLoc && place != m_lastMove->lines.first().toLoc)
                line.toLoc = place;
        saveOrRefuse(QStringLiteral("particular-edit"), [&] {
            stock::ParticularNote::save(databaseStressLaterWorker(), edited);
            m_lastMove = edited;
        });
        return;
    }
    const int particular = 1 + m_random.bounded(later::kParticulars);
    const QDate day = later::kStockFrom.addDays(m_random.bounded(4) == 0 ? m_random.bounded(27) : 27);
    saveOrRefuse(QStringLiteral("particular-move"), [&] {
        const auto found = stock::ParticularNote::FindParticular(databaseStressLaterWorker(), particular, {});
        if (!found)
            throw db::DbError::other(QStringLiteral("particular %1 not found").arg(particular));
        stock::ParticularNoteData note{
            0, day, QString(), {{particular, {}, {}, found->locationCode, {}, otherPlace(found->locationCode), {}}}};
        note.number = stock::ParticularNote::save(databaseStressLaterWorker(), note);
        m_lastMove = note;
    });
}

// A level added, or the oldest level nothing names yet deleted while other
// workstations save a director of studies or grade bands for it, as the
// levels, directors and grade band windows do: either the deletion is refused
// (the level is in use) or the save (the level was deleted meanwhile).
void LaterWork::levelOrItsUse()
{
    const QString operation = QStringLiteral("level");
    // The workstations' level work begins on the same twentieths of a second,
    // so that a deletion and a save naming the level meet.
    QThread::msleep(ulong(50 - QDateTime::currentMSecsSinceEpoch() % 50));
    tellBegin(operation, QString());
    const int free = databaseStressLaterWorker()
                         .scalar(QStringLiteral("SELECT min(nLevelID) FROM Levels l WHERE NOT EXISTS"
                                                " (SELECT 1 FROM DirectorOfStudies d WHERE d.nLevelID = l.nLevelID)"
                                                " AND NOT EXISTS (SELECT 1 FROM ExamGrade g WHERE g.nLevelID = l.nLevelID)"))
                         .toInt();
    const int choice = free == 0 ? 0 : int(m_random.bounded(4));
    const QString name = QStringLiteral("LEVEL W%1-%2").arg(m_options.workerId).arg(++m_levels);
    bool refused = false;
    const auto failure = attempt(operation, [&] {
        refused = false;
        if (choice == 0) {
            // The number the window shows on Add, which another workstation may take meanwhile.
            const int shown =
                databaseStressLaterWorker().scalar(QStringLiteral("SELECT COALESCE(max(nLevelID), 0) + 1 FROM Levels")).toInt();
            assessment::clsLevels levels(modMain::gcnMain());
            levels.AddNew();
            db::Recordset* rows = levels.GetDataMember(QStringLiteral("Primary"));
            rows->setValue(QStringLiteral("nLevelID"), shown);
            rows->setValue(QStringLiteral("vLevelName"), name);
            refused = !levels.Update();
            return;
        }
        if (choice == 1) {
            assessment::clsLevels levels(modMain::gcnMain());
            db::Recordset* rows = levels.GetDataMember(QStringLiteral("Primary"));
            rows->moveFirst();
            while (!rows->eof() && rows->value(QStringLiteral("nLevelID")).toInt() != free)
                rows->moveNext();
            // Gone meanwhile, or the last row, whose deletion beeps as it moves back (a
            // workstation of the run has no sound): nothing to delete.
            if (rows->eof() || rows->absolutePosition() == rows->recordCount()) {
                refused = true;
                return;
            }
            refused = !levels.Delete();
            return;
        }
        try {
            if (choice == 2)
                staff::DirectorOfStudies::SaveDirector(databaseStressLaterWorker(), free,
                                                       later::directorOf(m_options.workerId), kYear);
            else
                assessment::GradeBands::Replace(databaseStressLaterWorker(), free, {{100, 50, QStringLiteral("A"), name, name}});
        } catch (const db::DbError& error) {
            // The window's own words when the level was deleted meanwhile.
            if (!QString::fromUtf8(error.what()).startsWith(QStringLiteral("The level has been deleted meanwhile")))
                throw;
            refused = true;
        }
    });
    tellOutcome(operation, failure ? Outcome::Failed : refused ? Outcome::Refused : Outcome::Saved,
                failure.value_or(QString()));
}

// A new purchase invoice saved and posted as the purchase window's Save does.
void LaterWork::savePurchaseInvoice()
{
    const QString operation = QStringLiteral("purchase-save");
    tellBegin(operation, QString());
    purchasing::PurchaseInvoiceData invoice;
    invoice.billNo = QStringLiteral("W%1").arg(m_options.workerId);
    invoice.billDate = invoice.invoiceDate = later::kStockFrom.addDays(m_random.bounded(28));
    invoice.vendorId = later::kVendor;
    // Now and then the issued items too, so that their stock rises again from the invoice's date.
    const int item = m_random.bounded(3) == 0 ? later::kIssuedItems[m_random.bounded(2)] : later::kBoughtItem;
    invoice.lines = {{item, {}, {}, stores::Decimal::fromInt(1 + m_random.bounded(5)), {},
                      platform::Money::fromCents(100), {}, {}, {}}};
    QString reason;
    const auto failure = attempt(operation, [&] {
        const int number = purchasing::PurchaseInvoice::save(databaseStressLaterWorker(), invoice);
        accounts::AccountsLink link(databaseStressLaterWorker());
        const auto posted = purchasing::PurchaseVoucher::post(databaseStressLaterWorker(), link, later::kLocation, number,
                                                              purchasing::PurchaseVoucher::Posting::ReplaceAfterSave);
        reason = posted.posted ? QString() : posted.reason;
    });
    if (!failure && !reason.isEmpty())
        return tellOutcome(operation, Outcome::Failed, reason);
    tellOutcome(operation, failure ? Outcome::Failed : Outcome::Saved, failure.value_or(QString()));
}

// Create Voucher pressed twice on one of the latest invoices, which another
// workstation may be saving and posting at the same moment: the invoice keeps
// one voucher and a press that comes second posts nothing ("Voucher already passed").
void LaterWork::pressCreateVoucher()
{
    const QString operation = QStringLiteral("create-voucher");
    tellBegin(operation, QString());
    const QStringList latest = columnStressLaterWorker(QStringLiteral("SELECT InvoiceNo FROM Purchase ORDER BY InvoiceNo DESC LIMIT 3"));
    if (latest.isEmpty())
        return tellOutcome(operation, Outcome::Idle);
    const int number = latest.at(m_random.bounded(int(latest.size()))).toInt();
    bool posted = false;
    QString reason;
    const auto failure = attempt(operation, [&] {
        accounts::AccountsLink link(databaseStressLaterWorker());
        for (int press = 0; press < 2; ++press) {
            const auto outcome = purchasing::PurchaseVoucher::post(databaseStressLaterWorker(), link, later::kLocation, number);
            posted = posted || outcome.posted;
            if (!outcome.posted && !outcome.alreadyPassed)
                reason = outcome.reason;
        }
    });
    if (failure || !reason.isEmpty())
        return tellOutcome(operation, Outcome::Failed, failure.value_or(reason));
    tellOutcome(operation, posted ? Outcome::Saved : Outcome::Refused);
}

// A term's invoices of the whole school, prepared and saved under this
// workstation's own invoice date: the first run of a term is saved, every
// later one refused because the term's parents are billed already.
void LaterWork::runTermInvoices()
{
    const QString operation = QStringLiteral("term-invoices");
    tellBegin(operation, QString());
    const int year = later::latestYear(databaseStressLaterWorker());
    const QDate start = later::firstDayOf(databaseStressLaterWorker(), year);
    fees::InvoiceRunChoice choice;
    choice.invoiceYear = year;
    choice.term = later::kTerms.at(m_random.bounded(int(later::kTerms.size())));
    choice.invoiceDate = start.addDays(30 + m_options.workerId);
    choice.mode = QStringLiteral("PCBE");
    fees::InvoiceSaveResult::Outcome outcome = fees::InvoiceSaveResult::Outcome::Saved;
    const auto failure = attempt(operation, [&] {
        fees::InvoiceGeneration(databaseStressLaterWorker()).Retrieve(choice);
        outcome = fees::SaveInvoices(databaseStressLaterWorker(), later::kLocation, choice.invoiceDate.addMonths(1), choice.invoiceDate).outcome;
    });
    using Result = fees::InvoiceSaveResult::Outcome;
    if (failure)
        return tellOutcome(operation, Outcome::Failed, *failure);
    if (outcome == Result::TermAlreadySaved || outcome == Result::AlreadySaved)
        return tellOutcome(operation, Outcome::Refused);
    tellOutcome(operation, outcome == Result::Saved ? Outcome::Saved : Outcome::Failed,
                QStringLiteral("invoice run not saved (%1)").arg(int(outcome)));
}

// The week of one of three classes, its lesson in a column of the
// workstation's choosing: two workstations save the same class or others.
void LaterWork::saveTimetable()
{
    const QString operation = QStringLiteral("timetable");
    tellBegin(operation, QString());
    const int classId = 1 + int(m_random.bounded(3));
    const QString division = kDivisions.at(m_random.bounded(int(kDivisions.size())));
    const int columnStressLaterWorker = 4 + int(m_random.bounded(6));
    QVector<timetable::StoredDayRow> rows;
    const QStringList days{"MON", "TUE", "WED", "THU", "FRI"};
    for (int day = 0; day < days.size(); ++day)
        rows << timetable::StoredDayRow{2 + day, classId, division, days[day],
                                        {timetable::StoredEntry{columnStressLaterWorker, later::kLessonSubject, QString(),
                                                                QString::number(1 + m_random.bounded(later::kNamedStaff))}}};
    // Asked about a teacher in two places at once, the office saves anyway.
    const auto failure = attempt(operation, [&] {
        timetable::saveTimetables(databaseStressLaterWorker(), {classId}, rows,
                                  [](const QVector<timetable::TeacherClash>&) { return true; });
    });
    tellOutcome(operation, failure ? Outcome::Failed : Outcome::Saved, failure.value_or(QString()));
}

// A name of a small shared space, typed in another case or with blanks at
// another workstation, added as the code-table windows add one: refused with
// the window's duplicate message when another row holds it.
void LaterWork::addCodeName()
{
    const QString operation = QStringLiteral("code-name");
    tellBegin(operation, QString());
    // The workstations add the same new name within the same quarter of a second.
    const qint64 moment = QDateTime::currentMSecsSinceEpoch() / 250;
    const int table = int(moment % 4);
    const auto record = [&]() -> std::unique_ptr<records::CodeTableRecord> {
        switch (table) {
        case 0:
            return std::make_unique<library::GridCodeRecord>(databaseStressLaterWorker(), library::authorSettings());
        case 1:
            return std::make_unique<library::GridCodeRecord>(databaseStressLaterWorker(), library::publisherSettings());
        case 2:
            return std::make_unique<library::GridCodeRecord>(databaseStressLaterWorker(), library::bookCategorySettings());
        default:
            return std::make_unique<academic::Rooms>();
        }
    }();
    QString name = QStringLiteral("Name %1").arg(moment % 100000);
    if (m_random.bounded(2))
        name = name.toUpper() + QLatin1Char(' ');
    const QString nameColumn = record->columns().nameColumn;
    bool refused = false;
    const auto failure = attempt(operation, [&] {
        if (record->valueInUse(nameColumn, name.trimmed())) {
            refused = true;
            return;
        }
        record->setName(name);
        if (table == 3)
            record->setField(QStringLiteral("vshortname"), QString::number(moment % 100000));
        const records::RecordResult result = record->insertRecord();
        // Stored meanwhile by another workstation: the window's own duplicate message.
        if (!result.takenColumn().isEmpty()) {
            refused = true;
            return;
        }
        if (result.isError())
            throw std::runtime_error("the insert was refused");
    });
    if (failure && record->valueInUse(nameColumn, name.trimmed()))
        return tellOutcome(operation, Outcome::Failed, QStringLiteral("name taken meanwhile: ") + *failure);
    tellOutcome(operation, failure ? Outcome::Failed : refused ? Outcome::Refused : Outcome::Saved, failure.value_or(QString()));
}

// A copy of a title lent to a student, or a loan returned.
void LaterWork::lendOrReturn()
{
    const QDate today = QDate::currentDate();
    if (m_random.bounded(5) < 3) {
        const QString operation = QStringLiteral("lend");
        tellBegin(operation, QString());
        const QStringList copies = columnStressLaterWorker(QStringLiteral("SELECT b.naceno FROM BooksInfo b WHERE b.nstatus = 1 AND "
                                                         "b.ntitleid = (SELECT min(ntitleid) FROM Titles WHERE ntitleid >= ?)"),
                                          // Half the loans are of the oldest title, the one deleted next.
                                          {m_random.bounded(2) ? 0 : 1 + int(m_random.bounded(qMax(1, m_titles + later::kTitles)))});
        if (copies.isEmpty())
            return tellOutcome(operation, Outcome::Idle);
        return lendToAnchor(operation, {copies.first()});
    }
    const QString operation = QStringLiteral("return");
    tellBegin(operation, QString());
    // Each open loan as its number, a bar and its copy, as the desk lists it.
    const QStringList open = columnStressLaterWorker(QStringLiteral(
        "SELECT CAST(nloanid AS VARCHAR(12)) || '|' || naceno FROM IssueBook WHERE cstatus = 'I' ORDER BY naceno"));
    if (open.isEmpty())
        return tellOutcome(operation, Outcome::Idle);
    const QString loan = open.at(m_random.bounded(int(open.size())));
    int returned = 0;
    const auto failure = attempt(operation, [&] {
        returned = library::BookReturn::SaveCheckIn(
            databaseStressLaterWorker(),
            {{loan.section(QLatin1Char('|'), 0, 0).toInt(), loan.section(QLatin1Char('|'), 1), kAnchorNumber,
              platform::Money()}},
            today);
    });
    tellOutcome(operation, failure ? Outcome::Failed : returned > 0 ? Outcome::Saved : Outcome::Idle,
                failure.value_or(QString()));
}

// An issue desk lending one to three copies at once to the student every
// desk lends to, so that desks meet at the book limit.
void LaterWork::lendAtIssueDesk()
{
    const QString operation = QStringLiteral("issue-desk");
    tellBegin(operation, QString());
    QStringList copies =
        columnStressLaterWorker(QStringLiteral("SELECT naceno FROM BooksInfo WHERE nstatus = 1 ORDER BY naceno"));
    if (copies.isEmpty())
        return tellOutcome(operation, Outcome::Idle);
    const int wanted = 1 + int(m_random.bounded(3));
    QStringList chosen;
    while (chosen.size() < wanted && !copies.isEmpty())
        chosen << copies.takeAt(m_random.bounded(int(copies.size())));
    lendToAnchor(operation, chosen);
}

// The copies lent to the student every desk lends to. Refused when the
// student would pass the book limit, or when every copy was lent or deleted
// meanwhile elsewhere (the window names those left out).
void LaterWork::lendToAnchor(const QString& operation, const QStringList& copies)
{
    const QDate today = QDate::currentDate();
    library::BookIssue::LendResult result;
    bool overLimit = false;
    const auto failure = attempt(operation, [&] {
        try {
            result = library::BookIssue::SaveRec(databaseStressLaterWorker(), kAnchorNumber, today, today.addDays(14), copies);
        } catch (const library::BookLimitReached&) {
            overLimit = true;
        }
    });
    if (failure)
        return tellOutcome(operation, Outcome::Failed, *failure);
    tellOutcome(operation, overLimit || result.lent.isEmpty() ? Outcome::Refused : Outcome::Saved);
}

// The oldest title deleted (refused while a copy is out) and a new one catalogued with
// three copies, so that lending goes on.
void LaterWork::replaceTitle()
{
    const QString operation = QStringLiteral("replace-title");
    tellBegin(operation, QString());
    const QStringList titles = columnStressLaterWorker(QStringLiteral("SELECT ntitleid FROM Titles ORDER BY ntitleid"));
    bool refused = false;
    const auto failure = attempt(operation, [&] {
        if (!titles.isEmpty()) {
            library::Title title(databaseStressLaterWorker());
            if (title.FindTitle(titles.first().toInt())) {
                try {
                    title.DeleteRecord();
                } catch (const library::CatalogueError&) {
                    refused = true; // a copy is on loan: the window says so
                }
            }
        }
        library::Title added(databaseStressLaterWorker());
        added.TitleText = QStringLiteral("TITLE W%1-%2").arg(m_options.workerId).arg(++m_titles);
        // As the window saves a title: a category and a publisher of the lists chosen.
        added.Category = 1;
        added.Publisher = 1;
        // A copy's accession number is the code and its number, and no code may
        // begin another title's accession numbers: the X keeps "W1N1" and its
        // copy "W1N11" apart from the code of title 11.
        try {
            const QString code = QStringLiteral("W%1N%2X").arg(m_options.workerId).arg(m_titles);
            added.InsertRecord(code, library::CopyGrid(databaseStressLaterWorker(), code, {}, later::kCopies),
                               later::kCopies);
        } catch (const library::TitleTaken&) {
            refused = true; // the window's own message
        }
    });
    tellOutcome(operation, failure ? Outcome::Failed : refused ? Outcome::Refused : Outcome::Saved, failure.value_or(QString()));
}

// A month of a class division's attendance sheet saved: two workstations
// saving the same month both succeed, the last one's days standing.
void LaterWork::saveAttendanceMonth()
{
    const QString operation = QStringLiteral("attendance-month");
    tellBegin(operation, QString());
    const int year = later::latestYear(databaseStressLaterWorker());
    const QDate start = later::firstDayOf(databaseStressLaterWorker(), year);
    attendance::MonthSheet sheet;
    sheet.yearId = year;
    sheet.termId = 1;
    sheet.classId = 1 + int(m_random.bounded(2));
    sheet.division = kDivisions.first();
    const QDate month = start.addMonths(int(m_random.bounded(3)));
    sheet.calendarYear = month.year();
    sheet.month = month.month();
    for (const attendance::SheetStudent& student :
         attendance::sheetStudents(databaseStressLaterWorker(), year, sheet.classId, sheet.division)) {
        QHash<int, QChar> days;
        for (int day = 1; day <= 20; ++day)
            days.insert(day, m_random.bounded(10) == 0 ? QLatin1Char('A') : QLatin1Char('P'));
        sheet.students.append({student.admnNo, days});
    }
    if (sheet.students.isEmpty())
        return tellOutcome(operation, Outcome::Idle);
    const auto failure = attempt(operation, [&] { attendance::saveMonth(databaseStressLaterWorker(), sheet, QDate::currentDate()); });
    tellOutcome(operation, failure ? Outcome::Failed : Outcome::Saved, failure.value_or(QString()));
}

// A student's primary mark sheet of the first term saved, the same student's
// at two workstations now and then: both saves succeed, the last one's sheet standing.
void LaterWork::saveMarkSheet()
{
    const QString operation = QStringLiteral("mark-sheet");
    tellBegin(operation, QString());
    const int year = later::latestYear(databaseStressLaterWorker());
    report_cards::ReportCardKey key{1, kDivisions.first(), 1, QString(), 1, year};
    const QStringList roll = columnStressLaterWorker(QStringLiteral("SELECT sadmnno FROM StudentClass WHERE nYearID = ? AND nclassid = ? "
                                                   "AND cdivisionid = ? ORDER BY sadmnno LIMIT 4"),
                                    {year, key.classId, key.division});
    if (roll.isEmpty())
        return tellOutcome(operation, Outcome::Idle);
    key.admnNo = roll.at(m_random.bounded(int(roll.size())));
    report_cards::PrimarySheetTexts texts;
    texts.generalComments = QStringLiteral("W%1").arg(m_options.workerId);
    const auto failure = attempt(operation, [&] {
        const QVector<report_cards::PrimarySheetRow> rows = report_cards::newPrimarySheetRows(databaseStressLaterWorker(), key);
        report_cards::savePrimarySheet(databaseStressLaterWorker(), key, false, texts, rows);
    });
    tellOutcome(operation, failure ? Outcome::Failed : Outcome::Saved, failure.value_or(QString()));
}

} // namespace stress
