/*
 * Shows and edits the school's record on two tabs, with boxes built from two tables and bound to
 * the columns of SchoolInfo::RowsSql. Saving runs through overrides of the base form:
 * checkBeforeWrite tests the name and numbers a new row, beforeWrite adds the chosen emblem,
 * afterWrite moves to the last row. The timings are bound to two hidden text boxes that two
 * pickers mirror, each side updating the other through its change signal. A picked emblem is
 * previewed at once, but its file is read into the row by InsertPhoto during a save.
 */
#include "school_year/school_info_window.h"

#include "school_year/school_info.h"

#include "platform/db/database.h"
#include "platform/ui/click_label.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <limits>

namespace school_year {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The timings are kept as text in this form.
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// Positions in txtFields, which must agree with the indexes in the tables below. The id, pin and
// timing boxes are cast to QLineEdit unchecked, so their entries have to stay single-line.
constexpr int kIdBox = 20;
constexpr int kNameBox = 0;
constexpr int kPinBox = 4;
// Entry i is the box that holds the time of DTPfields[i]: picker 0 goes with box 9 (timingT),
// picker 1 with box 19 (timingF).
constexpr int kTimingBoxes[2] = {9, 19};

// One entry describes one bound box. Together the two tables must use each index from 0 to 23
// once, because setEntryMode goes through the whole txtFields array and would call through a null
// pointer at a gap.
struct BoxSpec {
    int index;
    const char* column;
    const char* caption; // nullptr: no label
    int limit;           // 0: no limit
    bool multiLine;
};

// The General tab's boxes in their order on the tab.
const BoxSpec kGeneral[] = {
    {20, "schoolid", "School Id :", 0, false},
    {0, "sname", "Name :", 100, false},
    {1, "spostoffice", "Post Office :", 100, false},
    {2, "scity", "City :", 100, false},
    {3, "sstate", "State :", 100, false},
    {4, "spin", "Pin :", 10, false},
    {5, "sedudistrict", "Ed.District :", 100, false},
    {6, "phone1", "Phone 1 :", 20, false},
    {7, "phone2", "Phone 2 :", 20, false},
    {18, "fax", "Fax :", 0, false},
    {8, "email", "Email :", 0, true},
    {9, "timingT", nullptr, 0, false},
    {19, "timingF", nullptr, 0, false},
};

// Every entry here needs a caption: the layout loop of this tab adds the label without testing for
// null, unlike the one for the General tab.
const BoxSpec kAdministration[] = {
    {10, "prnc_name", "Principal Name :", 100, false},
    {11, "prnc_adr", "Address :", 250, true},
    {12, "prnc_phone", "Phone :", 0, false},
    {13, "prnc_email", "Email :", 0, false},
    {14, "vprnc_name", "Vice Principal :", 0, false},
    {15, "vprnc_adr", "Address :", 0, true},
    {16, "vprnc_phone", "Phone :", 20, false},
    {17, "vprnc_email", "Email :", 50, false},
    {23, "HOPName", "Head of Primary :", 100, false},
    {21, "HOSName", "Head of Secondary :", 100, false},
    {22, "HODName", "Head of Dorms :", 100, false},
};

QString pickWithDialog(QWidget* parent, const QString& title, const QString& filter, const QString& folder)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ui::runModal(&dialog) != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

// The order counts: boxes first, then layout, key filters and signals, and the rows last, so that
// the first row's values already pass through the connected handlers.
frmSchoolInfo::frmSchoolInfo(QWidget* parent) : ui::BoundDataForm(parent)
{
    setObjectName(QStringLiteral("frmSchoolInfo"));
    setWindowTitle(QStringLiteral("SchoolInfo"));
    chooseEmblemFile = [this](const QString& title, const QString& filter, const QString& folder) {
        return pickWithDialog(this, title, filter, folder);
    };

    auto* band = new QLabel(QStringLiteral("S C H O O L  I N F O . . ."), body());
    QFont bold = band->font();
    bold.setBold(true);
    band->setFont(bold);
    band->setAlignment(Qt::AlignCenter);
    band->setFrameShape(QFrame::StyledPanel);
    band->setMargin(4);

    sstSchoolinfo = new QTabWidget(body());
    sstSchoolinfo->setObjectName(QStringLiteral("sstSchoolinfo"));
    auto* general = new QWidget;
    auto* administration = new QWidget;

    // Creates the boxes of one tab in their order, so the tab order follows the layout.
    QLabel* labels[kBoxCount] = {};
    // Stores each label and box at the index its entry names, not at the loop position: the first
    // General entry lands in txtFields[20]. An entry without a caption leaves its label null.
    auto makeBoxes = [&](QWidget* page, const auto& specs) {
        for (const BoxSpec& spec : specs) {
            if (spec.caption)
                labels[spec.index] = new QLabel(QString::fromLatin1(spec.caption), page);
            QWidget* box = nullptr;
            if (spec.multiLine) {
                auto* text = new QPlainTextEdit(page);
                text->setTabChangesFocus(true);
                text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                text->setFixedHeight(text->fontMetrics().lineSpacing() * 3 + 12);
                if (spec.limit > 0) {
                    const int limit = spec.limit;
                    // QPlainTextEdit has no length limit of its own, so the text is cut after a
                    // change: 260 characters pasted into the principal's address leave the first
                    // 250. The blocker keeps setPlainText from calling this handler again, and the
                    // cursor is moved because setPlainText puts it back at the start.
                    connect(text, &QPlainTextEdit::textChanged, text, [text, limit] {
                        if (text->toPlainText().size() > limit) {
                            const QSignalBlocker block(text);
                            text->setPlainText(text->toPlainText().left(limit));
                            text->moveCursor(QTextCursor::End);
                        }
                    });
                }
                bindField(text, QString::fromLatin1(spec.column));
                box = text;
            } else {
                auto* line = new QLineEdit(page);
                if (spec.limit > 0)
                    line->setMaxLength(spec.limit);
                bindField(line, QString::fromLatin1(spec.column),
                          spec.index == kIdBox ? FieldKind::Integer : FieldKind::Text);
                box = line;
            }
            box->setObjectName(QStringLiteral("txtFields%1").arg(spec.index));
            txtFields[spec.index] = box;
        }
    };
    makeBoxes(general, kGeneral);
    for (int i = 0; i < 2; ++i) {
        DTPfields[i] = new QTimeEdit(general);
        DTPfields[i]->setObjectName(QStringLiteral("DTPfields%1").arg(i));
        DTPfields[i]->setDisplayFormat(kTimeFormat);
    }
    picStudent = new ui::ClickLabel(QString(), general);
    picStudent->setObjectName(QStringLiteral("picStudent"));
    picStudent->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    picStudent->setFixedSize(150, 150);
    picStudent->setToolTip(QStringLiteral("Click to choose the emblem"));
    makeBoxes(administration, kAdministration);

    auto* idBox = static_cast<QLineEdit*>(txtFields[kIdBox]);
    idBox->setReadOnly(true);
    idBox->setFont(bold);
    // Pin, district and the two timing texts are hidden but stay bound to their columns. The
    // pickers stand in for boxes 9 and 19, which have no label to hide.
    for (int hidden : {4, 5, 9, 19})
        txtFields[hidden]->setVisible(false);
    labels[4]->setVisible(false);
    labels[5]->setVisible(false);

    auto* generalGrid = new QGridLayout(general);
    int row = 0;
    for (const BoxSpec& spec : kGeneral) {
        // isHidden finds the boxes hidden on purpose; isVisible would be false for all of them
        // before the window is shown. Nine entries get rows 0 to 8, which puts the timing pickers
        // on row 9.
        if (!spec.caption || txtFields[spec.index]->isHidden())
            continue;
        generalGrid->addWidget(labels[spec.index], row, 0, spec.multiLine ? Qt::AlignTop : Qt::Alignment());
        generalGrid->addWidget(txtFields[spec.index], row, 1, 1, 2);
        ++row;
    }
    generalGrid->addWidget(new QLabel(QStringLiteral("Timing :"), general), row, 0);
    generalGrid->addWidget(DTPfields[0], row, 1);
    generalGrid->addWidget(DTPfields[1], row, 2);
    generalGrid->addWidget(picStudent, 0, 3, 6, 1, Qt::AlignTop | Qt::AlignHCenter);
    generalGrid->setColumnStretch(1, 1);
    generalGrid->setColumnStretch(2, 1);
    generalGrid->setRowStretch(row + 1, 1);

    auto* adminGrid = new QGridLayout(administration);
    row = 0;
    for (const BoxSpec& spec : kAdministration) {
        adminGrid->addWidget(labels[spec.index], row, 0, spec.multiLine ? Qt::AlignTop : Qt::Alignment());
        adminGrid->addWidget(txtFields[spec.index], row, 1);
        ++row;
    }
    adminGrid->setColumnStretch(1, 1);
    adminGrid->setRowStretch(row, 1);

    sstSchoolinfo->addTab(general, QStringLiteral("General"));
    sstSchoolinfo->addTab(administration, QStringLiteral("Administration"));
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(band);
    layout->addWidget(sstSchoolinfo, 1);

    // The navigator exists but is not shown; the navigation keys still move through the rows.
    picStatBox->setVisible(false);

    // Keys: the pin takes a signed number, the phones refuse letters, Enter moves on everywhere.
    auto* pin = static_cast<QLineEdit*>(txtFields[kPinBox]);
    ui::attachKeyFilter(pin, [pin](int key) { return modMain::SignedNumberKeyFilter(key, pin->text()); });
    for (int phone : {6, 7})
        ui::attachKeyFilter(txtFields[phone], [](int key) {
            // The ranges are character codes: 'A' (65) and 'z' (122) bring the message and give 0
            // in place of the key, while '5' (53), '+' (43) and '-' (45) pass unchanged.
            if ((key >= 65 && key <= 91) || (key >= 97 && key <= 123)) {
                MsgBox(QStringLiteral("Check Entry"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("School Info"));
                return 0;
            }
            return key;
        });
    for (QWidget* box : txtFields)
        ui::attachKeyFilter(box, [](int key) {
            modMain::EnterToTab(key);
            return key;
        });

    for (int i = 0; i < 2; ++i) {
        // A picker's change is written into its box, and a box's change is read back into the
        // picker. The circle ends there, because txtFields_Change blocks the picker's signals
        // while it sets the time.
        connect(DTPfields[i], &QTimeEdit::timeChanged, this, [this, i] { DTPfields_Change(i); });
        const int box = kTimingBoxes[i];
        connect(static_cast<QLineEdit*>(txtFields[box]), &QLineEdit::textChanged, this,
                [this, box] { txtFields_Change(box); });
    }
    connect(picStudent, &ui::ClickLabel::clicked, this, [this] { picStudent_Click(); });

    // Opening.
    try {
        openRecordset(modMain::gcnMain(),
                      SchoolInfo::RowsSql(),
                      QStringLiteral("SchoolInfo"), {QStringLiteral("schoolid")});
        claimIdOnSave(QStringLiteral("schoolid"), std::numeric_limits<int>::max());
        // Reads the id box, so it has to come after openRecordset has brought in a row.
        ViewPhotoGraph();
        LockTxt();
        EnableRecordButtons(true);
    } catch (const std::exception& error) {
        LockTxt();
        showError(error);
    }
    SetButtons(true);
    sstSchoolinfo->setCurrentIndex(0);
}

// Reads a box of either kind. Whatever is no QLineEdit is taken to be a QPlainTextEdit, which
// holds because makeBoxes creates just these two.
QString frmSchoolInfo::fieldText(int index) const
{
    if (const auto* line = qobject_cast<const QLineEdit*>(txtFields[index]))
        return line->text();
    return static_cast<const QPlainTextEdit*>(txtFields[index])->toPlainText();
}

void frmSchoolInfo::setFieldText(int index, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(txtFields[index]))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(txtFields[index])->setPlainText(text);
}

QString frmSchoolInfo::logoFolder() const
{
    return QDir(modMain::programFolder()).filePath(QStringLiteral("Logo"));
}

void frmSchoolInfo::setEntryMode(bool entry)
{
    // The id box stays locked; every other box, and the timings, only open for an entry.
    for (int i = 0; i < kBoxCount; ++i) {
        if (i == kIdBox)
            continue;
        if (auto* line = qobject_cast<QLineEdit*>(txtFields[i]))
            line->setReadOnly(!entry);
        else
            static_cast<QPlainTextEdit*>(txtFields[i])->setReadOnly(!entry);
    }
    DTPfields[0]->setReadOnly(!entry);
    DTPfields[1]->setReadOnly(!entry);
}

void frmSchoolInfo::EnableRecordButtons(bool enable)
{
    // A pending new row counts as the current row.
    const bool hasRow = adoPrimaryRS && (adoPrimaryRS->hasCurrentRow() || adoPrimaryRS->addingNew());
    // Without a row the argument is turned round, so EnableRecordButtons(true) on an empty table
    // leaves Edit, Update and Delete disabled; with a row the three follow the argument.
    const bool state = hasRow ? enable : !enable;
    cmdEdit->setEnabled(state);
    cmdUpdate->setEnabled(state);
    cmdDelete->setEnabled(state);
}

void frmSchoolInfo::adoPrimaryRS_MoveComplete()
{
    // No record caption is shown.
}

int frmSchoolInfo::NextId()
{
    return SchoolInfo::NextSchoolId(modMain::gcnMain());
}

void frmSchoolInfo::cmdAdd_Click()
{
    ui::BoundDataForm::cmdAdd_Click();
    // If the base form did not start an addition, the pickers' times must not be written over the
    // current row's.
    if (!isAdding())
        return;
    // A new school keeps the timings the pickers show, even untouched.
    DTPfields_Change(0);
    DTPfields_Change(1);
    EnableRecordButtons(true);
    txtFields[kNameBox]->setFocus();
}

bool frmSchoolInfo::checkBeforeWrite()
{
    if (fieldText(kNameBox).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Enter School Name"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("School Name?"));
        txtFields[kNameBox]->setFocus();
        return false;
    }
    // A new row's id is worked out again at saving time, because another workstation may have
    // stored a school since Add was pressed. An edited row keeps its id.
    if (isAdding())
        setFieldText(kIdBox, QString::number(NextId()));
    return true;
}

void frmSchoolInfo::beforeWrite()
{
    InsertPhoto();
}

void frmSchoolInfo::InsertPhoto()
{
    // The chosen emblem is written with the row, whole, in the same statement.
    if (m_emblemPath.isEmpty())
        return;
    QFile file(m_emblemPath);
    // A file that can no longer be opened raises an error with its path and the system's reason,
    // so the missing picture does not go unnoticed.
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError::other(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_emblemPath), file.errorString()));
    const QByteArray bytes = file.readAll();
    // A file that yields no bytes is passed over, and the row's emblem column is not set.
    if (bytes.isEmpty())
        return;
    adoPrimaryRS->setValue(QStringLiteral("bemblem"), bytes);
}

