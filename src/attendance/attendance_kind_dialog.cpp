/*
 * Shows one radio button for each absence letter. OK stores the ticked letter in the static
 * flgType, then runs the callback, which takes no argument and so has to read the letter from
 * there. A letter's position in absenceLetters() is also its index in Option1, so the constructor
 * and cmdOK_Click must walk the same list.
 */
#include "attendance/attendance_kind_dialog.h"

#include "attendance/attendance_kinds.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/window_placement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace attendance {

QString frmAttdnType::flgType;

frmAttdnType::frmAttdnType(std::function<void()> chosen, QWidget* parent)
    : QDialog(parent), m_chosen(std::move(chosen))
{
    setObjectName(QStringLiteral("frmAttdnType"));
    setWindowTitle(QString());
    setModal(true);

    lblHeading = ui::makeHeading(QStringLiteral("lblHeading"), QStringLiteral("S E L E C T   T Y P E"), this, 1.2);

    Frame1 = new QGroupBox(QStringLiteral("Absent"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(Frame1);
    const auto& letters = absenceLetters();
    for (int index = 0; index < int(letters.size()); ++index) {
        // The result of kindOfLetter is used without a null test, so every absence letter needs an
        // entry in attendanceKinds(). Option1 has room for four letters.
        Option1[index] = new QRadioButton(kindOfLetter(QString(letters[index]))->option, Frame1);
        Option1[index]->setObjectName(QStringLiteral("Option1_%1").arg(index));
        options->addWidget(Option1[index]);
    }

    cmdOK = new QPushButton(QStringLiteral("&O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&C a n c e l"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The size is settled first because centring depends on it.
    adjustSize();
    ui::centerInClientArea(this);
}

void frmAttdnType::cmdOK_Click()
{
    const auto& letters = absenceLetters();
    // With no option ticked, flgType keeps the letter of an earlier use and the callback still
    // runs.
    for (int index = 0; index < int(letters.size()); ++index) {
        if (Option1[index]->isChecked()) {
            flgType = QString(letters[index]);
            break;
        }
    }
    // Runs after flgType is set and before the dialog closes; calling an empty std::function would
    // throw.
    if (m_chosen)
        m_chosen();
    accept();
}

// Escape on an option closes the dialog the same way.
void frmAttdnType::cmdCancel_Click()
{
    reject();
}

} // namespace attendance

#include "moc_attendance_kind_dialog.cpp"
