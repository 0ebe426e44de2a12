/*
 * Holds one fixed-size, white dialog showing the prepared keyboard map picture with an OK button
 * on top of it. The constructor stores the dialog in the global keyboardMapDialog, and the
 * destructor clears the global only if it still points at that dialog. showKeyboardMap goes
 * through this global, so a dialog must be made before it is called. Hiding the dialog, by OK or
 * otherwise, gives activation back to a visible owner.
 */
#include "windows/KeyboardMapDialog.h"

#include "platform/Guard.h"
#include "platform/TColor.h"
#include "windows/KeyboardMapPicture.h"
#include "windows/WindowFont.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

// When more than one dialog is made, the newest is the one held here.
KeyboardMapDialog* keyboardMapDialog = nullptr;

namespace {
constexpr int mapWidth = 523;
constexpr int mapHeight = 265;
} // namespace

KeyboardMapDialog::KeyboardMapDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    keyboardMapDialog = this;
    setObjectName(QStringLiteral("keyboardMapDialog"));
    setWindowTitle(QStringLiteral("Mapa klawiatury"));
    // The same size as the picture label, so the map fills the dialog exactly.
    setFixedSize(mapWidth, mapHeight);
    setFont(windowFont(11));
    // A white window background, so nothing around the picture shows in another colour.
    QPalette white = palette();
    white.setColor(QPalette::Window, toQColor(clWhite));
    setPalette(white);
    setAutoFillBackground(true);

    // Wider than the dialog: drawn from the top-left, its right margin falls outside.
    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setGeometry(0, 0, mapWidth, mapHeight);
    pictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureLabel->setPixmap(QPixmap::fromImage(keyboardMapPicture()));

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // Placed over the lower part of the picture; it spans 232..307 across and 232..257 down,
    // inside the 523 by 265 dialog.
    okButton->setGeometry(232, 232, 75, 25);
    okButton->setDefault(true);
    okButton->setFocus();
    connect(okButton, &QPushButton::clicked, this, [this] { guard([this] { onOk(); }); });

    // Centres the dialog in the free area of the primary screen. With no screen, it stays where Qt
    // places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

KeyboardMapDialog::~KeyboardMapDialog() {
    if (keyboardMapDialog == this)
        keyboardMapDialog = nullptr;
}

void KeyboardMapDialog::onOk() {
    // Hidden, not deleted, so the same dialog and the global remain for the next showKeyboardMap.
    hide();
}

void KeyboardMapDialog::hideEvent(QHideEvent* event) {
    // Typing goes on in the main window.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        owner->activateWindow();
    QDialog::hideEvent(event);
}

// Works whether the dialog is hidden or already shown: raise and activate bring it to the front.
void showKeyboardMap() {
    keyboardMapDialog->show();
    keyboardMapDialog->raise();
    keyboardMapDialog->activateWindow();
}