void frmSchoolInfo::afterWrite()
{
    adoPrimaryRS->moveLast();
    EnableRecordButtons(true);
}

void frmSchoolInfo::cmdCancel_Click()
{
    EnableRecordButtons(false);
    ui::BoundDataForm::cmdCancel_Click();
}

void frmSchoolInfo::cmdDelete_Click()
{
    try {
        if (MsgBox(QStringLiteral("Delete(Y/N)?"), MsgButtons::YesNo, MsgIcon::Information,
                   QStringLiteral("School Information"))
            != ui::MsgAnswer::Yes)
            return;
        // The rows are read again before the buttons are set: once the last school is gone,
        // EnableRecordButtons(true) finds no row and disables them.
        adoPrimaryRS->deleteCurrent();
        adoPrimaryRS->requery();
        EnableRecordButtons(true);
    } catch (const std::exception& error) {
        showError(error);
    }
}

void frmSchoolInfo::cmdPrevious_Click()
{
    try {
        // Stepping back from the first row lands before it, at bof, so the beep marks the edge and
        // moveFirst returns to a real row. The count keeps moveFirst from being called on an empty
        // recordset.
        if (!adoPrimaryRS->bof())
            adoPrimaryRS->movePrevious();
        if (adoPrimaryRS->bof() && adoPrimaryRS->recordCount() > 0) {
            ui::Beep();
            adoPrimaryRS->moveFirst();
        }
    } catch (const std::exception& error) {
        showError(error);
    }
}

