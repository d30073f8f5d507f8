/*
 * Builds the class subjects window: the class and group header, an editor line, the grid of
 * subjects and the button column, then the wiring to the window's handlers. Choosing a class or
 * group reloads the grid, Enter in the hours box turns the editor line into a grid row, and the
 * buttons hand their index to cmdOprn_Click. Controls are created first and wired afterwards,
 * because the handlers reach across to other controls. Form_Load runs last, when all of them
 * exist.
 */
#include "academic/class_subjects_window.h"

#include "academic/class_lists.h"
#include "academic/groups.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/record_navigator.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

// The controls of the class subjects window and how they are laid out and wired.
namespace academic {

// The signal goes out before the base class opens the list, so a directly connected slot can
// refill the items and the popup shows the new ones.
void DropDownCombo::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
}

frmClassSubject::frmClassSubject(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClassSubject"));
    setWindowTitle(QStringLiteral("Class Subjects"));

    lblCaption = ui::makeHeading(QStringLiteral("lblCaption"), QStringLiteral("CLASS - SUBJECTS"), this, 1.3);

    fmeHeader = new QFrame(this);
    fmeHeader->setObjectName(QStringLiteral("fmeHeader"));
    fmeHeader->setFrameShape(QFrame::StyledPanel);
    dbcClass = new ui::LookupCombo(fmeHeader);
    dbcClass->setSource(modMain::gcnMain(), classListQuery());
    // A class saved or deleted in the class window is listed at once; the chosen one stays.
    dbcClass->refillOn({QStringLiteral("Classes")});
    dbcClass->setObjectName(QStringLiteral("dbcClass"));
    dbcGroup = new ui::LookupCombo(fmeHeader);
    // No class is chosen yet, so the query starts with class 0; dbcClass_Change puts the chosen id
    // in its place before it refills the list.
    dbcGroup->setSource(modMain::gcnMain(), Groups::OfClassQuery(0));
    dbcGroup->setObjectName(QStringLiteral("dbcGroup"));
    auto* header = new QHBoxLayout(fmeHeader);
    header->addWidget(new QLabel(QStringLiteral("Class:"), fmeHeader));
    header->addWidget(dbcClass, 1);
    header->addSpacing(20);
    header->addWidget(new QLabel(QStringLiteral("Group:"), fmeHeader));
    header->addWidget(dbcGroup, 1);

    dbcSubject = new DropDownCombo(this);
    dbcSubject->setObjectName(QStringLiteral("dbcSubject"));
    dbcSubject->setMinimumWidth(180);
    chkYesNo = new QCheckBox(QStringLiteral("No"), this);
    chkYesNo->setObjectName(QStringLiteral("chkYesNo"));
    txtNos = new QLineEdit(this);
    txtNos->setObjectName(QStringLiteral("txtNos"));
    txtNos->setMaxLength(2);
    txtNos->setFixedWidth(36);
    chkDailyMust = new QCheckBox(QStringLiteral("No"), this);
    chkDailyMust->setObjectName(QStringLiteral("chkDailyMust"));
    chkBreak = new QCheckBox(QStringLiteral("No"), this);
    chkBreak->setObjectName(QStringLiteral("chkBreak"));
    txtAfterBreakNo = new QLineEdit(this);
    txtAfterBreakNo->setObjectName(QStringLiteral("txtAfterBreakNo"));
    txtAfterBreakNo->setMaxLength(2);
    txtAfterBreakNo->setFixedWidth(36);
    txtHour = new QLineEdit(this);
    txtHour->setObjectName(QStringLiteral("txtHour"));
    txtHour->setMaxLength(2);
    txtHour->setFixedWidth(60);

    auto* editor = new QGridLayout;
    editor->addWidget(new QLabel(QStringLiteral(" Subjects / Activities"), this), 0, 0);
    editor->addWidget(new QLabel(QStringLiteral("   Double  Periods"), this), 0, 1, 1, 2);
    editor->addWidget(new QLabel(QStringLiteral("Daily Must?"), this), 0, 3);
    editor->addWidget(new QLabel(QStringLiteral("After Break ?"), this), 0, 4, 1, 2);
    editor->addWidget(dbcSubject, 1, 0);
    editor->addWidget(chkYesNo, 1, 1);
    editor->addWidget(txtNos, 1, 2);
    editor->addWidget(chkDailyMust, 1, 3);
    editor->addWidget(chkBreak, 1, 4);
    editor->addWidget(txtAfterBreakNo, 1, 5);
    editor->addWidget(new QLabel(QStringLiteral("Periods/Week"), this), 2, 0, Qt::AlignRight);
    editor->addWidget(txtHour, 2, 1, 1, 2);
    editor->setColumnStretch(0, 1);

    flxSubject = new QTableWidget(this);
    flxSubject->setObjectName(QStringLiteral("flxSubject"));

    auto* buttons = new QVBoxLayout;
    // captions, tips, icons and roles share one index: 0 is Save, 1 Cancel, 2 Exit. A further
    // button needs an entry at the same place in each array and a higher loop limit.
    const char* captions[] = {"&Save", "&Cancel", "E&xit"};
    const char* tips[] = {"Click to Save the Record", "Click to Cancel the entry", ""};
    const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogSaveButton, QStyle::SP_DialogCancelButton,
                                            QStyle::SP_DialogCloseButton};
    using Role = ui::OperationRow::Role;
    const Role roles[] = {Role::Save, Role::Cancel, Role::Exit};
    for (int index = 0; index < 3; ++index) {
        // Held in a local so that the pointer from constData stays valid during the call below;
        // the names run from cmdOprn0 to cmdOprn2.
        const QByteArray name = "cmdOprn" + QByteArray::number(index);
        auto* button =
            ui::addCommandButton(this, buttons, name.constData(), QString::fromLatin1(captions[index]), icons[index]);
        button->setToolTip(QString::fromLatin1(tips[index]));
        // index is captured by value, as the loop variable is gone when the click comes.
        // cmdOprn_Click turns it back into a role, so buttons must be appended in this order.
        connect(button, &QPushButton::clicked, this, [this, index] { cmdOprn_Click(index); });
        cmdOprn.append(button, roles[index]);
    }
    buttons->addStretch();

    auto* work = new QVBoxLayout;
    work->addWidget(fmeHeader);
    work->addLayout(editor);
    work->addWidget(flxSubject, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(work, 1);
    body->addLayout(buttons);

    SBClassSubjects = new QStatusBar(this);
    SBClassSubjects->setObjectName(QStringLiteral("SBClassSubjects"));
    SBClassSubjects->setSizeGripEnabled(false);
    SBClassSubjects->addWidget(new QLabel(QStringLiteral("After selecting Subjects and Hours/Week press Enter Key")), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addLayout(body, 1);
    layout->addWidget(SBClassSubjects);

    // Keys of the editor line.
    ui::attachKeyFilter(txtHour, [this](int key) {
        key = modMain::NumericKeyFilter(key);
        // 13 is the carriage return: it lists the subject, and 0 is returned in place of the key.
        if (key == 13) {
            AddSubjectRow();
            return 0;
        }
        return key;
    });
    ui::attachKeyFilter(txtNos, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtNos->text().trimmed());
        if (key == 13) {
            chkBreak->setFocus();
            return 0;
        }
        return key;
    });
    // eventFilter asks flxSubject for its viewport, so the grid must exist before the first filter
    // is installed.
    dbcSubject->installEventFilter(this);
    connect(dbcSubject, &DropDownCombo::dropDown, this, [this] { dbcSubject_DropDown(); });
    // activated follows a choice by the user, not setCurrentIndex, so LoadSubjects and
    // flxSubject_DblClick can set the index without moving the focus.
    connect(dbcSubject, &QComboBox::activated, this, [this] { chkYesNo->setFocus(); });
    // currentIndexChanged also fires when code changes the index, which is why Form_Load blocks it
    // while filling the list.
    connect(dbcClass, &QComboBox::currentIndexChanged, this, [this] { dbcClass_Change(); });
    connect(dbcGroup, &QComboBox::activated, this, [this] { dbcGroup_Click(); });
    connect(chkYesNo, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked) {
            chkYesNo->setText(QStringLiteral("Yes"));
            // Enabling comes before the focus, because a disabled widget cannot take it. The
            // handler also runs when code changes the tick.
            txtNos->setEnabled(true);
            txtNos->setFocus();
        } else {
            txtNos->setEnabled(false);
            chkYesNo->setText(QStringLiteral("No"));
            chkBreak->setFocus();
        }
    });
    connect(chkBreak, &QCheckBox::toggled, this, [this](bool ticked) {
        chkBreak->setText(ticked ? QStringLiteral("Yes") : QStringLiteral("No"));
        if (ticked)
            txtAfterBreakNo->setFocus();
    });
    flxSubject->installEventFilter(this);
    // Key presses reach the table itself and mouse presses its viewport, so both are watched.
    flxSubject->viewport()->installEventFilter(this);
    connect(flxSubject, &QTableWidget::cellDoubleClicked, this, [this] { flxSubject_DblClick(); });

    resize(760, 460);
    Form_Load();
}

} // namespace academic
