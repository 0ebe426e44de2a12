// A message for the learner found below the windows, which the window shows as a box.
#pragma once

#include "platform/AppError.h"

#include <QString>

// The box's icon, with the values of its flags.
enum class NoticeIcon : int { Stop = 16, Information = 64 };

struct Notice {
    bool operator==(const Notice&) const = default;

    QString text;
    QString caption;
    NoticeIcon icon = NoticeIcon::Stop;
};

// A notice that ends the command that found it: the error display shows it as its own box.
class NoticeError : public AppError {
public:
    explicit NoticeError(Notice notice) : AppError(notice.text), notice_(std::move(notice)) {}
    const Notice& notice() const { return notice_; }

private:
    Notice notice_;
};
