/*
 * Builds a small modal box with an information picture, the program's name and one button. The
 * constructor makes the widgets and then places them in nested layouts; the button's click accepts
 * the dialog and so ends it.
 */
#include "shell/about_window.h"
#include "platform/ui/standard_icon.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

frmAbout1::frmAbout1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout1"));
    setWindowTitle(QStringLiteral("About Halverin"));
    setModal(true);

    // A picture of the style's own, so the box needs no picture file beside the program.
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(ui::standardIcon(style(), QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    Picture1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // An application version of 2.1 gives "Halverin school administration, version 2.1"; with none
    // set, the name stands alone without the comma.
    QString text = QStringLiteral("Halverin school administration");
    if (const QString version = QCoreApplication::applicationVersion(); !version.isEmpty())
        text += QStringLiteral(", version ") + version;
    Label2 = new QLabel(text, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bigger = Label2->font();
    // Scaled from the label's own font, so it follows the user's font setting: 10 points become
    // 12.
    bigger.setPointSizeF(bigger.pointSizeF() * 1.2);
    Label2->setFont(bigger);

    cmdOK = new QPushButton(QStringLiteral("&O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout1::cmdOK_Click);

    auto* top = new QHBoxLayout;
    top->addWidget(Picture1);
    top->addSpacing(12);
    top->addWidget(Label2, 1, Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for, so a longer text widens it and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAbout1::cmdOK_Click()
{
    accept();
}

} // namespace shell

#include "moc_about_window.cpp"
