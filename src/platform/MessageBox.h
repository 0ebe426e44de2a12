// Message boxes, the input box and the default error display.
#pragma once

#include <QString>
#include <functional>

inline constexpr int MB_ICONSTOP = 16;
inline constexpr int MB_ICONINFORMATION = 64;

QString applicationTitle();
void setApplicationTitle(const QString& title);

// Modal box with one OK button; flags choose the icon.
void messageBox(const QString& text, const QString& caption, int flags);
// Modal question with Yes and No, No the default; true for Yes.
bool confirmBox(const QString& text, const QString& caption);
// Modal input box; returns false on Cancel, leaving value unchanged.
bool inputQuery(const QString& caption, const QString& prompt, QString& value);
// Titled with the application title, error icon, a full stop added after a final character
// that sorts after '.'.
void showException(const QString& message);
QString withFullStop(const QString& message);

// Tests replace the modal boxes by a recorder so that nothing waits for a click.
struct ShownBox {
    QString text;
    QString caption;
    int flags = 0;
    bool exception = false;
};
using BoxRecorder = std::function<void(const ShownBox&)>;
using InputAnswer =
    std::function<bool(const QString& caption, const QString& prompt, QString& value)>;
void setBoxRecorder(BoxRecorder recorder);
void setInputAnswer(InputAnswer answer);
// Answers confirmBox in tests; with a recorder and no answer the question is recorded and No.
using ConfirmAnswer = std::function<bool(const QString& text)>;
void setConfirmAnswer(ConfirmAnswer answer);
