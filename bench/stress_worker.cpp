/*
 * Plays one workstation: it opens the shared database and carries out randomly chosen record
 * operations until their count or the deadline is reached. An operation tells its begin, runs its
 * save through attempt, which gives back a failure text or nothing, and then tells its outcome,
 * preceded by the facts of a save that went through. Students admitted here are kept in m_own,
 * from which edit and renumber draw. promote and certify work on lists read from the database
 * instead, so they also meet the students of other workstations.
 */
#include "stress_worker.h"

#include "stress_attempt.h"
#include "stress_later_worker.h"
#include "stress_options.h"
#include "stress_report.h"
#include "stress_school.h"

#include "platform/db/database.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "students/class_roll.h"
#include "students/student_class.h"
#include "students/student_record.h"
#include "students/transfer_certificates.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace stress {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

// Reads the first name, where fillNewStudent puts the token. For a student of the generated school
// it gives whatever first name that row has.
QString tokenOf(const QString& number)
{
    return database().scalar(QStringLiteral("SELECT sfirstname FROM Students WHERE sAdmnNo = ?"), {number}).toString();
}

// Whether a student other than `own` holds the number by value.
bool heldByAnother(const QString& number, const QString& own = QString())
{
    // Asked after a failed save, to tell a collision from a real failure. Holders {80005} with own
    // 80005 give false; {80005, 080005} with the same own give true. A lookup that fails itself
    // gives false, so the operation then counts as failed, not as refused.
    try {
        const QStringList holders = students::matchingAdmissionNumbers(database(), number);
        return !holders.isEmpty() && holders != QStringList{own};
    } catch (const std::exception&) {
        return false;
    }
}

// The token never changes after admission; the number is replaced after each renumbering that
// succeeds.
struct OwnStudent {
    QString token;
    QString number;
};

class Workstation {
public:
    // Only a reference to the options is kept, so they must outlive the object. Members are
    // initialised in the order of their declaration, so m_random has to stay declared before
    // m_later, which is built from it.
    explicit Workstation(const Options& options) : m_options(options), m_random(options.seed), m_later(options, m_random) {}

    void run()
    {
        using Step = std::function<void()>;
        struct Weighted {
            int weight;
            Step step;
        };
        // Weights are relative shares, not percentages. These six add up to 60 and the later steps
        // are added on top.
        std::vector<Weighted> steps{{15, [this] { admitAutomatic(); }}, {15, [this] { admitTyped(); }},
                                    {9, [this] { edit(); }},            {6, [this] { renumber(); }},
                                    {6, [this] { promote(); }},         {9, [this] { certify(); }}};
        for (const LaterStep& later : m_later.steps())
            steps.push_back({later.weight, later.run});
        int total = 0;
        for (const Weighted& entry : steps)
            total += entry.weight;
        for (int done = 0; done < m_options.operations; ++done) {
            // Checked between operations, so one that has begun is finished even when the deadline
            // passes meanwhile.
            if (QDateTime::currentMSecsSinceEpoch() > m_options.deadlineMsecs)
                return;
            // Walks the list, taking off each weight passed. A pick of 32 becomes 17 after the
            // automatic admissions and 2 after the typed ones, which is below 9, so it is an edit.
            int pick = int(m_random.bounded(total));
            for (const Weighted& entry : steps) {
                if (pick < entry.weight) {
                    entry.step();
                    break;
                }
                pick -= entry.weight;
            }
        }
    }

private:
    std::optional<QString> attempt(const QString& operation, const std::function<void()>& save)
    {
        // The qualifier is needed: this member hides the namespace function of the same name, and
        // a plain call would call itself for ever.
        return stress::attempt(operation, save);
    }

    students::ClassPlacement randomPlacement()
    {
        // The upper bound is exclusive, so classes 1 to 5 come up. The same draw in promote leaves
        // class 6 as the highest target for fromClass + 1.
        return {int(m_random.bounded(1, kClasses)), kDivisions.at(m_random.bounded(int(kDivisions.size()))), 0};
    }

    // A number of the shared space, written with up to three leading zeros,
    // so that 70001 and 0070001 come up at different workstations.
    QString sharedNumber(int base, int size)
    {
        // With base 70000 and size 50 the draw gives 70001 to 70050. The second draw gives 0 to 3
        // zeros in front.
        const QString number = QString::number(base + 1 + int(m_random.bounded(size)));
        return QString(int(m_random.bounded(4)), QLatin1Char('0')) + number;
    }

