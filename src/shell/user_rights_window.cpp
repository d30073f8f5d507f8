/*
 * Lets the user tick which menu items a user type may use and stores the ticks as that type's
 * grants. The constructor builds the widgets, connects them and fills both lists; selecting a type
 * then reads its grants and ticks the matching captions. Ticks are a state of the screen until
 * Update hands the complete ticked list to menu_grants. Captions link the list rows to the stored
 * grants, so the text of a row must stay as it was read. The "..." button opens the user-types
 * window in a modal dialog, whose change signal refills the list of types.
 */
#include "shell/user_rights_window.h"

#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/menu_rights.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "shell/user_types.h"
#include "shell/user_types_window.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The user-types window shown modally: closing the window ends the dialog.
// Esc belongs to that window, which closes on it while browsing and ignores
// it while a type is being added.
class UserTypesDialog : public QDialog {
public:
    // Adding the form to the layout makes the dialog its parent, so the form is destroyed together
    // with the dialog.
    UserTypesDialog(QWidget* parent, QWidget* form) : QDialog(parent), m_form(form)
    {
        setWindowTitle(form->windowTitle());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
        form->installEventFilter(this);
    }

protected:
    // The form sits inside the dialog, so closing the form alone would leave an empty modal frame
    // on screen. The event is passed on afterwards, so the form still handles its own closing.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Close)
            close();
        return QDialog::eventFilter(watched, event);
    }
    // QDialog would reject itself on Esc. Accepting the key here stops an Esc the form left
    // unhandled from ending the dialog while a type is being added.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    QWidget* m_form;
};

} // namespace

frmUseraccess::frmUseraccess(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUseraccess"));
    setWindowTitle(QStringLiteral("User Access"));

    Label1 = new QLabel(QStringLiteral("User Types:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lstUsertypes = new QListWidget(this);
    lstUsertypes->setObjectName(QStringLiteral("lstUsertypes"));
    lstUsertypes->setSelectionMode(QAbstractItemView::SingleSelection);
    Command2 = new QPushButton(QStringLiteral("..."), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Click to Add User Types"));
    Command2->setFixedWidth(Command2->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);

    Label2 = new QLabel(QStringLiteral("Menu Items:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lstMenu = new QListWidget(this);
    lstMenu->setObjectName(QStringLiteral("lstMenu"));
    lstMenu->setSelectionMode(QAbstractItemView::SingleSelection);

    auto button = [this](const char* name, const char* caption) {
        return ui::makeCommandButton(name, QString::fromLatin1(caption), QString(), this);
    };
    cmdSelect = button("cmdSelect", "Select &All");
    cmdClear = button("cmdClear", "&Clear All");
    cmdUpdate = button("cmdUpdate", "&Update");
    cmdClose = button("cmdClose", "Clos&e");

    auto* typesHeading = new QHBoxLayout;
    typesHeading->addWidget(Label1);
    typesHeading->addStretch();
    typesHeading->addWidget(Command2);
    auto* grid = new QGridLayout;
    grid->addLayout(typesHeading, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(lstUsertypes, 1, 0);
    grid->addWidget(lstMenu, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSelect, cmdClear, cmdUpdate, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    // Room for the longest captions and a good many items without scrolling sideways.
    lstUsertypes->setMinimumSize(160, 320);
    lstMenu->setMinimumSize(lstMenu->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 34, 320);

    // The selection signal is used rather than a click signal, so moving through the types with
    // the arrow keys loads their grants too.
    connect(lstUsertypes, &QListWidget::itemSelectionChanged, this, [this] { lstUsertypes_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    LoadUserTypes();
    LoadMenu();
}

void frmUseraccess::LoadUserTypes()
{
    // Clearing a list with a selected row would otherwise report a selection change and run
    // lstUsertypes_Click in the middle of the refill.
    const QSignalBlocker quiet(lstUsertypes);
    // Cleared before the read, so a failed read leaves the list empty after its message.
    lstUsertypes->clear();
    try {
        lstUsertypes->addItems(user_types::names(modMain::gcnMain()));
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
    }
}

// Appends to what the list holds without clearing it first; the constructor calls it once, on an
// empty list.
void frmUseraccess::LoadMenu()
{
    try {
        for (const QString& caption : menu_grants::menuCaptions(modMain::gcnMain())) {
            auto* item = new QListWidgetItem(caption, lstMenu);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // Qt draws a tick box only for an item that has a check state, so the flag above is
            // not enough by itself.
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
    }
}

QHash<QString, int> frmUseraccess::LoadMenuIds()
{
    return menu_grants::menuIdsByCaption(modMain::gcnMain());
}

// A null text means that no type is selected. The callers test isNull() for this and then do
// nothing.
QString frmUseraccess::selectedType() const
{
    const QList<QListWidgetItem*> selected = lstUsertypes->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmUseraccess::setAllTicks(bool ticked)
{
    for (int i = 0; i < lstMenu->count(); ++i)
        lstMenu->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void frmUseraccess::lstUsertypes_Click()
{
    const QString type = selectedType();
    if (type.isNull())
        return;
    // The ticks of the type shown before must go first, because the loop below sets ticks and
    // removes none. If the read then fails, the items stay unticked.
    setAllTicks(false);
    try {
        // Grants are matched to a type as the main window matches them at sign-in.
        for (const QString& caption : menu_grants::grantedCaptions(modMain::gcnMain(), type)) {
            for (int i = 0; i < lstMenu->count(); ++i) {
                // The captions must be equal to the letter, and the first row with the caption
                // gets the tick. A granted caption that has no row in the list is passed over.
                if (lstMenu->item(i)->text() == caption) {
                    lstMenu->item(i)->setCheckState(Qt::Checked);
                    break;
                }
            }
        }
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
    }
}

// Changes the boxes on screen; the stored grants stay as they are until Update.
void frmUseraccess::cmdSelect_Click()
{
    setAllTicks(true);
}

void frmUseraccess::cmdClear_Click()
{
    setAllTicks(false);
}

void frmUseraccess::cmdUpdate_Click()
{
    const QString type = selectedType();
    if (type.isNull())
        return;
    // The complete list is gathered, not just what changed, since it replaces the type's grants.
    // With three items granted and one of them unticked, the other two are sent; with nothing
    // ticked, an empty list is sent.
    QStringList ticked;
    for (int i = 0; i < lstMenu->count(); ++i)
        if (lstMenu->item(i)->checkState() == Qt::Checked)
            ticked << lstMenu->item(i)->text();
    try {
        menu_grants::replaceGrants(modMain::gcnMain(), type, ticked);
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
        // Leaves before the success message; the ticks stay as set, so Update can be pressed
        // again.
        return;
    }
    MsgBox(QStringLiteral("Record updated successfully"), MsgButtons::Ok, MsgIcon::Information);
}

void frmUseraccess::cmdClose_Click()
{
    close();
}

void frmUseraccess::Command2_Click()
{
    // The window is obtained by name from the registry; a null or a window of another class makes
    // the cast null, and the button then does nothing.
    auto* types = qobject_cast<frmUserTypes*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmUserTypes")));
    if (!types)
        return;
    // Connected before the dialog runs, so the list behind it follows each type added or removed
    // while it is open. The refill drops the selection, so Update does nothing until a type is
    // selected again.
    connect(types, &frmUserTypes::typesChanged, this, &frmUseraccess::LoadUserTypes);
    auto* dialog = new UserTypesDialog(this, types);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->adjustSize();
    ui::centerInClientArea(dialog);
    ui::runModal(dialog);
}

} // namespace shell

#include "moc_user_rights_window.cpp"
