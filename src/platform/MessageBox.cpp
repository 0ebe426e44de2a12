#include "MessageBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QString title = QStringLiteral("Kalvo 1.3");
BoxRecorder recorder;
InputAnswer inputAnswer;

QWidget* boxParent() {
    return QApplication::activeWindow();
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

void messageBox(const QString& text, const QString& caption, int flags) {
    if (recorder) {
        recorder({text, caption, flags, false});
        return;
    }
    const auto icon = (flags & 0xF0) == MB_ICONSTOP          ? QMessageBox::Critical
                      : (flags & 0xF0) == MB_ICONINFORMATION ? QMessageBox::Information
                                                             : QMessageBox::NoIcon;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, boxParent());
    box.exec();
}

bool inputQuery(const QString& caption, const QString& prompt, QString& value) {
    if (inputAnswer)
        return inputAnswer(caption, prompt, value);
    bool ok = false;
    const QString answer =
        QInputDialog::getText(boxParent(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

QString withFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void showException(const QString& message) {
    const QString text = withFullStop(message);
    if (recorder) {
        recorder({text, title, MB_ICONSTOP, true});
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, boxParent());
    box.exec();
}