    OwnStudent* ownStudent()
    {
        // The pointer goes into m_own and holds only until the next append, so a caller must not
        // admit a student while using it.
        return m_own.isEmpty() ? nullptr : &m_own[m_random.bounded(int(m_own.size()))];
    }

    void admitAutomatic() { admitWith(QStringLiteral("admit-automatic"), QString()); }

    void admitTyped()
    {
        admitWith(QStringLiteral("admit-typed"), sharedNumber(kTypedBase, m_options.typedNumbers));
    }

    void admitWith(const QString& operation, const QString& typed)
    {
        // The counter goes up for failed admissions too, so no token is used twice by a worker.
        // Worker 3's seventh admission is W3N7.
        const QString token = QStringLiteral("W%1N%2").arg(m_options.workerId).arg(++m_admissions);
        tellBegin(operation, token);
        const students::ClassPlacement placement = randomPlacement();
        QString stored;
        QElapsedTimer clock;
        // The time covers filling the record and the whole save, with any repeats inside admit. It
        // is told in microseconds, and only for saves that went through.
        clock.start();
        const auto failure = attempt(operation, [&] {
            students::Student student;
            fillNewStudent(student, token);
            stored = admit(student, typed, placement);
        });
        if (!failure) {
            tellTook(QStringLiteral("admit"), clock.nsecsElapsed() / 1000);
            m_own.append({token, stored});
            tellFact({QStringLiteral("admitted"), token, stored});
            tellOutcome(operation, Outcome::Saved);
        } else if (!typed.isEmpty() && heldByAnother(typed)) {
            // A typed number that somebody holds is an expected collision. An automatic number is
            // never counted as refused, since nobody chose it.
            tellOutcome(operation, Outcome::Refused, *failure);
        } else {
            tellOutcome(operation, Outcome::Failed, *failure);
        }
    }

    void edit()
    {
        // Until this worker has admitted a student there is nothing to edit, so the turn is spent
        // on an admission.
        OwnStudent* own = ownStudent();
        if (!own)
            return admitAutomatic();
        const QString operation = QStringLiteral("edit");
        tellBegin(operation, own->token);
        // Each edit writes a value of its own, such as P3-12 for worker 3's twelfth, so the told
        // fact names exactly one edit.
        const QString phone = QStringLiteral("P%1-%2").arg(m_options.workerId).arg(++m_edits);
        const auto failure = attempt(operation, [&] {
            students::Student student;
            // The row is loaded first, so updateRow writes the student's other fields back along
            // with the new phone.
            if (student.FindStudent(modMain::gcnMain(), own->number).isError())
                throw db::DbError::other(QStringLiteral("The student is not found."));
            student.Phone = phone;
            student.updateRow(modMain::gcnMain(), own->number);
        });
        if (failure)
            return tellOutcome(operation, Outcome::Failed, *failure);
        tellFact({QStringLiteral("edited"), own->token, phone});
        tellOutcome(operation, Outcome::Saved);
    }

    void renumber()
    {
        OwnStudent* own = ownStudent();
        if (!own)
            return admitAutomatic();
        const QString operation = QStringLiteral("renumber");
        tellBegin(operation, own->token);
        const QString target = sharedNumber(kRenumberBase, m_options.renumberings);
        const auto failure =
            attempt(operation, [&] { students::renameAdmissionNumber(database(), own->number, target); });
        // own->number is still the old number here. A target that only this student holds, written
        // with other zeros, therefore counts as failed rather than refused.
        if (failure)
            return tellOutcome(operation, heldByAnother(target, own->number) ? Outcome::Refused : Outcome::Failed,
                               *failure);
        // Changed only after success; later edits look the student up by this number.
        own->number = target;
        tellFact({QStringLiteral("renumbered"), own->token, target});
        tellOutcome(operation, Outcome::Saved);
    }

