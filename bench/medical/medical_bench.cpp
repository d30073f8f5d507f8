// The medical record on a large school: code tables of a few dozen rows each
// and a medical record with lists and medication for every student on the roll.
#include "statement_count.h"
#include "quiet_messages.h"
#include "school_data.h"

#include "medical/check_list.h"
#include "medical/medical_record.h"
#include "medical/medical_record_window.h"
#include "medical/medical_report_window.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "shell/mod_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

QString g_student;

// The school signed in to its latest year, its report files read from the
// checkout, with forty entries in each medical list and a record for every
// student on the roll.
void openMedical()
{
    bench::openSchoolForReports();
    db::Database& database = modMain::gcnMain();
    g_student = database.scalar(QStringLiteral("SELECT min(sadmnno) FROM StudentClass WHERE nYearID = ?"),
                                {modMain::gnYearId}).toString();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Diseases")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    for (int i = 1; i <= 40; ++i) {
        database.exec(QStringLiteral("INSERT INTO Diseases (nDiseaseId, tDescription, nFlag) VALUES (?, ?, ?)"),
                      {i, QStringLiteral("DISEASE %1").arg(i), i % 2});
        database.exec(QStringLiteral("INSERT INTO Medicines (nMedId, tDescription, nDiseaseId) VALUES (?, ?, ?)"),
                      {i, QStringLiteral("MEDICINE %1").arg(i), i});
        database.exec(QStringLiteral("INSERT INTO Vaccination (nVaccId, tDescription) VALUES (?, ?)"),
                      {i, QStringLiteral("VACCINE %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO AllergicReactions (nReactionId, tDescription, nFlag) VALUES (?, ?, ?)"),
                      {i, QStringLiteral("REACTION %1").arg(i), 1 + i % 3});
        database.exec(QStringLiteral("INSERT INTO Deformity (PHId, tDescription) VALUES (?, ?)"),
                      {i, QStringLiteral("DEFORMITY %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO InsuranceCompany (nCompanyId, tName, tAddr, tPhone) VALUES (?, ?, '', '')"),
                      {i, QStringLiteral("COMPANY %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO Hospital (nHospitalId, tName, tAddr, tPhone) VALUES (?, ?, '', '')"),
                      {i, QStringLiteral("HOSPITAL %1").arg(i)});
    }
    const QStringList roll = bench::yearRoll(database, modMain::gnYearId);
    medical::MedicalRecord record(database);
    for (int i = 0; i < roll.size(); ++i) {
        medical::MedicalRecordData data;
        data.details.doctorName = QStringLiteral("DR. %1").arg(i % 30);
        data.details.height = QStringLiteral("140");
        data.details.medicalExam = true;
        data.details.medicalExamDetails = QStringLiteral("June");
        data.details.insurance = true;
        data.links[medical::LinkTable::Diseases] = {1 + i % 40, 1 + (i + 1) % 40};
        data.links[medical::LinkTable::Vaccination] = {1 + i % 40, 1 + (i + 3) % 40, 1 + (i + 9) % 40};
        data.links[medical::LinkTable::Allergy] = {1 + i % 40};
        data.links[medical::LinkTable::Deformity] = {1 + i % 40};
        data.links[medical::LinkTable::Insurance] = {1 + i % 40};
        data.links[medical::LinkTable::Hospital] = {1 + i % 40};
        data.medication = {{1 + i % 40, 1 + i % 40, {}, {}}};
        record.save(roll.at(i), data);
    }
    transaction.commit();
    db::gatherStatistics(database);
}

} // namespace

// Opening the medical record window: its six lists filled and the window cleared.
static void BM_MedicalRecordOpen(benchmark::State& state)
{
    openMedical();
    bench::QuietMessages quiet;
    for (auto _ : state) {
        medical::frmMedicalRecord window;
        benchmark::DoNotOptimize(window.lstDisease->count());
    }
}
BENCHMARK(BM_MedicalRecordOpen)->Unit(benchmark::kMillisecond);

// Looking a student up and showing the whole record.
static void BM_MedicalRecordLookUp(benchmark::State& state)
{
    openMedical();
    bench::QuietMessages quiet;
    medical::frmMedicalRecord window;
    window.txtAdmnNo->setText(g_student);
    for (auto _ : state) {
        window.LookUp();
        benchmark::DoNotOptimize(window.txtName->text());
    }
    if (window.shownAdmissionNumber().isEmpty())
        state.SkipWithError("no student shown");
}
BENCHMARK(BM_MedicalRecordLookUp)->Unit(benchmark::kMillisecond);

// Saving a full record: every row of the student replaced in one transaction.
static void BM_MedicalRecordSave(benchmark::State& state)
{
    openMedical();
    bench::QuietMessages quiet;
    medical::frmMedicalRecord window;
    window.txtAdmnNo->setText(g_student);
    window.LookUp();
    for (auto _ : state) {
        window.EditRecord();
        window.SaveRecord();
    }
    if (!quiet.last.isEmpty())
        state.SkipWithError(qPrintable(quiet.last));
}
BENCHMARK(BM_MedicalRecordSave)->Unit(benchmark::kMillisecond);

// The vaccinations of every student of the school, from Print to the preview's first page.
static void BM_MedicalReportWholeSchool(benchmark::State& state)
{
    openMedical();
    bench::QuietMessages quiet;
    medical::frmRptMedical window;
    int pages = 0;
    const bench::StatementCount statements(state, modMain::gcnMain());
    for (auto _ : state) {
        window.Form_Load(QStringLiteral("Vaccination"));
        window.optSelect_Click(0);
        window.cmdprint_Click();
        report::ReportPreview* preview = window.rptMed->lastPreview();
        if (!preview) {
            state.SkipWithError(qPrintable(quiet.last));
            break;
        }
        pages = preview->pageCount();
        delete preview;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MedicalReportWholeSchool)->Unit(benchmark::kMillisecond);
