/*
 * Each box first looks for a test hook held in a file-scope function object: confirmBox tries its
 * answer, then the recorder; messageBox and showException only the recorder; inputQuery only its
 * answer. Without a hook a modal Qt dialog runs, parented to the active window, with the icons
 * stripped from its buttons. The title showException uses is kept here and replaced through
 * setApplicationTitle.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
QString title = QStringLiteral("Kalvo 1.3");
BoxRecorder recorder;
InputAnswer inputAnswer;
ConfirmAnswer confirmAnswer;

// The active window may be null, and then the box is shown without a parent.
QWidget* boxParent() {
    return QApplication::activeWindow();
}

// Under X the style puts icons on the standard buttons of a dialog; the program's buttons are
// plain everywhere.
void plainButtons(QWidget& box) {
    for (QPushButton* button : box.findChildren<QPushButton*>())
        button->setIcon(QIcon());
}

void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, boxParent());
    plainButtons(box);
    box.exec();
}
} // namespace

QString applicationTitle() {
    return title;
}
void setApplicationTitle(const QString& t) {
    title = t;
}

void setBoxRecorder(BoxRecorder r) {
    recorder = std::move(r);
}
void setInputAnswer(InputAnswer a) {
    inputAnswer = std::move(a);
}

void setConfirmAnswer(ConfirmAnswer a) {
    confirmAnswer = std::move(a);
}

bool confirmBox(const QString& text, const QString& caption) {
    if (confirmAnswer)
        return confirmAnswer(text);
    if (recorder) {
        recorder({text, caption, 0, false});
        return false;
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    boxParent());
    box.setDefaultButton(QMessageBox::No);
    plainButtons(box);
    return box.exec() == QMessageBox::Yes;
}

void messageBox(const QString& text, const QString& caption, int flags) {
    if (recorder) {
        recorder({text, caption, flags, false});
        return;
    }
    // Only the bits masked by 0xF0 choose the icon: flags 0x41 mask to 64 and give Information,
    // and anything other than 16 or 64 there gives no icon.
    const auto icon = (flags & 0xF0) == MB_ICONSTOP          ? QMessageBox::Critical
                      : (flags & 0xF0) == MB_ICONINFORMATION ? QMessageBox::Information
                                                             : QMessageBox::NoIcon;
    showBox(icon, caption, text);
}

bool inputQuery(const QString& caption, const QString& prompt, QString& value) {
    if (inputAnswer)
        return inputAnswer(caption, prompt, value);
    QInputDialog dialog(boxParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    (void)dialog.okButtonText(); // lays the dialog out, so that its buttons exist
    plainButtons(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

QString withFullStop(const QString& message) {
    // QChar compares UTF-16 code units, so a message ending in 'd' or '?' gets a full stop while
    // one ending in '!', ')' or '.' does not.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void showException(const QString& message) {
    const QString text = withFullStop(message);
    if (recorder) {
        // The exception flag lets tests tell the error display apart from an ordinary messageBox.
        recorder({text, title, MB_ICONSTOP, true});
        return;
    }
    showBox(QMessageBox::Critical, title, text);
}