    void promote()
    {
        const QString operation = QStringLiteral("promote");
        tellBegin(operation, QString());
        const int fromClass = int(m_random.bounded(1, kClasses));
        const QString division = kDivisions.at(m_random.bounded(int(kDivisions.size())));
        // The promotion window lists the class first; the save may come after another workstation's.
        const db::BoundQuery list = students::promotableStudentsQuery(modMain::gcnMain(), fromClass, division, kYear);
        // The list names each student as the window shows them.
        QStringList names;
        QStringList listed;
        for (const QVariantList& row : database().readAll(list.sql, list.params).rows) {
            names << row.value(0).toString();
            listed << row.value(1).toString();
        }
        if (listed.isEmpty())
            return tellOutcome(operation, Outcome::Idle);
        QStringList facts;
        const auto failure = attempt(operation, [&] {
            // Another workstation may have promoted some of the listed students since, so facts
            // are taken from the numbers reported as done, not from the list.
            const QStringList promoted = students::StudentClass(database())
                                             .promote(listed, kYear, fromClass, division, fromClass + 1, division)
                                             .done;
            // names and listed run in parallel, so the position of a number gives its name. Facts
            // are laid flat as name, number, name, number.
            for (const QString& number : promoted)
                facts << names.value(listed.indexOf(number)) << number;
        });
        if (failure)
            return tellOutcome(operation, Outcome::Failed, *failure);
        // Told only once the save has returned without failure, two entries at a time.
        for (qsizetype i = 0; i + 1 < facts.size(); i += 2)
            tellFact({QStringLiteral("promoted"), facts.at(i), facts.at(i + 1), QString::number(fromClass + 1)});
        tellOutcome(operation, facts.isEmpty() ? Outcome::Idle : Outcome::Saved);
    }

    void certify()
    {
        const QString operation = QStringLiteral("certify");
        tellBegin(operation, QString());
        const int classId = int(m_random.bounded(1, kClasses));
        const QString division = kDivisions.at(m_random.bounded(int(kDivisions.size())));
        // The first students of the window's list, as another workstation sees them too.
        const db::BoundQuery pickList = students::leavingPickListQuery(modMain::gcnMain(), kYear, classId, division, true);
        QVector<students::CertificateRow> rows;
        // One to three students are asked for; a shorter list simply gives fewer.
        const int wanted = 1 + int(m_random.bounded(3));
        {
            QSqlQuery listed = database().exec(pickList.sql, pickList.params);
            while (rows.size() < wanted && listed.next())
                rows.append({listed.value(1).toString(), listed.value(0).toString(), true});
            // A list read only in part would keep its read open into the save.
            listed.finish();
        }
        if (rows.isEmpty())
            return tellOutcome(operation, Outcome::Idle);
        // The names the window's list shows, read before the save as the window reads them.
        QStringList tokens;
        for (const students::CertificateRow& row : std::as_const(rows))
            tokens << tokenOf(row.admnNo);
        QStringList facts;
        const auto failure = attempt(operation, [&] {
            const QVector<int> numbers = students::IssueTransferCertificates(
                database(), rows, classId, division, QDate::currentDate(), kYear);
            // The result is matched to rows by position. Rows without a number above zero yield no
            // fact, and if none has one the outcome is Idle.
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (numbers.at(i) > 0)
                    facts << tokens.at(i) << rows.at(i).admnNo << QString::number(numbers.at(i));
        });
        if (failure)
            return tellOutcome(operation, Outcome::Failed, *failure);
        for (qsizetype i = 0; i + 2 < facts.size(); i += 3)
            tellFact({QStringLiteral("certified"), facts.at(i), facts.at(i + 1), facts.at(i + 2)});
        tellOutcome(operation, facts.isEmpty() ? Outcome::Idle : Outcome::Saved);
    }

    const Options& m_options;
    QRandomGenerator m_random;
    LaterWork m_later;
    QVector<OwnStudent> m_own;
    int m_admissions = 0;
    int m_edits = 0;
};

} // namespace

int runWorker(const Options& options)
{
    // No record operation of the run asks the user anything; one that did would say so here.
    ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest& request) {
        // Goes to standard error because standard output carries what the worker tells of its
        // operations. Answering Ok keeps the process from waiting for a user.
        std::fprintf(stderr, "message box: %s\n", qPrintable(request.text));
        return ui::MsgAnswer::Ok;
    });
    try {
        openSchool(qEnvironmentVariable(kConnectionVariable), options.schema);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "worker %d cannot open the database: %s\n", options.workerId,
                     qPrintable(db::describe(error)));
        // Only a failed opening gives this code. Failed operations are told one by one and the
        // worker still ends with 0.
        return 2;
    }
    Workstation(options).run();
    return 0;
}

} // namespace stress
