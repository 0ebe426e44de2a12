// The user's locale for one test: the suite runs under C.UTF-8 and pl_PL.UTF-8 alike, and a test
// that reads numbers sets the one it expects.
#pragma once

#include <QLocale>

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale previous_;
};
