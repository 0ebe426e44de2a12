/*
 * Builds the keyboard map dialog: a fixed-size white window holding the map picture in a label,
 * with an OK button that only hides it. The constructor stores the dialog in the global Form5. The
 * destructor clears Form5 only while it still points at this dialog. showKeyboardMap reaches the
 * dialog through Form5, so a dialog must be constructed before it is called. Any hide hands
 * activation back to a visible owner before Qt's own hide handling runs.
 */
#include "windows/TForm5.h"

#include "platform/Guard.h"
#include "platform/TColor.h"
#include "windows/KeyboardMapPicture.h"
#include "windows/WindowFont.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

// Set by the constructor; showKeyboardMap dereferences it with no null check.
TForm5* Form5 = nullptr;

namespace {
constexpr int mapWidth = 523;
constexpr int mapHeight = 265;
} // namespace

TForm5::TForm5(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    Form5 = this;
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Mapa klawiatury"));
    // The dialog is exactly the map's size, so the label fills the client area and the button sits
    // on top of the picture.
    setFixedSize(mapWidth, mapHeight);
    setFont(windowFont(11));
    QPalette white = palette();
    white.setColor(QPalette::Window, toQColor(clWhite));
    setPalette(white);
    setAutoFillBackground(true);

    // Wider than the dialog: drawn from the top-left, its right margin falls outside.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, mapWidth, mapHeight);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap::fromImage(keyboardMapPicture()));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(232, 232, 75, 25);
    Button1->setDefault(true);
    Button1->setFocus();
    // Using this as the context object ties the connection to the dialog's lifetime, so the
    // lambda's captured this cannot outlive it.
    connect(Button1, &QPushButton::clicked, this, [this] { guard([this] { Button1Click(); }); });

    // rect().center() of 523 by 265 is (261, 132). On a 1920 by 1040 available area centred at
    // (960, 520), the dialog moves to (699, 388). With no primary screen, the position is left
    // alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm5::~TForm5() {
    // Clearing only our own pointer means destroying an older dialog leaves a newer one
    // registered.
    if (Form5 == this)
        Form5 = nullptr;
}

void TForm5::Button1Click() {
    // Hiding rather than closing keeps the dialog and Form5 alive for the next showKeyboardMap.
    hide();
}

void TForm5::hideEvent(QHideEvent* event) {
    // Typing goes on in the main window.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        owner->activateWindow();
    QDialog::hideEvent(event);
}

void showKeyboardMap() {
    // show alone leaves an already visible but covered dialog where it is, so raise and
    // activateWindow follow.
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
}