void frmSchoolInfo::picStudent_Click()
{
    const QString path = chooseEmblemFile(QStringLiteral("Select student Photograph"),
                                          QStringLiteral("All image files (*.bmp *.jpg *.gif)"), logoFolder());
    if (path.isEmpty())
        return; // the dialog was cancelled
    QImage picture;
    // Loading is the test of the format: a file has to decode as a picture before it is previewed
    // and its path kept for InsertPhoto. Nothing is written to the database here.
    if (!picture.load(path)) {
        MsgBox(QStringLiteral("Application does not support this file format!!\r\n\r\n Supported file format:\r\n"
                              "    1. Bitmap images"),
               MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Invalid File Format"));
        return;
    }
    showEmblem(picture);
    m_emblemPath = path;
}

void frmSchoolInfo::ViewPhotoGraph()
{
    // Shown from the stored bytes; a school without an emblem shows Logo/000.bmp.
    // Nothing here reports an error: the frame then stays as it was.
    try {
        const QString id = fieldText(kIdBox).trimmed();
        if (id.isEmpty())
            return;
        const SchoolInfo::Emblem emblem = SchoolInfo::EmblemOf(modMain::gcnMain(), id.toInt());
        if (!emblem.found)
            return;
        const QVariant& stored = emblem.bytes;
        QImage picture;
        // The default picture is for a null column alone. Stored bytes that do not decode leave
        // loaded false, and the frame is not touched.
        const bool loaded = stored.isNull()
            ? picture.load(QDir(logoFolder()).filePath(QStringLiteral("000.bmp")))
            : picture.loadFromData(stored.toByteArray());
        if (loaded)
            showEmblem(picture);
    } catch (const std::exception&) {
    }
}

void frmSchoolInfo::showEmblem(const QImage& picture)
{
    // The unscaled picture is kept for shownEmblem; the frame gets a fitted copy, in which a
    // picture twice as wide as high keeps that shape.
    m_emblem = picture;
    picStudent->setPixmap(QPixmap::fromImage(picture.scaled(picStudent->contentsRect().size(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation)));
}

void frmSchoolInfo::DTPfields_Change(int index)
{
    // The box is what is bound to the row, so the picker's time counts for saving once it is
    // written here, with two-digit parts: 9:05 becomes 09:05:00.
    setFieldText(kTimingBoxes[index], DTPfields[index]->time().toString(kTimeFormat));
}

void frmSchoolInfo::txtFields_Change(int index)
{
    // While a school is being added the pickers lead, so changes to the texts of the new row do
    // not reset them.
    if (isAdding())
        return;
    QTimeEdit* picker = DTPfields[index == kTimingBoxes[0] ? 0 : 1];
    const QString text = fieldText(index).trimmed();
    QTime time(0, 0);
    if (!text.isEmpty()) {
        // A timing stored in another form is tried in the usual ones; one that is
        // no time at all leaves the picker as it is.
        for (const QString& format : {kTimeFormat, QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"),
                                      QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP")}) {
            // The first form that fits wins: 9:05 fails the two with seconds and is read by H:mm,
            // while 3:15 PM falls through to h:mm AP and becomes 15:15.
            time = QTime::fromString(text, format);
            if (time.isValid())
                break;
        }
        if (!time.isValid())
            return;
    }
    // Without the blocker, showing a stored 9:05 would fire timeChanged and rewrite the box as
    // 09:05:00, so merely moving to a row would alter its bound text.
    const QSignalBlocker block(picker);
    picker->setTime(time);
}

} // namespace school_year

#include "moc_school_info_window.cpp"
